// Ball rules: the start ball, walls and top, the loss line, the bat, gravity, minimum speed,
// ball against ball, adding and resetting balls.
#include "GameSupport.h"
#include "platform/Platform.h"

#include <cmath>

namespace {

using Balls = GameTest;

// The first draw after seeding picks the place. A bat 80 wide leaves 80 - 20 = 60 offsets for a
// ball 20 wide, so a draw of 125 gives 125 % 60 = 5 and posX 305.
TEST_F(Balls, StartBallSitsOnTheBatAtARandomPlace)
{
    batPosition = 300;
    // A second generator with the same seed repeats the draws of the game's own, so this check
    // also fails if InitTheBalls draws something else before the place.
    RefRand r(kSeed);
    InitTheBalls();
    EXPECT_TRUE(allBalls[0].alive);
    EXPECT_EQ(allBalls[0].ballType, BALL_START);
    EXPECT_FLOAT_EQ(allBalls[0].posX, 300.0f + (float)(r.next() % 60));   // bat 80 wide: 0..59
    EXPECT_FLOAT_EQ(allBalls[0].posY, 425.0f);
    EXPECT_TRUE(playerInfo.gravity);
    EXPECT_EQ(playerInfo.timerGravity, 99999);
    for (int i = 1; i < MAX_BALLS; i++) EXPECT_FALSE(allBalls[i].alive) << i;
}

// A bat of 20 leaves 20 - 20 = 0 free places. A modulo by 0 is undefined in C++, so the draw has
// to be skipped and the offset is 0.
TEST_F(Balls, NarrowBatPutsTheStartBallAtItsLeftEdgeWithoutADraw)
{
    batWidth[1] = 20;
    InitTheBalls();
    EXPECT_FLOAT_EQ(allBalls[0].posX, batPosition);
    RefRand r(kSeed);
    // Had InitTheBalls drawn, Vex_Rand would now return the second number of the sequence instead
    // of the first.
    EXPECT_EQ(Vex_Rand(), r.next());   // nothing was drawn
}

// Without a pull the waiting ball neither falls nor hops. Its x ends at batPosition + 20 whatever
// offset InitTheBalls drew, because the per-frame step ties a start ball to the bat.
TEST_F(Balls, StartBallWithoutGravityStaysAt425)
{
    gGravity = 0;
    InitTheBalls();
    for (int f = 0; f < 50; f++) MainGame_CalculateBalls();
    EXPECT_FLOAT_EQ(allBalls[0].posY, 425.0f);
    EXPECT_FLOAT_EQ(allBalls[0].posX, batPosition + 20);
}

// The speed grows by 0.4 a frame, so after n frames the bottom is at 445 + 0.4 * n * (n + 1) / 2.
// That is 471.4 after 11 frames, still above the band that starts at 473, and 476.2 after 12. The
// hop replaces the speed with -1.4 and leaves the ball unlaunched.
TEST_F(Balls, StartBallHopsWhenItsBottomReachesTheBatBand)
{
    InitTheBalls();
    // 0.4 more per frame: the 12th frame brings the bottom to 476.2.
    for (int f = 0; f < 11; f++) MainGame_CalculateBalls();
    EXPECT_GT(allBalls[0].speedY, 0);
    MainGame_CalculateBalls();
    EXPECT_NEAR(allBalls[0].posY + 20, 476.2f, 1e-3);
    EXPECT_FLOAT_EQ(allBalls[0].speedY, -1.4f);
    EXPECT_EQ(allBalls[0].ballType, BALL_START);
}

TEST_F(Balls, LaunchGivesOneOfThreeSidewaysSpeedsAndFallsAtTwo)
{
    bool seen[3] = {};
    for (uint32_t seed = 1; seed < 40; seed++) {
        gGravity = 0;
        InitTheBalls();
        InitBall(3, 0, 0, 0, 0, BALL_START);   // every start ball goes with the same press
        // Seeded after InitTheBalls, which draws for the start place; seeding earlier would put
        // the reference generator one draw out of step.
        Vex_SeedRandForTests(seed);
        RefRand r(seed);
        // One draw per start ball, in slot order: remainders 0, 1 and 2 become -1, 0 and 1.
        int k0 = r.next() % 3 - 1, k3 = r.next() % 3 - 1;
        Headless_SetKey(VK_SPACE_, true);
        MainGame_CalculateBalls();
        Headless_SetKey(VK_SPACE_, false);
        for (int slot : {0, 3}) {
            int k = slot == 0 ? k0 : k3;
            // Zero is replaced by 0.2, so a launched ball does not fall straight down. Slot 3 was
            // set up at (0, 0) but is expected at the bat too, since start balls are placed there
            // before they go.
            float want = k == 0 ? 0.2f : (float)k;
            const sballe& b = allBalls[slot];
            EXPECT_EQ(b.ballType, BALL_NORMAL);
            // The launched ball moves on in the same frame: posX = bat + 20 + speed.
            EXPECT_FLOAT_EQ(b.posX, batPosition + 20 + want) << seed;
            EXPECT_FLOAT_EQ(b.speedY, 2.0f);
            seen[k + 1] = true;
        }
        EXPECT_FALSE(playerInfo.gravity);
        EXPECT_EQ(playerInfo.timerGravity, 0);
    }
    // Without this the loop could pass even if the 39 seeds reached just one or two of the three
    // speeds.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(Balls, LeftButtonLaunchesToo)
{
    InitTheBalls();
    Headless_SetButton(true);
    MainGame_CalculateBalls();
    EXPECT_EQ(allBalls[0].ballType, BALL_NORMAL);
}

// State of a ball before one frame (x, sx) and after it (wantX, wantSx).
struct WallCase {
    const char* name;
    EballType kind;
    float x, sx;
    float wantX, wantSx;
};

// A wall hit takes back the move of that frame and turns speedX: 764 + 3 = 767 is past 786 - 20 =
// 766, so x returns to 764. Reaching the limit counts too, as 763 + 3 = 766 shows. A ball that
// started beyond it is set to 786 - width - 1, which is 765 for the normal ball and 758 for the
// evil one, 27 wide.
TEST_F(Balls, SideWalls)
{
    const WallCase cases[] = {
        {"left wall", BALL_NORMAL, 171, -3, 171, 3},
        {"right wall", BALL_NORMAL, 764, 3, 764, -3},
        {"beyond the right wall", BALL_NORMAL, 770, 3, 765, -3},
        {"evil ball at the right wall", BALL_EVIL, 757, 3, 757, -3},
        {"evil ball beyond it", BALL_EVIL, 760, 3, 758, -3},
        {"mid field", BALL_NORMAL, 400, 3, 403, 3},
        {"exactly at 786 - width", BALL_NORMAL, 763, 3, 763, -3},
    };
    for (const WallCase& c : cases) {
        KillBalls();
        InitBall(0, c.x, 100, c.sx, 2, c.kind);
        MainGame_CalculateBalls();
        EXPECT_FLOAT_EQ(allBalls[0].posX, c.wantX) << c.name;
        EXPECT_FLOAT_EQ(allBalls[0].speedX, c.wantSx) << c.name;
    }
}

// 1 - 3 = -2 is above the top, so the ball is put at 3 and its vertical speed turned. The rest of
// its frame is skipped, which is why the animation counter stays at 0 as well.
TEST_F(Balls, TopBounceEndsTheBallsFrame)
{
    sballe& b = Ball(0, 300, 1, 0.5f, -3);
    MainGame_CalculateBalls();
    EXPECT_FLOAT_EQ(b.posY, 3.0f);
    EXPECT_FLOAT_EQ(b.speedY, 3.0f);
    EXPECT_FLOAT_EQ(b.speedX, 0.5f);   // no minimum-speed rule after the top
    EXPECT_EQ(b.animTimer, 0);
}

// The test comes after the move and the line itself still belongs to the field: 598 + 2 = 600
// survives, 598.5 + 2 = 600.5 is lost. Losing the one ball in play also clears gWinLose.
TEST_F(Balls, LossLineLiesBelow600)
{
    struct { float y; bool alive; } cases[] = {{598, true}, {599, false}, {597.5f, true}, {598.5f, false}};
    for (auto c : cases) {
        KillBalls();
        // An earlier case may have cleared the flag, so it is raised again before each frame.
        gWinLose = true;
        Ball(0, 300, c.y, 2, 2);
        MainGame_CalculateBalls();
        EXPECT_EQ(allBalls[0].alive, c.alive) << "at " << c.y + 2;
        EXPECT_EQ(gWinLose, c.alive) << "at " << c.y + 2;
    }
}

// The two ranges treat their ends differently: 390 and 490 miss, while a bottom of exactly 473 or
// 481 hits.
TEST_F(Balls, BatBandAndReach)
{
    // Medium bat at 400, 80 wide: a ball hits while 390 < posX < 490 and its bottom is 473..481.
    struct { float x, bottom; bool hit; } cases[] = {
        {430, 472.5f, false}, {430, 473, true}, {430, 481, true}, {430, 481.5f, false},
        {390, 476, false}, {390.5f, 476, true}, {489.5f, 476, true}, {490, 476, false},
    };
    for (auto c : cases) {
        KillBalls();
        // With gravity on, the pull would change speedY and the bottom would not land on the value
        // in the table.
        playerInfo.gravity = false;
        // The ball moves by (2, 2) first.
        sballe& b = Ball(0, c.x - 2, c.bottom - 22, 2, 2);
        MainGame_CalculateBalls();
        // The ball starts with speedY 2, so a negative speed can come from the bat alone.
        EXPECT_EQ(b.speedY < 0, c.hit) << c.x << "," << c.bottom;
        if (c.hit) {
            // The bottom is then at 472, one pixel above the band.
            EXPECT_FLOAT_EQ(b.posY, 452.0f);
        }
    }
}

// At x = 398, d = 100 * 8 / 80 - 50 = -40 and speedX = -2.667. The same d picks the monkeys'
// sequence: -10 to 10 inclusive is the centre, so 422 is still centre while 421, with d = -11.25,
// is left. A d of exactly 0 gives 0.05 instead of 0.
TEST_F(Balls, HitPositionSetsTheSidewaysSpeed)
{
    // d = 100 * (posX - bat + 10) / 80 - 50 after the move; speedX = d / 15.
    struct { float x; float wantD; const char* seq; } cases[] = {
        {430, 0, "centre"}, {398, -40, "left"}, {470, 50, "right"}, {422, -10, "centre"}, {438, 10, "centre"},
        {421, -11.25f, "left"},
    };
    for (auto c : cases) {
        KillBalls();
        playerInfo.gravity = true;   // keeps the minimum-speed rule out of the way
        playerInfo.timerGravity = 1000;
        gGravity = 0;
        sballe& b = Ball(0, c.x, 456, 0, 0);
        b.speedY = 0;
        b.posY = 456;
        MainGame_CalculateBalls();
        float want = c.wantD == 0 ? 0.05f : c.wantD * (1.0f / 15.0f);
        EXPECT_FLOAT_EQ(b.speedX, want) << c.x;
        // The first letter of the label selects the index into startIndex and endIndex: 0 left, 1
        // centre, 2 right.
        int seq = c.seq[0] == 'l' ? 0 : c.seq[0] == 'r' ? 2 : 1;
        EXPECT_EQ(monkeys.curIndex, monkeys.startIndex[seq]) << c.x;
        EXPECT_EQ(monkeys.MaxAnimIndex, monkeys.endIndex[seq]) << c.x;
    }
}

// The bat sets the sideways speed first and the minimum-speed rule runs later in the same frame,
// so the 0.05 of a centre hit is not what remains.
TEST_F(Balls, CentreHitWithoutGravityLeavesAtOnePixel)
{
    playerInfo.gravity = false;
    sballe& b = Ball(0, 430, 456, 0, 0);
    b.speedX = 0;
    b.speedY = 0;
    MainGame_CalculateBalls();
    EXPECT_FLOAT_EQ(b.speedX, 1.0f);   // 0.05, then the minimum speed
}

// The ball moves to 456, so its bottom of 476 is inside the band. The hit restarts the inactivity
// count, sets gWinLose again and resets the gun shot, whose x rests at -1 and not at 0.
TEST_F(Balls, BatHitSideEffects)
{
    gWinLose = false;
    inactivityTimer = 500;
    gunShootX = 40;
    gunShootY = 50;
    gunShootFrame = 9;
    Ball(0, 430, 454, 1.5f, 2);
    MainGame_CalculateBalls();
    EXPECT_TRUE(gWinLose);
    EXPECT_EQ(inactivityTimer, 0);
    EXPECT_EQ(gunShootX, -1);
    EXPECT_EQ(gunShootY, 0);
    EXPECT_EQ(gunShootFrame, 0);
}

// The steps of 0.5 run 1.5, 2.0, 2.5, 3.0; the next would be 3.5 and is cut to 3.2, where it
// stays.
TEST_F(Balls, SpeedGrowsAtEachBatHitUpToTheMaximum)
{
    gMaxBallSpeed = 3.2f;
    gSpeedIncrementAfterEachBat = 0.5f;
    sballe& b = Ball(0, 430, 0, 1.5f, 2);
    const float up[] = {-1.5f, -2.0f, -2.5f, -3.0f, -3.2f, -3.2f};
    for (float want : up) {
        // Position and speed are put back so that the next frame is a new hit at the same spot. As
        // speedY is overwritten with 2, the growth has to be carried in generalSpeed.
        b.posX = 430;
        b.posY = 454;
        b.speedY = 2;
        MainGame_CalculateBalls();
        EXPECT_FLOAT_EQ(b.speedY, want);
    }
    EXPECT_FLOAT_EQ(b.generalSpeed, 3.2f);
}

// When the timer runs out, a vertical speed smaller than 0.8 becomes 1 in its own direction, and 0
// counts as downwards. 0.79 turns into 1, while 0.9 and -0.8 stay; the minimum-speed rule would
// have raised both to a full pixel.
TEST_F(Balls, GravityEndRule)
{
    // Reverse gravity stays on with a zero pull, so only the end rule of gravity acts.
    struct { float sy, want; } cases[] = {{-4, -4}, {-0.5f, -1}, {0.5f, 1}, {0, 1}, {0.79f, 1}, {0.9f, 0.9f}, {-0.8f, -0.8f}};
    for (auto c : cases) {
        KillBalls();
        gGravity = 0;
        playerInfo.gravity = true;
        playerInfo.timerGravity = 1;
        playerInfo.reverseGravity = true;
        playerInfo.timerReverseGravity = 100;
        Ball(0, 300, 200, 2, c.sy);
        MainGame_CalculateBalls();
        EXPECT_FALSE(playerInfo.gravity);
        EXPECT_FLOAT_EQ(allBalls[0].speedY, c.want) << c.sy;
    }
}

TEST_F(Balls, GravityPullsAndCapsOnlyDownwards)
{
    gGravity = 0.1f;
    gMaxBallSpeed = 5;
    playerInfo.gravity = true;
    playerInfo.timerGravity = 100;
    sballe& a = Ball(0, 300, 100, 2, 4.5f);
    sballe& b = Ball(1, 500, 300, 2, -7);
    MainGame_CalculateBalls();
    EXPECT_FLOAT_EQ(a.speedY, 5.0f);
    EXPECT_FLOAT_EQ(b.speedY, -7 + 0.8f);
}

// The timers are counted inside the loop over the balls, so they run faster with more balls: two
// of them take 100 to 98 in one frame.
TEST_F(Balls, TimersCountOncePerBallInPlay)
{
    playerInfo.gravity = true;
    playerInfo.timerGravity = 100;
    Ball(0, 300, 100, 2, 2);
    Ball(1, 500, 100, 2, 2);
    Ball(2, 600, 1, 2, -3);   // bounces at the top: its frame ends before the timers
    MainGame_CalculateBalls();
    EXPECT_EQ(playerInfo.timerGravity, 98);

    playerInfo.gravity = false;
    playerInfo.reverseGravity = true;
    playerInfo.timerReverseGravity = 2;
    // The third ball no longer bounces and would count as well. It would find gravity just
    // switched on and take the expected 50 down to 49.
    allBalls[2].alive = false;
    MainGame_CalculateBalls();
    // The second ball ends reverse gravity, which hands over to 50 frames of gravity.
    EXPECT_FALSE(playerInfo.reverseGravity);
    EXPECT_TRUE(playerInfo.gravity);
    EXPECT_EQ(playerInfo.timerGravity, 50);
}

// Each axis is raised to a full pixel by itself, keeping its sign, as (-1.2, 0.3) becoming (-1.2,
// 1) shows. Zero goes to -1 here, whereas the end rule of gravity sends it to 1.
TEST_F(Balls, MinimumSpeedWithoutGravity)
{
    struct { float sx, sy, wantX, wantY; } cases[] = {
        {0.5f, 0.5f, 1, 1}, {-0.5f, -1, -1, -1}, {0, 0, -1, -1}, {1.5f, -2, 1.5f, -2}, {1, 1, 1, 1}, {-1.2f, 0.3f, -1.2f, 1},
    };
    for (auto c : cases) {
        KillBalls();
        playerInfo.gravity = false;
        Ball(0, 300, 200, c.sx, c.sy);
        MainGame_CalculateBalls();
        EXPECT_FLOAT_EQ(allBalls[0].speedX, c.wantX) << c.sx << "," << c.sy;
        EXPECT_FLOAT_EQ(allBalls[0].speedY, c.wantY) << c.sx << "," << c.sy;
    }
    // With gravity on the rule does not apply.
    KillBalls();
    gGravity = 0;
    playerInfo.gravity = true;
    playerInfo.timerGravity = 10;
    Ball(0, 300, 200, 0.5f, 0.5f);
    MainGame_CalculateBalls();
    EXPECT_FLOAT_EQ(allBalls[0].speedX, 0.5f);
}

// The sheet is read row by row: x grows by 20 until it reaches animMaxX, then returns to 0 and y
// grows by 20. After the last frame, (20, 20), both return to 0.
TEST_F(Balls, AnimationStepsEveryFifthFrameThroughTheSheet)
{
    sballe& b = Ball(0, 300, 100, 2, 2);
    b.animMaxX = 40;   // a 2 x 2 sheet of 20 x 20 frames
    b.animMaxY = 40;
    const int16_t xs[] = {20, 0, 20, 0}, ys[] = {0, 20, 20, 0};
    for (int k = 0; k < 4; k++) {
        for (int f = 0; f < 5; f++) {
            b.posY = 100;
            MainGame_CalculateBalls();
        }
        EXPECT_EQ(b.animPositionX, xs[k]);
        EXPECT_EQ(b.animPositionY, ys[k]);
    }
}

// Using the source's half sizes for both balls makes them cancel out, so 17 apart stays 17 and
// misses. With its own half size the destination's centre would be 17 + 10 - 13 = 14 away and
// would hit.
TEST_F(Balls, CollisionUsesTheSourceBallsHalfSizes)
{
    // Source evil (half 13), destination normal (half 10): the distance is that of the corners.
    struct { float dx; bool collide; } cases[] = {{17, false}, {16, true}, {-15, true}, {-17, false}};
    for (auto c : cases) {
        KillBalls();
        InitBall(0, 300, 300, 0, 0, BALL_EVIL);
        // KillBalls keeps this flag, so a hit from an earlier case would otherwise still show.
        allBalls[0].interference = false;
        InitBall(1, 300 + c.dx, 300, 1, 0, BALL_NORMAL);
        MainGame_BallCollideBall(0, 1);
        EXPECT_EQ(allBalls[0].interference, c.collide) << c.dx;
    }
}

// The source speed is scaled by 1.1, but the impulse comes from the unscaled speeds: 1 - (-1) = 2.
// The source ends at 1.1 - 2 = -0.9 and the destination at -1 + 2 = 1.
TEST_F(Balls, CollisionImpulse)
{
    Ball(0, 300, 300, 1, 0);
    Ball(1, 316, 300, -1, 0);
    MainGame_BallCollideBall(0, 1);
    EXPECT_FLOAT_EQ(allBalls[0].speedX, 1.1f - 2.0f);
    EXPECT_FLOAT_EQ(allBalls[1].speedX, 1.0f);
    EXPECT_FLOAT_EQ(allBalls[0].speedY, 0.0f);
    EXPECT_FLOAT_EQ(allBalls[1].posY, 300.0f);
    // Two normal balls leave the flag alone, unlike the evil source in the test above.
    EXPECT_FALSE(allBalls[0].interference);

    // Deep overlap lifts the destination; a slow vertical source speed is doubled.
    KillBalls();
    Ball(0, 300, 300, 0, 0.5f);
    // Only 8 apart, the destination is lifted by 20. Equal speeds give no impulse, so the source
    // keeps 0.5 * 1.1 = 0.55, which is then doubled.
    Ball(1, 308, 300, 0, 0.5f);
    MainGame_BallCollideBall(0, 1);
    EXPECT_FLOAT_EQ(allBalls[1].posY, 280.0f);
    EXPECT_FLOAT_EQ(allBalls[0].speedY, 2 * 0.55f);
}

// At distance 0 there is no direction to push along, and dividing by it would give NaN. The
// scaling by 1.1 and the lift by 20 still take place, but the destination keeps its speed.
TEST_F(Balls, CoincidingCentresSkipTheImpulse)
{
    Ball(0, 300, 300, 1, 2);
    Ball(1, 300, 300, -1, -2);
    MainGame_BallCollideBall(0, 1);
    EXPECT_FLOAT_EQ(allBalls[0].speedX, 1.1f);
    EXPECT_FLOAT_EQ(allBalls[0].speedY, 2.2f);
    EXPECT_FLOAT_EQ(allBalls[1].speedX, -1.0f);
    EXPECT_FLOAT_EQ(allBalls[1].posY, 280.0f);
    EXPECT_TRUE(std::isfinite(allBalls[1].speedY));
}

TEST_F(Balls, AddBallTakesTheFirstFreeSlotAndStopsAtTen)
{
    Ball(0, 300, 300, 1, 1);
    RefRand r(kSeed);
    // The sideways speed uses the first draw and the vertical one the second. Remainders of 150
    // and 25 would give 0.5 and 1.25; the ball starts downwards in any case.
    int a = r.next(), b = r.next();
    Level_AddBall(BALL_EVIL, 250, 120);
    const sballe& e = allBalls[1];
    EXPECT_TRUE(e.alive);
    EXPECT_EQ(e.width, 27);
    EXPECT_EQ(e.height, 26);
    EXPECT_EQ(e.HalfHeight, 13);
    EXPECT_FLOAT_EQ(e.posX, 250);
    EXPECT_FLOAT_EQ(e.speedX, (float)((a % 200 - 100) * 0.01));
    EXPECT_FLOAT_EQ(e.speedY, (float)(1 + (b % 100) / 100.0));
    EXPECT_GE(e.speedY, 1.0f);
    EXPECT_LT(e.speedY, 2.0f);

    for (int i = 2; i < MAX_BALLS; i++) Level_AddBall(BALL_NORMAL, 300, 300);
    sballe before[MAX_BALLS];
    std::memcpy(before, allBalls, sizeof before);
    // The table is full by now, so the call has to leave the bytes of all slots as they were.
    Level_AddBall(BALL_NORMAL, 1, 1);
    EXPECT_EQ(std::memcmp(before, allBalls, sizeof before), 0);
}

// Tries the first index past the end and the one before the start; neither may change the table.
TEST_F(Balls, InitBallIgnoresSlotsPastTheTable)
{
    sballe before[MAX_BALLS];
    std::memcpy(before, allBalls, sizeof before);
    InitBall(MAX_BALLS, 1, 2, 3, 4, BALL_NORMAL);
    InitBall(-1, 1, 2, 3, 4, BALL_NORMAL);
    EXPECT_EQ(std::memcmp(before, allBalls, sizeof before), 0);
}

// Dead slots go back to the normal type and its width of 20, even after an evil ball. Interference
// and intensity survive, so code that needs them cleared must do it itself.
TEST_F(Balls, KillBallsLeavesDeadNormalBallsAndKeepsInterference)
{
    InitBall(4, 300, 300, 1, 1, BALL_EVIL);
    allBalls[4].interference = true;
    allBalls[4].intensity = 9;
    KillBalls();
    for (int i = 0; i < MAX_BALLS; i++) {
        EXPECT_FALSE(allBalls[i].alive);
        EXPECT_EQ(allBalls[i].ballType, BALL_NORMAL);
        EXPECT_EQ(allBalls[i].width, 20);
    }
    EXPECT_TRUE(allBalls[4].interference);
    EXPECT_EQ(allBalls[4].intensity, 9);
}

} // namespace
