// The animated pointer, roll-over buttons with their tooltip, and the digit font.
#include "test_display_support.h"
#include "display/Numbers.h"
#include "display/RollOvers.h"
#include "display/VexCursors.h"
#include "display/imageDecoder.h"
#include "frontend/Menu.h"

#include <vector>

using namespace disp;

namespace {

// The system cursor's display count (shown while >= 0), read without changing it.
int CursorCount()
{
    int c = Input_ShowCursor(true);
    Input_ShowCursor(false);
    return c - 1;
}

class Pointer : public Display {
protected:
    void SetUp() override
    {
        Init(32);
        VexCursors_ResetForTests();
        // The strip: five 21 x 34 frames, frame k in red 40 (k + 1), on the key colour except
        // for its top-left pixel (the hot spot).
        sVxSurface* strip = Solid(105, 34, 0, 0, 255);
        for (int k = 0; k < 5; k++) Vex_FillSurfaceRect(strip, (short)(21 * k), 0, (short)(21 * k + 1), 1, (uint8_t)(40 * (k + 1)), 0, 0);
        Vex_FillSurfaceRect(strip, 0, 33, 1, 34, 0, 99, 0);
        dir.write("data/general/x", "");
        ASSERT_TRUE(ImageDecoder_SavePNG(strip, dir.file("data/general/curseur.PNG").c_str()));
        FreeSurface(strip);
        int before = CursorCount();
        ASSERT_TRUE(InitialiseCursors());
        EXPECT_EQ(CursorCount(), before - 1);   // hidden once
        EXPECT_EQ(currentPointer, mousePointer);
        EXPECT_EQ(mousePointer->transpX, 0);
    }
    void TearDown() override
    {
        int before = CursorCount();
        FreeCursors();
        EXPECT_EQ(CursorCount(), before + 1);   // shown once
        EXPECT_EQ(mousePointer, nullptr);
        Display::TearDown();
    }
    // Which frame the last ShowPointer drew at (mx, my): 0..4, or -1 for none.
    int FrameAt(int mx, int my)
    {
        unsigned long v = Back(mx, my);
        for (int k = 0; k < 5; k++)
            if (v == Vex_MapColor((uint8_t)(40 * (k + 1)), 0, 0)) return k;
        return -1;
    }
};

TEST_F(Pointer, AnimationTimetable)
{
    Headless_SetPointer(300, 200);
    std::vector<int> frameOfCall(1);   // index = call number, from 1
    for (int call = 1; call <= 436; call++) {
        ClearBackBuffer();
        ShowPointer();
        frameOfCall.push_back(FrameAt(300, 200));
    }
    for (int call = 1; call <= 205; call++) ASSERT_EQ(frameOfCall[call], 0) << call;
    struct { int call, frameX; } steps[] = { { 206, 21 }, { 211, 21 }, { 212, 42 }, { 218, 63 }, { 224, 84 },
                                             { 229, 84 }, { 230, 0 },  { 435, 0 },  { 436, 21 } };
    for (const auto& s : steps) EXPECT_EQ(frameOfCall[s.call] * 21, s.frameX) << "call " << s.call;
    // Keyed: the blue around the hot spot is not drawn.
    EXPECT_EQ(Back(301, 200), 0ul);
}

TEST_F(Pointer, SystemCursorOutsideTheGameArea)
{
    int hidden = CursorCount();
    struct { long x, y; bool systemShown; bool drawn; } steps[] = {
        { 799, 599, false, true },
        { 800, 600, false, false },   // still inside; the pointer's blit is clipped to nothing
        { 801, 300, true, false },
        { 300, -1, true, false },     // shown once, not again
        { 10, 10, false, true },
        { 10, 601, true, false },
    };
    for (const auto& s : steps) {
        Headless_SetPointer(s.x, s.y);
        ClearBackBuffer();
        ShowPointer();
        EXPECT_EQ(CursorCount(), s.systemShown ? hidden + 1 : hidden) << s.x << "," << s.y;
        EXPECT_EQ(LitPixels() > 0, s.drawn) << s.x << "," << s.y;
    }
    Headless_SetPointer(10, 10);
    ShowPointer();   // back inside before the fixture frees the pointer
}

TEST_F(Pointer, HideAndShowWhateverTheCount)
{
    Input_ShowCursor(true);
    Input_ShowCursor(true);
    HideTheCursor();
    EXPECT_LT(CursorCount(), 0);
    Input_ShowCursor(false);
    Input_ShowCursor(false);
    ShowTheCursor();
    EXPECT_GE(CursorCount(), 0);
    HideTheCursor();
    sVxSurface* other = Solid(4, 4, 1, 1, 1);
    currentPointer = other;
    HotPointer(GRABPOINTER);   // every kind is the one pointer picture
    EXPECT_EQ(currentPointer, mousePointer);
    FreeSurface(other);
}

// ---- roll-over buttons ------------------------------------------------------------------------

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

// ---- digits -----------------------------------------------------------------------------------

class Digits : public Display {
protected:
    void SetUp() override
    {
        Init(32);
        // Each glyph of the sheet in its own colour (green 10 (i + 1)), the rest the key.
        surf_SpriteCollection = Solid(512, 512, 0, 0, 255);
        for (int i = 0; i < 11; i++)
            Vex_FillSurfaceRect(surf_SpriteCollection, (short)(155 + characters[i].x1), 189,
                                (short)(155 + characters[i].x2), 202, 0, (uint8_t)(10 * (i + 1)), 0);
        SetTransparentColor(surf_SpriteCollection, 0, 0);
        ClearBackBuffer();
    }
    void TearDown() override
    {
        FreeSurface(surf_SpriteCollection);
        Display::TearDown();
    }
    // The glyph index drawn at (x, y), or -1.
    int GlyphAt(int x, int y)
    {
        unsigned long v = Back(x, y);
        for (int i = 0; i < 11; i++)
            if (v == Vex_MapColor(0, (uint8_t)(10 * (i + 1)), 0)) return i;
        return -1;
    }
    // The glyphs along row y from x0 to x1 (exclusive), one entry per run.
    std::vector<std::pair<int, int>> Runs(int y, int x0, int x1)
    {
        std::vector<std::pair<int, int>> runs;   // (start x, glyph)
        int prev = -2;
        for (int x = x0; x < x1; x++) {
            int g = GlyphAt(x, y);
            if (g != prev) runs.push_back({ x, g });
            prev = g;
        }
        return runs;
    }
};

TEST_F(Digits, NumbersAreRightAligned)
{
    NB_DisplayNumber(1234, 300, 20);
    std::vector<std::pair<int, int>> want = { { 260, -1 }, { 264, 1 }, { 271, 2 }, { 279, 3 }, { 290, 4 }, { 300, -1 } };
    EXPECT_EQ(Runs(20, 260, 305), want);
    EXPECT_EQ(GlyphAt(264, 32), 1);    // 13 rows high
    EXPECT_EQ(GlyphAt(264, 33), -1);

    ClearBackBuffer();
    NB_DisplayNumber(0, 100, 10);
    want = { { 80, -1 }, { 87, 0 }, { 100, -1 } };
    EXPECT_EQ(Runs(10, 80, 105), want);

    // The minus sign is not in the table: it is drawn with the "0" glyph.
    ClearBackBuffer();
    NB_DisplayNumber(-5, 100, 10);
    want = { { 70, -1 }, { 78, 0 }, { 91, 5 }, { 100, -1 } };
    EXPECT_EQ(Runs(10, 70, 105), want);

    // Clipped at the screen's edge like any keyed blit.
    ClearBackBuffer();
    NB_DisplayNumber(88, 10, 590);
    EXPECT_EQ(GlyphAt(0, 595), 8);
    EXPECT_EQ(GlyphAt(9, 599), 8);
}

TEST(DigitTable, CharacterLookup)
{
    struct { char c; int index; } cases[] = { { '0', 0 }, { '1', 1 }, { '9', 9 }, { ':', 10 }, { '-', 0 }, { 'a', 0 }, { 0, 0 } };
    for (const auto& c : cases) EXPECT_EQ(NB_GetCharIndexInTable(c.c), c.index) << (int)c.c;
    int widths[11];
    for (int i = 0; i < 11; i++) widths[i] = (int)(characters[i].x2 - characters[i].x1);
    const int want[11] = { 13, 7, 8, 11, 10, 9, 10, 10, 13, 11, 6 };
    for (int i = 0; i < 11; i++) EXPECT_EQ(widths[i], want[i]) << i;
}

} // namespace
