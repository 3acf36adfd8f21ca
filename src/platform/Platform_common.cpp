// Parts of the platform layer shared by both back ends.
#include "platform/Platform.h"

void Clock_WaitSince(uint32_t* last, uint32_t min_ms)
{
    // Sleep until about 1 ms before the deadline, then wait out the rest in naps of a fraction
    // of a millisecond (yielding there would spin a core when nothing else wants it).
    for (;;) {
        uint32_t elapsed = Clock_Ticks() - *last;
        if (elapsed >= min_ms) break;
        uint32_t left = min_ms - elapsed;
        if (left > 1) Clock_Sleep(left - 1);
        else Clock_Nap();
    }
    *last = Clock_Ticks();
}
