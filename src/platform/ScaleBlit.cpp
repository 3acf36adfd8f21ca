#include "platform/ScaleBlit.h"

#include <algorithm>
#include <cstring>

namespace {

const int kFrameW = 800, kFrameH = 600;

// p and q mixed, w/256 of q (w 0..256), per channel.
inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t w)
{
    uint32_t rb = ((p & 0xFF00FFu) * (256 - w) + (q & 0xFF00FFu) * w) >> 8;
    uint32_t g = ((p & 0x00FF00u) * (256 - w) + (q & 0x00FF00u) * w) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

} // namespace

void FrameScaler::Axis::Build(int frameLen, int outLen)
{
    a.assign(outLen, 0);
    b.assign(outLen, 0);
    w.assign(outLen, 0);
    // The frame enlarged k times (k whole), then that picture resampled to outLen: the centre of
    // output pixel i falls at u = (i + 1/2) * P / outLen - 1/2 in the enlarged picture (P = k *
    // frameLen), counted in 256ths.
    const int k = std::max(1, outLen / frameLen);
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
    mFactor = mWhole ? mView.w / kFrameW : 1;
    mX.Build(kFrameW, mView.w);
    mY.Build(kFrameH, mView.h);
    mRow.assign(kFrameW, 0);
}

void FrameScaler::DrawRows(const uint32_t* src, int srcPitch, int y0, int y1, uint32_t* dst, int dstPitch, int* oy0,
                           int* oy1)
{
    *oy0 = *oy1 = 0;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, kFrameH);
    if (y0 >= y1 || mY.a.empty()) return;
    // Output rows made of a frame row in y0..y1-1 (both tables only grow along the axis).
    const int first = (int)(std::lower_bound(mY.b.begin(), mY.b.end(), (uint16_t)y0) - mY.b.begin());
    const int last = (int)(std::lower_bound(mY.a.begin(), mY.a.end(), (uint16_t)y1) - mY.a.begin());
    if (first >= last) return;
    const int vw = mView.w;
    auto outRow = [&](int j) {
        return (uint32_t*)((unsigned char*)dst + (size_t)(mView.y + j) * dstPitch) + mView.x;
    };
    auto srcRow = [&](int y) { return (const uint32_t*)((const unsigned char*)src + (size_t)y * srcPitch); };
    for (int j = first; j < last; j++) {
        uint32_t* out = outRow(j);
        if (j > first && mY.a[j] == mY.a[j - 1] && mY.b[j] == mY.b[j - 1] && mY.w[j] == mY.w[j - 1]) {
            std::memcpy(out, outRow(j - 1), (size_t)vw * 4);   // the same row again
            continue;
        }
        const uint32_t* in = srcRow(mY.a[j]);
        if (mY.w[j]) {
            const uint32_t* in2 = srcRow(mY.b[j]);
            for (int x = 0; x < kFrameW; x++) mRow[x] = Mix(in[x], in2[x], mY.w[j]);
            in = mRow.data();
        }
        if (mWhole) {
            const int k = mFactor;
            for (int x = 0; x < kFrameW; x++)
                for (int r = 0; r < k; r++) *out++ = in[x];
        } else {
            const uint16_t* a = mX.a.data();
            const uint16_t* b = mX.b.data();
            const uint16_t* w = mX.w.data();
            for (int i = 0; i < vw; i++) out[i] = w[i] ? Mix(in[a[i]], in[b[i]], w[i]) : in[a[i]];
        }
    }
    *oy0 = mView.y + first;
    *oy1 = mView.y + last;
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
