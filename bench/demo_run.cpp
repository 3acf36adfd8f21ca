// Frame cost of the demo on a full wall: the demo driver plays the fixture's level of 200 crates
// on the headless back end without pacing. Prints milliseconds per frame for the simulation
// (the step and the brick collisions), the drawing of the frame, and its presentation (the
// headless back end hashes every frame), and the peak memory of the process.
//
// usage: bench_demo_run [FRAMES (default 20000)] [GAME FOLDER (default: the fixture)]
// The wall is put back whenever it is cleared or the last ball is lost, so every frame plays.
#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "frontend/Menu.h"
#include "game/GameRecords.h"
#include "game/Level_Bonus.h"
#include "game/MainGame.h"
#include "game/Player.h"
#include "game/levels.h"
#include "main/Tamzo_Main.h"
#include "platform/Audio.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

using Clock = std::chrono::steady_clock;

static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int main(int argc, char** argv)
{
    long frames = argc > 1 ? std::atol(argv[1]) : 20000;
    if (frames < 1) frames = 20000;
    std::string root = argc > 2 ? argv[2] : std::string(TAMZO_SOURCE_DIR) + "/tests/fixtures/game2/root/";
    if (root.back() != '/') root += '/';

    Headless_Configure(HeadlessConfig());
    Audio_UseNullBackend();
    Paths_SetRootOverride(root.c_str());
    if (!InitManagers()) {
        std::fprintf(stderr, "bench_demo_run: start-up failed in %s\n", root.c_str());
        return 1;
    }
    surf_SpriteCollection = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\bigplanche.png"));
    const long level = 4;
    gSelfRunningDemo = true;
    if (!MainGame_LoadGraphics() || !MainGame_LoadMonkeys()) {
        std::fprintf(stderr, "bench_demo_run: the game's pictures did not load from %s\n", root.c_str());
        return 1;
    }
    Player_ResetPlayer();
    gCurrentLevel = level;
    MainGame_LoadLevel(level);
    long bricks = 0;
    for (const sBrique& b : WallOfBricks) bricks += b.isBrick;

    Clock::duration sim{}, draw{}, present{};
    long restarts = 0;
    for (long f = 0; f < frames; f++) {
        if (Level_IsWallCleared() || MainGame_AllBallsLost()) {
            MainGame_StartLevel(true);
            restarts++;
        }
        if (curBat == 3 && Vex_Rand() % 150 == 5) MainGame_FireRequest();
        Clock::time_point t0 = Clock::now();
        MainGame_Calculate();
        Clock::time_point t1 = Clock::now();
        MainGame_BlitGame();
        Clock::time_point t2 = Clock::now();
        Level_CalculateBallCollisionsOnbricks();
        Clock::time_point t3 = Clock::now();
        Flip_Screen();
        Clock::time_point t4 = Clock::now();
        sim += (t1 - t0) + (t3 - t2);
        draw += t2 - t1;
        present += t4 - t3;
    }

    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    std::printf("demo on a wall of %ld crates, %ld frames, %ld restarts of the wall\n", bricks, frames, restarts);
    std::printf("simulation  %.4f ms/frame\n", Ms(sim) / frames);
    std::printf("drawing     %.4f ms/frame\n", Ms(draw) / frames);
    std::printf("present     %.4f ms/frame (headless: frame hash)\n", Ms(present) / frames);
    std::printf("peak memory %ld KiB\n", (long)ru.ru_maxrss);

    MainGame_FreeGraphics();
    MainGame_FreeLevel();
    FreeSurface(surf_LeftPanel);
    FreeSurface(surf_SpriteCollection);
    FreeEverything();
    return 0;
}
