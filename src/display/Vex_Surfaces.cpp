// Surface records and every drawing operation on them, on SDL surfaces in the display's format.
#include "display/Vex_Surfaces.h"
#include "display/Vex_BlitKernels.h"
#include "display/Vex_Graphics.h"
#include "display/FrameRecorder.h"
#include "display/imageDecoder.h"
#include "display/RollOvers.h"
#include "display/Vex_SpriteBoxes.h"
#include "app/Vex_Utils.h"
#include "platform/Platform.h"
#include "platform/Text.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>

sVxSurface* SurfaceBlue = nullptr;
unsigned long gTransparentColor = 0;

static inline SDL_Surface* SDLOf(const sVxSurface* s) { return s ? (SDL_Surface*)s->surfacePtr : nullptr; }

static Uint32 DisplayFormat() { return gBPP == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_XRGB8888; }

// The key as the pixels hold it: the spare byte of 32-bit pixels is always 0.
static Uint32 KeyValue(const SDL_Surface* surf, unsigned long color)
{
    return surf->format->BytesPerPixel == 2 ? (Uint32)(color & 0xFFFF) : (Uint32)(color & 0xFFFFFF);
}

unsigned long Vex_MapColor(uint8_t r, uint8_t g, uint8_t b)
{
    if (gBPP == 16) return ((unsigned long)(r >> 3) << 11) | ((unsigned long)(g >> 2) << 5) | (b >> 3);
    return ((unsigned long)r << 16) | ((unsigned long)g << 8) | b;
}

static sVxSurface* NewRecord(SDL_Surface* surf)
{
    sVxSurface* rec = (sVxSurface*)std::calloc(1, sizeof(sVxSurface));
    if (!rec) {
        SDL_FreeSurface(surf);
        return nullptr;
    }
    rec->surfacePtr = surf;
    rec->width = (int16_t)surf->w;
    rec->height = (int16_t)surf->h;
    rec->transpX = rec->transpY = -1;
    rec->generation = Display_SurfaceGeneration();
    return rec;
}

sVxSurface* CreateDDrawSurface(long width, long height)
{
    // The record holds sizes as 16-bit fields.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
    Uint32 fmt = DisplayFormat();
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, (int)width, (int)height, SDL_BITSPERPIXEL(fmt), fmt);
    if (!surf) return nullptr;
    return NewRecord(surf);
}

// 32-bit pixels keep their spare byte at 0 so that key compares and pixel reads agree.
static void ClearSpareByte(SDL_Surface* surf)
{
    if (surf->format->BytesPerPixel != 4) return;
    for (int y = 0; y < surf->h; y++) {
        Uint32* row = (Uint32*)((Uint8*)surf->pixels + (size_t)y * surf->pitch);
        for (int x = 0; x < surf->w; x++) row[x] &= 0x00FFFFFF;
    }
}

// At 16 bits a picture is dithered as it is converted: a 4 x 4 ordered (Bayer) pattern spreads
// each channel's lost low bits, so gradients do not band, and the same picture always gives the
// same pixels. No colour is dithered into the key. A picture that holds only colours widened
// from 16 bits (one saved at that depth) converts plainly, back to the very same pixels.
static bool Widened(unsigned v, int lost)
{
    unsigned q = v >> lost, top = (1u << (8 - lost)) - 1;
    return v == (q << lost) || v == ((q << lost) | (q >> (8 - 2 * lost))) || v == q * 255 / top ||
           v == (q * 255 + top / 2) / top;
}

static bool AllWidened(const SDL_Surface* rgb)
{
    for (int y = 0; y < rgb->h; y++) {
        const Uint32* in = (const Uint32*)((const Uint8*)rgb->pixels + (size_t)y * rgb->pitch);
        for (int x = 0; x < rgb->w; x++)
            if (!Widened((in[x] >> 16) & 0xFF, 3) || !Widened((in[x] >> 8) & 0xFF, 2) || !Widened(in[x] & 0xFF, 3))
                return false;
    }
    return true;
}

static SDL_Surface* DitherTo565(SDL_Surface* src)
{
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_XRGB8888, 0);
    if (!rgb) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, rgb->w, rgb->h, 16, SDL_PIXELFORMAT_RGB565);
    if (out && SDL_LockSurface(rgb) == 0) {
        static const Uint8 bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        const bool plainOnly = AllWidened(rgb);
        for (int y = 0; y < rgb->h; y++) {
            const Uint32* in = (const Uint32*)((const Uint8*)rgb->pixels + (size_t)y * rgb->pitch);
            Uint16* row = (Uint16*)((Uint8*)out->pixels + (size_t)y * out->pitch);
            for (int x = 0; x < rgb->w; x++) {
                unsigned r = (in[x] >> 16) & 0xFF, g = (in[x] >> 8) & 0xFF, b = in[x] & 0xFF;
                Uint16 plain = (Uint16)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
                unsigned t = plainOnly ? 0 : bayer[y & 3][x & 3];
                unsigned r5 = std::min(31u, (r + (t >> 1)) >> 3);
                unsigned g6 = std::min(63u, (g + (t >> 2)) >> 2);
                unsigned b5 = std::min(31u, (b + (t >> 1)) >> 3);
                Uint16 d = (Uint16)((r5 << 11) | (g6 << 5) | b5);
                row[x] = (d == 0x001F && plain != 0x001F) ? plain : d;
            }
        }
        SDL_UnlockSurface(rgb);
    } else if (out) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(rgb);
    return out;
}

sVxSurface* Vex_SurfaceFromPixels(void* decodedPixels)
{
    SDL_Surface* src = (SDL_Surface*)decodedPixels;
    if (!src) return nullptr;
    if (src->w <= 0 || src->h <= 0 || src->w > VEX_MAX_PICTURE_SIZE || src->h > VEX_MAX_PICTURE_SIZE) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    SDL_Surface* conv = gBPP == 16 ? DitherTo565(src) : SDL_ConvertSurfaceFormat(src, DisplayFormat(), 0);
    SDL_FreeSurface(src);
    if (!conv) return nullptr;
    // A key or blend mode carried over from the decoded picture would change the blits.
    SDL_SetColorKey(conv, SDL_FALSE, 0);
    SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_NONE);
    ClearSpareByte(conv);
    return NewRecord(conv);
}

sVxSurface* CreateSurfaceFromFile(const char* filename)
{
    if (!filename) return nullptr;
    sVxSurface* s = LoadPictureFromFileOLE(filename);
    if (!s) return nullptr;
    std::snprintf(s->FileName, sizeof s->FileName, "%s", filename);
    SetToolTipSurface(s, nullptr);
    return s;
}

sVxSurface* LoadPictureFromFileLanguage(const char* filename)
{
    char rel[VEX_MAX_PATH];
    std::snprintf(rel, sizeof rel, "data\\general\\%s\\%s", gLanguage, filename ? filename : "");
    // The path buffer is shared: keep a copy while the loader may build other paths.
    char full[VEX_MAX_PATH];
    std::snprintf(full, sizeof full, "%s", Vex_MakeFilePath(rel));
    return CreateSurfaceFromFile(full);
}

sVxSurface* LoadPictureFromFileLanguage(const char* filename, const char* sharedPath)
{
    char rel[VEX_MAX_PATH];
    std::snprintf(rel, sizeof rel, "data\\general\\%s\\%s", gLanguage, filename ? filename : "");
    char full[VEX_MAX_PATH];
    std::snprintf(full, sizeof full, "%s", Vex_MakeFilePath(rel));
    // Only a language that has its own version uses it; a damaged one is reported as any picture.
    if (std::FILE* f = std::fopen(full, "rb")) {
        std::fclose(f);
        return CreateSurfaceFromFile(full);
    }
    return CreateSurfaceFromFile(Vex_MakeFilePath(sharedPath));
}

// Clips (x1, y1)-(x2, y2) at (destx, desty) to a destination of dstW x dstH the way the game
// always has, then refuses a source rectangle that does not lie inside the source surface.
// (Inlined: every brick of the wall comes through here every frame.)
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
static inline bool ClipBlit(const SDL_Surface* src, int dstW, int dstH, int x1, int y1, int x2, int y2,
                            int destx, int desty, SDL_Rect* srcRect, SDL_Rect* dstRect)
{
    if (destx < 0) { x1 -= destx; destx = 0; }
    if (desty < 0) { y1 -= desty; desty = 0; }
    int destx2 = x2 - x1 + destx;
    int desty2 = y2 - y1 + desty;
    if (destx2 > dstW) { x2 -= destx2 - dstW; destx2 = dstW; }
    if (desty2 > dstH) { y2 -= desty2 - dstH; desty2 = dstH; }
    if (desty > dstH || desty2 <= 0 || destx > dstW || destx2 <= 0) return false;
    // The display refuses empty rectangles and rectangles outside the source.
    if (x1 < 0 || y1 < 0 || x2 > src->w || y2 > src->h || x2 <= x1 || y2 <= y1) return false;
    srcRect->x = x1; srcRect->y = y1; srcRect->w = x2 - x1; srcRect->h = y2 - y1;
    dstRect->x = destx; dstRect->y = desty; dstRect->w = srcRect->w; dstRect->h = srcRect->h;
    return true;
}

// ---- what the display keeps of each SDL surface -----------------------------------------------
// The opaque runs of each row of a keyed surface give each sprite the box of its opaque pixels
// (large keyed blits are cut to it, see CutToOpaque; the boxes are kept in Vex_SpriteBoxes). They
// are found on the first such blit after the pixels or the key changed. They hang off the SDL
// surface (its userdata) with the stamp of its pixels, which the frame recorder compares frames
// by: every write drops the runs and takes a new stamp.
struct SurfaceInfo {
    uint64_t stamp;       // never 0, never given twice
    uint64_t use;         // the recorded frame that last drew from it
    KeyRuns runs;
};
static uint64_t sStamps = 0;

static SurfaceInfo* InfoOf(SDL_Surface* surf)
{
    if (!surf->userdata) {
        SurfaceInfo* info = (SurfaceInfo*)std::calloc(1, sizeof(SurfaceInfo));
        if (!info) return nullptr;
        info->stamp = ++sStamps;
        surf->userdata = info;
    }
    return (SurfaceInfo*)surf->userdata;
}

static void DropRuns(SDL_Surface* surf)
{
    SurfaceInfo* info = (SurfaceInfo*)surf->userdata;
    if (!info || !info->runs.rowStart) return;
    std::free(info->runs.rowStart);
    std::free(info->runs.runs);
    info->runs = KeyRuns{};
}

// Every change of a surface's pixels (or key) comes through here first.
static void Touch(SDL_Surface* surf)
{
    FrameRec_SurfaceWillChange(surf);
    DropRuns(surf);
    if (SurfaceInfo* info = InfoOf(surf)) info->stamp = ++sStamps;
}

uint64_t Vex_SurfaceStamp(SDL_Surface* surf)
{
    SurfaceInfo* info = InfoOf(surf);
    return info ? info->stamp : 0;
}

uint64_t Vex_SurfaceStampForFrame(SDL_Surface* surf, uint64_t serial)
{
    SurfaceInfo* info = InfoOf(surf);
    if (!info) return 0;
    info->use = serial;
    return info->stamp;
}

uint64_t Vex_SurfaceUse(SDL_Surface* surf)
{
    SurfaceInfo* info = (SurfaceInfo*)surf->userdata;
    return info ? info->use : 0;
}

void Vex_ReleasePixels(void* surfacePtr)
{
    SDL_Surface* surf = (SDL_Surface*)surfacePtr;
    if (!surf) return;
    FrameRec_SurfaceWillChange(surf);
    DropRuns(surf);
    std::free(surf->userdata);
    surf->userdata = nullptr;
    SDL_FreeSurface(surf);
}

template <typename Pixel>
static size_t ScanRuns(const SDL_Surface* surf, Uint32 key, uint32_t* rowStart, OpaqueRun* out)
{
    size_t n = 0;
    for (int y = 0; y < surf->h; y++) {
        rowStart[y] = (uint32_t)n;
        const Pixel* row = (const Pixel*)((const Uint8*)surf->pixels + (size_t)y * surf->pitch);
        int x = 0;
        while (x < surf->w) {
            while (x < surf->w && row[x] == (Pixel)key) x++;
            int start = x;
            while (x < surf->w && row[x] != (Pixel)key) x++;
            if (x > start) {
                if (out) out[n] = OpaqueRun{ (uint16_t)start, (uint16_t)(x - start) };
                n++;
            }
        }
    }
    rowStart[surf->h] = (uint32_t)n;
    return n;
}

// The runs of a keyed surface for its current key; null when they cannot be made.
static const KeyRuns* RunsOf(SDL_Surface* surf, Uint32 key)
{
    SurfaceInfo* info = InfoOf(surf);
    if (!info) return nullptr;
    KeyRuns* kr = &info->runs;
    if (kr->rowStart && kr->key == key && kr->h == surf->h) return kr;
    DropRuns(surf);
    const int bpp = surf->format->BytesPerPixel;
    if ((bpp != 2 && bpp != 4) || surf->w > 65535 || !surf->pixels) return nullptr;
    uint32_t* rowStart = (uint32_t*)std::malloc(sizeof(uint32_t) * ((size_t)surf->h + 1));
    if (!rowStart) return nullptr;
    // Counted first, then filled: one exact allocation.
    size_t n = bpp == 2 ? ScanRuns<Uint16>(surf, key, rowStart, nullptr) : ScanRuns<Uint32>(surf, key, rowStart, nullptr);
    OpaqueRun* runs = (OpaqueRun*)std::malloc(sizeof(OpaqueRun) * (n ? n : 1));
    if (!runs) {
        std::free(rowStart);
        return nullptr;
    }
    if (bpp == 2) ScanRuns<Uint16>(surf, key, rowStart, runs);
    else ScanRuns<Uint32>(surf, key, rowStart, runs);
    kr->key = key;
    kr->h = surf->h;
    kr->rowStart = rowStart;
    kr->runs = runs;
    return kr;
}

// The first and the last N bytes of n (N <= n <= 2N) copied, both read before either is written:
// the two may overlap in the middle.
template <size_t N>
static inline void CopyEnds(Uint8* d, const Uint8* s, size_t n)
{
    Uint8 a[N], b[N];
    std::memcpy(a, s, N);
    std::memcpy(b, s + n - N, N);
    std::memcpy(d, a, N);
    std::memcpy(d + n - N, b, N);
}

// A copy of n bytes between buffers that do not overlap. Sprite rows and their runs are short,
// where a call of the library's memcpy costs more than the copy: up to 64 bytes, two fixed-size
// copies that may overlap in the middle do it inline.
static inline void CopyBytes(Uint8* d, const Uint8* s, size_t n)
{
    if (n > 64) std::memcpy(d, s, n);
    else if (n >= 32) CopyEnds<32>(d, s, n);
    else if (n >= 16) CopyEnds<16>(d, s, n);
    else if (n >= 8) CopyEnds<8>(d, s, n);
    else if (n >= 4) CopyEnds<4>(d, s, n);
    else if (n >= 2) CopyEnds<2>(d, s, n);
    else if (n == 1) *d = *s;
}

// Row copy between two surfaces of one format; correct when both are the same surface.
static void CopyRect(SDL_Surface* src, const SDL_Rect& sr, SDL_Surface* dst, int dx, int dy)
{
    const int bpp = src->format->BytesPerPixel;
    const size_t rowBytes = (size_t)sr.w * bpp;
    const Uint8* s = (const Uint8*)src->pixels + (size_t)sr.y * src->pitch + (size_t)sr.x * bpp;
    Uint8* d = (Uint8*)dst->pixels + (size_t)dy * dst->pitch + (size_t)dx * bpp;
    if (src != dst) {
        for (int i = 0; i < sr.h; i++, s += src->pitch, d += dst->pitch) CopyBytes(d, s, rowBytes);
        return;
    }
    // Within one surface: bottom rows first when moving down, so that no row is read after it
    // was written.
    const bool upward = dy > sr.y;
    for (int i = 0; i < sr.h; i++) {
        const int row = upward ? sr.h - 1 - i : i;
        std::memmove(d + (ptrdiff_t)row * dst->pitch, s + (ptrdiff_t)row * src->pitch, rowBytes);
    }
}

// Benchmarks compare the blits here with SDL's own (see Vex_SetReferenceBlits).
static int sReferenceBlits = 0;

void Vex_SetReferenceBlits(int mode)
{
    sReferenceBlits = mode;
}

// SDL surfaces that SDL run-length encoded (reference blits only) hold no plain pixels until
// they are locked; the lock decodes them and the unlock encodes them again.
class PixelAccess {
public:
    explicit PixelAccess(SDL_Surface* surf) : s_(surf), locked_(SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) == 0) {}
    ~PixelAccess()
    {
        if (locked_) SDL_UnlockSurface(s_);
    }
    bool Ok() const { return s_->pixels != nullptr; }
    PixelAccess(const PixelAccess&) = delete;
    PixelAccess& operator=(const PixelAccess&) = delete;

private:
    SDL_Surface* s_;
    bool locked_;
};

// Every write into the back buffer tells which of its rows it reaches.
static void BackRows(const SDL_Surface* surf, int y, int h)
{
    if (surf == SDLOf(Vex_BackBuffer())) Vex_BackRowsTouched(y, y + h);
}

static void FillSurface(SDL_Surface* surf, const SDL_Rect* rect, Uint32 color)
{
    Touch(surf);
    if (rect) BackRows(surf, rect->y, rect->h);
    else BackRows(surf, 0, surf->h);
    PixelAccess px(surf);
    if (px.Ok()) SDL_FillRect(surf, rect, color);
}

// The blit itself; the caller has told the destination (Touch).
static void DoBlitRaw(SDL_Surface* src, SDL_Surface* dst, SDL_Rect sr, SDL_Rect dr, bool keyed)
{
    BackRows(dst, dr.y, sr.h);
    Uint32 key;
    const bool hasKey = SDL_GetColorKey(src, &key) == 0;
    if (src->format->format != dst->format->format || (sReferenceBlits && keyed && hasKey)) {
        // Surfaces from before a change of depth: let SDL convert (tests and tools only).
        if (sReferenceBlits == 2 && keyed && hasKey) SDL_SetSurfaceRLE(src, 1);
        SDL_BlitSurface(src, &sr, dst, &dr);
        return;
    }
    if (keyed && hasKey && src != dst && (src->format->BytesPerPixel == 2 || src->format->BytesPerPixel == 4)) {
        PixelAccess srcPx(src), dstPx(dst);
        if (srcPx.Ok() && dstPx.Ok()) Vex_KeyedCopy(src, sr, dst, dr.x, dr.y, key);
        return;
    }
    if (keyed && hasKey) {
        SDL_BlitSurface(src, &sr, dst, &dr);
        return;
    }
    if (sReferenceBlits && !hasKey && src != dst) {
        // SDL's opaque copy of one format (non-temporal stores for wide rows).
        SDL_BlitSurface(src, &sr, dst, &dr);
        return;
    }
    // A plain row copy: SDL's own opaque blit writes past the cache, which leaves the back
    // buffer cold for the sprites drawn over the background next.
    PixelAccess srcPx(src), dstPx(dst);
    if (srcPx.Ok() && dstPx.Ok()) CopyRect(src, sr, dst, dr.x, dr.y);
}

static void DoBlit(SDL_Surface* src, SDL_Surface* dst, SDL_Rect sr, SDL_Rect dr, bool keyed)
{
    Touch(dst);
    DoBlitRaw(src, dst, sr, dr, keyed);
}

// A keyed blit draws nothing outside the box of its opaque pixels: large ones (explosions, the
// monkeys) are cut down to that box, so that the frame recorder redraws only where they paint.
// False when nothing in sr is opaque.
static bool CutToOpaque(SDL_Surface* src, SDL_Rect& sr, SDL_Rect& dr)
{
    if (sr.w * sr.h < 2048) return true;
    Uint32 key;
    if (SDL_GetColorKey(src, &key) != 0) return true;
    const KeyRuns* kr = RunsOf(src, key);
    const SpriteBox* sp = kr ? Vex_SpriteOf(src, *kr, key, sr) : nullptr;
    if (!sp) return true;
    if (sp->bx0 == sp->bx1) return false;
    sr.x += sp->bx0;
    dr.x += sp->bx0;
    sr.y += sp->by0;
    dr.y += sp->by0;
    sr.w = dr.w = sp->bx1 - sp->bx0;
    sr.h = dr.h = sp->by1 - sp->by0;
    return true;
}

// Renews a surface whose pixels the display lost (defined with the surface records below).
static void IsSurfaceLost(sVxSurface*& image);

static void BlitToBack(sVxSurface*& surfaceToDisplay, short x1, short y1, short x2, short y2, short destx,
                       short desty, bool keyed)
{
    if (!surfaceToDisplay) return;
    IsSurfaceLost(surfaceToDisplay);
    sVxSurface* back = Vex_BackBuffer();
    SDL_Surface* src = SDLOf(surfaceToDisplay);
    if (!src || !SDLOf(back)) return;
    SDL_Rect sr, dr;
    if (!ClipBlit(src, SCREEN_WIDTH, SCREEN_HEIGHT, x1, y1, x2, y2, destx, desty, &sr, &dr)) return;
    const bool hasKey = keyed && SDL_HasColorKey(src);
    if (hasKey && src->format->format == SDLOf(back)->format->format && !sReferenceBlits && !CutToOpaque(src, sr, dr))
        return;
    const bool whole = surfaceToDisplay != back && !hasKey && dr.x == 0 && dr.y == 0 && dr.w == SCREEN_WIDTH &&
                       dr.h == SCREEN_HEIGHT;
    if (surfaceToDisplay != back && FrameRec_Blit(src, sr, dr, hasKey, whole)) return;
    FrameRec_BeforeBackWrite(&dr);
    Vex_BackBufferWillChange(whole);
    SDL_Surface* dst = SDLOf(back);   // after the change: the buffers may have traded pixels
    if (dr.x + dr.w > dst->w || dr.y + dr.h > dst->h) return;
    DoBlit(src, dst, sr, dr, keyed);
}

void BlitSurface(sVxSurface*& surfaceToDisplay, short x1, short y1, short x2, short y2, short destx, short desty)
{
    BlitToBack(surfaceToDisplay, x1, y1, x2, y2, destx, desty, false);
}

void BlitTransparentSurface(sVxSurface*& surfaceToDisplay, short x1, short y1, short x2, short y2, short destx,
                            short desty)
{
    BlitToBack(surfaceToDisplay, x1, y1, x2, y2, destx, desty, true);
}

void BlitS2S(sVxSurface*& sourceSurface, sVxSurface*& destSurface, short x1, short y1, short x2, short y2,
             short destx, short desty)
{
    if (!sourceSurface || !destSurface) return;
    IsSurfaceLost(sourceSurface);
    IsSurfaceLost(destSurface);
    if (sourceSurface == Vex_BackBuffer()) FrameRec_BeforeBackRead();
    if (destSurface == Vex_BackBuffer()) {
        FrameRec_BeforeBackWrite(nullptr);
        Vex_BackBufferWillChange(false);
    }
    SDL_Surface* src = SDLOf(sourceSurface);
    SDL_Surface* dst = SDLOf(destSurface);
    if (!src || !dst) return;
    SDL_Rect sr, dr;
    if (!ClipBlit(src, destSurface->width, destSurface->height, x1, y1, x2, y2, destx, desty, &sr, &dr)) return;
    if (dr.x + dr.w > dst->w || dr.y + dr.h > dst->h) return;
    DoBlit(src, dst, sr, dr, false);
}

void BlitFromBackToBack(short x1, short y1, short x2, short y2, short destx, short desty)
{
    SDL_Surface* back = SDLOf(Vex_BackBuffer());
    if (!back) return;
    // No clipping here: a rectangle that leaves the back buffer is refused whole.
    int w = x2 - x1, h = y2 - y1;
    if (x1 < 0 || y1 < 0 || w <= 0 || h <= 0 || x2 > back->w || y2 > back->h) return;
    if (destx < 0 || desty < 0 || destx + w > back->w || desty + h > back->h) return;
    SDL_Rect sr = { x1, y1, w, h };
    SDL_Rect dr = { destx, desty, w, h };
    FrameRec_BeforeBackWrite(&dr);
    Vex_BackBufferWillChange(false);
    back = SDLOf(Vex_BackBuffer());
    Touch(back);
    BackRows(back, desty, h);
    CopyRect(back, sr, back, destx, desty);
}

void ClearBuffer(sVxSurface*& image)
{
    if (!image) return;
    IsSurfaceLost(image);
    SDL_Surface* surf = SDLOf(image);
    if (!surf) return;
    if (image == Vex_BackBuffer()) {
        SDL_Rect all = { 0, 0, surf->w, surf->h };
        if (FrameRec_Fill(all, 0, true)) return;
        FrameRec_BeforeBackWrite(&all);
        Vex_BackBufferWillChange(true);
        surf = SDLOf(image);
    }
    FillSurface(surf, nullptr, 0);
}

void Vex_FillSurfaceRect(sVxSurface* image, short x1, short y1, short x2, short y2, uint8_t r, uint8_t g, uint8_t b)
{
    SDL_Surface* surf = SDLOf(image);
    if (!surf) return;
    SDL_Rect all = { 0, 0, surf->w, surf->h };
    SDL_Rect want = { x1, y1, x2 - x1, y2 - y1 };
    SDL_Rect fill;
    if (want.w <= 0 || want.h <= 0 || !SDL_IntersectRect(&all, &want, &fill)) return;
    const Uint32 color = SDL_MapRGB(surf->format, r, g, b);
    if (image == Vex_BackBuffer()) {
        const bool whole = fill.x == 0 && fill.y == 0 && fill.w == surf->w && fill.h == surf->h;
        if (FrameRec_Fill(fill, color, whole)) return;
        FrameRec_BeforeBackWrite(&fill);
        Vex_BackBufferWillChange(whole);
        surf = SDLOf(image);
    }
    FillSurface(surf, &fill, color);
}

void FillBackBufferRect(short x1, short y1, short x2, short y2, uint8_t r, uint8_t g, uint8_t b)
{
    Vex_FillSurfaceRect(Vex_BackBuffer(), x1, y1, x2, y2, r, g, b);
}

unsigned long GetDDrawPixelColor(sVxSurface*& image, short pixelX, short pixelY)
{
    if (!image) return 0;
    image->transpX = pixelX;
    image->transpY = pixelY;
    IsSurfaceLost(image);
    if (image == Vex_BackBuffer()) FrameRec_BeforeBackRead();
    SDL_Surface* surf = SDLOf(image);
    // Outside the surface there is nothing to read: as for a refused lock, 0.
    if (!surf || pixelX < 0 || pixelY < 0 || pixelX >= surf->w || pixelY >= surf->h) return 0;
    if (SDL_LockSurface(surf) != 0) return 0;
    const Uint8* p = (const Uint8*)surf->pixels + (size_t)pixelY * surf->pitch + (size_t)pixelX * surf->format->BytesPerPixel;
    unsigned long value;
    switch (surf->format->BytesPerPixel) {
    case 1: value = p[0]; break;
    case 2: { Uint16 v; std::memcpy(&v, p, 2); value = v; break; }
    default: { Uint32 v; std::memcpy(&v, p, 4); value = v & 0xFFFFFF; break; }
    }
    SDL_UnlockSurface(surf);
    return value;
}

void SetTransparentColor(sVxSurface*& image, short pixelX, short pixelY)
{
    if (!image) return;
    image->transpX = pixelX;
    image->transpY = pixelY;
    SDL_Surface* surf = SDLOf(image);
    if (!surf) return;
    Touch(surf);
    SDL_SetColorKey(surf, SDL_TRUE, KeyValue(surf, gTransparentColor));
}

sVxSurface* GrabFrontBuffer()
{
    sVxSurface* grab = CreateDDrawSurface(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!grab) return nullptr;
    SDL_Surface* front = SDLOf(Vex_FrontBuffer());
    SDL_Surface* dst = SDLOf(grab);
    if (front && front->w == dst->w && front->h == dst->h) {
        SDL_Rect all = { 0, 0, dst->w, dst->h };
        DoBlit(front, dst, all, all, false);
    } else {
        SDL_FillRect(dst, nullptr, 0);
    }
    return grab;
}

void InitSurfaces()
{
    char path[VEX_MAX_PATH];
    std::snprintf(path, sizeof path, "%s", Vex_MakeFilePath("data\\fades\\transp.bmp"));
    SurfaceBlue = CreateSurfaceFromFile(path);
    if (SurfaceBlue) gTransparentColor = GetDDrawPixelColor(SurfaceBlue, 0, 0);
}

void ReleaseSurfaces()
{
    FreeSurface(SurfaceBlue);
}

void SetHotSpotSurface(sVxSurface* image, short left, short top, short hx1, short hy1, short hx2, short hy2)
{
    if (!image) return;
    image->left = left;
    image->top = top;
    image->hx1 = hx1;
    image->hy1 = hy1;
    image->hx2 = hx2;
    image->hy2 = hy2;
}

void FreeSurface(sVxSurface*& image)
{
    if (!image) return;
    // The back buffer and the presented frame belong to the display itself.
    if (image == Vex_BackBuffer() || image == Vex_FrontBuffer()) {
        image = nullptr;
        return;
    }
    Vex_ReleasePixels(image->surfacePtr);
    std::free(image);
    image = nullptr;
}

static void IsSurfaceLost(sVxSurface*& image)
{
    if (!image) return;
    const uint32_t gen = Display_SurfaceGeneration();
    if (image->generation == gen) return;
    // The back buffer and the presented frame live in memory we keep: only their stamp is renewed.
    sVxSurface* back = Vex_BackBuffer();
    if (back) back->generation = gen;
    sVxSurface* front = Vex_FrontBuffer();
    if (front) front->generation = gen;
    if (image->generation == gen) return;
    if (image->FileName[0] == 0) {
        // A blank surface comes back with whatever its memory holds.
        image->generation = gen;
        return;
    }
    sVxSurface* fresh = CreateSurfaceFromFile(image->FileName);
    if (!fresh) {
        // The file cannot be read any more: keep the pixels we still have rather than lose the
        // surface under its owner.
        image->generation = gen;
        return;
    }
    // Rebuilt in place, so that every pointer to this record (the pointer module keeps two)
    // stays valid; hot spot, position and key are kept, the tooltip is not.
    Vex_ReleasePixels(image->surfacePtr);
    image->surfacePtr = fresh->surfacePtr;
    image->width = fresh->width;
    image->height = fresh->height;
    image->generation = gen;
    std::memset(&image->tooltip, 0, sizeof image->tooltip);
    fresh->surfacePtr = nullptr;
    std::free(fresh);
    if (image->transpX != -1) SetTransparentColor(image, image->transpX, image->transpY);
}

// Blends a coverage bitmap in one colour into a surface, clipped to clip (and to the surface).
static void BlendCoverage(SDL_Surface* surf, const TextBitmap& bm, int x, int y, const SDL_Rect& clip, Uint8 r,
                          Uint8 g, Uint8 b)
{
    SDL_Rect all = { 0, 0, surf->w, surf->h };
    SDL_Rect area;
    if (!SDL_IntersectRect(&all, &clip, &area)) return;
    if (SDL_LockSurface(surf) != 0) return;
    Touch(surf);
    BackRows(surf, area.y, area.h);
    const int bpp = surf->format->BytesPerPixel;
    for (int row = 0; row < bm.height; row++) {
        int py = y + row;
        if (py < area.y || py >= area.y + area.h) continue;
        for (int col = 0; col < bm.width; col++) {
            int px = x + col;
            if (px < area.x || px >= area.x + area.w) continue;
            unsigned a = bm.coverage[(size_t)row * bm.width + col];
            if (!a) continue;
            Uint8* p = (Uint8*)surf->pixels + (size_t)py * surf->pitch + (size_t)px * bpp;
            Uint32 pix = 0;
            std::memcpy(&pix, p, bpp);
            Uint8 dr, dg, db;
            SDL_GetRGB(pix, surf->format, &dr, &dg, &db);
            Uint8 nr = (Uint8)((r * a + dr * (255 - a) + 127) / 255);
            Uint8 ng = (Uint8)((g * a + dg * (255 - a) + 127) / 255);
            Uint8 nb = (Uint8)((b * a + db * (255 - a) + 127) / 255);
            pix = SDL_MapRGB(surf->format, nr, ng, nb);
            std::memcpy(p, &pix, bpp);
        }
    }
    SDL_UnlockSurface(surf);
}

void DrawTinyString(sVxSurface* image, const char* message, short x, short y)
{
    if (!message) return;
    sVxSurface* target = image ? image : Vex_BackBuffer();
    if (target == Vex_BackBuffer()) {
        FrameRec_BeforeBackWrite(nullptr);
        Vex_BackBufferWillChange(false);
    }
    SDL_Surface* surf = SDLOf(target);
    if (!surf) return;
    int left = x, top = y;
    const int boxWidth = 1000 - x;
    if (boxWidth <= 0) return;
    if (x > 650) {
        // Near the right edge the text opens to the left of (and above) the pointer.
        int w = 0, h = 0;
        if (!Text_Measure(message, boxWidth, &w, &h)) return;
        left -= w + 10;
        top -= 30;
    }
    TextBitmap bm;
    if (!Text_Render(message, boxWidth, &bm) || bm.width <= 0 || bm.height <= 0) return;
    // The box is 16 pixels high and clips what is drawn in it.
    SDL_Rect box = { left, top, boxWidth, 16 };
    if (!image) {
        SDL_Rect text = { left, top, bm.width, bm.height < 16 ? bm.height : 16 };
        SDL_Rect all = { 0, 0, surf->w, surf->h }, fill;
        Touch(surf);
        BackRows(surf, text.y, text.h);
        if (SDL_IntersectRect(&all, &text, &fill)) SDL_FillRect(surf, &fill, SDL_MapRGB(surf->format, 250, 250, 220));
        BlendCoverage(surf, bm, left, top, box, 0, 0, 0);
    } else {
        BlendCoverage(surf, bm, left, top, box, 0, 0, 0);
        SDL_Rect shadowBox = { left - 1, top - 1, boxWidth, 16 };
        BlendCoverage(surf, bm, left - 1, top - 1, shadowBox, 250, 250, 220);
    }
}

// ---- for the frame recorder -------------------------------------------------------------------

static SDL_Surface* Vex_BackPixels()
{
    return SDLOf(Vex_BackBuffer());
}

void Vex_BackWillBeDrawn()
{
    if (SDL_Surface* back = Vex_BackPixels()) Touch(back);
}

void Vex_DrawOnBack(SDL_Surface* src, const SDL_Rect& sr, const SDL_Rect& dr, bool keyed)
{
    if (SDL_Surface* back = Vex_BackPixels()) DoBlitRaw(src, back, sr, dr, keyed);
}

void Vex_FillOnBack(const SDL_Rect& r, uint32_t color)
{
    SDL_Surface* back = Vex_BackPixels();
    if (!back) return;
    SDL_Rect fill = r;
    BackRows(back, r.y, r.h);
    PixelAccess px(back);
    if (px.Ok()) SDL_FillRect(back, &fill, color);
}
