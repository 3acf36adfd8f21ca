#pragma once
// Helpers for the display tests: an off-screen display at a chosen depth, a game folder with its
// own Tamzo.ini, and pixels read back from surfaces.
#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include "TestSupport.h"

#include <SDL.h>

#include <gtest/gtest.h>
#include <string>

namespace disp {

inline const char* kIni =
    "[DATA]\nwindowname=Tamzo Test Window\n"
    "[ENGLISH]\nMISSINGFILE=File missing:\nFILEISCORRUPT=File damaged:\nOUTOFMEMORY=No memory:\n"
    "TIP=Click here to play\n";

// A display of the given depth without a window, inside a temporary game folder.
class Display : public ::testing::Test {
protected:
    TempDir dir;
    long bpp = 32;
    void Init(long depth)
    {
        bpp = depth;
        Headless_Reset();
        Paths_SetRootOverride(dir.path.c_str());
        Vex_InitErrors();
        dir.write("Tamzo.ini", kIni);
        std::snprintf(gLanguage, sizeof gLanguage, "ENGLISH");
        gQuit = false;
        gActive = true;
        ASSERT_TRUE(Vex_InitOffscreenDisplay(depth));
        gTransparentColor = Vex_MapColor(0, 0, 255);
    }
    void SetUp() override { Init(32); }
    void TearDown() override
    {
        gQuit = false;
        gActive = true;
        Paths_SetRootOverride(nullptr);
    }
};

inline unsigned long Pixel(sVxSurface* s, int x, int y)
{
    sVxSurface* ref = s;
    short tx = s->transpX, ty = s->transpY;   // the reader records the position; keep the key's
    unsigned long v = GetDDrawPixelColor(ref, (short)x, (short)y);
    s->transpX = tx;
    s->transpY = ty;
    return v;
}
inline unsigned long Back(int x, int y) { return Pixel(Vex_BackBuffer(), x, y); }

inline sVxSurface* Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b)
{
    sVxSurface* s = CreateDDrawSurface(w, h);
    if (s) Vex_FillSurfaceRect(s, 0, 0, (short)w, (short)h, r, g, b);
    return s;
}

// Every pixel its own colour in both depths: red = 8x, green = 4y, blue 128 (never the key).
inline void PatternColor(int x, int y, uint8_t* r, uint8_t* g, uint8_t* b)
{
    *r = (uint8_t)(x * 8);
    *g = (uint8_t)(y * 4);
    *b = 128;
}
inline sVxSurface* Pattern(int w, int h)   // w <= 32, h <= 64
{
    sVxSurface* s = CreateDDrawSurface(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t r, g, b;
            PatternColor(x, y, &r, &g, &b);
            Vex_FillSurfaceRect(s, (short)x, (short)y, (short)(x + 1), (short)(y + 1), r, g, b);
        }
    return s;
}
inline unsigned long PatternValue(int x, int y)
{
    uint8_t r, g, b;
    PatternColor(x, y, &r, &g, &b);
    return Vex_MapColor(r, g, b);
}

// Pixels of the back buffer that are not black (read straight from its memory).
inline long LitPixels()
{
    Vex_FinishFrame();
    SDL_Surface* s = (SDL_Surface*)Vex_BackBuffer()->surfacePtr;
    long n = 0;
    for (int y = 0; y < s->h; y++) {
        const Uint8* row = (const Uint8*)s->pixels + (size_t)y * s->pitch;
        for (int x = 0; x < s->w * s->format->BytesPerPixel; x++)
            if (row[x]) {
                n++;
                x |= s->format->BytesPerPixel - 1;   // count each pixel once
            }
    }
    return n;
}

} // namespace disp
