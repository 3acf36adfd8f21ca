// Surface records and every drawing operation on them, on SDL surfaces in the display's format.
#include "display/Vex_Surfaces.h"
#include "display/Vex_Graphics.h"
#include "display/imageDecoder.h"
#include "display/RollOvers.h"
#include "app/Vex_Utils.h"
#include "platform/Platform.h"
#include "platform/Text.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <cstdio>

sVxSurface* SurfaceBlue = nullptr;
unsigned long gTransparentColor = 0;

static const int kScreenW = 800;
static const int kScreenH = 600;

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

sVxSurface* Vex_SurfaceFromPixels(void* decodedPixels)
{
    SDL_Surface* src = (SDL_Surface*)decodedPixels;
    if (!src) return nullptr;
    if (src->w <= 0 || src->h <= 0 || src->w > VEX_MAX_PICTURE_SIZE || src->h > VEX_MAX_PICTURE_SIZE) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(src, DisplayFormat(), 0);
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

// Clips (x1, y1)-(x2, y2) at (destx, desty) to a destination of dstW x dstH the way the game
// always has, then refuses a source rectangle that does not lie inside the source surface.
static bool ClipBlit(const SDL_Surface* src, int dstW, int dstH, int x1, int y1, int x2, int y2,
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

// ---- opaque runs of keyed surfaces --------------------------------------------------------------
// A keyed blit copies the opaque runs of each source row with memcpy instead of testing every
// pixel against the key. The runs are found on the first keyed blit after the pixels or the key
// changed, and hang off the SDL surface (its userdata) so that every write can drop them.
struct OpaqueRun {
    uint16_t x, len;
};
struct KeyRuns {
    Uint32 key;
    int h;
    uint32_t* rowStart;   // h + 1 indexes into runs
    OpaqueRun* runs;
};

static void DropRuns(SDL_Surface* surf)
{
    KeyRuns* kr = (KeyRuns*)surf->userdata;
    if (!kr) return;
    std::free(kr->rowStart);
    std::free(kr->runs);
    std::free(kr);
    surf->userdata = nullptr;
}

void Vex_ReleasePixels(void* surfacePtr)
{
    SDL_Surface* surf = (SDL_Surface*)surfacePtr;
    if (!surf) return;
    DropRuns(surf);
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
    KeyRuns* kr = (KeyRuns*)surf->userdata;
    if (kr && kr->key == key && kr->h == surf->h) return kr;
    DropRuns(surf);
    const int bpp = surf->format->BytesPerPixel;
    if ((bpp != 2 && bpp != 4) || surf->w > 65535 || !surf->pixels) return nullptr;
    kr = (KeyRuns*)std::calloc(1, sizeof(KeyRuns));
    uint32_t* rowStart = (uint32_t*)std::malloc(sizeof(uint32_t) * ((size_t)surf->h + 1));
    if (!kr || !rowStart) {
        std::free(kr);
        std::free(rowStart);
        return nullptr;
    }
    // Counted first, then filled: one exact allocation.
    size_t n = bpp == 2 ? ScanRuns<Uint16>(surf, key, rowStart, nullptr) : ScanRuns<Uint32>(surf, key, rowStart, nullptr);
    OpaqueRun* runs = (OpaqueRun*)std::malloc(sizeof(OpaqueRun) * (n ? n : 1));
    if (!runs) {
        std::free(kr);
        std::free(rowStart);
        return nullptr;
    }
    if (bpp == 2) ScanRuns<Uint16>(surf, key, rowStart, runs);
    else ScanRuns<Uint32>(surf, key, rowStart, runs);
    kr->key = key;
    kr->h = surf->h;
    kr->rowStart = rowStart;
    kr->runs = runs;
    surf->userdata = kr;
    return kr;
}

// Copies the opaque pixels of sr (inside src) to (dx, dy) of dst, both of one format.
static void KeyedCopy(SDL_Surface* src, const KeyRuns& kr, const SDL_Rect& sr, SDL_Surface* dst, int dx, int dy)
{
    const int bpp = src->format->BytesPerPixel;
    const int x1 = sr.x, x2 = sr.x + sr.w;
    for (int i = 0; i < sr.h; i++) {
        const int y = sr.y + i;
        const OpaqueRun* r = kr.runs + kr.rowStart[y];
        const OpaqueRun* end = kr.runs + kr.rowStart[y + 1];
        if (r == end) continue;
        // Wide sheets hold many frames side by side: find the first run that reaches x1.
        if (end - r > 8) {
            const OpaqueRun* lo = r;
            const OpaqueRun* hi = end;
            while (lo < hi) {
                const OpaqueRun* mid = lo + (hi - lo) / 2;
                if (mid->x + mid->len <= x1) lo = mid + 1;
                else hi = mid;
            }
            r = lo;
        }
        const Uint8* srow = (const Uint8*)src->pixels + (size_t)y * src->pitch;
        Uint8* drow = (Uint8*)dst->pixels + (size_t)(dy + i) * dst->pitch + (ptrdiff_t)(dx - x1) * bpp;
        for (; r < end && r->x < x2; ++r) {
            int a = r->x > x1 ? r->x : x1;
            int b = r->x + r->len < x2 ? r->x + r->len : x2;
            if (a < b) std::memcpy(drow + (size_t)a * bpp, srow + (size_t)a * bpp, (size_t)(b - a) * bpp);
        }
    }
}

// Row copy between two surfaces of one format; correct when both are the same surface.
static void CopyRect(SDL_Surface* src, const SDL_Rect& sr, SDL_Surface* dst, int dx, int dy)
{
    const int bpp = src->format->BytesPerPixel;
    const size_t rowBytes = (size_t)sr.w * bpp;
    const bool upward = (src == dst) && dy > sr.y;   // copy bottom rows first
    for (int i = 0; i < sr.h; i++) {
        int row = upward ? sr.h - 1 - i : i;
        const Uint8* s = (const Uint8*)src->pixels + (size_t)(sr.y + row) * src->pitch + (size_t)sr.x * bpp;
        Uint8* d = (Uint8*)dst->pixels + (size_t)(dy + row) * dst->pitch + (size_t)dx * bpp;
        std::memmove(d, s, rowBytes);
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

static void FillSurface(SDL_Surface* surf, const SDL_Rect* rect, Uint32 color)
{
    DropRuns(surf);
    PixelAccess px(surf);
    if (px.Ok()) SDL_FillRect(surf, rect, color);
}

static void DoBlit(SDL_Surface* src, SDL_Surface* dst, SDL_Rect sr, SDL_Rect dr, bool keyed)
{
    DropRuns(dst);
    Uint32 key;
    const bool hasKey = SDL_GetColorKey(src, &key) == 0;
    if (src->format->format != dst->format->format || (sReferenceBlits && keyed && hasKey)) {
        // Surfaces from before a change of depth: let SDL convert (tests and tools only).
        if (sReferenceBlits == 2 && keyed && hasKey) SDL_SetSurfaceRLE(src, 1);
        SDL_BlitSurface(src, &sr, dst, &dr);
        return;
    }
    if (keyed && hasKey && src != dst) {
        if (const KeyRuns* kr = RunsOf(src, key)) {
            KeyedCopy(src, *kr, sr, dst, dr.x, dr.y);
            return;
        }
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

static void BlitToBack(sVxSurface*& surfaceToDisplay, short x1, short y1, short x2, short y2, short destx,
                       short desty, bool keyed)
{
    if (!surfaceToDisplay) return;
    IsSurfaceLost(surfaceToDisplay);
    sVxSurface* back = Vex_BackBuffer();
    SDL_Surface* src = SDLOf(surfaceToDisplay);
    if (!src || !SDLOf(back)) return;
    SDL_Rect sr, dr;
    if (!ClipBlit(src, kScreenW, kScreenH, x1, y1, x2, y2, destx, desty, &sr, &dr)) return;
    const bool whole = surfaceToDisplay != back && !(keyed && SDL_HasColorKey(src)) && dr.x == 0 && dr.y == 0 &&
                       dr.w == kScreenW && dr.h == kScreenH;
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
    if (destSurface == Vex_BackBuffer()) Vex_BackBufferWillChange(false);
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
    Vex_BackBufferWillChange(false);
    SDL_Surface* back = SDLOf(Vex_BackBuffer());
    if (!back) return;
    // No clipping here: a rectangle that leaves the back buffer is refused whole.
    int w = x2 - x1, h = y2 - y1;
    if (x1 < 0 || y1 < 0 || w <= 0 || h <= 0 || x2 > back->w || y2 > back->h) return;
    if (destx < 0 || desty < 0 || destx + w > back->w || desty + h > back->h) return;
    SDL_Rect sr = { x1, y1, w, h };
    CopyRect(back, sr, back, destx, desty);
}

void ClearBuffer(sVxSurface*& image)
{
    if (!image) return;
    IsSurfaceLost(image);
    if (image == Vex_BackBuffer()) Vex_BackBufferWillChange(true);
    SDL_Surface* surf = SDLOf(image);
    if (surf) FillSurface(surf, nullptr, 0);
}

void Vex_FillSurfaceRect(sVxSurface* image, short x1, short y1, short x2, short y2, uint8_t r, uint8_t g, uint8_t b)
{
    SDL_Surface* surf = SDLOf(image);
    if (!surf) return;
    SDL_Rect all = { 0, 0, surf->w, surf->h };
    SDL_Rect want = { x1, y1, x2 - x1, y2 - y1 };
    SDL_Rect fill;
    if (want.w <= 0 || want.h <= 0 || !SDL_IntersectRect(&all, &want, &fill)) return;
    if (image == Vex_BackBuffer()) {
        Vex_BackBufferWillChange(fill.x == 0 && fill.y == 0 && fill.w == surf->w && fill.h == surf->h);
        surf = SDLOf(image);
    }
    FillSurface(surf, &fill, SDL_MapRGB(surf->format, r, g, b));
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
    if (surf) SDL_SetColorKey(surf, SDL_TRUE, KeyValue(surf, gTransparentColor));
}

sVxSurface* GrabFrontBuffer()
{
    sVxSurface* grab = CreateDDrawSurface(kScreenW, kScreenH);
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

void IsSurfaceLost(sVxSurface*& image)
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
    DropRuns(surf);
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
    if (target == Vex_BackBuffer()) Vex_BackBufferWillChange(false);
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
        DropRuns(surf);
        if (SDL_IntersectRect(&all, &text, &fill)) SDL_FillRect(surf, &fill, SDL_MapRGB(surf->format, 250, 250, 220));
        BlendCoverage(surf, bm, left, top, box, 0, 0, 0);
    } else {
        BlendCoverage(surf, bm, left, top, box, 0, 0, 0);
        SDL_Rect shadowBox = { left - 1, top - 1, boxWidth, 16 };
        BlendCoverage(surf, bm, left - 1, top - 1, shadowBox, 250, 250, 220);
    }
}
