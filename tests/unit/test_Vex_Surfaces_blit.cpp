// Blits, clipping, colour keys, fills, the pixel reader, captures and the restore of lost surfaces.
#include "DisplaySupport.h"
#include "display/imageDecoder.h"

#include <cstring>

using namespace disp;

namespace {

class DisplayBoth : public Display, public ::testing::WithParamInterface<long> {
protected:
    void SetUp() override { Init(GetParam()); }
};

struct ClipCase {
    const char* what;
    short x1, y1, x2, y2, destx, desty;
    // expected: destination rectangle and the source pixel that lands on its top-left corner
    int dx, dy, w, h, sx, sy;
};

// A 32 x 48 source with every pixel distinct.
const ClipCase kBackClips[] = {
    { "inside", 0, 0, 32, 48, 100, 100, 100, 100, 32, 48, 0, 0 },
    { "part of the source", 4, 6, 20, 30, 10, 20, 10, 20, 16, 24, 4, 6 },
    { "left edge skips source columns", 0, 0, 32, 48, -10, 50, 0, 50, 22, 48, 10, 0 },
    { "top edge skips source rows", 0, 0, 32, 48, 50, -8, 50, 0, 32, 40, 0, 8 },
    { "right edge keeps the first columns", 0, 0, 32, 48, 790, 0, 790, 0, 10, 48, 0, 0 },
    { "bottom edge keeps the first rows", 0, 0, 32, 48, 0, 590, 0, 590, 32, 10, 0, 0 },
    { "bottom-right corner", 0, 0, 32, 48, 780, 570, 780, 570, 20, 30, 0, 0 },
    { "past the right edge", 0, 0, 32, 48, 801, 10, 0, 0, 0, 0, 0, 0 },
    { "at x 800 nothing is left", 0, 0, 32, 48, 800, 10, 0, 0, 0, 0, 0, 0 },
    { "wholly above the screen", 0, 0, 32, 48, 10, -48, 0, 0, 0, 0, 0, 0 },
    { "wholly left of the screen", 0, 0, 32, 48, -40, 10, 0, 0, 0, 0, 0, 0 },
    { "source wider than the surface", 0, 0, 40, 48, 10, 10, 0, 0, 0, 0, 0, 0 },
    { "source starting left of the surface", -2, 0, 10, 10, 10, 10, 0, 0, 0, 0, 0, 0 },
    { "empty source", 5, 5, 5, 20, 10, 10, 0, 0, 0, 0, 0, 0 },
    { "inverted source", 20, 5, 10, 20, 10, 10, 0, 0, 0, 0, 0, 0 },
    { "left edge leaves the last column", 0, 0, 32, 48, -31, 0, 0, 0, 1, 48, 31, 0 },
};

void ExpectBlit(const ClipCase& c)
{
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LitPixels(), (long)c.w * c.h);
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            if (Back(c.dx + x, c.dy + y) != PatternValue(c.sx + x, c.sy + y)) {
                ADD_FAILURE() << "pixel (" << c.dx + x << ", " << c.dy + y << ")";
                return;
            }
}

TEST_P(DisplayBoth, BackBufferBlitsClipToTheScreen)
{
    sVxSurface* src = Pattern(32, 48);
    SetTransparentColor(src, 0, 0);   // keyed and opaque blits clip alike
    for (const ClipCase& c : kBackClips) {
        for (int keyed = 0; keyed < 2; keyed++) {
            ClearBackBuffer();
            if (keyed) BlitTransparentSurface(src, c.x1, c.y1, c.x2, c.y2, c.destx, c.desty);
            else BlitSurface(src, c.x1, c.y1, c.x2, c.y2, c.destx, c.desty);
            ExpectBlit(c);
        }
    }
    FreeSurface(src);
}

TEST_P(DisplayBoth, SurfaceToSurfaceClipsToTheDestination)
{
    sVxSurface* src = Pattern(32, 48);
    sVxSurface* dst = Solid(1024, 8, 0, 0, 0);
    // A 10-line rectangle at y 4 of an 8-line destination: 4 lines land.
    BlitS2S(src, dst, 0, 0, 20, 10, 1000, 4);
    for (int y = 0; y < 8; y++)
        for (int x = 995; x < 1024; x++) {
            bool inside = y >= 4 && x >= 1000 && x < 1020;
            ASSERT_EQ(Pixel(dst, x, y), inside ? PatternValue(x - 1000, y - 4) : 0ul) << x << "," << y;
        }
    // Beyond the destination's own width (not the screen's) nothing lands.
    sVxSurface* small = Solid(16, 16, 0, 0, 0);
    BlitS2S(src, small, 0, 0, 8, 8, 16, 0);
    BlitS2S(src, small, 0, 40, 8, 56, 0, 0);   // source lower than its surface
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) ASSERT_EQ(Pixel(small, x, y), 0ul);
    // The copy is opaque even from a keyed source.
    sVxSurface* blue = Solid(4, 4, 0, 0, 255);
    SetTransparentColor(blue, 0, 0);
    BlitS2S(blue, small, 0, 0, 4, 4, 2, 2);
    EXPECT_EQ(Pixel(small, 3, 3), Vex_MapColor(0, 0, 255));
    FreeSurface(src);
    FreeSurface(dst);
    FreeSurface(small);
    FreeSurface(blue);
}

TEST_P(DisplayBoth, BackToBackCopiesOverlappingBands)
{
    auto paintRows = [] {
        for (int y = 0; y < 60; y++) FillBackBufferRect(0, (short)y, 800, (short)(y + 1), 0, (uint8_t)(y * 4), 0);
    };
    auto row = [](int y) { return Vex_MapColor(0, (uint8_t)(y * 4), 0); };
    // Downward: each row takes the colour of the row 10 above it.
    paintRows();
    BlitFromBackToBack(0, 0, 800, 40, 0, 10);
    for (int y = 10; y < 50; y++) ASSERT_EQ(Back(400, y), row(y - 10)) << y;
    // Upward.
    paintRows();
    BlitFromBackToBack(0, 10, 800, 50, 0, 0);
    for (int y = 0; y < 40; y++) ASSERT_EQ(Back(799, y), row(y + 10)) << y;
    // Sideways within the same rows.
    paintRows();
    FillBackBufferRect(0, 0, 10, 60, 200, 0, 0);
    BlitFromBackToBack(0, 0, 700, 60, 5, 0);
    EXPECT_EQ(Back(14, 30), Vex_MapColor(200, 0, 0));
    EXPECT_EQ(Back(15, 30), row(30));
    // A rectangle that leaves the back buffer is refused whole.
    paintRows();
    BlitFromBackToBack(0, 0, 800, 40, 1, 10);
    BlitFromBackToBack(0, 590, 10, 601, 0, 0);
    BlitFromBackToBack(-1, 0, 10, 10, 100, 100);
    for (int y = 0; y < 60; y++) ASSERT_EQ(Back(1, y), row(y)) << y;
}

TEST_P(DisplayBoth, ColourKeySkipsTheSharedColourOnly)
{
    // After the conversion to 16 bits a near-blue becomes the key; at 32 bits it stays itself.
    struct { uint8_t r, g, b; bool drawn16, drawn32; } cases[] = {
        { 0, 0, 255, false, false },
        { 0, 0, 250, false, true },
        { 0, 0, 247, true, true },
        { 0, 4, 255, true, true },
        { 255, 0, 0, true, true },
    };
    for (const auto& c : cases) {
        sVxSurface* s = Solid(8, 8, c.r, c.g, c.b);
        SetTransparentColor(s, 0, 0);
        FillBackBufferRect(0, 0, 800, 600, 255, 255, 255);
        BlitTransparentSurface(s, 0, 0, 8, 8, 10, 10);
        bool drawn = Back(12, 12) != Vex_MapColor(255, 255, 255);
        EXPECT_EQ(drawn, bpp == 16 ? c.drawn16 : c.drawn32) << (int)c.r << "," << (int)c.g << "," << (int)c.b;
        // The opaque blit ignores the key.
        BlitSurface(s, 0, 0, 8, 8, 10, 10);
        EXPECT_EQ(Back(12, 12), Vex_MapColor(c.r, c.g, c.b));
        FreeSurface(s);
    }
}

TEST_P(DisplayBoth, KeyIsTheSharedColourWhateverPixelIsNamed)
{
    sVxSurface* s = Solid(10, 10, 0, 0, 255);
    Vex_FillSurfaceRect(s, 5, 7, 6, 8, 255, 0, 0);
    SetTransparentColor(s, 5, 7);
    EXPECT_EQ(s->transpX, 5);
    EXPECT_EQ(s->transpY, 7);
    ClearBackBuffer();
    BlitTransparentSurface(s, 0, 0, 10, 10, 0, 0);
    EXPECT_EQ(Back(5, 7), Vex_MapColor(255, 0, 0));   // the named pixel is drawn
    EXPECT_EQ(Back(0, 0), 0ul);                        // the blue is not
    sVxSurface* none = nullptr;
    SetTransparentColor(none, 0, 0);                   // null is allowed
    FreeSurface(s);
}

TEST_P(DisplayBoth, PixelReaderGivesTheDisplayValue)
{
    sVxSurface* s = Solid(4, 4, 0x12, 0x34, 0x56);
    EXPECT_EQ(Pixel(s, 1, 1), bpp == 16 ? ((0x12ul >> 3) << 11 | (0x34ul >> 2) << 5 | (0x56ul >> 3)) : 0x123456ul);
    sVxSurface* ref = s;
    GetDDrawPixelColor(ref, 2, 3);
    EXPECT_EQ(s->transpX, 2);   // the reader records where it read
    EXPECT_EQ(s->transpY, 3);
    // Outside the surface there is nothing to read.
    EXPECT_EQ(GetDDrawPixelColor(ref, 4, 0), 0ul);
    EXPECT_EQ(GetDDrawPixelColor(ref, 0, -1), 0ul);
    FreeSurface(s);
}

TEST_F(Display, PixelReaderMasksTo24BitsAt32)
{
    sVxSurface* s = Solid(2, 2, 0, 0, 0);
    SDL_Surface* raw = (SDL_Surface*)s->surfacePtr;
    ((Uint32*)raw->pixels)[1] = 0xFF123456u;
    EXPECT_EQ(Pixel(s, 1, 0), 0x123456ul);
    FreeSurface(s);
}

TEST_P(DisplayBoth, FreshRecordsAndFree)
{
    sVxSurface* s = CreateDDrawSurface(30, 45);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 30);
    EXPECT_EQ(s->height, 45);
    EXPECT_EQ(s->transpX, -1);
    EXPECT_EQ(s->transpY, -1);
    EXPECT_EQ(s->FileName[0], 0);
    EXPECT_EQ(s->left | s->top | s->hx1 | s->hy1 | s->hx2 | s->hy2, 0);
    EXPECT_EQ(s->tooltip.timer, 0);
    EXPECT_EQ(s->tooltip.tooltipstr[0], 0);
    SetHotSpotSurface(s, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(s->left + s->top * 10 + s->hx1 * 100 + s->hy1 * 1000 + s->hx2 * 10000 + s->hy2 * 100000, 654321);
    SetHotSpotSurface(nullptr, 1, 2, 3, 4, 5, 6);
    ClearBuffer(s);
    EXPECT_EQ(Pixel(s, 29, 44), 0ul);
    FreeSurface(s);
    EXPECT_EQ(s, nullptr);
    FreeSurface(s);   // null: nothing happens
    EXPECT_EQ(CreateDDrawSurface(0, 10), nullptr);
    EXPECT_EQ(CreateDDrawSurface(10, -1), nullptr);
    // The display's own buffer is never freed through a caller's pointer.
    sVxSurface* back = Vex_BackBuffer();
    FreeSurface(back);
    EXPECT_EQ(back, nullptr);
    EXPECT_NE(Vex_BackBuffer(), nullptr);
    ClearBackBuffer();
}

TEST_P(DisplayBoth, GrabReturnsTheFrameLastPresented)
{
    sVxSurface* early = GrabFrontBuffer();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(Pixel(early, 400, 300), 0ul);
    FillBackBufferRect(0, 0, 800, 600, 255, 0, 0);
    Flip_Screen();
    FillBackBufferRect(0, 0, 800, 600, 0, 255, 0);   // drawn, not shown
    sVxSurface* grab = GrabFrontBuffer();
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->width, 800);
    EXPECT_EQ(grab->height, 600);
    EXPECT_EQ(Pixel(grab, 0, 0), Vex_MapColor(255, 0, 0));
    EXPECT_EQ(Pixel(grab, 799, 599), Vex_MapColor(255, 0, 0));
    // The back buffer keeps what was drawn into it after a flip.
    EXPECT_EQ(Back(10, 10), Vex_MapColor(0, 255, 0));
    FreeSurface(early);
    FreeSurface(grab);
}

INSTANTIATE_TEST_SUITE_P(Depths, DisplayBoth, ::testing::Values(16L, 32L),
                         [](const ::testing::TestParamInfo<long>& i) { return "bpp" + std::to_string(i.param); });

// ---- restore after the display lost the surfaces ----------------------------------------------

class LostSurface : public Display {};

TEST_F(LostSurface, PictureIsReloadedKeepingGeometryAndKey)
{
    // The picture: blue background (the key) with a red centre.
    sVxSurface* art = Solid(20, 10, 0, 0, 255);
    Vex_FillSurfaceRect(art, 5, 2, 15, 8, 255, 0, 0);
    std::string path = dir.file("pic.png");
    ASSERT_TRUE(ImageDecoder_SavePNG(art, path.c_str()));
    FreeSurface(art);

    sVxSurface* pic = CreateSurfaceFromFile(path.c_str());
    ASSERT_NE(pic, nullptr);
    SetHotSpotSurface(pic, 11, 12, 13, 14, 15, 16);
    SetTransparentColor(pic, 0, 0);
    std::snprintf(pic->tooltip.tooltipstr, sizeof pic->tooltip.tooltipstr, "tip");
    pic->tooltip.timer = 50;
    sVxSurface* alias = pic;   // the pointer module holds two pointers to one record
    // Paint over the pixels we hold so that the reload shows.
    Vex_FillSurfaceRect(pic, 0, 0, 20, 10, 0, 255, 0);

    Headless_LoseSurfaces();
    ClearBackBuffer();
    BlitTransparentSurface(pic, 0, 0, 20, 10, 100, 100);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic, alias);
    EXPECT_EQ(std::string(pic->FileName), path);
    EXPECT_EQ(pic->left, 11);
    EXPECT_EQ(pic->top, 12);
    EXPECT_EQ(pic->hx1, 13);
    EXPECT_EQ(pic->hy2, 16);
    EXPECT_EQ(pic->transpX, 0);
    EXPECT_EQ(pic->generation, Display_SurfaceGeneration());
    EXPECT_EQ(pic->tooltip.tooltipstr[0], 0);   // the tooltip is not carried over
    EXPECT_EQ(pic->tooltip.timer, 0);
    // Pixels from the file again, with the key set again.
    EXPECT_EQ(Back(110, 105), Vex_MapColor(255, 0, 0));
    EXPECT_EQ(Back(101, 101), 0ul);
    FreeSurface(pic);
}

TEST_F(LostSurface, BlankSurfaceStaysTheSameRecord)
{
    sVxSurface* blank = Solid(8, 8, 10, 20, 30);
    sVxSurface* before = blank;
    Headless_LoseSurfaces();
    ClearBuffer(blank);
    EXPECT_EQ(blank, before);
    EXPECT_EQ(blank->generation, Display_SurfaceGeneration());
    EXPECT_EQ(blank->transpX, -1);
    FreeSurface(blank);
}

TEST_F(LostSurface, UnreadableFileKeepsTheSurface)
{
    sVxSurface* art = Solid(4, 4, 255, 0, 0);
    std::string path = dir.file("gone.png");
    ASSERT_TRUE(ImageDecoder_SavePNG(art, path.c_str()));
    FreeSurface(art);
    sVxSurface* pic = CreateSurfaceFromFile(path.c_str());
    ASSERT_NE(pic, nullptr);
    std::remove(path.c_str());
    Headless_LoseSurfaces();
    ClearBackBuffer();
    BlitSurface(pic, 0, 0, 4, 4, 0, 0);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(Back(1, 1), Vex_MapColor(255, 0, 0));
    // Both surfaces of a surface-to-surface copy are restored.
    sVxSurface* dst = Solid(4, 4, 0, 0, 0);
    Headless_LoseSurfaces();
    BlitS2S(pic, dst, 0, 0, 4, 4, 0, 0);
    EXPECT_EQ(pic->generation, Display_SurfaceGeneration());
    EXPECT_EQ(dst->generation, Display_SurfaceGeneration());
    EXPECT_EQ(Pixel(dst, 2, 2), Vex_MapColor(255, 0, 0));
    FreeSurface(pic);
    FreeSurface(dst);
}

} // namespace
