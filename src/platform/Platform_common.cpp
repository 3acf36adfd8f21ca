// Parts of the platform layer shared by both back ends.
#include "platform/Platform.h"

void Clock_WaitSince(uint32_t* last, uint32_t min_ms)
{
    // Sleep until about 1 ms before the deadline, then wait out the rest in 0 ms sleeps.
    for (;;) {
        uint32_t elapsed = Clock_Ticks() - *last;
        if (elapsed >= min_ms) break;
        uint32_t left = min_ms - elapsed;
        Clock_Sleep(left > 1 ? left - 1 : 0);
    }
    *last = Clock_Ticks();
}
