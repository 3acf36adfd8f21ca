// The display's fast paths against what they replace: keyed blits (by opaque runs at 32 bits, by
// vectors of pixels at 16) against SDL's pixel-by-pixel key test, and the runs dropped by every
// write into a keyed surface.
#include "DisplaySupport.h"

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

} // namespace
