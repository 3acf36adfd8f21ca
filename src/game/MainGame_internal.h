#pragma once
// What the game loop's files share among themselves: the drawing helpers that skip a missing
// picture and the keyed-picture loader. Not for
// other modules (they include game/MainGame.h).
#include "display/Vex_Surfaces.h"
#include "app/Vex_Utils.h"
#include "app/Vex_Pixels.h"

// The blits need a record; a picture that failed to load is simply not drawn.
inline void DrawT(sVxSurface*& s, long x1, long y1, long x2, long y2, long dx, long dy)
{
    if (s) BlitTransparentSurface(s, (short)x1, (short)y1, (short)x2, (short)y2, (short)dx, (short)dy);
}
inline void DrawO(sVxSurface*& s, long x1, long y1, long x2, long y2, long dx, long dy)
{
    if (s) BlitSurface(s, (short)x1, (short)y1, (short)x2, (short)y2, (short)dx, (short)dy);
}

inline sVxSurface* LoadKeyed(const char* relPath)
{
    sVxSurface* s = CreateSurfaceFromFile(Vex_MakeFilePath(relPath));
    SetTransparentColor(s, 0, 0);
    return s;
}
