// What one typical frame of play costs the display engine, at both pixel formats: an opaque
// 800 x 600 background, 150 colour-keyed 50 x 50 crates, 20 keyed sprites of 30 x 45, the copy of
// the presented frame and the conversion of the frame to XRGB8888 that presenting needs.
// Printed as milliseconds per frame and as a multiple of one memcpy of a frame.
//   bench_frame_cost [frames]
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "platform/Headless.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using Clock = std::chrono::steady_clock;

static double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// A keyed sprite: a coloured body with key-coloured corners and a hole, like the game's art.
static sVxSurface* Sprite(int w, int h, uint8_t r, uint8_t g)
{
    sVxSurface* s = CreateDDrawSurface(w, h);
    Vex_FillSurfaceRect(s, 0, 0, (short)w, (short)h, 0, 0, 255);
    Vex_FillSurfaceRect(s, 3, 3, (short)(w - 3), (short)(h - 3), r, g, 40);
    Vex_FillSurfaceRect(s, (short)(w / 3), (short)(h / 3), (short)(w / 2), (short)(h / 2), 0, 0, 255);
    SetTransparentColor(s, 0, 0);
    return s;
}

static volatile uint32_t gSink;

static void Run(long bpp, int frames)
{
    if (!Vex_InitOffscreenDisplay(bpp)) {
        std::printf("bpp %ld: no display\n", bpp);
        return;
    }
    gTransparentColor = Vex_MapColor(0, 0, 255);
    sVxSurface* background = CreateDDrawSurface(800, 600);
    for (int y = 0; y < 600; y += 20)
        Vex_FillSurfaceRect(background, 0, (short)y, 800, (short)(y + 20), (uint8_t)(y / 3), 160, (uint8_t)(200 - y / 3));
    sVxSurface* crate = Sprite(50, 50, 160, 110);
    sVxSurface* sprite = Sprite(30, 45, 230, 200);
    std::vector<uint32_t> converted(800 * 600);
    sVxSurface* back = Vex_BackBuffer();
    SDL_Surface* backSurf = (SDL_Surface*)back->surfacePtr;
    const Uint32 fmt = backSurf->format->format;

    auto drawFrame = [&](int n) {
        BlitSurface(background, 0, 0, 800, 600, 0, 0);
        for (int i = 0; i < 150; i++)
            BlitTransparentSurface(crate, 0, 0, 50, 50, (short)(170 + (i % 12) * 50), (short)(20 + (i / 12) * 25));
        for (int i = 0; i < 20; i++)
            BlitTransparentSurface(sprite, 0, 0, 30, 45, (short)(180 + (i * 29 + n) % 580), (short)(100 + (i * 53) % 420));
    };
    auto present = [&] {
        // What presenting costs besides the upload: the frame kept for captures, and the
        // conversion a software presenter makes.
        sVxSurface* front = Vex_FrontBuffer();
        std::memcpy(((SDL_Surface*)front->surfacePtr)->pixels, backSurf->pixels, (size_t)backSurf->pitch * 600);
        SDL_ConvertPixels(800, 600, fmt, backSurf->pixels, backSurf->pitch, SDL_PIXELFORMAT_XRGB8888,
                          converted.data(), 800 * 4);
    };

    for (int i = 0; i < 20; i++) {   // warm up
        drawFrame(i);
        present();
    }
    Clock::time_point t0 = Clock::now();
    for (int i = 0; i < frames; i++) drawFrame(i);
    Clock::time_point t1 = Clock::now();
    for (int i = 0; i < frames; i++) present();
    Clock::time_point t2 = Clock::now();

    // One memcpy of a frame in this format, the yardstick.
    std::vector<uint8_t> a((size_t)backSurf->pitch * 600, 1), b(a.size());
    Clock::time_point t3 = Clock::now();
    for (int i = 0; i < frames; i++) {
        a[(size_t)i % a.size()] = (uint8_t)i;
        std::memcpy(b.data(), a.data(), a.size());
        gSink = gSink + b[(size_t)(i * 7) % b.size()];
    }
    Clock::time_point t4 = Clock::now();

    double draw = Ms(t0, t1) / frames, pres = Ms(t1, t2) / frames, copy = Ms(t3, t4) / frames;
    std::printf("bpp %2ld: draw %.3f ms + present %.3f ms = %.3f ms per frame; memcpy of a frame %.3f ms; "
                "frame = %.1f memcpy\n",
                bpp, draw, pres, draw + pres, copy, (draw + pres) / copy);
    gSink = gSink + converted[12345];
    FreeSurface(background);
    FreeSurface(crate);
    FreeSurface(sprite);
}

int main(int argc, char** argv)
{
    int frames = argc > 1 ? std::atoi(argv[1]) : 500;
    if (frames < 1) frames = 1;
    Headless_Reset();
    std::printf("frame cost over %d frames\n", frames);
    Run(16, frames);
    Run(32, frames);
    return 0;
}
