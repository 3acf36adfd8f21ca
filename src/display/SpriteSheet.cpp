/*
 * Loading only returns the sheet; surf_SpriteCollection stays unchanged until a caller assigns it.
 */
#include "display/SpriteSheet.h"

#include "display/Vex_Surfaces.h"

sVxSurface* surf_SpriteCollection = nullptr;

sVxSurface* Vex_LoadSpriteSheet()
{
    return LoadPictureFromFileLanguage("sprites\\bigplanche.png", "data\\sprites\\bigplanche.png");
}
