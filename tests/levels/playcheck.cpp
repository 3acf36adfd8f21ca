// tamzo-playcheck: lets the demo driver play each level of the game folder for a long while and
// tells how much of the wall it broke. A level the driver hardly touches is a badly designed one
// (walls it cannot get past, crates out of reach).
//
//   tamzo-playcheck --root DIR [--frames N] [--left] [LEVEL...]
//
// Prints one line per level: number, map, breakable crates, crates broken, percentage, balls
// lost, and the frame at which the wall was cleared (or -). With --left, each line goes on with
// the breakable crates still standing, as cell:x,y. Runs the release game's modules on
// the headless back end. Each frame is the demo's frame of the game loop (fire request,
// simulation, drawing, brick collisions), with three differences that keep the driver on the
// one level for the whole count: no 2125-frame end, no move to the next level, and a lost last
// ball only brings a new one (the wall stays as it is).
#include "app/Vex_Utils.h"
#include "display/Vex_Surfaces.h"
#include "frontend/Menu.h"
#include "game/GameRecords.h"
#include "game/MainGame.h"
#include "game/Player.h"
#include "game/levels.h"
#include "main/Tamzo_Main.h"
#include "platform/Audio.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

struct Result {
    long level;
    std::string map;
    int breakable = 0, broken = 0, ballsLost = 0;
    long clearedAt = -1;
    std::string left;   // standing breakable crates
};

static int BreakableStanding(bool designOnly)
{
    int n = 0;
    for (const sBrique& b : WallOfBricks)
        if (b.isBrick && b.Resistance < 100 && (designOnly || b.alive)) n++;
    return n;
}

static bool PlayLevel(long level, long frames, Result& r)
{
    r.level = level;
    char key[32], map[260];
    std::snprintf(key, sizeof key, "L%ld", level);
    Vex_GetMessageString("LEVELS", key, map, sizeof map);
    r.map = map;

    // Each level from the generator's first state, so its result does not depend on the others.
    Vex_SeedRandForTests(1);
    gSelfRunningDemo = true;
    std::memset(&monkeys, 0, sizeof monkeys);
    std::memset(allBalls, 0, sizeof allBalls);
    if (!MainGame_LoadGraphics() || !MainGame_LoadMonkeys()) return false;
    Player_ResetPlayer();
    gCurrentLevel = level;
    playerInfo.level = level;
    if (!MainGame_LoadLevel(level)) return false;
    MainGame_StartLevel(true);

    r.breakable = BreakableStanding(true);
    for (long f = 0; f < frames; f++) {
        if (Level_IsWallCleared()) {
            r.clearedAt = f;
            break;
        }
        if (MainGame_AllBallsLost()) {
            r.ballsLost++;
            MainGame_StartLevel(false);
        }
        if (curBat == 3 && Vex_Rand() % 150 == 5) MainGame_FireRequest();
        MainGame_Calculate();
        MainGame_BlitGame();
        Level_CalculateBallCollisionsOnbricks();
    }
    r.broken = r.breakable - BreakableStanding(false);
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = WallOfBricks[i];
        if (b.isBrick && b.alive && b.Resistance < 100)
            r.left += " " + std::to_string(i) + ":" + std::to_string((int)b.posX) + "," + std::to_string((int)b.posY);
    }

    MainGame_FreeGraphics();
    MainGame_FreeLevel();
    FreeSurface(surf_LeftPanel);
    return true;
}

int main(int argc, char** argv)
{
    long frames = 20000;
    bool showLeft = false;
    std::vector<long> levels;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--root" && i + 1 < argc) {
            Paths_SetRootOverride(argv[++i]);
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::atol(argv[++i]);
        } else if (a == "--left") {
            showLeft = true;
        } else if (std::atol(a.c_str()) > 0) {
            levels.push_back(std::atol(a.c_str()));
        } else {
            std::fprintf(stderr, "usage: tamzo-playcheck --root DIR [--frames N] [--left] [LEVEL...]\n");
            return 2;
        }
    }
    Headless_Configure(HeadlessConfig());
    Audio_UseNullBackend();
    if (!InitManagers()) {
        std::fprintf(stderr, "tamzo-playcheck: the game did not start\n");
        return 1;
    }
    gMaxLevel = Vex_GetIniValue("levelcount");
    if (levels.empty())
        for (long l = 1; l <= gMaxLevel; l++) levels.push_back(l);
    surf_SpriteCollection = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\bigplanche.png"));

    int rc = 0;
    for (long l : levels) {
        Result r;
        if (!PlayLevel(l, frames, r)) {
            std::printf("%ld %s load-failed\n", l, r.map.c_str());
            rc = 1;
            continue;
        }
        std::printf("%ld %s %d %d %.1f %d %s%s\n", r.level, r.map.c_str(), r.breakable, r.broken,
                    r.breakable ? 100.0 * r.broken / r.breakable : 0.0, r.ballsLost,
                    r.clearedAt < 0 ? "-" : std::to_string(r.clearedAt).c_str(), showLeft ? r.left.c_str() : "");
        std::fflush(stdout);
    }
    FreeSurface(surf_SpriteCollection);
    FreeEverything();
    const std::string& msgs = Headless_MessageLog();
    if (!msgs.empty()) {
        std::fprintf(stderr, "tamzo-playcheck: message boxes were shown:\n%s", msgs.c_str());
        rc = 1;
    }
    return rc;
}
