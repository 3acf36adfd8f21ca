// The bat step and the monkeys' animation.
#include "GameSupport.h"
#include "platform/Platform.h"

#include <cmath>

namespace {

using Bat = GameTest;

// The height is fixed because these tests vary x alone.
void PointerAt(long x) { Headless_SetPointer(x, 300); }

TEST_F(Bat, PointerOnTheBatLeavesBatRopeAndWheelStill)
{
    ropeIndex = 10;
    singeAnim = 3;
    PointerAt(400);
    MainGame_CalculateBat();
    EXPECT_FLOAT_EQ(batPosition, 400);
    EXPECT_FLOAT_EQ(ropeIndex, 10);
    EXPECT_FLOAT_EQ(singeAnim, 3);
}

// The rope moves as far as the bat and wraps at 88: 160 becomes 72, and -20 becomes 68. The wheel
// uses a fifth of the distance divided by 2.2, at most 1 either way, and wraps at 25, so one step
// back from 0 gives 24.
TEST_F(Bat, FollowsFortyPercentOfTheDistanceClampedTo400)
{
    struct { long pointer; float bat, rope, wheel; } cases[] = {
        {500, 440, 40, 1},              // delta 100: step 20, wheel step clamped to 1
        {405, 402, 2, 1.0f / 2.2f},     // step 1: the wheel turns by 1 / 2.2
        {1400, 560, 160 - 88, 1},       // delta clamped to 400: 160 pixels
        {350, 380, 88 - 20, 25 - 1},    // backwards: rope and wheel wrap below 0
    };
    for (auto c : cases) {
        batPosition = 400;
        ropeIndex = 0;
        singeAnim = 0;
        PointerAt(c.pointer);
        MainGame_CalculateBat();
        EXPECT_FLOAT_EQ(batPosition, c.bat) << c.pointer;
        EXPECT_FLOAT_EQ(ropeIndex, c.rope) << c.pointer;
        EXPECT_NEAR(singeAnim, c.wheel, 1e-5) << c.pointer;
    }
}

// From 170 with the pointer at 0 the step is 0.4 * -170 = -68, which would reach 102 and is cut to
// the left limit. The rope keeps its 5 although the bat itself still moved. Form 3 shares the
// limits of form 1.
TEST_F(Bat, LimitsDependOnTheBatForm)
{
    struct { int16_t bat; float left, right; } cases[] = {{0, 159, 733}, {1, 162, 730}, {2, 167, 725}, {3, 162, 730}};
    for (auto c : cases) {
        curBat = c.bat;
        batPosition = 170;
        ropeIndex = 5;
        PointerAt(0);
        MainGame_CalculateBat();
        EXPECT_FLOAT_EQ(batPosition, c.left) << c.bat;
        EXPECT_FLOAT_EQ(ropeIndex, 5) << "the rope stays at a limit";
        batPosition = 720;
        PointerAt(1400);
        MainGame_CalculateBat();
        EXPECT_FLOAT_EQ(batPosition, c.right) << c.bat;
    }
}

// A key shifts the pointer by 8 before the bat reads it, so the bat already moves 3.2 in the same
// step.
TEST_F(Bat, ArrowKeysMoveThePointer)
{
    PointerAt(400);
    Headless_SetKey(VK_RIGHT_, true);
    MainGame_CalculateBat();
    EXPECT_EQ(GetMouseX(), 408);
    EXPECT_FLOAT_EQ(batPosition, 400 + 0.4f * 8);
    Headless_SetKey(VK_RIGHT_, false);
    Headless_SetKey(VK_LEFT_, true);
    MainGame_CalculateBat();
    EXPECT_EQ(GetMouseX(), 400);
}

// A timer of 3 holds the bat for three steps and clears the flag in the third, so the fourth is
// the first to move.
TEST_F(Bat, FreezeHoldsTheBatAndCountsDownEvenInTheDemo)
{
    for (bool demo : {false, true}) {
        gSelfRunningDemo = demo;
        KillBalls();
        InitBall(0, 700, 300, 1, 1, BALL_NORMAL);   // the demo would follow it
        batPosition = 400;
        playerInfo.freeze = true;
        playerInfo.timerFreeze = 3;
        PointerAt(700);
        for (int f = 0; f < 3; f++) {
            MainGame_CalculateBat();
            EXPECT_FLOAT_EQ(batPosition, 400) << demo << f;
        }
        EXPECT_FALSE(playerInfo.freeze);
        MainGame_CalculateBat();
        EXPECT_GT(batPosition, 400) << demo;
    }
}

// The frozen bat aims at its own position cut to a whole number. From 400.5 that is 400, so it
// still drifts by 0.2 to 400.3; at a whole position it stands still.
TEST_F(Bat, FreezeTargetIsTheTruncatedPosition)
{
    batPosition = 400.5f;
    playerInfo.freeze = true;
    playerInfo.timerFreeze = 10;
    PointerAt(700);
    MainGame_CalculateBat();
    EXPECT_FLOAT_EQ(batPosition, 400.5f - 0.4f * 0.5f);
}

// Brings the monkeys' frame counter to the start of a five-frame period.
void SyncMonkeyCounter()
{
    // The index changes just when the hidden counter completes five calls, so the loop stops right
    // after a change. The index itself has moved by then, and callers set it afterwards.
    int32_t before = monkeys.curIndex;
    for (int i = 0; i < 5 && monkeys.curIndex == before; i++) MainGame_AnimateLoops();
}

// A hit at 398 plays frames 45 to 54, ten in all, and then returns to frame 0 with the idle end at
// 35.
TEST_F(Bat, MonkeysPlayTheHitSequenceOnceThenIdleFromFrameZero)
{
    struct { float x; int32_t first, last; } cases[] = {{398, 45, 54}, {430, 55, 64}, {470, 36, 44}};
    for (auto c : cases) {
        SyncMonkeyCounter();
        KillBalls();
        playerInfo.gravity = false;
        InitBall(0, c.x, 456, 0, 0, BALL_NORMAL);
        MainGame_CalculateBalls();
        ASSERT_EQ(monkeys.curIndex, c.first);
        // The hit itself has already put up the first frame.
        int32_t shown = 1;
        for (int f = 0; f < 5 * 20 && monkeys.curIndex != 0; f++) {
            MainGame_AnimateLoops();
            // With the counter in step, the frame changes on every fifth call, which is f = 4, 9,
            // 14 and so on.
            if (f % 5 == 4 && monkeys.curIndex != 0) {
                EXPECT_EQ(monkeys.curIndex, c.first + shown);
                shown++;
            }
        }
        EXPECT_EQ(shown, c.last - c.first + 1);
        EXPECT_EQ(monkeys.curIndex, 0);
        EXPECT_EQ(monkeys.MaxAnimIndex, 35);
    }
}

// With the end at 34, the 35th step wraps to 0 and raises the end to 35. The next 35 steps
// therefore stop on frame 35 without wrapping.
TEST_F(Bat, IdleSequenceWrapsAfter34OnceThen35)
{
    SyncMonkeyCounter();
    monkeys.curIndex = 0;
    monkeys.MaxAnimIndex = 34;
    for (int f = 0; f < 35 * 5; f++) MainGame_AnimateLoops();
    EXPECT_EQ(monkeys.curIndex, 0);
    EXPECT_EQ(monkeys.MaxAnimIndex, 35);
    for (int f = 0; f < 35 * 5; f++) MainGame_AnimateLoops();
    EXPECT_EQ(monkeys.curIndex, 35);
}

} // namespace
