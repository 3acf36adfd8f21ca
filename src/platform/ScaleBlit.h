#pragma once
// Drawing the 800 x 600 frame (XRGB8888) into an output of any size, 4:3, centred: every game
// pixel a whole square at whole multiples; in between, "sharp bilinear" (the frame enlarged by the
// smallest whole factor that reaches the final size, then smoothed down to it, so only the edges
// between game pixels are blended, one output pixel wide). Plain code, no SDL: the SDL back end draws the changed rows of each
// frame with it into the window surface.
#include "platform/Platform.h"
#include "platform/Scale.h"

#include <cstdint>
#include <vector>

class FrameScaler {
public:
    // Sets up for an output of outW x outH pixels; the frame fills it keeping its shape.
    void Configure(int outW, int outH);
    const ScaleView& View() const { return mView; }
    bool Whole() const { return mWhole; }
    int OutW() const { return mOutW; }
    int OutH() const { return mOutH; }
    struct Rect {
        int x, y, w, h;
    };
    // Draws the output pixels that show frame pixels (x0, y0)-(x1, y1) exclusive (src: 800 x 600,
    // srcPitch bytes a row) into dst (the output's top-left pixel, dstPitch bytes a row); *drawn:
    // the output rectangle drawn (empty when none). The frame must be the one drawn before with
    // only that rectangle changed (the first call draws it whole).
    void Draw(const uint32_t* src, int srcPitch, int x0, int y0, int x1, int y1, uint32_t* dst, int dstPitch,
              Rect* drawn);
    // Paints the output outside the picture black.
    void ClearBorders(uint32_t* dst, int dstPitch) const;

private:
    struct Axis {
        std::vector<uint16_t> a, b;   // the two frame pixels an output pixel is made of
        std::vector<uint16_t> w;      // the share of b, 0..256
        void Build(int frameLen, int outLen);
    };
    void WidenRow(const uint32_t* in, uint32_t* out, int from, int to) const;
    ScaleView mView = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    int mOutW = 0, mOutH = 0;
    bool mWhole = true;
    int mFactor = 1;
    Axis mX, mY;
    // In between: every frame row already resampled to the picture's width, kept up to date
    // row by row, so that an output row is one vertical mix of two of them.
    std::vector<uint32_t> mWide;
    bool mWideValid = false;
};
