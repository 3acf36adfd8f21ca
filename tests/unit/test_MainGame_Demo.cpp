// The demo driver: the ball it follows, its launches and wobble, the bat step it drives.
#include "GameSupport.h"
#include "platform/Platform.h"

#include <cmath>

namespace {

void PointerAt(long x) { Headless_SetPointer(x, 300); }

using Demo = GameTest;

// The ball at 471 is past the line, so the one at 468 in slot 5 wins. The target is its x less 10,
// and the range of 16 allows for any phase of the wobble.
TEST_F(Demo, FollowsTheLowestBallNotBelow470)
{
    gSelfRunningDemo = true;
    struct { int slot; float x, y; } balls[] = {{0, 200, 400}, {2, 400, 450}, {5, 600, 468}, {7, 700, 471}};
    for (auto b : balls) InitBall((short)b.slot, b.x, b.y, 1, 1, BALL_NORMAL);
    long x = MainGame_AutoPlay();
    EXPECT_GE(x, 600 - 10 - 16);
    EXPECT_LE(x, 600 - 10 + 16);
}

// Slot 0 is the fallback even though its ball is dead and below the line.
TEST_F(Demo, WithNoBallAboveTheLineSlotZeroIsFollowed)
{
    gSelfRunningDemo = true;
    InitBall(0, 250, 700, 1, 1, BALL_NORMAL);
    allBalls[0].alive = false;
    InitBall(3, 600, 475, 1, 1, BALL_NORMAL);
    long x = MainGame_AutoPlay();
    EXPECT_GE(x, 250 - 10 - 16);
    EXPECT_LE(x, 250 - 10 + 16);
}

// Unlike a launch by key, this one goes up, with a fixed sideways speed; it ends gravity too.
TEST_F(Demo, LaunchesStartBallsUpwards)
{
    playerInfo.gravity = true;
    InitTheBalls();
    MainGame_AutoPlay();
    EXPECT_EQ(allBalls[0].ballType, BALL_NORMAL);
    EXPECT_FLOAT_EQ(allBalls[0].speedX, 0.4f);
    EXPECT_FLOAT_EQ(allBalls[0].speedY, -1.0f);
    EXPECT_FALSE(playerInfo.gravity);
}

TEST_F(Demo, WobblesSixteenPixelsWithAPeriodOf70)
{
    InitBall(0, 400, 300, 1, 1, BALL_NORMAL);
    long out[140];
    // Each call moves the wobble on by one step while the ball stays put, so 140 calls cover two
    // periods around 400 - 10 = 390.
    for (long& o : out) o = MainGame_AutoPlay();
    long lo = out[0], hi = out[0];
    for (int i = 0; i < 70; i++) {
        EXPECT_EQ(out[i], out[i + 70]) << i;
        lo = std::min(lo, out[i]);
        hi = std::max(hi, out[i]);
    }
    EXPECT_EQ(hi, 390 + 16);   // the phase restarts at exactly 0
    EXPECT_EQ(lo, 390 - 16);
}

TEST_F(Demo, BatStepFollowsTheDriver)
{
    gSelfRunningDemo = true;
    InitBall(0, 600, 300, 1, 1, BALL_NORMAL);
    PointerAt(0);   // the mouse is not read
    MainGame_CalculateBat();
    // Following the pointer at 0 would have pulled the bat left of 400.
    EXPECT_GT(batPosition, 400);
}

} // namespace
