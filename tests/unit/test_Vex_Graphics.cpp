// Start-up of the display on the headless back end, the frame flip, the window procedure and
// the small text.
#include "DisplaySupport.h"
#include "display/imageDecoder.h"
#include "platform/Text.h"

#include <vector>

using namespace disp;

namespace {

class Flip : public Display {};

TEST_F(Flip, NothingIsShownOnceTheProgramCloses)
{
    // Both counters are compared because Flip_Screen has to return before presenting as well as
    // before any pacing sleep once gQuit is set.
    gQuit = true;
    long frames = Headless_FramesPresented(), sleeps = Headless_SleepCalls();
    Flip_Screen();
    EXPECT_EQ(Headless_FramesPresented(), frames);
    EXPECT_EQ(Headless_SleepCalls(), sleeps);
}

TEST_F(Flip, FramesAreAtLeastTenTicksApart)
{
    // This first flip only sets the reference time. The loop then measures five gaps, each between
    // two presented frames, which makes 1 + 5 = 6 frames in the final count.
    Flip_Screen();
    uint32_t prev = Clock_Ticks();
    for (int i = 0; i < 5; i++) {
        Flip_Screen();
        uint32_t now = Clock_Ticks();
        // Unsigned subtraction gives the right gap even if the tick counter wraps between the two
        // readings.
        EXPECT_GE(now - prev, 10u);
        prev = now;
    }
    EXPECT_EQ(Headless_FramesPresented(), 6);
}

TEST_F(Flip, InactiveWindowPumpsTwiceAndSleeps)
{
    // Each pump overwrites charInBuffer with the character it takes, so after two pumps 'a' has
    // been replaced by 'b', and 'c' stays queued for the explicit ProcessEvents below.
    for (char c : { 'a', 'b', 'c' }) Headless_PushMessage(PM_CHAR, c);
    gActive = false;
    long sleeps = Headless_SleepCalls();
    uint32_t t0 = Clock_Ticks();
    Flip_Screen();
    EXPECT_EQ(Headless_FramesPresented(), 0);
    EXPECT_GT(Headless_SleepCalls(), sleeps);
    EXPECT_GE(Clock_Ticks() - t0, 8u);
    EXPECT_EQ(charInBuffer, 'b');   // one message per pump: two of three
    ProcessEvents();
    EXPECT_EQ(charInBuffer, 'c');
}

TEST_F(Flip, PresentedFrameIsTheBackBuffer)
{
    // Init runs again for each depth within the one test. Blue and white use only channel values 0
    // and 255, so the same exact 0xRRGGBB result can be expected from a 16-bit back buffer.
    for (long depth : { 16L, 32L }) {
        Init(depth);
        FillBackBufferRect(0, 0, 800, 600, 0, 0, 255);
        FillBackBufferRect(10, 20, 11, 21, 255, 255, 255);
        Flip_Screen();
        const uint32_t* frame = Headless_LastFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame[0], 0x0000FFu) << depth;
        // The presented frame is indexed row by row at 800 pixels per row with no padding, so (10,
        // 20) is element 16010.
        EXPECT_EQ(frame[20 * 800 + 10], 0xFFFFFFu) << depth;
    }
}

TEST_F(Flip, WindowProcedureSetsTheFlags)
{
    // The steps build on each other, so their order matters: each row lists all three flags after
    // its message, including those that must carry over. The 0xE9 stored by the second PM_CHAR has
    // to survive the paint, key-down and destroy messages.
    struct { int kind, value; bool active; char ch; bool quit; } steps[] = {
        { PM_ACTIVATE, 0, false, 0, false },
        { PM_ACTIVATE, 1, true, 0, false },
        { PM_ACTIVATE, 2, true, 0, false },   // any state but inactive is active
        { PM_CHAR, 'x', true, 'x', false },
        { PM_CHAR, 0x1E9, true, (char)0xE9, false },   // the low byte
        { PM_PAINT, 0, true, (char)0xE9, false },
        { PM_KEYDOWN, 'P', true, (char)0xE9, false },
        { PM_DESTROY, 0, true, (char)0xE9, true },
    };
    // The three activation rows expect 0, so the global must not hold a character from earlier.
    charInBuffer = 0;
    for (const auto& s : steps) {
        VexarisWindowProc(s.kind, s.value);
        EXPECT_EQ(gActive, s.active) << s.kind << "/" << s.value;
        EXPECT_EQ(charInBuffer, s.ch) << s.kind << "/" << s.value;
        EXPECT_EQ(gQuit, s.quit) << s.kind << "/" << s.value;
    }
    charInBuffer = 0;
}

// ---- start-up on the headless back end -----------------------------------------------------------

class Engine : public Display {
protected:
    // The configuration has to be in place before the engine starts, since the start-up depth
    // depends on the desktop's. A failed ASSERT_TRUE returns from this helper only; the calling
    // test goes on.
    void StartWith(int desktopBpp, bool windowed)
    {
        HeadlessConfig cfg;
        cfg.desktopBpp = desktopBpp;
        Headless_Configure(cfg);
        ASSERT_TRUE(InitializeGraphicEngine(windowed));
    }
};

TEST_F(Engine, DepthFollowsTheModeAndTheDesktop)
{
    // The reference picture: a 2 x 2 BMP in pure blue.
    std::string bmp(54, '\0');
    // Pairs of byte offset and value, each written as four bytes, lowest first. The first value is
    // 54 header bytes plus two 8-byte rows, 70, so bmp[2] becomes 0x46 and bmp[3] to bmp[5] become
    // 0.
    const int fields[][2] = { { 2, 54 + 16 }, { 10, 54 }, { 14, 40 }, { 18, 2 }, { 22, 2 } };
    for (const auto& f : fields)
        for (int i = 0; i < 4; i++) bmp[f[0] + i] = (char)((f[1] >> (8 * i)) & 0xFF);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[26] = 1;
    bmp[28] = 24;
    // The explicit length keeps the embedded zero bytes, at which a plain C string would end. Two
    // 3-byte pixels take 6 bytes, and BMP rows are padded to a multiple of four, hence 8.
    for (int row = 0; row < 2; row++) bmp += std::string("\xff\0\0\xff\0\0\0\0", 8);
    dir.write("data/fades/transp.bmp", bmp);

    // A window takes the desktop's depth, while full screen uses 16 bits even on a 32-bit desktop.
    // At 24 bits gBPP reports 24, but the surfaces are stored with 32 bits per pixel.
    struct { int desktop; bool windowed; long bpp; int frameBpp; } cases[] = {
        { 32, true, 32, 32 }, { 24, true, 24, 32 }, { 16, true, 16, 16 }, { 32, false, 16, 16 },
    };
    for (const auto& c : cases) {
        StartWith(c.desktop, c.windowed);
        EXPECT_EQ(gBPP, c.bpp);
        EXPECT_EQ(gTransparentColor, Vex_MapColor(0, 0, 255)) << c.desktop;
        ASSERT_NE(SurfaceBlue, nullptr);
        ClearBackBuffer();
        long frames = Headless_FramesPresented();
        Flip_Screen();
        EXPECT_EQ(Headless_FramesPresented(), frames + 1);
        sVxSurface* s = CreateDDrawSurface(4, 4);
        EXPECT_EQ(((SDL_Surface*)s->surfacePtr)->format->BitsPerPixel, c.frameBpp);
        FreeSurface(s);
        EXPECT_TRUE(FreeGraphicEngine());
        EXPECT_EQ(SurfaceBlue, nullptr);
        EXPECT_EQ(Vex_BackBuffer(), nullptr);
    }
    EXPECT_EQ(Headless_MessageLog(), "");
    // The last case leaves no display, so one is set up again before the fixture's teardown runs.
    ASSERT_TRUE(Vex_InitOffscreenDisplay(32));
}

TEST_F(Engine, EveryModeKeepsTheSameFramePace)
{
    // Window and full screen, 32 and 16 bits: the frames of each are as many ticks apart as
    // those of the others, and at least the pacing the present paths declare.
    struct { int desktop; bool windowed; } cases[] = { { 32, true }, { 16, true }, { 32, false } };
    std::vector<uint32_t> first;
    for (const auto& c : cases) {
        StartWith(c.desktop, c.windowed);
        // Flipping once before timing keeps start-up out of the measured gaps.
        Flip_Screen();
        uint32_t prev = Clock_Ticks();
        std::vector<uint32_t> gaps;
        for (int i = 0; i < 5; i++) {
            Flip_Screen();
            uint32_t now = Clock_Ticks();
            gaps.push_back(now - prev);
            EXPECT_GE(now - prev, (uint32_t)Display_PathInfo().frameMs) << c.desktop << " " << c.windowed;
            prev = now;
        }
        // The first case supplies the reference, and later cases must match it gap for gap, not
        // just on average.
        if (first.empty()) first = gaps;
        EXPECT_EQ(gaps, first) << c.desktop << " " << c.windowed;
        EXPECT_FALSE(Display_PathInfo().waitsForVblank);
        EXPECT_TRUE(FreeGraphicEngine());
    }
    ASSERT_TRUE(Vex_InitOffscreenDisplay(32));
}

// ---- small text ---------------------------------------------------------------------------------

// What DrawTinyString changed on a back buffer filled with a dark green.
struct Box { int left = 800, top = 600, right = -1, bottom = -1; };
void FillGround() { FillBackBufferRect(0, 0, 800, 600, 0, 80, 0); }
// Scans for pixels that differ from the ground and returns their bounds, with right and bottom
// exclusive: a lone pixel at (5, 7) gives 5, 7, 6, 8. If nothing was drawn, the starting values
// remain and right is less than left. Call FillGround first, or old content counts as drawn.
Box DrawnBox()
{
    Box b;
    const unsigned long ground = Vex_MapColor(0, 80, 0);
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) {
            if (Back(x, y) == ground) continue;
            if (x < b.left) b.left = x;
            if (y < b.top) b.top = y;
            if (x + 1 > b.right) b.right = x + 1;
            if (y + 1 > b.bottom) b.bottom = y + 1;
        }
    return b;
}

class TinyString : public Display {};

TEST_F(TinyString, BoxOpensLeftNearTheRightEdge)
{
    const char* msg = "Click here";
    int w = 0, h = 0;
    ASSERT_TRUE(Text_Measure(msg, 300, &w, &h));
    ASSERT_GT(w, 20);
    ASSERT_GT(h, 10);
    struct { short x, y; int left, top, right; } cases[] = {
        { 650, 100, 650, 100, 650 + w },   // at 650 it stays where asked
        { 700, 100, 700 - w - 10, 70, 690 },   // ends 10 pixels left of x, 30 higher
        { 120, 0, 120, 0, 120 + w },
    };
    for (const auto& c : cases) {
        int boxW = 0, boxH = 0;
        // The width limit depends on x, 350 at x 650 and 880 at x 120, so the text is measured
        // again for each case.
        Text_Measure(msg, 1000 - c.x, &boxW, &boxH);
        FillGround();
        DrawTinyString(nullptr, msg, c.x, c.y);
        Box b = DrawnBox();
        // A pale-yellow pixel in the corner of the bounds shows that no glyph sticks out beyond
        // the box at the top left.
        EXPECT_EQ(Back(b.left, b.top), Vex_MapColor(250, 250, 220)) << "pale-yellow box";
        EXPECT_EQ(b.left, c.left) << c.x;
        EXPECT_EQ(b.top, c.top) << c.x;
        // Only the box moved to the left takes its right edge from the table; the others use the
        // width just measured.
        EXPECT_EQ(b.right, c.x > 650 ? c.right : c.x + boxW) << c.x;
        EXPECT_LE(b.bottom - b.top, 16) << c.x;   // the box is one 16-pixel line
    }
}

TEST_F(TinyString, IntoASurfaceLightTextOverAShadow)
{
    sVxSurface* s = Solid(200, 40, 0, 0, 255);
    DrawTinyString(s, "Shadow", 10, 10);
    long light = 0, dark = 0, other = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 200; x++) {
            unsigned long v = Pixel(s, x, y);   // 0xRRGGBB at 32 bits
            unsigned r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
            // The blue ground fits neither class: its red and green are too low for light, and its
            // 255 of blue is too high for dark.
            if (r >= 200 && g >= 200) light++;
            else if (r < 60 && g < 60 && b < 60) dark++;
            else if (v != Vex_MapColor(0, 0, 255)) other++;
            if (x < 9 || y < 9) {
                ASSERT_EQ(v, Vex_MapColor(0, 0, 255)) << "no background box";
            }
        }
    // Only minimum counts are required, so the exact glyph shapes do not matter.
    EXPECT_GT(light, 5);
    EXPECT_GT(dark, 0);
    (void)other;   // anti-aliased edges
    FreeSurface(s);
    // Nothing to draw: nothing drawn.
    ClearBackBuffer();
    // Empty and null text must both return before the background box is painted, as its pixels
    // would count as lit.
    DrawTinyString(nullptr, "", 100, 100);
    DrawTinyString(nullptr, nullptr, 100, 100);
    EXPECT_EQ(LitPixels(), 0);
}

} // namespace
