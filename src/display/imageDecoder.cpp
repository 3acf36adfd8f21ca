// Picture files into surfaces: our PCX decoder, PNG and JPEG through SDL2_image (silent on
// failure), every other type through SDL2_image with an error box.
#include "display/imageDecoder.h"
#ifdef _WIN32
#include "platform/WinSystem.h"
#endif
#include "display/pcxLoader.h"
#include "display/Vex_Surfaces.h"
#include "app/Vex_Utils.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

// The size written in a PNG header, read before anything is decoded; false when it is no PNG.
static bool PngHeaderSize(const char* path, long* w, long* h)
{
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char b[24];
    size_t got = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    static const unsigned char sig[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (got != sizeof b || std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    *w = (long)(((uint32_t)b[16] << 24) | ((uint32_t)b[17] << 16) | ((uint32_t)b[18] << 8) | b[19]);
    *h = (long)(((uint32_t)b[20] << 24) | ((uint32_t)b[21] << 16) | ((uint32_t)b[22] << 8) | b[23]);
    return true;
}

static sVxSurface* LoadWithLibrary(const char* path, ImageDecoderKind kind)
{
    if (kind == DECODER_PNG) {
        long w = 0, h = 0;
        if (!PngHeaderSize(path, &w, &h) || !SizeAcceptable(w, h)) return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw) return nullptr;
    SDL_Surface* img = kind == DECODER_PNG ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!img) return nullptr;
    return Vex_SurfaceFromPixels(img);   // refuses pictures beyond the size limit
}

// The size in a BMP header, when the data is a BMP; false otherwise.
static bool BmpHeaderSize(const unsigned char* b, long size, long* w, long* h)
{
    if (size < 26 || b[0] != 'B' || b[1] != 'M') return false;
    long dib = (long)(uint32_t)Vex_GetLE32(b + 14);
    if (dib == 12) {
        *w = (uint16_t)Vex_GetLE16(b + 18);
        *h = (uint16_t)Vex_GetLE16(b + 20);
        return true;
    }
    if (size < 26) return false;
    long long ww = Vex_GetLE32(b + 18), hh = Vex_GetLE32(b + 22);
    if (hh < 0) hh = -hh;
    *w = ww > 0x7FFFFFFF ? 0x7FFFFFFF : (long)ww;
    *h = hh > 0x7FFFFFFF ? 0x7FFFFFFF : (long)hh;
    return true;
}

static sVxSurface* LoadOther(const char* path)
{
    const char* key = nullptr;
    sVxSurface* result = nullptr;
    unsigned char* data = nullptr;
    long size = -1;
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        key = "MISSINGFILE";
    } else {
        if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
        if (size <= 0 || std::fseek(f, 0, SEEK_SET) != 0) {
            key = "FILEISCORRUPT";
        } else if (size > kMaxOtherFileSize || !(data = (unsigned char*)std::malloc((size_t)size))) {
            key = "OUTOFMEMORY";
        } else if (std::fread(data, 1, (size_t)size, f) != (size_t)size) {
            key = "FILEISCORRUPT";
        } else {
            long w = 0, h = 0;
            if (BmpHeaderSize(data, size, &w, &h) && !SizeAcceptable(w, h)) {
                key = "FILEISCORRUPT";
            } else {
                SDL_RWops* rw = SDL_RWFromConstMem(data, (int)size);
                SDL_Surface* img = rw ? IMG_Load_RW(rw, 1) : nullptr;
                if (!img) {
                    key = "FILEISCORRUPT";
                } else if (!SizeAcceptable(img->w, img->h)) {
                    SDL_FreeSurface(img);
                    key = "FILEISCORRUPT";
                } else {
                    result = Vex_SurfaceFromPixels(img);
                    if (!result) key = "OUTOFMEMORY";
                }
            }
        }
        std::fclose(f);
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
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat((SDL_Surface*)image->surfacePtr, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) return false;
    std::string tmp = std::string(path) + ".tmp";
    bool ok = IMG_SavePNG(rgb, tmp.c_str()) == 0;
    SDL_FreeSurface(rgb);
#ifdef _WIN32
    if (ok) ok = Win_ReplaceFile(tmp.c_str(), path);  // rename refuses an existing target there
#else
    if (ok) ok = std::rename(tmp.c_str(), path) == 0;
#endif
    if (!ok) std::remove(tmp.c_str());
    return ok;
}
