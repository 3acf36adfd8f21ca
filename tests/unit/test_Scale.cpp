// Showing the frame at any size and mapping the pointer back to game pixels.
#include "platform/Scale.h"

#include <gtest/gtest.h>

namespace {

TEST(Scale, SettingText)
{
    struct {
        const char* text;
        int want;
    } cases[] = {
        {"auto", 0}, {"1", 1}, {"2\n", 2}, {"  3 \r\n", 3}, {"8", 8}, {"scale=2", 2}, {"scale = auto\n", 0},
        {"0", -1}, {"9", -1}, {"12", -1}, {"-1", -1}, {"2x", -1}, {"two", -1}, {"", -1}, {"scale 2", -1},
        {"auto 2", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Scale_Parse(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(Scale_Parse(nullptr), -1);
}

TEST(Scale, LargestWindowThatFits)
{
    struct {
        int w, h, extraW, extraH, want;
    } cases[] = {
        {1920, 1050, 16, 48, 1},    // a common desktop: 2x would need 1248 rows
        {2560, 1400, 0, 40, 2},
        {3840, 2110, 4, 40, 3},
        {1600, 1200, 0, 0, 2},      // exactly 2x
        {1600, 1200, 0, 1, 1},      // one row short
        {640, 480, 0, 0, 1},        // even 1x does not fit: still 1
        {100000, 100000, 0, 0, 8},  // bounded
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scale_LargestFit(c.w, c.h, c.extraW, c.extraH), c.want) << c.w << "x" << c.h;
}

TEST(Scale, AutomaticWindowPrefersAWholeMultipleFromEightyPercent)
{
    struct {
        int w, h, extraW, extraH, wantW, wantH;
    } cases[] = {
        {1920, 1050, 2, 26, 1365, 1024},    // 1x would be 59 %: the largest 4:3 that fits
        {1920, 1080, 0, 0, 1440, 1080},
        {1900, 1450, 2, 26, 1600, 1200},    // 2x is 84 % of 1896 x 1422
        {2048, 1536, 2, 26, 2013, 1510},    // 2x would be 79.5 %
        {3840, 2110, 4, 40, 2400, 1800},    // 3x is 87 % of 2760 x 2070
        {1024, 768, 2, 26, 800, 600},       // nothing larger than 1x fits well: 1x (98 %)
        {700, 500, 0, 0, 800, 600},         // even 1x does not fit: still 1x
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        Scale_AutoWindow(c.w, c.h, c.extraW, c.extraH, &w, &h);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
    }
}

TEST(Scale, RememberedSizeText)
{
    struct {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {
        {"1322x992\n", true, 1322, 992}, {" 800x600 ", true, 800, 600}, {"200x200", true, 200, 200},
        {"199x600", false}, {"800x16385", false}, {"800 x 600", false}, {"800x", false}, {"x600", false},
        {"99999999999999999999x600", false}, {"800x600x2", false}, {"", false}, {"-800x600", false},
    };
    for (const auto& c : cases) {
        int w = -1, h = -1;
        EXPECT_EQ(Scale_ParseSize(c.text, &w, &h), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
    int w, h;
    EXPECT_FALSE(Scale_ParseSize(nullptr, &w, &h));
}

TEST(Scale, FrameView)
{
    struct {
        int w, h;
        bool fill;
        ScaleView want;
        bool whole;
    } cases[] = {
        {800, 600, false, {0, 0, 800, 600}, true},
        {1600, 1200, false, {0, 0, 1600, 1200}, true},
        {1700, 1250, false, {50, 25, 1600, 1200}, true},    // a window manager's odd size: centred
        {1920, 1080, false, {560, 240, 800, 600}, true},
        {1920, 1080, true, {240, 0, 1440, 1080}, false},    // full screen fills the height
        {2400, 1800, true, {0, 0, 2400, 1800}, true},       // an exact fill is whole
        {3000, 1800, true, {300, 0, 2400, 1800}, true},
        {640, 480, false, {0, 0, 640, 480}, false},         // smaller than the frame: shrunk
        {1000, 480, false, {180, 0, 640, 480}, false},
    };
    for (const auto& c : cases) {
        ScaleView v = Scale_FrameView(c.w, c.h, c.fill);
        EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h << " fill " << c.fill;
        EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.w, c.want.w) << c.w << "x" << c.h;
        EXPECT_EQ(v.h, c.want.h) << c.w << "x" << c.h;
        EXPECT_EQ(Scale_IsWhole(v), c.whole) << c.w << "x" << c.h;
    }
}

// Every window unit over the frame maps to the game pixel it shows, and warping to a game pixel
// reads back that pixel: at each whole scale, with and without a high-density output.
TEST(Scale, PointerIsExactAtEveryScale)
{
    struct {
        int winW, winH, density;   // output pixels per window unit
    } cases[] = {
        {800, 600, 1}, {1600, 1200, 1}, {2400, 1800, 1}, {800, 600, 2}, {1600, 1200, 2}, {1700, 1250, 1},
    };
    for (const auto& c : cases) {
        int ow = c.winW * c.density, oh = c.winH * c.density;
        ScaleView v = Scale_FrameView(ow, oh, false);
        int s = v.w / 800;
        for (long wx = 0; wx < c.winW; ++wx) {
            long gx, gy;
            Scale_WindowToGame(v, c.winW, c.winH, ow, oh, wx, 0, &gx, &gy);
            long px = wx * c.density;
            long want = px - v.x >= 0 ? (px - v.x) / s : -((v.x - px + s - 1) / s);
            ASSERT_EQ(gx, want) << "window x " << wx << " in " << c.winW << "x" << c.winH << " density " << c.density;
        }
        for (long g : {0L, 1L, 123L, 399L, 599L, 799L, -1L, -7L, 800L, 850L}) {
            int wx, wy;
            long gx, gy;
            Scale_GameToWindow(v, c.winW, c.winH, ow, oh, g, g, &wx, &wy);
            Scale_WindowToGame(v, c.winW, c.winH, ow, oh, wx, wy, &gx, &gy);
            EXPECT_EQ(gx, g) << "warp x in " << c.winW << "x" << c.winH << " density " << c.density;
            EXPECT_EQ(gy, g) << "warp y in " << c.winW << "x" << c.winH << " density " << c.density;
        }
    }
}

TEST(Scale, PointerInAFilledFullScreen)
{
    ScaleView v = Scale_FrameView(1920, 1080, true);   // 1.8x, 240 columns of border each side
    long gx, gy;
    Scale_WindowToGame(v, 1920, 1080, 1920, 1080, 240, 0, &gx, &gy);
    EXPECT_EQ(gx, 0);
    EXPECT_EQ(gy, 0);
    Scale_WindowToGame(v, 1920, 1080, 1920, 1080, 239, 1079, &gx, &gy);
    EXPECT_EQ(gx, -1);
    EXPECT_EQ(gy, 599);
    Scale_WindowToGame(v, 1920, 1080, 1920, 1080, 1679, 540, &gx, &gy);
    EXPECT_EQ(gx, 799);
    EXPECT_EQ(gy, 300);
}

} // namespace
