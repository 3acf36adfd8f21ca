// The frame conversion and changed-band search of presenting, against what the headless captures
// and frame hashes are made of.
#include "platform/FrameConvert.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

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
