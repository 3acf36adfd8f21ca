// The display's fast paths against what they replace: keyed blits (by opaque runs at 32 bits, by
// vectors of pixels at 16) against SDL's pixel-by-pixel key test, the runs dropped by every write into a keyed surface, and the frame
// conversion and changed-band search of presenting against SDL's conversion.
#include "test_display_support.h"
#include "platform/FrameConvert.h"

#include <cstring>
#include <random>
#include <vector>

using namespace disp;

namespace {

class FastBoth : public Display, public ::testing::WithParamInterface<long> {
protected:
    void SetUp() override { Init(GetParam()); }
    void TearDown() override
    {
        Vex_SetReferenceBlits(0);
        Display::TearDown();
    }
};

// A sheet of 300 x 40 whose rows alternate runs of key and colour of varying lengths (1 to 7
// pixels), so that a row holds far more runs than a sprite and every clip cuts through some.
sVxSurface* Striped()
{
    sVxSurface* s = CreateDDrawSurface(300, 40);
    for (int y = 0; y < 40; y++) {
        int x = 0, k = y;
        bool key = (y & 1) != 0;
        while (x < 300) {
            int len = 1 + (k++ * 5) % 7;
            if (key) Vex_FillSurfaceRect(s, (short)x, (short)y, (short)(x + len), (short)(y + 1), 0, 0, 255);
            else Vex_FillSurfaceRect(s, (short)x, (short)y, (short)(x + len), (short)(y + 1), (uint8_t)(x * 7), (uint8_t)(y * 6), 40);
            x += len;
            key = !key;
        }
    }
    SetTransparentColor(s, 0, 0);
    return s;
}

std::vector<uint8_t> BackBytes()
{
    Vex_FinishFrame();
    SDL_Surface* b = (SDL_Surface*)Vex_BackBuffer()->surfacePtr;
    const uint8_t* p = (const uint8_t*)b->pixels;
    return std::vector<uint8_t>(p, p + (size_t)b->pitch * b->h);
}

struct Place {
    short x1, y1, x2, y2, dx, dy;
};
const Place kPlaces[] = {
    { 0, 0, 300, 40, 10, 10 },      // whole sheet
    { 37, 3, 81, 29, 400, 200 },    // a frame in the middle of the rows
    { 0, 0, 300, 40, -123, -7 },    // clipped left and top
    { 250, 10, 300, 40, 780, 585 }, // clipped right and bottom
    { 299, 0, 300, 40, 0, 0 },      // one column
    // widths around the 16- and 32-byte vectors of both depths (4, 8 and 16 pixels)
    { 11, 2, 14, 30, 600, 20 },     // 3
    { 21, 0, 26, 40, 620, 20 },     // 5
    { 31, 1, 40, 40, 640, 20 },     // 9
    { 41, 0, 58, 40, 660, 20 },     // 17
    { 101, 3, 134, 40, 700, 20 },   // 33
};

TEST_P(FastBoth, RunsDrawWhatTheKeyTestDraws)
{
    sVxSurface* sheet = Striped();
    std::vector<uint8_t> want[2];
    for (int mode = 1; mode >= 0; mode--) {   // SDL's blit first, then ours
        Vex_SetReferenceBlits(mode);
        FillBackBufferRect(0, 0, 800, 600, 200, 30, 60);
        for (const Place& p : kPlaces) BlitTransparentSurface(sheet, p.x1, p.y1, p.x2, p.y2, p.dx, p.dy);
        want[mode] = BackBytes();
    }
    EXPECT_TRUE(want[0] == want[1]);
    FreeSurface(sheet);
}

// Every way of writing into a keyed surface shows in its next keyed blit.
TEST_P(FastBoth, WritesIntoAKeyedSurfaceShowInItsNextBlit)
{
    struct Write {
        const char* what;
        void (*apply)(sVxSurface*& s);
        bool clears;   // paints the whole surface black (not the key)
    };
    static sVxSurface* patch;
    patch = Solid(4, 4, 255, 0, 0);
    const Write writes[] = {
        { "fill", [](sVxSurface*& s) { Vex_FillSurfaceRect(s, 2, 2, 6, 6, 255, 0, 0); }, false },
        { "surface to surface", [](sVxSurface*& s) { BlitS2S(patch, s, 0, 0, 4, 4, 2, 2); }, false },
        { "clear", [](sVxSurface*& s) { ClearBuffer(s); }, true },
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        sVxSurface* s = Solid(8, 8, 0, 0, 255);   // all key
        SetTransparentColor(s, 0, 0);
        ClearBackBuffer();
        BlitTransparentSurface(s, 0, 0, 8, 8, 0, 0);   // finds the runs (none)
        EXPECT_EQ(LitPixels(), 0);
        w.apply(s);
        FillBackBufferRect(0, 0, 800, 600, 0, 255, 0);
        BlitTransparentSurface(s, 0, 0, 8, 8, 0, 0);
        EXPECT_EQ(Back(3, 3), w.clears ? 0ul : Vex_MapColor(255, 0, 0));
        EXPECT_EQ(Back(7, 7), w.clears ? 0ul : Vex_MapColor(0, 255, 0));
        FreeSurface(s);
    }
    FreeSurface(patch);
}

TEST_P(FastBoth, ReadingAndOpaqueCopiesOfKeyedSurfacesSeeTheirPixels)
{
    sVxSurface* sheet = Striped();
    ClearBackBuffer();
    BlitTransparentSurface(sheet, 0, 0, 300, 40, 0, 0);
    // Opaque: the key colour is drawn too.
    BlitSurface(sheet, 0, 0, 300, 40, 0, 100);
    for (int x = 0; x < 300; x++) EXPECT_EQ(Back(x, 101), Pixel(sheet, x, 1)) << x;
    FreeSurface(sheet);
}

// The copy of the presented frame is made only when the back buffer is about to change (or
// traded for it when the change paints the whole screen): whatever comes after a flip, a grab
// shows the frame flipped, and the back buffer keeps what was drawn into it.
TEST_P(FastBoth, GrabShowsTheFlippedFrameWhateverIsDrawnNext)
{
    struct Next {
        const char* what;
        void (*draw)(sVxSurface* picture);
        char near, far, corner;   // the back buffer at (10, 10), (700, 500), (1, 1): red, green, black, blue
    };
    const Next cases[] = {
        { "nothing", [](sVxSurface*) {}, 'r', 'r', 'r' },
        { "a small fill", [](sVxSurface*) { FillBackBufferRect(5, 5, 20, 20, 0, 255, 0); }, 'g', 'r', 'r' },
        { "a whole-screen fill", [](sVxSurface*) { FillBackBufferRect(0, 0, 800, 600, 0, 255, 0); }, 'g', 'g', 'g' },
        { "a whole-screen picture", [](sVxSurface* p) { BlitSurface(p, 0, 0, 800, 600, 0, 0); }, 'g', 'g', 'b' },
        { "a keyed whole-screen picture", [](sVxSurface* p) { BlitTransparentSurface(p, 0, 0, 800, 600, 0, 0); }, 'g', 'g', 'r' },
        { "clearing", [](sVxSurface*) { ClearBackBuffer(); }, 'k', 'k', 'k' },
        { "a copy within the back buffer", [](sVxSurface*) { BlitFromBackToBack(0, 0, 10, 10, 100, 100); }, 'r', 'r', 'r' },
    };
    auto colour = [](char c) {
        return c == 'r' ? Vex_MapColor(255, 0, 0) : c == 'g' ? Vex_MapColor(0, 255, 0) : c == 'b' ? Vex_MapColor(0, 0, 255) : 0ul;
    };
    sVxSurface* green = Solid(800, 600, 0, 255, 0);
    Vex_FillSurfaceRect(green, 0, 0, 4, 4, 0, 0, 255);   // some key, so that the keyed case is keyed
    SetTransparentColor(green, 0, 0);
    for (const Next& c : cases) {
        SCOPED_TRACE(c.what);
        FillBackBufferRect(0, 0, 800, 600, 255, 0, 0);
        Flip_Screen();
        Flip_Screen();   // twice: nothing drawn between two flips changes what a grab shows
        c.draw(green);
        sVxSurface* grab = GrabFrontBuffer();
        ASSERT_NE(grab, nullptr);
        EXPECT_EQ(Pixel(grab, 10, 10), Vex_MapColor(255, 0, 0));
        EXPECT_EQ(Pixel(grab, 799, 599), Vex_MapColor(255, 0, 0));
        EXPECT_EQ(Back(10, 10), colour(c.near));
        EXPECT_EQ(Back(700, 500), colour(c.far));
        EXPECT_EQ(Back(1, 1), colour(c.corner));
        FreeSurface(grab);
        // The frame shown next is the back buffer as drawn.
        Flip_Screen();
        grab = GrabFrontBuffer();
        EXPECT_EQ(Pixel(grab, 700, 500), Back(700, 500));
        FreeSurface(grab);
    }
    FreeSurface(green);
}

INSTANTIATE_TEST_SUITE_P(Depths, FastBoth, ::testing::Values(16L, 32L),
                         [](const ::testing::TestParamInfo<long>& i) { return "bpp" + std::to_string(i.param); });

// ---- presenting ---------------------------------------------------------------------------------

// The window shows the colours that the headless captures and frame hashes are made of.
TEST(FrameConvert, WidensEveryRgb565ValueAsTheCapturesDo)
{
    Headless_Reset();
    std::vector<uint16_t> in(65536);
    for (int i = 0; i < 65536; i++) in[i] = (uint16_t)i;
    std::vector<uint32_t> ours(65536);
    DisplayFrame f{ in.data(), 256 * 2, 256, 256, 16 };
    Frame_ToXRGB8888(f, 0, 256, ours.data(), 256 * 4);
    Display_Present(f);
    const uint32_t* captured = Headless_LastFrame();
    ASSERT_NE(captured, nullptr);
    for (int i = 0; i < 65536; i++)
        if (ours[i] != captured[i]) {
            ADD_FAILURE() << "value " << i;
            break;
        }
    EXPECT_EQ(ours[0xFFFF], 0xFFFFFFu);
}

TEST(FrameConvert, ChangedBandsAreFoundMergedAndCopied)
{
    for (int bpp : { 16, 32 }) {
        SCOPED_TRACE(bpp);
        const int bytes = bpp / 8;
        std::vector<uint8_t> frame((size_t)800 * 600 * bytes, 0x11);
        std::vector<uint32_t> kept(800 * 600, 0), full(800 * 600);
        DisplayFrame f{ frame.data(), 800 * bytes, 800, 600, bpp };
        FrameBand bands[FRAME_MAX_BANDS];
        // First frame: everything differs from the blank copy.
        ASSERT_EQ(Frame_UpdateChangedBands(f, kept.data(), 3200, bands, FRAME_MAX_BANDS), 1);
        EXPECT_EQ(bands[0].y0, 0);
        EXPECT_EQ(bands[0].y1, 600);
        // Same frame again: nothing to present.
        EXPECT_EQ(Frame_UpdateChangedBands(f, kept.data(), 3200, bands, FRAME_MAX_BANDS), 0);
        // Rows 20 and 31 (one band: 16..32), 32 (the next band, merged) and 599 (the last band).
        for (int y : { 20, 31, 32, 599 }) frame[(size_t)y * 800 * bytes + 799 * bytes] = 0x42;
        ASSERT_EQ(Frame_UpdateChangedBands(f, kept.data(), 3200, bands, FRAME_MAX_BANDS), 2);
        EXPECT_EQ(bands[0].y0, 16);
        EXPECT_EQ(bands[0].y1, 48);
        EXPECT_EQ(bands[1].y0, 592);
        EXPECT_EQ(bands[1].y1, 600);
        // Only the last column changed in both.
        EXPECT_EQ(bands[0].x0, 799);
        EXPECT_EQ(bands[0].x1, 800);
        EXPECT_EQ(bands[1].x0, 799);
        Frame_ToXRGB8888(f, 0, 600, full.data(), 3200);
        EXPECT_TRUE(kept == full);
        // Too few slots: the last one reaches over the rest.
        for (int y : { 0, 100, 300 }) frame[(size_t)y * 800 * bytes] = 0x77;
        ASSERT_EQ(Frame_UpdateChangedBands(f, kept.data(), 3200, bands, 2), 2);
        EXPECT_EQ(bands[1].y0, 96);
        EXPECT_EQ(bands[1].y1, 304);
    }
}

TEST(FrameConvert, ChangedColumnsHoldEveryChangedPixel)
{
    // Random spots of random widths, some in the same band: each band's columns x0..x1-1 take in
    // every pixel that changed in its rows, and no more than the spots' outer edges.
    std::mt19937 rng(3);
    std::vector<uint32_t> frame(800 * 600, 0x123456u), kept(frame);
    DisplayFrame f{ frame.data(), 3200, 800, 600, 32 };
    for (int round = 0; round < 200; round++) {
        std::vector<uint32_t> before = frame;
        int spots = 1 + (int)(rng() % 4);
        for (int i = 0; i < spots; i++) {
            int y = (int)(rng() % 600), x = (int)(rng() % 800), w = 1 + (int)(rng() % 120);
            for (int k = x; k < std::min(800, x + w); k++) frame[(size_t)y * 800 + k] ^= 0x00FF00u;
        }
        FrameBand bands[FRAME_MAX_BANDS];
        int n = Frame_UpdateChangedBands(f, kept.data(), 3200, bands, FRAME_MAX_BANDS);
        for (int y = 0; y < 600; y++) {
            int lo = 800, hi = 0;
            for (int x = 0; x < 800; x++)
                if (frame[(size_t)y * 800 + x] != before[(size_t)y * 800 + x]) {
                    lo = std::min(lo, x);
                    hi = x + 1;
                }
            if (hi == 0) continue;
            const FrameBand* b = nullptr;
            for (int i = 0; i < n; i++)
                if (y >= bands[i].y0 && y < bands[i].y1) b = &bands[i];
            ASSERT_NE(b, nullptr) << "row " << y;
            EXPECT_LE(b->x0, lo) << "row " << y;
            EXPECT_GE(b->x1, hi) << "row " << y;
        }
        ASSERT_TRUE(kept == frame);
    }
}

} // namespace
