// The SDL2 back end's clock.
#include "platform/Platform.h"

#include <SDL.h>

#include <ctime>
#ifndef _WIN32
#include <sched.h>
#endif

uint32_t Clock_Ticks()
{
    return SDL_GetTicks();
}

void Clock_Sleep(uint32_t ms)
{
#ifndef _WIN32
    // A zero sleep gives the rest of the time slice away, as the platform means it.
    if (ms == 0) {
        sched_yield();
        return;
    }
#endif
    SDL_Delay(ms);
}

void Clock_Nap()
{
#ifdef _WIN32
    SDL_Delay(0);
#else
    struct timespec ts = {0, 100000};   // 0.1 ms: the frame ends at most that late
    nanosleep(&ts, nullptr);
#endif
}
