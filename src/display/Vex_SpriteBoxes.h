#pragma once
// Display modules only. The box of the opaque pixels of each sprite drawn from a keyed sheet, kept
// in a table of its own: the surfaces module cuts large keyed blits down to it.
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

// The opaque runs of each row of a keyed surface, as the surfaces module finds and keeps them.
struct OpaqueRun {
    uint16_t x, len;
};
struct KeyRuns {
    uint32_t key;
    int h;
    uint32_t* rowStart;   // h + 1 indexes into runs; null when there are no runs
    OpaqueRun* runs;
};

// The box of the opaque pixels of one sprite (a rectangle of a keyed sheet), found from the
// sheet's runs and kept by the sheet's stamp (which changes with its pixels and key) and the
// rectangle.
struct SpriteBox {
    uint64_t stamp;              // 0: a free slot
    uint32_t key;
    int16_t x, y, w, h;
    int16_t bx0, by0, bx1, by1;  // relative to the sprite (empty: all 0)
};

// The box of the sprite sr of the keyed surface src, whose runs for key are kr: found on first
// use and kept until the table is full; null when the surface cannot be followed (no stamp).
const SpriteBox* Vex_SpriteOf(SDL_Surface* src, const KeyRuns& kr, uint32_t key, const SDL_Rect& sr);
