// The level and life cycle helpers of the game loop, and a game whose pictures fail to load.
#include "GameSupport.h"
#include "frontend/Menu.h"
#include "platform/Platform.h"
#include "TestSupport.h"

#include <filesystem>
#include <string>

namespace {

using Flow = GameTest;

// The balls count as lost when none is alive and none of wall cells 0 to 9 is exploding. Cells 9
// and 10 sit on either side of that limit; -1 in a row means no ball or no cell.
TEST_F(Flow, AllBallsLostWaitsForExplosionsInTheFirstTenCells)
{
    struct { int liveBall; int explodingCell; bool lost; } cases[] = {
        {-1, -1, true}, {3, -1, false}, {9, -1, false}, {-1, 0, false}, {-1, 9, false}, {-1, 10, true}, {-1, 199, true},
    };
    for (auto c : cases) {
        KillBalls();
        // Cleared for each row, or a cell set by an earlier row would still hold the loss back.
        for (sBrique& b : WallOfBricks) b.explosion = 0;
        if (c.liveBall >= 0) Ball(c.liveBall, 300, 300, 1, 1);
        if (c.explodingCell >= 0) WallOfBricks[c.explodingCell].explosion = 3;
        EXPECT_EQ(MainGame_AllBallsLost(), c.lost) << c.liveBall << "," << c.explodingCell;
    }
}

TEST_F(Flow, NewLifeKeepsShotsNewLevelClearsThem)
{
    // The state is set again on each pass because the start before it has already reset part of
    // it.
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
        // The shell's animation position goes with its slot: 28 survives a new life, and a new
        // level puts it back to 0.
        EXPECT_EQ(cartanimX[4], level ? 0 : 28);
        EXPECT_EQ(curBat, 1);
        EXPECT_FALSE(playerInfo.freeze);
        EXPECT_FALSE(gGameIsReallyOver);
        EXPECT_EQ(allBalls[0].ballType, BALL_START);
        EXPECT_TRUE(allBalls[0].alive);
        // Ball 5 was put in play above; either kind of start leaves it dead and makes ball 0 the
        // start ball.
        EXPECT_FALSE(allBalls[5].alive);
    }
}

using FixtureFolder = GameTest;

TEST_F(FixtureFolder, PictureFailuresEndTheGameWithTheirMessage)
{
    struct { const char* missing; const char* message; } cases[] = {
        {"data/sprites/explosion.png", "|Could Not Load graphics"},
        {"data/sprites/gunshoot.png", "|Could Not Load The Monkeys"},
        {"data/levels/islands/beach.png", "|Could Not Load Level  graphics"},
    };
    for (auto c : cases) {
        UseFixtureFolder({c.missing, "data/levels/islands/island1.png"});
        Headless_Reset();
        gCurrentlySelectedLevel = 1;
        // The level's own background is missing too, so that the fallback decides.
        if (std::string(c.missing).find("beach") == std::string::npos) {
            // The two sprite rows get the beach picture under the level's own name, so the
            // background can load and the sprite is the only failure left.
            std::error_code ec;
            std::filesystem::copy_file(dir.file("data/levels/islands/beach.png"), dir.file("data/levels/islands/island1.png"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
            ASSERT_FALSE(ec) << ec.message();
        }
        EXPECT_FALSE(Go_MainGame(false)) << c.missing;
        const std::string& log = Headless_MessageLog();
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        // A failed start must leave no picture behind, including those loaded before the missing
        // one.
        EXPECT_EQ(surf_Balle, nullptr);
        EXPECT_EQ(monkeys.surf_Monkey, nullptr);
    }
}

} // namespace
