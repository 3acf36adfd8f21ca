#pragma once
// Display modules only. The pixel loops of the keyed blit (a plain and a wide-vector version of
// each, the processor picking one when the program starts).
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

// The keyed blit of sr at (dx, dy), between surfaces of one format (2 or 4 bytes a pixel, both
// pixel buffers accessible); no clipping.
void Vex_KeyedCopy(SDL_Surface* src, const SDL_Rect& sr, SDL_Surface* dst, int dx, int dy, uint32_t key);
