// The game-over screen: its timing, its end by a click, a timeout or the closed window, and its
// pictures loaded and freed whole.
#include "GameSupport.h"
#include "game/GameOver.h"
#include "platform/Platform.h"

namespace {

class GameOverScreen : public GameTest {
protected:
    // Runs the screen with a click after `clickFrame` presented frames (-1: none); returns the
    // number of frames presented and the random numbers drawn.
    void Run(long clickFrame, long* frames, int* draws)
    {
        Headless_Reset();
        HeadlessConfig cfg;
        if (clickFrame >= 0) cfg.scriptText = std::to_string(clickFrame) + " click\n";
        Headless_Configure(cfg);
        Vex_SeedRandForTests(kSeed);
        GameOv_Do();
        *frames = Headless_FramesPresented();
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
    EXPECT_LT(Headless_FramesPresented(), 110);
    gQuit = false;   // the flag is never cleared in a run; later tests need a live window
}

using FixtureFolder = GameTest;

TEST_F(FixtureFolder, MissingAnimationFrameFailsTheLoadAndFreeReleasesTheRest)
{
    UseFixtureFolder({"data/go/go4.png"});
    EXPECT_FALSE(GameOv_LoadGfx());
    ASSERT_NE(surf_gameof, nullptr);
    EXPECT_NE(surf_gameblink[2], nullptr);
    EXPECT_EQ(surf_gameblink[3], nullptr);
    GameOv_FreeGfx();
    GameOv_FreeGfx();
    EXPECT_EQ(surf_gameof, nullptr);
    for (sVxSurface* s : surf_gameblink) EXPECT_EQ(s, nullptr);
}

} // namespace
