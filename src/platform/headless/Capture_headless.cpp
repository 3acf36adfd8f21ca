// PNG captures of presented frames.
#include "platform/Headless.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

// Wraps the last presented frame in an SDL surface that borrows its pixels, saves that as a PNG,
// and returns false for no frame, no path or a failure.
bool Headless_WritePng(const char* path)
{
    const uint32_t* frame = Headless_LastFrame();
    if (!frame || !path || !*path) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom((void*)frame, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SCREEN_WIDTH * 4,
                                                        SDL_PIXELFORMAT_RGB888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path) == 0;
    SDL_FreeSurface(s);
    return ok;
}
