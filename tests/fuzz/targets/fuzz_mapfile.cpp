// A map file, from reading to play: the level is loaded with its pictures and music, started,
// and played for a few frames (balls, bat, collisions, drawing), then every brick is blown up
// so that each cell's bonus, fruit and explosion run too. Bytes past the 13052-byte record
// (which the game ignores) choose the number of frames and demo or play.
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

void Frame()
{
    if (curBat == 3 && Vex_Rand() % 7 == 0) MainGame_FireRequest();
    MainGame_Calculate();
    MainGame_BlitGame();
    Level_CalculateBallCollisionsOnbricks();
}

}  // namespace

FUZZ_DECLARE(MapFile)
{
    if (!SetUpGame()) return 0;
    Fuzz_UseFixtureData(true);
    Fuzz_WriteFile("fuzz.shi", data, size);
    unsigned ctl = size > LEVEL_MAP_FILE_SIZE ? data[LEVEL_MAP_FILE_SIZE] : 0;

    // Every run starts from the same game: no balls, capsules or fruits of the last one.
    Vex_SeedRandForTests(1);
    std::memset(allBalls, 0, sizeof allBalls);
    std::memset(fruitswall, 0, sizeof fruitswall);
    std::memset(particles, 0, sizeof particles);
    Player_ResetPlayer();
    gSelfRunningDemo = (ctl & 1) == 0;
    gCurrentlySelectedLevel = 1;

    bool loaded = Level_LoadLevel(Fuzz_Path("fuzz.shi").c_str());
    // A whole record loads unless its physics values are not finite numbers.
    static sLevel decoded;
    bool whole = Level_DecodeMap(data, size, decoded);
    FUZZ_CHECK(loaded == (whole && Level_PhysicsFinite(decoded)));
    if (loaded) {
        // What the loader keeps of the wall lies on the screen.
        for (int i = 0; i < MAX_BRICKS; i++) {
            const sBrique& b = WallOfBricks[i];
            if (!b.isBrick || !b.alive) continue;
            FUZZ_CHECK(b.Hit == 0 && b.explosion == 0);
        }
        MainGame_StartLevel(true);
        int frames = 2 + (int)((ctl >> 1) & 15);
        for (int k = 0; k < frames; k++) Frame();
        if (ctl & 0x20) {
            Level_ExplodeAllBricks();
            for (int k = 0; k < 8; k++) Frame();
        }
        Level_IsWallCleared();
        MainGame_AllBallsLost();
    }
    MainGame_FreeLevel();
    Fuzz_UseFixtureData(false);
    Fuzz_ForgetMessages();
    return 0;
}
