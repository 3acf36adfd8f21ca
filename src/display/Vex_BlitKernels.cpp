// The keyed blit's pixel loops, built for the baseline and for wide vectors.
#include "display/Vex_BlitKernels.h"
#include "platform/Vectorize.h"

#include <SDL.h>
#include <cstring>

// A keyed copy without runs: each row is taken a vector of pixels at a time, and every pixel
// that is not the key replaces the one below it. No branch depends on where the sprite is opaque,
// which is what the short runs of fruits, grass and balls cost when copied run by run. The last
// vector of a row may overlap the one before it: drawing a pixel again over itself changes
// nothing. Where the compiler can, the copy is built twice, for 16 and for 32 bytes a vector, and
// the processor's kind picks one when the program starts (VEX_WIDE_VECTORS).

// One pixel at a time, for rows narrower than a vector.
template <typename Pixel>
static inline void KeyedPixels(Uint8* d, const Uint8* s, int w, Pixel key)
{
    const Pixel* sp = (const Pixel*)s;
    Pixel* dp = (Pixel*)d;
    for (int x = 0; x < w; x++)
        if (sp[x] != key) dp[x] = sp[x];
}

#if defined(__GNUC__)
#define VEX_ALWAYS_INLINE inline __attribute__((always_inline))

// The vector of pixels at d drawn over by the one at s, but for the key's pixels.
template <typename V>
static VEX_ALWAYS_INLINE void KeyedVector(V& out, const Uint8* d, const Uint8* s, const V& key)
{
    V sv, dv;
    std::memcpy(&sv, s, sizeof(V));
    std::memcpy(&dv, d, sizeof(V));
    const V isKey = (V)(sv == key);
    out = (sv & ~isKey) | (dv & isKey);
}

template <typename Pixel>
static VEX_ALWAYS_INLINE void KeyedRowsOf(const Uint8* s, int spitch, Uint8* d, int dpitch, int w, int h, Pixel key)
{
    typedef Pixel Narrow __attribute__((vector_size(16)));
    typedef Pixel Wide __attribute__((vector_size(32)));
    const int kNarrow = 16 / sizeof(Pixel), kWide = 32 / sizeof(Pixel);
    Narrow kn;
    Wide kw;
    for (int i = 0; i < kNarrow; i++) kn[i] = key;
    for (int i = 0; i < kWide; i++) kw[i] = key;
    // The last vector of a row is read before any of the row is written, and written last: read
    // after the one before it was written, it would overlap that write only in part, and the
    // processor would wait for the write to finish.
    const size_t tail = sizeof(Pixel) * (size_t)(w - (w >= kWide ? kWide : kNarrow));
    for (int row = 0; row < h; row++, s += spitch, d += dpitch) {
        if (w >= kWide) {
            Wide last, v;
            KeyedVector(last, d + tail, s + tail, kw);
            for (int x = 0; x + kWide < w; x += kWide) {
                KeyedVector(v, d + sizeof(Pixel) * x, s + sizeof(Pixel) * x, kw);
                std::memcpy(d + sizeof(Pixel) * x, &v, sizeof v);
            }
            std::memcpy(d + tail, &last, sizeof last);
        } else if (w >= kNarrow) {
            Narrow first, last;
            KeyedVector(first, d, s, kn);
            KeyedVector(last, d + tail, s + tail, kn);
            std::memcpy(d, &first, sizeof first);
            std::memcpy(d + tail, &last, sizeof last);
        } else {
            KeyedPixels(d, s, w, key);
        }
    }
}
#else
template <typename Pixel>
static void KeyedRowsOf(const Uint8* s, int spitch, Uint8* d, int dpitch, int w, int h, Pixel key)
{
    for (int row = 0; row < h; row++, s += spitch, d += dpitch) KeyedPixels(d, s, w, key);
}
#endif

VEX_WIDE_VECTORS
static void KeyedRows16(const Uint8* s, int spitch, Uint8* d, int dpitch, int w, int h, Uint16 key)
{
    KeyedRowsOf<Uint16>(s, spitch, d, dpitch, w, h, key);
}

VEX_WIDE_VECTORS
static void KeyedRows32(const Uint8* s, int spitch, Uint8* d, int dpitch, int w, int h, Uint32 key)
{
    KeyedRowsOf<Uint32>(s, spitch, d, dpitch, w, h, key);
}

// The keyed blit of sr at (dx, dy), between surfaces of one format.
void Vex_KeyedCopy(SDL_Surface* src, const SDL_Rect& sr, SDL_Surface* dst, int dx, int dy, uint32_t key)
{
    const int bpp = src->format->BytesPerPixel;
    const Uint8* s = (const Uint8*)src->pixels + (size_t)sr.y * src->pitch + (size_t)sr.x * bpp;
    Uint8* d = (Uint8*)dst->pixels + (size_t)dy * dst->pitch + (size_t)dx * bpp;
    if (bpp == 2) KeyedRows16(s, src->pitch, d, dst->pitch, sr.w, sr.h, (Uint16)key);
    else KeyedRows32(s, src->pitch, d, dst->pitch, sr.w, sr.h, key);
}
