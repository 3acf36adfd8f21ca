// Drawing the frame into outputs of any size: whole multiples repeat every game pixel exactly,
// sizes in between blend only across the edges between game pixels, and redrawing only what
// changed gives the same picture as drawing it all again.
#include "platform/ScaleBlit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

const int W = 800, H = 600;

struct Output {
    int w, h;
    std::vector<uint32_t> px;
    Output(int w_, int h_) : w(w_), h(h_), px((size_t)w_ * h_, 0xDEADBEEFu) {}
    uint32_t at(int x, int y) const { return px[(size_t)y * w + x]; }
};

void DrawAll(FrameScaler& s, const std::vector<uint32_t>& frame, Output& o)
{
    FrameScaler::Rect r;
    s.ClearBorders(o.px.data(), o.w * 4);
    s.Draw(frame.data(), W * 4, 0, 0, W, H, o.px.data(), o.w * 4, &r);
}

std::vector<uint32_t> Noise(unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<uint32_t> f((size_t)W * H);
    for (auto& p : f) p = rng() & 0xFFFFFFu;
    return f;
}

TEST(ScaleBlit, WholeMultiplesRepeatEveryGamePixel)
{
    std::vector<uint32_t> frame = Noise(1);
    for (int k : { 1, 2, 3 }) {
        FrameScaler s;
        // A window a little wider than the multiple: centred, black at the sides.
        Output o(W * k + 6, H * k);
        s.Configure(o.w, o.h);
        ASSERT_TRUE(s.Whole()) << k;
        DrawAll(s, frame, o);
        int bad = 0;
        for (int y = 0; y < o.h; y++)
            for (int x = 0; x < o.w; x++) {
                uint32_t want = x < 3 || x >= 3 + W * k ? 0 : frame[(size_t)(y / k) * W + (x - 3) / k];
                bad += o.at(x, y) != want;
            }
        EXPECT_EQ(bad, 0) << "scale " << k;
    }
}

TEST(ScaleBlit, InBetweenSizesBlendOnlyAtTheEdgesOfGamePixels)
{
    // Left half red, right half blue: each output row is red, at most one blended pixel (the
    // frame enlarged by a whole factor beyond the size, then smoothed down), then blue; a flat
    // colour stays flat.
    std::vector<uint32_t> frame((size_t)W * H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) frame[(size_t)y * W + x] = x < W / 2 ? 0xFF0000u : 0x0000FFu;
    const int sizes[][2] = { { 1000, 750 }, { 1440, 1080 }, { 2048, 1536 }, { 640, 480 } };
    for (const auto& sz : sizes) {
        FrameScaler s;
        Output o(sz[0], sz[1]);
        s.Configure(o.w, o.h);
        EXPECT_FALSE(s.Whole()) << sz[0];
        DrawAll(s, frame, o);
        int blended = 0, bad = 0;
        for (int x = 0; x < o.w; x++) {
            uint32_t p = o.at(x, o.h / 2);
            if (p != 0xFF0000u && p != 0x0000FFu) blended++;
            for (int y = 0; y < o.h; y++) bad += o.at(x, y) != p;   // no row differs: flat vertically
        }
        EXPECT_LE(blended, 1) << sz[0] << "x" << sz[1];
        EXPECT_EQ(bad, 0) << sz[0] << "x" << sz[1];
        EXPECT_EQ(o.at(0, 0), 0xFF0000u);
        EXPECT_EQ(o.at(o.w - 1, o.h - 1), 0x0000FFu);
    }
    // A single white game pixel on black at 2.56 x keeps a pure white core of at least 2 x 2
    // (plain bilinear smoothing would leave none) and lights no more than 4 x 4 output pixels.
    std::vector<uint32_t> dot((size_t)W * H, 0);
    dot[(size_t)300 * W + 400] = 0xFFFFFFu;
    FrameScaler s;
    Output o(2048, 1536);
    s.Configure(o.w, o.h);
    DrawAll(s, dot, o);
    int white = 0, lit = 0;
    for (uint32_t p : o.px) {
        white += p == 0xFFFFFFu;
        lit += p != 0;
    }
    EXPECT_GE(white, 4);
    EXPECT_LE(lit, 16);
}

TEST(ScaleBlit, RedrawingWhatChangedEqualsDrawingItAll)
{
    const int sizes[][2] = { { 800, 600 }, { 1600, 1200 }, { 1000, 700 }, { 2048, 1536 }, { 640, 480 } };
    std::mt19937 rng(7);
    for (const auto& sz : sizes) {
        std::vector<uint32_t> frame = Noise(2);
        FrameScaler inc;
        Output o(sz[0], sz[1]);
        inc.Configure(o.w, o.h);
        DrawAll(inc, frame, o);
        for (int round = 0; round < 20; round++) {
            int x0 = (int)(rng() % W), y0 = (int)(rng() % H);
            int x1 = std::min(W, x0 + 1 + (int)(rng() % 90)), y1 = std::min(H, y0 + 1 + (int)(rng() % 40));
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++) frame[(size_t)y * W + x] = rng() & 0xFFFFFFu;
            FrameScaler::Rect r;
            inc.Draw(frame.data(), W * 4, x0, y0, x1, y1, o.px.data(), o.w * 4, &r);
            EXPECT_GT(r.w * r.h, 0);
        }
        FrameScaler fresh;
        Output all(sz[0], sz[1]);
        fresh.Configure(all.w, all.h);
        DrawAll(fresh, frame, all);
        EXPECT_TRUE(o.px == all.px) << sz[0] << "x" << sz[1];
    }
}

} // namespace
