// A map file, from reading to a short play: the level is loaded as the game loads it (its
// island, grass and music named by the file), started, and played for a few frames (balls, bat,
// collisions, drawing), then every brick may be blown up so that each cell's bonus, fruit and
// explosion run too. Bytes past the 13052-byte record (which the game ignores) choose the number
// of frames, demo or play, and whether the pictures are loaded too. The brick sheets stay loaded
// from one input to the next, and the decoder's own rules are the fast mapdecode target's.
#include "FuzzSupport.h"

#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "frontend/Menu.h"
#include "game/GameRecords.h"
#include "game/Level_Bonus.h"
#include "game/MainGame.h"
#include "game/Player.h"
#include "game/levels.h"

#include <cmath>
#include <cstring>

namespace {

bool gReady = false;

bool SetUpGame()
{
    if (gReady) return true;
    if (!Fuzz_Display()) return false;
    Fuzz_UseFixtureData(true);
    surf_SpriteCollection = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\bigplanche.png"));
    std::memset(&monkeys, 0, sizeof monkeys);
    gReady = surf_SpriteCollection && MainGame_LoadGraphics() && MainGame_LoadMonkeys();
    Fuzz_UseFixtureData(false);
    return gReady;
}

// One frame of play; drawing (the dearest part) only where asked.
void Frame(bool draw)
{
    if (curBat == 3 && Vex_Rand() % 7 == 0) MainGame_FireRequest();
    MainGame_Calculate();
    if (draw) MainGame_BlitGame();
    Level_CalculateBallCollisionsOnbricks();
}

}  // namespace

FUZZ_DECLARE(MapFile)
{
    if (!SetUpGame()) return 0;
    Fuzz_UseFixtureData(true);
    unsigned ctl = size > LEVEL_MAP_FILE_SIZE ? data[LEVEL_MAP_FILE_SIZE] : 0;

    // Every run starts from the same game: no balls, capsules or fruits of the last one.
    Vex_SeedRandForTests(1);
    std::memset(allBalls, 0, sizeof allBalls);
    std::memset(fruitswall, 0, sizeof fruitswall);
    std::memset(particles, 0, sizeof particles);
    Player_ResetPlayer();
    gSelfRunningDemo = (ctl & 1) == 0;
    gCurrentlySelectedLevel = 1;

    // Bit 6: the whole load, pictures and music included (as the game does it); otherwise the
    // record is applied as the loader applies it, without decoding pictures again, so that
    // most runs are spent playing.
    static sLevel lv;
    bool whole = Level_DecodeMap(data, size, lv);
    bool loaded;
    if (ctl & 0x40) {
        Fuzz_WriteFile("fuzz.shi", data, size);
        loaded = Level_LoadLevel(Fuzz_Path("fuzz.shi").c_str());
    } else {
        loaded = whole && Level_PhysicsFinite(lv);
        if (loaded) {
            AllLevels[0] = lv;
            std::memcpy(WallOfBricks, lv.WallOfBricks, sizeof WallOfBricks);
            gGravity = lv.Gravity;
            gMaxBallSpeed = lv.MaxBallSpeed;
            gSpeedIncrementAfterEachBat = lv.SpeedIncrementAfterEachBat;
            Level_CleanLevel();
            Level_RestoreLevel();
            for (int i = 0; i < MAX_BRICKS; i++) WallOfBricks[i].explosion = 0;
        }
    }
    // A whole record loads unless its physics values are not finite numbers.
    FUZZ_CHECK(loaded == (whole && Level_PhysicsFinite(lv)));
    if (loaded) {
        // What the loader keeps of the wall lies on the screen.
        for (int i = 0; i < MAX_BRICKS; i++) {
            const sBrique& b = WallOfBricks[i];
            if (!b.isBrick || !b.alive) continue;
            FUZZ_CHECK(b.Hit == 0 && b.explosion == 0);
        }
        MainGame_StartLevel(true);
        int frames = 2 + (int)((ctl >> 1) & 7);
        // The first and the last frame of each stretch are drawn.
        for (int k = 0; k < frames; k++) Frame(k == 0 || k == frames - 1);
        if (ctl & 0x20) {
            Level_ExplodeAllBricks();
            for (int k = 0; k < 4; k++) Frame(k == 0 || k == 3);
        }
        Level_IsWallCleared();
        MainGame_AllBallsLost();
    }
    // The island and grass are replaced by the next load; the brick sheets stay.
    Fuzz_UseFixtureData(false);
    Fuzz_ForgetMessages();
    return 0;
}
