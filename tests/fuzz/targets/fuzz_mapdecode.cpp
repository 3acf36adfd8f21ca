// A map file through the decoder and the cleaning rules alone (no pictures, no play), so that
// it runs fast: the record must survive a decode and an encode byte for byte, and what the
// cleaning keeps of the wall lies on the screen, with every stored brick present.
#include "FuzzSupport.h"

#include "game/GameRecords.h"
#include "game/levels.h"

#include <cstring>

// Offsets of the alive and isBrick flags in a cell (docs/level-format.md).
static const int kCellAlive = 28, kCellIsBrick = 29;

FUZZ_DECLARE(MapDecode)
{
    static sLevel lv;
    static unsigned char again[LEVEL_MAP_FILE_SIZE];
    bool decoded = Level_DecodeMap(data, size, lv);
    FUZZ_CHECK(decoded == (size >= (size_t)LEVEL_MAP_FILE_SIZE));
    if (!decoded) return 0;
    Level_EncodeMap(lv, again);
    // The two flags of a cell come back as 0 or 1; every other byte as it was.
    static unsigned char want[LEVEL_MAP_FILE_SIZE];
    std::memcpy(want, data, sizeof want);
    for (int i = 0; i < MAX_BRICKS; i++) {
        unsigned char* c = want + LEVEL_MAP_HEADER_SIZE + (size_t)i * LEVEL_MAP_CELL_SIZE;
        c[kCellAlive] = c[kCellAlive] != 0;
        c[kCellIsBrick] = c[kCellIsBrick] != 0;
    }
    FUZZ_CHECK(std::memcmp(again, want, LEVEL_MAP_FILE_SIZE) == 0);

    std::memcpy(WallOfBricks, lv.WallOfBricks, sizeof WallOfBricks);
    Level_CleanLevel();
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = WallOfBricks[i];
        if (!(b.isBrick && b.alive)) continue;
        FUZZ_CHECK(b.posX > 0.0f && b.posX < 798.0f && b.posY >= 0.0f && b.posY < 598.0f);
        FUZZ_CHECK(b.posX2 > 0.0f && b.posX2 < 798.0f && b.posY2 >= 0.0f && b.posY2 < 598.0f);
        FUZZ_CHECK(b.BrickWidth >= 0.0f && b.BrickHeight >= 0.0f);
    }
    Level_RestoreLevel();
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = WallOfBricks[i];
        FUZZ_CHECK(b.alive == b.isBrick && (!b.isBrick || b.Hit == 0));
    }
    return 0;
}
