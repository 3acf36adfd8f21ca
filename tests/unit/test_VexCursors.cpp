// The animated pointer and the system cursor.
#include "DisplaySupport.h"
#include "display/VexCursors.h"
#include "display/imageDecoder.h"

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

} // namespace
