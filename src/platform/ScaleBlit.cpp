#include "platform/ScaleBlit.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstring>

namespace {

// p and q mixed, w/256 of q (w 0..256), per channel.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t w)
{
    uint32_t rb = ((p & 0xFF00FFu) * (256 - w) + (q & 0xFF00FFu) * w) >> 8;
    uint32_t g = ((p & 0x00FF00u) * (256 - w) + (q & 0x00FF00u) * w) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// Two rows mixed pixel by pixel: a plain loop the compiler does several pixels at a time.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("O3")))
#endif
void MixRows(const uint32_t* __restrict p, const uint32_t* __restrict q, uint32_t w, uint32_t* __restrict out, int n)
{
    for (int i = 0; i < n; i++) out[i] = Mix(p[i], q[i], w);
}

} // namespace

void FrameScaler::Axis::Build(int frameLen, int outLen)
{
    a.assign(outLen, 0);
    b.assign(outLen, 0);
    w.assign(outLen, 0);
    // The frame enlarged k times, k the smallest whole factor that reaches outLen, then that
    // picture resampled down to outLen: the centre of output pixel i falls at
    // u = (i + 1/2) * P / outLen - 1/2 in the enlarged picture (P = k * frameLen), counted in
    // 256ths. Only output pixels that straddle an edge between two game pixels get a blend (at
    // most one per edge); enlarging by the factor below would blend across the whole pixel at
    // scales under 2.
    const int k = std::max(1, (outLen + frameLen - 1) / frameLen);
    const int64_t P = (int64_t)k * frameLen;
    for (int i = 0; i < outLen; i++) {
        int64_t u = ((2 * (int64_t)i + 1) * P * 256) / (2 * (int64_t)outLen) - 128;
        if (u < 0) u = 0;
        int64_t i0 = u >> 8;
        int64_t i1 = std::min<int64_t>(i0 + 1, P - 1);
        if (i0 > P - 1) i0 = P - 1;
        a[i] = (uint16_t)(i0 / k);
        b[i] = (uint16_t)(i1 / k);
        w[i] = a[i] == b[i] ? 0 : (uint16_t)(u & 255);
        if (w[i] == 0) b[i] = a[i];
    }
}

void FrameScaler::Configure(int outW, int outH)
{
    if (outW == mOutW && outH == mOutH && !mX.a.empty()) return;
    mOutW = outW;
    mOutH = outH;
    mView = Scale_FrameView(outW, outH, true);
    mWhole = Scale_IsWhole(mView);
    mFactor = mWhole ? mView.w / SCREEN_WIDTH : 1;
    mX.Build(SCREEN_WIDTH, mView.w);
    mY.Build(SCREEN_HEIGHT, mView.h);
    mWide.clear();
    if (!mWhole) mWide.assign((size_t)SCREEN_HEIGHT * mView.w, 0);
    mWideValid = false;
}

// The output pixels along an axis made of a frame pixel in v0..v1-1 (both tables only grow).
static void Span(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int v0, int v1, int* o0, int* o1)
{
    *o0 = (int)(std::lower_bound(b.begin(), b.end(), (uint16_t)v0) - b.begin());
    *o1 = (int)(std::lower_bound(a.begin(), a.end(), (uint16_t)v1) - a.begin());
}

void FrameScaler::Draw(const uint32_t* src, int srcPitch, int x0, int y0, int x1, int y1, uint32_t* dst, int dstPitch,
                       Rect* drawn)
{
    *drawn = Rect{0, 0, 0, 0};
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min<int>(x1, SCREEN_WIDTH);
    y1 = std::min<int>(y1, SCREEN_HEIGHT);
    if (x0 >= x1 || y0 >= y1 || mY.a.empty()) return;
    int first, last, left, right;
    Span(mY.a, mY.b, y0, y1, &first, &last);
    Span(mX.a, mX.b, x0, x1, &left, &right);
    if (first >= last || left >= right) return;
    const int vw = mView.w, n = right - left;
    auto outRow = [&](int j) {
        return (uint32_t*)((unsigned char*)dst + (size_t)(mView.y + j) * dstPitch) + mView.x + left;
    };
    auto srcRow = [&](int y) { return (const uint32_t*)((const unsigned char*)src + (size_t)y * srcPitch); };
    if (!mWhole) {
        // The frame rows that changed, resampled across (all of them the first time).
        if (!mWideValid) {
            for (int y = 0; y < SCREEN_HEIGHT; y++) WidenRow(srcRow(y), &mWide[(size_t)y * vw], 0, vw);
            mWideValid = true;
        } else {
            for (int y = y0; y < y1; y++) WidenRow(srcRow(y), &mWide[(size_t)y * vw], left, right);
        }
        for (int j = first; j < last; j++) {
            uint32_t* out = outRow(j);
            const uint32_t* p = &mWide[(size_t)mY.a[j] * vw + left];
            const uint32_t w = mY.w[j];
            if (!w) {
                std::memcpy(out, p, (size_t)n * 4);
                continue;
            }
            MixRows(p, &mWide[(size_t)mY.b[j] * vw + left], w, out, n);
        }
    } else {
        const int k = mFactor;
        for (int j = first; j < last; j++) {
            uint32_t* out = outRow(j);
            if (j > first && mY.a[j] == mY.a[j - 1]) {
                std::memcpy(out, outRow(j - 1), (size_t)n * 4);   // the same row again
                continue;
            }
            const uint32_t* in = srcRow(mY.a[j]) + left / k;
            if (k == 1) {
                std::memcpy(out, in, (size_t)n * 4);
                continue;
            }
            for (int x = 0; x < n / k; x++)
                for (int r = 0; r < k; r++) *out++ = in[x];
        }
    }
    *drawn = Rect{mView.x + left, mView.y + first, n, last - first};
}

void FrameScaler::WidenRow(const uint32_t* in, uint32_t* out, int from, int to) const
{
    const uint16_t* a = mX.a.data();
    const uint16_t* b = mX.b.data();
    const uint16_t* w = mX.w.data();
    // No branch per pixel: a weight of 0 mixes nothing in.
    for (int i = from; i < to; i++) out[i] = Mix(in[a[i]], in[b[i]], w[i]);
}

void FrameScaler::ClearBorders(uint32_t* dst, int dstPitch) const
{
    for (int y = 0; y < mOutH; y++) {
        uint32_t* row = (uint32_t*)((unsigned char*)dst + (size_t)y * dstPitch);
        if (y < mView.y || y >= mView.y + mView.h) {
            std::memset(row, 0, (size_t)mOutW * 4);
            continue;
        }
        if (mView.x > 0) std::memset(row, 0, (size_t)mView.x * 4);
        int right = mView.x + mView.w;
        if (right < mOutW) std::memset(row + right, 0, (size_t)(mOutW - right) * 4);
    }
}
