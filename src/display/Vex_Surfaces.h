#pragma once
// The one picture object of the game and the drawing operations on it.
#include <cstdint>

struct sToolTip {
    long timer;
    int16_t prevMouseX;
    int16_t prevMouseY;
    char tooltipstr[256];
};

struct sVxSurface {
    void* surfacePtr;          // the pixels (an SDL surface inside the display module)
    char FileName[1024];       // full path (long enough for any install folder)
    int16_t left, top, width, height;
    int16_t hx1, hy1, hx2, hy2;
    int16_t transpX, transpY;
    sToolTip tooltip;
    uint32_t generation;       // display generation the pixels belong to (lost when it differs)
};

extern sVxSurface* SurfaceBlue;
extern unsigned long gTransparentColor;

sVxSurface* CreateDDrawSurface(long width, long height);
sVxSurface* CreateSurfaceFromFile(const char* filename);
sVxSurface* LoadPictureFromFileLanguage(const char* filename);
// A shared picture that a language may have its own version of (words drawn in it): that version
// (data\general\<language>\filename) when it exists, otherwise sharedPath (relative, as for
// Vex_MakeFilePath).
sVxSurface* LoadPictureFromFileLanguage(const char* filename, const char* sharedPath);
void BlitSurface(sVxSurface*& surfaceToDisplay, short x1, short y1, short x2, short y2, short destx, short desty);
void BlitTransparentSurface(sVxSurface*& surfaceToDisplay, short x1, short y1, short x2, short y2, short destx, short desty);
void BlitS2S(sVxSurface*& sourceSurface, sVxSurface*& destSurface, short x1, short y1, short x2, short y2, short destx, short desty);
void BlitFromBackToBack(short x1, short y1, short x2, short y2, short destx, short desty);
void ClearBuffer(sVxSurface*& image);
unsigned long GetDDrawPixelColor(sVxSurface*& image, short pixelX, short pixelY);
void SetTransparentColor(sVxSurface*& image, short pixelX, short pixelY);
sVxSurface* GrabFrontBuffer();
void InitSurfaces();
void ReleaseSurfaces();
void SetHotSpotSurface(sVxSurface* image, short left, short top, short hx1, short hy1, short hx2, short hy2);
void FreeSurface(sVxSurface*& image);
void DrawTinyString(sVxSurface* image, const char* message, short x, short y);
// Fills a rectangle of the back buffer with an RGB colour (used by the game's own effects).
void FillBackBufferRect(short x1, short y1, short x2, short y2, uint8_t r, uint8_t g, uint8_t b);
// The back buffer as a surface record (drawing target of the blits above).
sVxSurface* Vex_BackBuffer();

// The display-format value of a colour: RGB565 at 16 bits, XRGB8888 (spare byte 0) otherwise.
unsigned long Vex_MapColor(uint8_t r, uint8_t g, uint8_t b);
// Fills a rectangle of a surface with an RGB colour, clipped to the surface.
void Vex_FillSurfaceRect(sVxSurface* image, short x1, short y1, short x2, short y2, uint8_t r, uint8_t g, uint8_t b);
// Display modules only: wraps decoded pixels (an SDL surface, taken over whatever happens)
// in a new record, converted to the display's format; null on failure.
sVxSurface* Vex_SurfaceFromPixels(void* decodedPixels);
// Display modules only: frees a record's pixels (the SDL surface and what the blits keep of it).
void Vex_ReleasePixels(void* surfacePtr);
// Benchmarks only, set before drawing anything: 0 the display's own blits (opaque runs of keyed
// surfaces, plain row copies); 1 SDL's blits (key tested pixel by pixel, SDL's opaque copy);
// 2 as 1 with SDL's run-length encoding of keyed surfaces.
void Vex_SetReferenceBlits(int mode);
// Largest picture the loaders accept, in either direction.
enum { VEX_MAX_PICTURE_SIZE = 4096 };
