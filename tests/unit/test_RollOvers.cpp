// Roll-over buttons: the hot spot, the click that began inside, the tooltip.
#include "DisplaySupport.h"
#include "display/RollOvers.h"

using namespace disp;

namespace {

class RollOver : public Display {
protected:
    sVxSurface* button = nullptr;
    void SetUp() override
    {
        Init(32);
        button = Solid(120, 60, 0, 200, 0);
        SetHotSpotSurface(button, 90, 95, 100, 100, 200, 150);
        startClickX = startClickY = -1;
    }
    void TearDown() override
    {
        FreeSurface(button);
        startClickX = startClickY = -1;
        Headless_SetButton(false);
        Display::TearDown();
    }
    ENUMROLL At(long x, long y)
    {
        Headless_SetPointer(x, y);
        return IsMouseInRollOver(button);
    }
};

TEST_F(RollOver, HotSpotIsInclusiveAndInsideDrawsTheButton)
{
    struct { long x, y; ENUMROLL r; } cases[] = {
        { 100, 100, ROLL_MOUSEINSIDE_CANT_CLICK }, { 200, 150, ROLL_MOUSEINSIDE_CANT_CLICK },
        { 201, 150, ROLL_MOUSEOUTSIDE },           { 200, 151, ROLL_MOUSEOUTSIDE },
        { 99, 120, ROLL_MOUSEOUTSIDE },            { 150, 99, ROLL_MOUSEOUTSIDE },
    };
    for (const auto& c : cases) {
        ClearBackBuffer();
        EXPECT_EQ(At(c.x, c.y), c.r) << c.x << "," << c.y;
        bool drawn = c.r != ROLL_MOUSEOUTSIDE;
        // The whole button at (left, top).
        EXPECT_EQ(Back(90, 95), drawn ? Vex_MapColor(0, 200, 0) : 0ul);
        EXPECT_EQ(Back(209, 154), drawn ? Vex_MapColor(0, 200, 0) : 0ul);
        EXPECT_EQ(Back(210, 155), 0ul);
    }
    EXPECT_EQ(IsMouseInRollOver(nullptr), ROLL_MOUSEOUTSIDE);
}

TEST_F(RollOver, ClickCountsOnlyWhereThePressBegan)
{
    Headless_SetPointer(150, 120);
    Headless_SetButton(true);
    EXPECT_TRUE(GetLeftMouseButton());   // records the press position
    EXPECT_EQ(At(150, 120), ROLL_MOUSEINSIDE);
    Headless_SetPointer(151, 120);
    EXPECT_TRUE(GetLeftMouseButton());   // held: the start stays
    EXPECT_EQ(At(151, 120), ROLL_MOUSEINSIDE_CANT_CLICK);
    Headless_SetButton(false);
    Headless_SetPointer(150, 120);
    EXPECT_FALSE(GetLeftMouseButton());
    EXPECT_EQ(At(150, 120), ROLL_MOUSEINSIDE_CANT_CLICK);
}

TEST_F(RollOver, TooltipAfterTheMouseRests)
{
    SetToolTipSurface(button, "TIP");
    EXPECT_STREQ(button->tooltip.tooltipstr, "Click here to play");
    const unsigned long yellow = Vex_MapColor(250, 250, 220);
    auto testAt = [&](long x, long y) {
        ClearBackBuffer();
        At(x, y);
        return Back((int)x + 22, (int)y + 16) == yellow;   // the tooltip box starts there
    };
    // The first test at a position starts the count; the tooltip shows from the 101st after it.
    EXPECT_FALSE(testAt(120, 110));
    for (int i = 1; i <= 100; i++) ASSERT_FALSE(testAt(120, 110)) << i;
    EXPECT_TRUE(testAt(120, 110));
    EXPECT_EQ(button->tooltip.timer, 101);
    // One pixel of movement hides it and restarts the count.
    EXPECT_FALSE(testAt(121, 110));
    EXPECT_EQ(button->tooltip.timer, 0);
    // Outside the button nothing changes.
    At(20, 20);
    EXPECT_EQ(button->tooltip.prevMouseX, 121);
    // Without a text there is no tooltip and no count.
    SetToolTipSurface(button, nullptr);
    for (int i = 0; i < 110; i++) ASSERT_FALSE(testAt(130, 110));
    EXPECT_EQ(button->tooltip.timer, 0);
}

} // namespace
