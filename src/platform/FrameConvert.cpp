// Frame conversion and the changed-band search of presenting.
#include "platform/FrameConvert.h"

#include <cstring>

static inline uint32_t Widen565(uint32_t p)
{
    uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// A plain loop over locals that nothing else can reach: the compiler widens several pixels at a
// time (the width read through the frame would be reloaded after every store).
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("O3")))
#endif
static void Widen565Row(const uint16_t* __restrict in, uint32_t* __restrict out, int n)
{
    for (int x = 0; x < n; x++) out[x] = Widen565(in[x]);
}

static void ConvertRow(const DisplayFrame& frame, int y, uint32_t* out)
{
    const unsigned char* row = (const unsigned char*)frame.pixels + (size_t)y * frame.pitch;
    if (frame.bpp == 16) Widen565Row((const uint16_t*)row, out, frame.width);
    else std::memcpy(out, row, (size_t)frame.width * 4);
}

void Frame_ToXRGB8888(const DisplayFrame& frame, int y0, int y1, void* dst, int dstPitch)
{
    if (!frame.pixels || !dst) return;
    if (y0 < 0) y0 = 0;
    if (y1 > frame.height) y1 = frame.height;
    for (int y = y0; y < y1; y++) ConvertRow(frame, y, (uint32_t*)((unsigned char*)dst + (size_t)(y - y0) * dstPitch));
}

int Frame_UpdateChangedBands(const DisplayFrame& frame, void* kept, int keptPitch, FrameBand* bands, int maxBands)
{
    if (!frame.pixels || !kept || maxBands <= 0 || frame.width <= 0 || frame.width > 1024) return 0;
    unsigned char* k = (unsigned char*)kept;
    const size_t rowBytes = (size_t)frame.width * 4;
    uint32_t widened[1024];
    int n = 0;
    for (int y0 = 0; y0 < frame.height; y0 += FRAME_BAND_ROWS) {
        const int y1 = y0 + FRAME_BAND_ROWS < frame.height ? y0 + FRAME_BAND_ROWS : frame.height;
        if (frame.bandHint && y0 / FRAME_BAND_ROWS < DISPLAY_HINT_BANDS && !frame.bandHint[y0 / FRAME_BAND_ROWS]) continue;
        bool changed = false;
        int cx0 = frame.width, cx1 = 0;
        for (int y = y0; y < y1; y++) {
            const void* row = (const unsigned char*)frame.pixels + (size_t)y * frame.pitch;
            if (frame.bpp == 16) {
                ConvertRow(frame, y, widened);
                row = widened;
            }
            unsigned char* keptRow = k + (size_t)y * keptPitch;
            if (std::memcmp(row, keptRow, rowBytes) != 0) {
                // The changed columns, so that a scaled present redraws and sends only those.
                const uint32_t* a = (const uint32_t*)row;
                const uint32_t* b = (const uint32_t*)keptRow;
                int l = 0, r = frame.width;
                // Whole chunks first (the library's compare is vectorised), then pixels.
                const int kChunk = 32;
                while (l + kChunk <= cx0 && std::memcmp(a + l, b + l, kChunk * 4) == 0) l += kChunk;
                while (l < cx0 && a[l] == b[l]) l++;
                while (r - kChunk >= cx1 && r - kChunk >= l && std::memcmp(a + r - kChunk, b + r - kChunk, kChunk * 4) == 0)
                    r -= kChunk;
                while (r > cx1 && a[r - 1] == b[r - 1]) r--;
                if (l < cx0) cx0 = l;
                if (r > cx1) cx1 = r;
                std::memcpy(keptRow, row, rowBytes);
                changed = true;
            }
        }
        if (!changed) continue;
        if (n > 0 && bands[n - 1].y1 == y0) {
            bands[n - 1].y1 = y1;
        } else if (n < maxBands) {
            bands[n++] = FrameBand{ y0, y1, cx0, cx1 };
            continue;
        } else {
            bands[n - 1].y1 = y1;   // out of slots: the last band reaches to here
        }
        if (cx0 < bands[n - 1].x0) bands[n - 1].x0 = cx0;
        if (cx1 > bands[n - 1].x1) bands[n - 1].x1 = cx1;
    }
    return n;
}
