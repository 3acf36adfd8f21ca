// The level and life cycle helpers of the game loop and the game-over screen's timing.
#include "Game2Support.h"
#include "game/GameOver.h"
#include "frontend/Menu.h"
#include "platform/Platform.h"
#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Flow = GameTest;

// Each row puts one ball or one exploding cell in play, with -1 meaning none. Index 9 still delays
// the loss and index 10 no longer does, which pins the edge at ten cells.
TEST_F(Flow, AllBallsLostWaitsForExplosionsInTheFirstTenCells)
{
    struct { int liveBall; int explodingCell; bool lost; } cases[] = {
        {-1, -1, true}, {3, -1, false}, {9, -1, false}, {-1, 0, false}, {-1, 9, false}, {-1, 10, true}, {-1, 199, true},
    };
    for (auto c : cases) {
        // Balls and wall are globals shared by the rows, so both are emptied first; otherwise the
        // ball of one row would still count in the next.
        KillBalls();
        for (sBrique& b : WallOfBricks) b.explosion = 0;
        if (c.liveBall >= 0) Ball(c.liveBall, 300, 300, 1, 1);
        if (c.explodingCell >= 0) WallOfBricks[c.explodingCell].explosion = 3;
        EXPECT_EQ(MainGame_AllBallsLost(), c.lost) << c.liveBall << "," << c.explodingCell;
    }
}

// The same dirty state is prepared for a new life (false) and a new level (true). Only shots,
// cartridges and their animation offset depend on the flag: cartanimX stays 28 for a life and
// becomes 0 for a level. Bat, freeze, game-over flag and balls are reset either way.
TEST_F(Flow, NewLifeKeepsShotsNewLevelClearsThem)
{
    for (bool level : {false, true}) {
        bullet[2].alive = true;
        cartouche[4].alive = true;
        cartanimX[4] = 28;
        curBat = 3;
        playerInfo.freeze = true;
        gGameIsReallyOver = true;
        Ball(5, 300, 300, 1, 1);
        MainGame_StartLevel(level);
        EXPECT_EQ(bullet[2].alive, !level);
        EXPECT_EQ(cartouche[4].alive, !level);
        EXPECT_EQ(cartanimX[4], level ? 0 : 28);
        EXPECT_EQ(curBat, 1);
        EXPECT_FALSE(playerInfo.freeze);
        EXPECT_FALSE(gGameIsReallyOver);
        EXPECT_EQ(allBalls[0].ballType, BALL_START);
        EXPECT_TRUE(allBalls[0].alive);
        EXPECT_FALSE(allBalls[5].alive);
    }
}

class GameOverScreen : public GameTest {
protected:
    // Runs the screen with a click after `clickFrame` presented frames (-1: none); returns the
    // number of frames presented and the random numbers drawn.
    void Run(long clickFrame, long* frames, int* draws)
    {
        // A test may call Run twice, and its expected frame counts both start from zero.
        Headless_Reset();
        HeadlessConfig cfg;
        if (clickFrame >= 0) cfg.scriptText = std::to_string(clickFrame) + " click\n";
        Headless_Configure(cfg);
        Vex_SeedRandForTests(kSeed);
        GameOv_Do();
        *frames = Headless_FramesPresented();
        // The draws are counted by replaying the same seed: the next value of the game's generator
        // is looked up in the reference sequence, and the values skipped are those the screen
        // used. After two draws, Vex_Rand returns the third value and n stops at 2. The bound
        // keeps the search finite.
        RefRand r(kSeed);
        int n = 0;
        int next = Vex_Rand();
        while (r.next() != next && n < 10000) n++;
        *draws = n;
    }
};

TEST_F(GameOverScreen, OpensIn41FramesAndFirstFlickersAfter11)
{
    long frames;
    int draws;
    // The click is seen by the frame after it: loop frame 10, then 11.
    Run(41 + 9, &frames, &draws);
    EXPECT_EQ(frames, 41 + 10);
    EXPECT_EQ(draws, 0);
    // One loop frame more than the run above, and the draws go from 0 to 2, so the first flicker
    // falls in loop frame 11 and takes two numbers.
    Run(41 + 10, &frames, &draws);
    EXPECT_EQ(frames, 41 + 11);
    EXPECT_EQ(draws, 2);
}

TEST_F(GameOverScreen, EndsAfter4200FramesWithoutAClick)
{
    long frames;
    int draws;
    Run(-1, &frames, &draws);
    EXPECT_EQ(frames, 41 + 4200);
    EXPECT_GT(draws, 2 * 4200 / 10);
}

TEST_F(GameOverScreen, ClosingTheWindowEndsIt)
{
    HeadlessConfig cfg;
    cfg.scriptText = "100 close\n";
    Headless_Configure(cfg);
    GameOv_Do();
    // Without the close, the screen would run for 4241 frames, so a small margin over 100 is
    // enough.
    EXPECT_LT(Headless_FramesPresented(), 110);
    gQuit = false;   // the flag is never cleared in a run; later tests need a live window
}

} // namespace

namespace {

// A game folder made from the replays' fixture, without the files named.
class FixtureFolder : public GameTest {
protected:
    TempDir dir;
    // Copying the whole fixture again restores what an earlier call removed, so each call lacks
    // only the files it names. Names are appended straight to dir.path, which must therefore end
    // in a slash.
    void Make(std::initializer_list<const char*> without)
    {
        std::string src = std::string(TAMZO_SOURCE_DIR) + "/tests/fixtures/game2/root/.";
        std::string cmd = "cp -r '" + src + "' '" + dir.path + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        for (const char* f : without) std::remove((dir.path + f).c_str());
        Paths_SetRootOverride(dir.path.c_str());
        Vex_InitErrors();
    }
    void TearDown() override { Paths_SetRootOverride(nullptr); }
};

TEST_F(FixtureFolder, MissingAnimationFrameFailsTheLoadAndFreeReleasesTheRest)
{
    Make({"data/go/go4.png"});
    EXPECT_FALSE(GameOv_LoadGfx());
    ASSERT_NE(surf_gameof, nullptr);
    // go4.png is the fourth frame, index 3: the frame before it stays loaded after the failure,
    // and the caller has to free it.
    EXPECT_NE(surf_gameblink[2], nullptr);
    EXPECT_EQ(surf_gameblink[3], nullptr);
    GameOv_FreeGfx();
    // The second call checks that freeing is harmless once the pointers are null.
    GameOv_FreeGfx();
    EXPECT_EQ(surf_gameof, nullptr);
    for (sVxSurface* s : surf_gameblink) EXPECT_EQ(s, nullptr);
}

TEST_F(FixtureFolder, PictureFailuresEndTheGameWithTheirMessage)
{
    struct { const char* missing; const char* message; } cases[] = {
        {"data/sprites/explosion.png", "|Could Not Load graphics"},
        {"data/sprites/gunshoot.png", "|Could Not Load The Monkeys"},
        {"data/levels/islands/beach.png", "|Could Not Load Level  graphics"},
    };
    for (auto c : cases) {
        Make({c.missing, "data/levels/islands/island1.png"});
        Headless_Reset();
        gCurrentlySelectedLevel = 1;
        // The level's own background is missing too, so that the fallback decides.
        if (std::string(c.missing).find("beach") == std::string::npos) {
            // For the first two rows the beach picture is copied in as the level's background,
            // leaving only the named file missing. In the beach row both are absent.
            std::string cmd = "cp '" + dir.path + "data/levels/islands/beach.png' '" + dir.path + "data/levels/islands/island1.png'";
            ASSERT_EQ(std::system(cmd.c_str()), 0);
        }
        EXPECT_FALSE(Go_MainGame(false)) << c.missing;
        const std::string& log = Headless_MessageLog();
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(surf_Balle, nullptr);
        EXPECT_EQ(monkeys.surf_Monkey, nullptr);
    }
}

} // namespace
