// Picture files into surfaces: our PCX decoder, PNG and JPEG through SDL2_image (silent on
// failure), every other name as BMP (or PNG or JPEG data) with an error box. Every decoder sees
// the picture's size first and refuses one beyond VEX_MAX_PICTURE_SIZE before allocating it, and
// a JPEG whose scans would cost far more than its pixels before decoding any of them.
#include "display/imageDecoder.h"
#ifdef _WIN32
#include "platform/WinSystem.h"
#endif
#include "display/pcxLoader.h"
#include "display/Vex_Surfaces.h"
#include "display/FrameRecorder.h"
#include "app/Vex_Utils.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

// Files of the other types are read whole; nothing the game shows comes near this.
static const long kMaxOtherFileSize = 128L * 1024 * 1024;

ImageDecoderKind ImageDecoder_Choose(const char* path)
{
    size_t n = path ? std::strlen(path) : 0;
    if (n >= 1 && (path[n - 1] == 'x' || path[n - 1] == 'X')) return DECODER_PCX;
    if (n >= 2 && (path[n - 2] == 'n' || path[n - 2] == 'N')) return DECODER_PNG;
    if (n >= 3 && (path[n - 3] == 'j' || path[n - 3] == 'J')) return DECODER_JPG;
    return DECODER_OTHER;
}

static bool SizeAcceptable(long w, long h)
{
    return w > 0 && h > 0 && w <= VEX_MAX_PICTURE_SIZE && h <= VEX_MAX_PICTURE_SIZE;
}

static sVxSurface* RenderPCXPicture(PCXLoad* pcx)
{
    if (!pcx || !pcx->pcxImage || !SizeAcceptable(pcx->Width, pcx->Height)) return nullptr;
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, (int)pcx->Width, (int)pcx->Height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!rgb) return nullptr;
    for (long y = 0; y < pcx->Height; y++) {
        Uint32* row = (Uint32*)((Uint8*)rgb->pixels + (size_t)y * rgb->pitch);
        for (long x = 0; x < pcx->Width; x++) {
            sPcxRGB c;
            pcx->GetPixelColor(x, y, &c);
            row[x] = ((Uint32)c.r << 16) | ((Uint32)c.g << 8) | c.b;
        }
    }
    return Vex_SurfaceFromPixels(rgb);
}

// The size written in a PNG header; false when the data is no PNG.
static bool PngHeaderSize(const unsigned char* b, size_t n, long* w, long* h)
{
    static const unsigned char sig[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (n < 24 || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    *w = (long)(((uint32_t)b[16] << 24) | ((uint32_t)b[17] << 16) | ((uint32_t)b[18] << 8) | b[19]);
    *h = (long)(((uint32_t)b[20] << 24) | ((uint32_t)b[21] << 16) | ((uint32_t)b[22] << 8) | b[23]);
    return true;
}

// The size in the first frame header of a JPEG stream (the one the decoder uses); false when the
// data is no JPEG or has no frame header before its scan.
static bool JpegHeaderSize(const unsigned char* b, size_t n, long* w, long* h)
{
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t p = 2;
    while (p + 1 < n) {
        if (b[p] != 0xFF) return false;
        unsigned m = b[p + 1];
        if (m == 0xFF) { p++; continue; }          // fill byte
        p += 2;
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;   // markers without a length
        if (m == 0xD9 || m == 0xDA || p + 2 > n) return false;  // end or scan before any frame
        size_t len = ((size_t)b[p] << 8) | b[p + 1];
        if (len < 2) return false;
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (len < 7 || p + 7 > n) return false;
            *h = (long)(((unsigned)b[p + 3] << 8) | b[p + 4]);
            *w = (long)(((unsigned)b[p + 5] << 8) | b[p + 6]);
            return true;
        }
        p += len;
    }
    return false;
}

// A JPEG's decoding work, before any of it is done: each scan passes once over the samples of
// the components it holds, so a file of many (even empty) scans costs far more than its pixels.
// Real encoders write one scan (baseline) or about ten (progressive).
static const int kMaxJpegScans = 32;
// Work in passes over the whole picture (a full-size component counts 1 per scan, a half-size
// one 1/4): a progressive colour picture needs about 8 to 15.
static const double kMaxJpegWork = 32.0;

static bool JpegWorkAcceptable(const unsigned char* b, size_t n)
{
    struct Comp { unsigned id, hv; };
    Comp comps[256];
    int ncomp = 0;
    unsigned hmax = 1, vmax = 1;
    int scans = 0;
    double work = 0;
    size_t p = 2;
    while (p + 1 < n) {
        if (b[p] != 0xFF) return false;
        unsigned m = b[p + 1];
        if (m == 0xFF) { p++; continue; }
        p += 2;
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;
        if (m == 0xD9) break;
        if (p + 2 > n) break;   // the decoder meets the end of the data here too
        size_t len = ((size_t)b[p] << 8) | b[p + 1];
        if (len < 2 || p + len > n) break;
        const unsigned char* seg = b + p + 2;
        size_t segLen = len - 2;
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC && ncomp == 0 && segLen >= 6) {
            unsigned nc = seg[5];
            for (unsigned i = 0; i < nc && 6 + 3 * i + 2 < segLen && ncomp < 256; ++i) {
                unsigned hv = seg[6 + 3 * i + 1];
                unsigned h = hv >> 4, v = hv & 15;
                if (h == 0 || v == 0) return false;
                if (h > hmax) hmax = h;
                if (v > vmax) vmax = v;
                comps[ncomp++] = Comp{seg[6 + 3 * i], hv};
            }
        } else if (m == 0xDA) {
            if (++scans > kMaxJpegScans) return false;
            unsigned ns = segLen >= 1 ? seg[0] : 0;
            for (unsigned i = 0; i < ns && 1 + 2 * i < segLen; ++i) {
                for (int c = 0; c < ncomp; ++c) {
                    if (comps[c].id != seg[1 + 2 * i]) continue;
                    work += (double)((comps[c].hv >> 4) * (comps[c].hv & 15)) / (double)(hmax * vmax);
                    break;
                }
            }
            if (work > kMaxJpegWork) return false;
            // The entropy-coded data runs to the next marker that is neither a stuffed byte nor
            // a restart.
            p += len;
            while (p + 1 < n && !(b[p] == 0xFF && b[p + 1] != 0x00 && !(b[p + 1] >= 0xD0 && b[p + 1] <= 0xD7)))
                ++p;
            continue;
        }
        p += len;
    }
    return true;
}

// The size in a BMP header, when the data is a BMP; false otherwise.
static bool BmpHeaderSize(const unsigned char* b, size_t size, long* w, long* h)
{
    if (size < 26 || b[0] != 'B' || b[1] != 'M') return false;
    long dib = (long)(uint32_t)Vex_GetLE32(b + 14);
    if (dib == 12) {
        *w = (uint16_t)Vex_GetLE16(b + 18);
        *h = (uint16_t)Vex_GetLE16(b + 20);
        return true;
    }
    long long ww = Vex_GetLE32(b + 18), hh = Vex_GetLE32(b + 22);
    if (hh < 0) hh = -hh;
    *w = ww > 0x7FFFFFFF ? 0x7FFFFFFF : (long)ww;
    *h = hh > 0x7FFFFFFF ? 0x7FFFFFFF : (long)hh;
    return true;
}

// Decodes a PNG, JPEG or BMP held in memory, but only after its header has shown a size the
// game accepts: a hostile header never gets its pixels allocated. Null for anything else.
static SDL_Surface* DecodeChecked(const unsigned char* b, size_t n, ImageDecoderKind want)
{
    long w = 0, h = 0;
    SDL_Surface* (*decode)(SDL_RWops*) = nullptr;
    if (PngHeaderSize(b, n, &w, &h)) decode = IMG_LoadPNG_RW;
    else if (JpegHeaderSize(b, n, &w, &h)) decode = IMG_LoadJPG_RW;
    else if (BmpHeaderSize(b, n, &w, &h)) decode = IMG_LoadBMP_RW;
    if (!decode || !SizeAcceptable(w, h)) return nullptr;
    // The other decoders' work follows their pixels and bytes; a JPEG's can be many times more.
    if (decode == IMG_LoadJPG_RW && !JpegWorkAcceptable(b, n)) return nullptr;
    // The library paths keep to their own format, as their loaders do.
    if ((want == DECODER_PNG && decode != IMG_LoadPNG_RW) || (want == DECODER_JPG && decode != IMG_LoadJPG_RW))
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(b, (int)n);
    if (!rw) return nullptr;
    SDL_Surface* img = decode(rw);
    SDL_RWclose(rw);
    if (img && !SizeAcceptable(img->w, img->h)) {
        SDL_FreeSurface(img);
        img = nullptr;
    }
    return img;
}

// The whole file, when it can be read and is not beyond what any picture of the game needs.
// key: the error of a failure (MISSINGFILE, FILEISCORRUPT or OUTOFMEMORY).
static unsigned char* ReadPictureFile(const char* path, long* size, const char** key)
{
    *size = -1;
    // A folder (or anything but a plain file) under the picture's name is a damaged install; a
    // FIFO or a device is refused before anything is read from it.
    FileOpenResult opened = FILE_MISSING;
    FILE* f = File_OpenRegular(path, &opened);
    if (!f) {
        *key = opened == FILE_NOT_REGULAR ? "FILEISCORRUPT" : "MISSINGFILE";
        return nullptr;
    }
    unsigned char* data = nullptr;
    if (std::fseek(f, 0, SEEK_END) == 0) *size = std::ftell(f);
    if (*size <= 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        *key = "FILEISCORRUPT";
    } else if (*size > kMaxOtherFileSize || !(data = (unsigned char*)std::malloc((size_t)*size))) {
        *key = "OUTOFMEMORY";
    } else if (std::fread(data, 1, (size_t)*size, f) != (size_t)*size) {
        *key = "FILEISCORRUPT";
        std::free(data);
        data = nullptr;
    }
    std::fclose(f);
    return data;
}

static sVxSurface* LoadWithLibrary(const char* path, ImageDecoderKind kind)
{
    long size = 0;
    const char* key = nullptr;
    unsigned char* data = ReadPictureFile(path, &size, &key);
    if (!data) return nullptr;   // silent, as the library's own failures are
    SDL_Surface* img = DecodeChecked(data, (size_t)size, kind);
    std::free(data);
    if (!img) return nullptr;
    return Vex_SurfaceFromPixels(img);
}

// Every other name: BMP (and PNG or JPEG data under another name), with an error box on failure.
// Other formats are refused: their decoders would allocate whatever size their header claims.
static sVxSurface* LoadOther(const char* path)
{
    const char* key = nullptr;
    sVxSurface* result = nullptr;
    long size = 0;
    unsigned char* data = ReadPictureFile(path, &size, &key);
    if (data) {
        SDL_Surface* img = DecodeChecked(data, (size_t)size, DECODER_OTHER);
        if (!img) {
            key = "FILEISCORRUPT";
        } else {
            result = Vex_SurfaceFromPixels(img);
            if (!result) key = "OUTOFMEMORY";
        }
    }
    std::free(data);
    if (key) Vex_DisplayError(gLanguage, key, path);
    return result;
}

sVxSurface* LoadPictureFromFileOLE(const char* path)
{
    if (!path || !path[0]) return nullptr;
    sVxSurface* s = nullptr;
    switch (ImageDecoder_Choose(path)) {
    case DECODER_PCX: {
        PCXLoad pcx;
        if (pcx.Load8BitPCX(path)) s = RenderPCXPicture(&pcx);
        pcx.Free();
        break;
    }
    case DECODER_PNG: s = LoadWithLibrary(path, DECODER_PNG); break;
    case DECODER_JPG: s = LoadWithLibrary(path, DECODER_JPG); break;
    case DECODER_OTHER: s = LoadOther(path); break;
    }
    if (s) {
        s->left = s->top = 0;
        std::snprintf(s->FileName, sizeof s->FileName, "%s", path);
    }
    return s;
}

bool ImageDecoder_SavePNG(sVxSurface* image, const char* path)
{
    if (!image || !image->surfacePtr || !path || !path[0]) return false;
    if (image == Vex_BackBuffer()) FrameRec_BeforeBackRead();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat((SDL_Surface*)image->surfacePtr, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return false;
    std::string tmp = std::string(path) + ".tmp";
#ifdef _WIN32
    bool ok = IMG_SavePNG(rgb, tmp.c_str()) == 0;
#else
    // A new file, as every save makes: never through a link planted at the temporary name.
    FILE* f = File_CreateNew(tmp.c_str());
    SDL_RWops* rw = f ? SDL_RWFromFP(f, SDL_TRUE) : nullptr;
    if (f && !rw) std::fclose(f);
    bool ok = rw && IMG_SavePNG_RW(rgb, rw, 1) == 0;
#endif
    SDL_FreeSurface(rgb);
#ifdef _WIN32
    if (ok) ok = Win_ReplaceFile(tmp.c_str(), path);  // rename refuses an existing target there
#else
    if (ok) ok = std::rename(tmp.c_str(), path) == 0;
#endif
    if (!ok) File_RemoveEntry(tmp.c_str());
    return ok;
}
