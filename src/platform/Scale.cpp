/*
 * Works out how large the 800 x 600 frame appears and converts positions between window and game.
 * The parsers turn setting text into a factor or a window size, and the fitting functions turn the
 * available space into a window size. Scale_FrameView then places the frame inside the output, and
 * both pointer conversions take that view, so they must get the one the picture was drawn with. No
 * state is kept between calls.
 */
#include "platform/Scale.h"
#include "platform/Platform.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

const int kMaxScale = 8;

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    // Division truncates towards zero, so -1 / 800 gives 0; stepping down to -1 keeps a pointer
    // just left of the frame out of column 0.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

} // namespace

int Scale_Parse(const char* text)
{
    if (!text) return -1;
    const char* p = text;
    while (*p && std::isspace((unsigned char)*p)) ++p;
    if (std::strncmp(p, "scale", 5) == 0) {
        p += 5;
        while (*p == ' ' || *p == '\t') ++p;
        if (*p != '=') return -1;
        ++p;
        while (*p == ' ' || *p == '\t') ++p;
    }
    int value;
    if (std::strncmp(p, "auto", 4) == 0) {
        value = 0;
        p += 4;
    } else if (*p >= '1' && *p <= '9' && !std::isdigit((unsigned char)p[1])) {
        // One digit only: "12" is refused here, while "9" gets through and fails the kMaxScale
        // test at the end.
        value = *p - '0';
        ++p;
    } else {
        return -1;
    }
    while (*p && std::isspace((unsigned char)*p)) ++p;
    if (*p) return -1;
    return value <= kMaxScale ? value : -1;
}

int Scale_LargestFit(int availW, int availH, int extraW, int extraH)
{
    int s = 1;
    // Tests the next factor before taking it, so 1 is returned even when it does not fit.
    while (s < kMaxScale && (int64_t)SCREEN_WIDTH * (s + 1) + extraW <= availW &&
           (int64_t)SCREEN_HEIGHT * (s + 1) + extraH <= availH)
        ++s;
    return s;
}

void Scale_AutoWindow(int availW, int availH, int extraW, int extraH, int* w, int* h)
{
    int64_t fw = availW - extraW, fh = availH - extraH;
    if (fw * SCREEN_HEIGHT > fh * SCREEN_WIDTH) fw = fh * SCREEN_WIDTH / SCREEN_HEIGHT;   // height decides
    else fh = fw * SCREEN_HEIGHT / SCREEN_WIDTH;
    int whole = Scale_LargestFit(availW, availH, extraW, extraH);
    // With 1920 x 1080 free, fw is 1440 and whole is 1: 8000 < 11520, so the window becomes 1440 x
    // 1080. Below 800 wide it stays 800 x 600, even if that overflows the space.
    if (fw < SCREEN_WIDTH || (int64_t)SCREEN_WIDTH * whole * 10 >= fw * 8) {
        *w = SCREEN_WIDTH * whole;
        *h = SCREEN_HEIGHT * whole;
        return;
    }
    *w = (int)fw;
    *h = (int)fh;
}

bool Scale_ParseSize(const char* text, int* w, int* h)
{
    if (!text) return false;
    const char* p = text;
    while (*p && std::isspace((unsigned char)*p)) ++p;
    long v[2];
    for (int i = 0; i < 2; i++) {
        if (!std::isdigit((unsigned char)*p)) return false;
        // Digits stop being read once n passes 100000, so a long number cannot overflow and fails
        // the range test.
        long n = 0;
        while (std::isdigit((unsigned char)*p) && n <= 100000) n = n * 10 + (*p++ - '0');
        if (n < 200 || n > 16384) return false;
        v[i] = n;
        if (i == 0 && *p++ != 'x') return false;
    }
    while (*p && std::isspace((unsigned char)*p)) ++p;
    if (*p) return false;
    *w = (int)v[0];
    *h = (int)v[1];
    return true;
}

ScaleView Scale_FrameView(int outW, int outH, bool fill)
{
    ScaleView v = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    if (outW <= 0 || outH <= 0) return v;
    int whole = outW / SCREEN_WIDTH < outH / SCREEN_HEIGHT ? outW / SCREEN_WIDTH : outH / SCREEN_HEIGHT;
    if (whole >= 1 && !fill) {
        v.w = SCREEN_WIDTH * whole;
        v.h = SCREEN_HEIGHT * whole;
    } else if ((int64_t)outW * SCREEN_HEIGHT <= (int64_t)outH * SCREEN_WIDTH) {
        // Width decides: full width, height in proportion.
        v.w = outW;
        v.h = (int)((int64_t)outW * SCREEN_HEIGHT / SCREEN_WIDTH);
    } else {
        v.h = outH;
        v.w = (int)((int64_t)outH * SCREEN_WIDTH / SCREEN_HEIGHT);
    }
    // A sliver of an output can round a side to 0; at least 1 keeps later divisions by the view's
    // size valid.
    if (v.w < 1) v.w = 1;
    if (v.h < 1) v.h = 1;
    v.x = (outW - v.w) / 2;
    v.y = (outH - v.h) / 2;
    return v;
}

bool Scale_IsWhole(const ScaleView& v)
{
    return v.w % SCREEN_WIDTH == 0 && v.h % SCREEN_HEIGHT == 0 && v.w / SCREEN_WIDTH == v.h / SCREEN_HEIGHT;
}

void Scale_WindowToGame(const ScaleView& v, int winW, int winH, int outW, int outH, long wx, long wy,
                        long* gx, long* gy)
{
    if (winW <= 0 || winH <= 0 || outW <= 0 || outH <= 0 || v.w <= 0 || v.h <= 0) {
        *gx = wx;
        *gy = wy;
        return;
    }
    // Window units become output pixels first, because the view is measured in those.
    int64_t px = FloorDiv((int64_t)wx * outW, winW);
    int64_t py = FloorDiv((int64_t)wy * outH, winH);
    *gx = (long)FloorDiv((px - v.x) * SCREEN_WIDTH, v.w);
    *gy = (long)FloorDiv((py - v.y) * SCREEN_HEIGHT, v.h);
}

void Scale_GameToWindow(const ScaleView& v, int winW, int winH, int outW, int outH, long gx, long gy,
                        int* wx, int* wy)
{
    if (winW <= 0 || winH <= 0 || outW <= 0 || outH <= 0 || v.w <= 0 || v.h <= 0) {
        *wx = (int)gx;
        *wy = (int)gy;
        return;
    }
    // The first window unit whose pixels start inside the game pixel: the way back, which
    // rounds down, then lands on that same game pixel.
    int64_t px = v.x + CeilDiv((int64_t)gx * v.w, SCREEN_WIDTH);
    // With 600 rows shown 1080 high, row 1 starts at 1.8, so pixel 2 is taken; pixel 1 would map
    // back to row 0.
    int64_t py = v.y + CeilDiv((int64_t)gy * v.h, SCREEN_HEIGHT);
    *wx = (int)CeilDiv(px * winW, outW);
    *wy = (int)CeilDiv(py * winH, outH);
}
