// The table of sprite boxes: the box of the opaque pixels of each rectangle of a keyed sheet.
#include "display/Vex_SpriteBoxes.h"
#include "display/FrameRecorder.h"

#include <SDL.h>
#include <algorithm>

enum { SPRITE_SLOTS = 2048, SPRITE_PROBES = 8, SPRITE_LIMIT = 1536 };
static SpriteBox sSprites[SPRITE_SLOTS];
static int sSpritesUsed = 0;

// The first run of a row (runs sorted by x, apart) that reaches past x.
static const OpaqueRun* FirstRunReaching(const OpaqueRun* r, const OpaqueRun* end, int x)
{
    return std::partition_point(r, end, [x](const OpaqueRun& o) { return o.x + o.len <= x; });
}

static void BuildBox(SpriteBox& sp, const KeyRuns& kr, uint64_t stamp, Uint32 key, const SDL_Rect& sr)
{
    const int x1 = sr.x, x2 = sr.x + sr.w;
    int bx0 = sr.w, by0 = sr.h, bx1 = 0, by1 = 0;
    for (int i = 0; i < sr.h; i++) {
        const int y = sr.y + i;
        const OpaqueRun* end = kr.runs + kr.rowStart[y + 1];
        const OpaqueRun* r = FirstRunReaching(kr.runs + kr.rowStart[y], end, x1);
        if (r == end || r->x >= x2) continue;
        // The row's first and last runs inside the sprite give its extent.
        const OpaqueRun* last = std::partition_point(r, end, [x2](const OpaqueRun& o) { return o.x < x2; }) - 1;
        bx0 = std::min(bx0, std::max<int>(r->x, x1) - x1);
        bx1 = std::max(bx1, std::min<int>(last->x + last->len, x2) - x1);
        by0 = std::min(by0, i);
        by1 = i + 1;
    }
    if (bx0 >= bx1) bx0 = bx1 = by0 = by1 = 0;
    sp = SpriteBox{ stamp, key, (int16_t)sr.x, (int16_t)sr.y, (int16_t)sr.w, (int16_t)sr.h,
                    (int16_t)bx0, (int16_t)by0, (int16_t)bx1, (int16_t)by1 };
    sSpritesUsed++;
}

const SpriteBox* Vex_SpriteOf(SDL_Surface* src, const KeyRuns& kr, uint32_t key, const SDL_Rect& sr)
{
    const uint64_t stamp = Vex_SurfaceStamp(src);
    if (!stamp) return nullptr;
    uint64_t h = stamp * 0x9E3779B97F4A7C15ull;
    h ^= ((uint64_t)(uint16_t)sr.x << 48) | ((uint64_t)(uint16_t)sr.y << 32) | ((uint64_t)(uint16_t)sr.w << 16) |
         (uint16_t)sr.h;
    h *= 0xBF58476D1CE4E5B9ull;
    const size_t home = (size_t)(h >> 40) % SPRITE_SLOTS;
    SpriteBox* free = nullptr;
    for (int k = 0; k < SPRITE_PROBES; k++) {
        SpriteBox& sp = sSprites[(home + k) % SPRITE_SLOTS];
        if (!sp.stamp) {
            if (!free) free = &sp;
            continue;
        }
        if (sp.stamp == stamp && sp.key == key && sp.x == sr.x && sp.y == sr.y && sp.w == sr.w && sp.h == sr.h)
            return &sp;
    }
    if (sSpritesUsed >= SPRITE_LIMIT) {
        // Boxes of pictures long changed or freed stay until the table is full: then it starts over.
        for (SpriteBox& sp : sSprites) sp = SpriteBox{};
        sSpritesUsed = 0;
        free = &sSprites[home];
    }
    if (!free) {
        free = &sSprites[home];
        sSpritesUsed--;
    }
    BuildBox(*free, kr, stamp, key, sr);
    return free;
}
