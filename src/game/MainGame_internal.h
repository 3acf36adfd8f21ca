#pragma once
// What the game loop's files share among themselves: the drawing helpers that skip a missing
// picture, the pixel truncation the game always drew with, and the keyed-picture loader. Not for
// other modules (they include game/MainGame.h).
#include "display/Vex_Surfaces.h"
#include "app/Vex_Utils.h"

// The blits need a record; a picture that failed to load is simply not drawn.
inline void DrawT(sVxSurface*& s, long x1, long y1, long x2, long y2, long dx, long dy)
{
    if (s) BlitTransparentSurface(s, (short)x1, (short)y1, (short)x2, (short)y2, (short)dx, (short)dy);
}
inline void DrawO(sVxSurface*& s, long x1, long y1, long x2, long y2, long dx, long dy)
{
    if (s) BlitSurface(s, (short)x1, (short)y1, (short)x2, (short)y2, (short)dx, (short)dy);
}
// Toward zero, as the game always drew; a position a map file's physics made NaN or huge lies off
// the 16-bit drawing range and lands outside the screen instead of being undefined.
inline long Trunc(float v)
{
    if (!(v > -32768.0f)) return -32768;
    if (!(v < 32768.0f)) return 32767;
    return (long)v;
}

inline sVxSurface* LoadKeyed(const char* relPath)
{
    sVxSurface* s = CreateSurfaceFromFile(Vex_MakeFilePath(relPath));
    SetTransparentColor(s, 0, 0);
    return s;
}
