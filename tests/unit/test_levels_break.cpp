// Breaking bricks: the random draws, fruits, explosions, bullets, the descent, the self-breaking wall.
#include "GameSupport.h"

#include <cmath>

namespace {

// Fixture for the tests on breaking. It sets the two things the explosion and fruit code reads
// from outside the wall: the size of the explosion picture, and a bat spanning x 400 to 500. Tests
// put bricks, fruits or bullets into the global arrays, call the per-frame functions by hand and
// read the same arrays back, so one call counts as one tick.
class Break : public GameTest {
protected:
    // Held by the fixture because surf_Explosion points at it for the whole test. Its pixels are
    // never set, so it serves stepping but not drawing.
    sVxSurface explosionPicture{};
    void SetUp() override
    {
        GameTest::SetUp();
        // Only the size of the explosion picture matters to its frame stepping: 2 x 3 frames of 64 x 48.
        explosionPicture.width = 128;
        explosionPicture.height = 144;
        surf_Explosion = &explosionPicture;
        batPosition = 400;
        // The width is looked up through curBat, so entry 1 is the one that counts here.
        batWidth[1] = 100;
        curBat = 1;
    }
    void TearDown() override
    {
        // The global must not keep pointing at a member that dies with the fixture.
        surf_Explosion = nullptr;
        GameTest::TearDown();
    }
};

TEST_F(Break, RandomDrawsInTheirOrder)
{
    // Find seeds for a break with a fruit and one without, then check every draw's use.
    for (uint32_t seed = 1; seed < 40; seed++) {
        // The score is expected to be exactly 5 for each seed, so nothing of the previous seed's
        // break may be left.
        GameRecords_ResetAll();
        sBrique& b = PutBrick(17, 300, 100, 350, 126, 1);
        // Starts away from 0, so that the check below proves the break resets it.
        inactivityTimer = 99;
        Vex_SeedRandForTests(seed);
        // A second generator with the same seed replays the sequence beside the game. A draw
        // added, dropped or moved in Level_BreakBrick shifts all later values and fails the test.
        RefRand r(seed);
        Level_BreakBrick(17);

        const sFruit& f = fruitswall[17];
        // Remainders 0 to 7 give a fruit, eight breaks in ten. The draw is used up either way.
        bool fruit = r.next() % 10 <= 7;
        EXPECT_EQ(f.alive, fruit) << seed;
        if (fruit) {
            // The kind and both speeds are drawn only for a fruit, so a break takes five draws
            // with one and two without.
            int kind = r.next() % 4;
            static const int16_t first[4][2] = {{0, 0}, {155, 0}, {0, 135}, {155, 87}};
            static const int16_t size[4][2] = {{31, 45}, {26, 29}, {31, 31}, {27, 28}};
            EXPECT_EQ(f.sourcefruitX, first[kind][0]) << seed;
            EXPECT_EQ(f.sourcefruitY, first[kind][1]) << seed;
            EXPECT_EQ(f.sourcefruitWidth, size[kind][0]) << seed;
            EXPECT_EQ(f.sourcefruitHeight, size[kind][1]) << seed;
            // Each draw is taken as an angle in radians. The two speeds come from separate draws,
            // so each lies in -1 to 1 but together they form no unit vector.
            EXPECT_FLOAT_EQ(f.speedx, (float)std::cos((double)r.next())) << seed;
            EXPECT_FLOAT_EQ(f.speedy, (float)std::sin((double)r.next())) << seed;
            // For the brick at 300, 100 the fruit starts 5 to the right and 7 above its corner,
            // whatever the kind.
            EXPECT_FLOAT_EQ(f.x, 305.0f);
            EXPECT_FLOAT_EQ(f.y, 93.0f);
            EXPECT_EQ(f.fruittype, 0);
        }
        EXPECT_EQ(f.timer, 0);
        // Drawn even when there is no fruit: a frame time of 5 to 12 ticks.
        EXPECT_EQ(f.timermax, 5 + r.next() % 8) << seed;
        // Nothing else was drawn.
        EXPECT_EQ(Vex_Rand(), r.next()) << seed;

        EXPECT_FALSE(b.alive);
        // The cell stays a design brick after the break; Level_RestoreLevel needs this to bring it
        // back.
        EXPECT_TRUE(b.isBrick);
        EXPECT_EQ(b.explosion, 1);
        EXPECT_EQ(b.expX, 0);
        EXPECT_EQ(b.expY, 0);
        EXPECT_EQ(playerInfo.score, 5);
        EXPECT_EQ(inactivityTimer, 0);
        EXPECT_FALSE(allBonuses[17].alive) << "bonus -1 releases nothing";
    }
}

TEST_F(Break, ABonusBrickReleasesItsCapsuleAfterTheFruitDraws)
{
    // The last argument is the bonus. The capsule appears in allBonuses at the brick's own index.
    PutBrick(4, 300, 100, 350, 126, 1, 3);
    Level_BreakBrick(4);
    EXPECT_TRUE(allBonuses[4].alive);
    EXPECT_EQ(allBonuses[4].bonustype, 3);
}

TEST_F(Break, FruitAnimationPlaysOnceAndHoldsItsLastFrame)
{
    // Each row is one fruit's block in the picture. The first spans 155 / 31 = 5 columns and 135 /
    // 45 = 3 rows, so 15 frames, ending at 155 - 31 = 124 and 135 - 45 = 90. The last has only
    // (236 - 155) / 27 = 3 columns and so 9 frames. rowStart is the x to which each new row
    // returns.
    struct Case { int16_t x, y, w, h, maxX2, maxY2, rowStart; int frames; int16_t lastX, lastY; } cases[] = {
        {0, 0, 31, 45, 155, 135, 0, 15, 124, 90},
        {155, 0, 26, 29, 285, 87, 155, 15, 259, 58},
        {0, 135, 31, 31, 155, 228, 0, 15, 124, 197},
        {155, 87, 27, 28, 236, 171, 155, 9, 209, 143},
    };
    for (const Case& c : cases) {
        sFruit& f = fruitswall[0];
        // Zero speed here and zero gravity below keep the fruit at 300, 0, away from sides and
        // bat, so it lives through all ticks.
        std::memset(&f, 0, sizeof f);
        f.alive = true;
        f.x = 300;
        f.y = 0;
        f.sourcefruitX = c.x;
        f.sourcefruitY = c.y;
        f.sourcefruitWidth = c.w;
        f.sourcefruitHeight = c.h;
        f.sourcefruitMaxX2 = c.maxX2;
        f.sourcefruitMaxY2 = c.maxY2;
        f.sourceX = c.rowStart;
        f.timermax = 5;
        gGravity = 0;
        // Counts changes of frame, starting with the first frame. An animation that looped would
        // go beyond the expected number.
        int distinct = 1;
        int16_t px = f.sourcefruitX, py = f.sourcefruitY;
        // 200 ticks leave room for 40 frame steps, far more than 15, so the holding of the last
        // frame is tested too.
        for (int i = 0; i < 5 * 40; i++) {
            Level_CalculateExplosions();
            if (f.sourcefruitX != px || f.sourcefruitY != py) distinct++;
            px = f.sourcefruitX;
            py = f.sourcefruitY;
            if (i == 3) {
                EXPECT_EQ(f.sourcefruitX, c.x) << "a frame lasts timermax ticks";
            }
            // i is 4 on the fifth call, the first one that completes timermax.
            if (i == 4) {
                EXPECT_EQ(f.sourcefruitX, c.x + c.w);
            }
        }
        EXPECT_EQ(distinct, c.frames) << c.x << "," << c.y;
        EXPECT_EQ(f.sourcefruitX, c.lastX);
        EXPECT_EQ(f.sourcefruitY, c.lastY);
    }
}

TEST_F(Break, FruitsFallBounceOffTheSidesAndAreCaught)
{
    // Bounds are inclusive. A fruit reaching 170 or 746 turns round, and one that overshoots (165
    // - 1 = 164) is put back on 170. A catch needs the top between 445 and 545 and an overlap with
    // the bat: 370 + 31 = 401 passes its left end at 400, while 369 + 31 = 400 only touches it.
    struct Case {
        const char* what;
        float x, y, sx, sy;
        bool alive;
        float x1, sx1;
        int score;
    } cases[] = {
        {"free flight", 300, 100, 0.5f, 0.25f, true, 300.5f, 0.5f, 0},
        {"left bound exactly", 170.5f, 100, -0.5f, 0, true, 170, 0.5f, 0},
        {"right bound exactly", 745.5f, 100, 0.5f, 0, true, 746, -0.5f, 0},
        {"past the left bound", 165, 100, -1, 0, true, 170, 1, 0},
        {"caught, top at 445", 420, 445, 0, 0, false, 420, 0, 100},
        {"caught, top at 545", 420, 545, 0, 0, false, 420, 0, 100},
        {"missed, top at 546", 420, 546, 0, 0, true, 420, 0, 0},
        {"missed, top at 444", 420, 444, 0, 0, true, 420, 0, 0},
        {"caught, left of the bat by 30", 370, 500, 0, 0, false, 370, 0, 100},
        {"missed, left of the bat by 31", 369, 500, 0, 0, true, 369, 0, 0},
        {"caught, at the bat's right end", 500, 500, 0, 0, false, 500, 0, 100},
        {"missed, past the bat's right end", 501, 500, 0, 0, true, 501, 0, 0},
        {"lost below the screen", 300, 600.5f, 0, 0, false, 300, 0, 0},
    };
    gGravity = 0;
    for (const Case& c : cases) {
        playerInfo.score = 0;
        sFruit& f = fruitswall[9];
        std::memset(&f, 0, sizeof f);
        f.alive = true;
        f.x = c.x;
        f.y = c.y;
        f.speedx = c.sx;
        f.speedy = 0;
        f.timermax = 100;
        f.sourcefruitWidth = 31;
        f.sourcefruitMaxX2 = 155;
        f.sourcefruitMaxY2 = 135;
        Level_CalculateExplosions();
        EXPECT_EQ(f.alive, c.alive) << c.what;
        // Position and speed are compared only for fruits still in play.
        if (c.alive) {
            EXPECT_FLOAT_EQ(f.x, c.x1) << c.what;
            EXPECT_FLOAT_EQ(f.speedx, c.sx1) << c.what;
        }
        // The score tells a catch from a loss: both end the fruit, but only the catch pays 100.
        EXPECT_EQ(playerInfo.score, c.score) << c.what;
    }
    // Gravity pulls fruits by four times the level's value (negative gravity: down the screen).
    gGravity = -0.05f;
    // The last case left this slot dead, so it is revived with a new position.
    sFruit& f = fruitswall[9];
    f.alive = true;
    f.x = 300;
    f.y = 100;
    f.speedy = 1;
    Level_CalculateExplosions();
    // The move uses the speed from before the pull: y goes from 100 to 101, and only then does the
    // speed become 1 + 4 * -0.05 = 0.8.
    EXPECT_FLOAT_EQ(f.y, 101);
    EXPECT_FLOAT_EQ(f.speedy, 0.8f);
}

TEST_F(Break, ExplosionShowsSixFramesOfFiveTicks)
{
    sBrique& b = PutBrick(20, 300, 100, 350, 126, 1);
    Level_BreakBrick(20);
    // explosion counts 1 to 5 within a frame, then starts again at 1 as the picture moves 64 to
    // the right, or to the next row of 48 at the right edge. After 6 * 5 = 30 ticks expY reaches
    // the height 144 and explosion falls to 0, meaning none is running. Ticks must rise from row
    // to row, since the loop only goes forward.
    struct Step { int tick; int16_t explosion, expX, expY; } steps[] = {
        {0, 1, 0, 0}, {4, 5, 0, 0}, {5, 1, 64, 0}, {10, 1, 0, 48}, {15, 1, 64, 48},
        {20, 1, 0, 96}, {25, 1, 64, 96}, {29, 5, 64, 96}, {30, 0, 0, 144},
    };
    int tick = 0;
    for (const Step& s : steps) {
        while (tick < s.tick) {
            Level_CalculateExplosions();
            tick++;
        }
        EXPECT_EQ(b.explosion, s.explosion) << s.tick;
        EXPECT_EQ(b.expX, s.expX) << s.tick;
        EXPECT_EQ(b.expY, s.expY) << s.tick;
    }
    // One more tick must not start a finished explosion again.
    Level_CalculateExplosions();
    EXPECT_EQ(b.explosion, 0);

    // Without an explosion picture an explosion ends at its first frame step.
    surf_Explosion = nullptr;
    PutBrick(21, 300, 100, 350, 126, 1);
    Level_BreakBrick(21);
    for (int i = 0; i < 5; i++) Level_CalculateExplosions();
    EXPECT_EQ(WallOfBricks[21].explosion, 0);
}

TEST_F(Break, BulletsAgainstBricksOfEachClass)
{
    // Resistance below 900 gives way to a single bullet, whatever its value; from 900 up the brick
    // holds.
    struct Case { int16_t resistance; bool breaks; } cases[] = {
        {0, true}, {1, true}, {50, true}, {99, true}, {500, true}, {899, true}, {900, false}, {998, false}, {999, false},
    };
    for (const Case& c : cases) {
        // Bullets left alive by the previous case would otherwise hit the new brick.
        std::memset(bullet, 0, sizeof bullet);
        sBrique& b = PutBrick(30, 300, 100, 350, 126, c.resistance);
        // Two bullets inside, one on the very edge, one outside.
        bullet[1] = {300, 100, 0, -5, true};
        bullet[4] = {320, 110, 0, -5, true};
        bullet[6] = {351, 110, 0, -5, true};
        Level_CalculateExplosions();
        EXPECT_EQ(!b.alive, c.breaks) << c.resistance;
        // A bullet breaks the brick outright or does nothing to it; it never adds to the damage
        // count.
        EXPECT_EQ(b.Hit, 0) << c.resistance;
        EXPECT_FALSE(bullet[1].alive) << c.resistance;
        // A breaking brick stops the first bullet only; a resisting one absorbs them all.
        EXPECT_EQ(bullet[4].alive, c.breaks) << c.resistance;
        // At x 351 it is one past the brick's right side at 350.
        EXPECT_TRUE(bullet[6].alive) << c.resistance;
    }
}

TEST_F(Break, SpaceInvadersLowerTheWallUntilTheTimerRunsOut)
{
    sBrique& b = PutBrick(0, 300, 100, 350, 126, 1);
    // Particle set 0 belongs to brick 0 by index and has to move down with it.
    particles[0].y[2] = 40;
    sBrique& gone = PutBrick(1, 400, 100, 450, 126, 1);
    gone.alive = false;
    playerInfo.spaceInvaders = true;
    // Two calls move the wall by 1 each, from 100 to 102. The third brings the timer to 0 and ends
    // the mode before any move.
    playerInfo.timerSpaceInvaders = 3;
    Level_CalculateExplosions();
    Level_CalculateExplosions();
    EXPECT_FLOAT_EQ(b.posY, 102);
    EXPECT_FLOAT_EQ(b.posY2, 128);
    EXPECT_FLOAT_EQ(particles[0].y[2], 42);
    EXPECT_FLOAT_EQ(gone.posY, 100) << "broken bricks stay";
    Level_CalculateExplosions();   // the timer runs out: no move on this frame
    EXPECT_FLOAT_EQ(b.posY, 102);
    EXPECT_FALSE(playerInfo.spaceInvaders);
    Level_CalculateExplosions();
    EXPECT_FLOAT_EQ(b.posY, 102);
}

TEST_F(Break, NextLevelBreaksTheWeakestIndexEverySevenFrames)
{
    // The lowest index goes first, not the lowest resistance: slot 5 with 50 is broken before slot
    // 8 with 0, and slot 3 with 60 is passed over.
    PutBrick(3, 300, 100, 350, 126, 60);
    PutBrick(5, 300, 130, 350, 156, 50);
    PutBrick(8, 300, 160, 350, 186, 0);
    PutBrick(9, 300, 190, 350, 216, 999);
    playerInfo.nextLevel = true;
    // The frame count is kept for the program's run: wait for the first break.
    int frames = 0;
    // The first break may come on any of the first seven calls; the limit of 8 ends the loop if it
    // never comes.
    while (WallOfBricks[5].alive && frames < 8) {
        Level_ExplodeAllBricks();
        frames++;
    }
    ASSERT_FALSE(WallOfBricks[5].alive);
    // Six calls without a break, then the seventh breaks the next brick.
    for (int i = 0; i < 6; i++) Level_ExplodeAllBricks();
    EXPECT_TRUE(WallOfBricks[8].alive);
    Level_ExplodeAllBricks();
    EXPECT_FALSE(WallOfBricks[8].alive);
    for (int i = 0; i < 30; i++) Level_ExplodeAllBricks();
    EXPECT_TRUE(WallOfBricks[3].alive) << "resistance 60 stays";
    EXPECT_TRUE(WallOfBricks[9].alive);

    // Switched off: nothing happens.
    PutBrick(5, 300, 130, 350, 156, 1);
    playerInfo.nextLevel = false;
    // 30 calls cover four full periods, enough for a break if the switch were ignored.
    for (int i = 0; i < 30; i++) Level_ExplodeAllBricks();
    EXPECT_TRUE(WallOfBricks[5].alive);
}

// Values a map file may hold, played through every per-frame operation of the wall:
// nothing reads or writes out of bounds (the sanitizer build checks) and nothing crashes.
TEST_F(Break, HostileCellsArePlayedSafely)
{
    const float nan = std::nanf("");
    const float huge = 3.0e38f;
    sVxSurface sheet{};
    sheet.width = 64;
    sheet.height = 64;
    // All sheets share one surface of 64 x 64, against which the source rectangles below are out
    // of range, reversed or just fitting.
    for (auto& s : surf_Bricks) s = &sheet;
    // Positions that are NaN or near the float limit, then ordinary ones with extreme bonus,
    // damage and resistance values.
    struct Case { float x, y, x2, y2, half; int16_t bonus, hit, res, sx, sy, sx2, sy2; } cases[] = {
        {nan, nan, nan, nan, nan, 23, -5, 1, 0, 0, 50, 25},
        {-huge, -huge, huge, huge, huge, 32767, 32767, 0, -100, -100, 30000, 30000},
        {200, 100, 250, 125, 1e30f, -32768, 7, 99, 60, 60, 70, 70},
        {200, 100, 250, 125, 12, 24, 4, -32768, 10, 10, 5, 5},
        {200, 100, 250, 125, 12, 8, 3, 2, 0, 0, 64, 64},
    };
    int n = 0;
    for (const Case& c : cases) {
        sBrique& b = PutBrick(n, c.x, c.y, c.x2, c.y2, c.res, c.bonus);
        b.HalfBrickWidth = b.HalfBrickHeight = c.half;
        b.Hit = c.hit;
        b.sourceX = c.sx;
        b.sourceY = c.sy;
        b.sourceX2 = c.sx2;
        b.sourceY2 = c.sy2;
        n++;
    }
    // The first ball and the bullet start at the three bricks that share the place 200, 100, so
    // the collision code really meets the odd cells.
    PutBall(0, 215, 90, 1, 2);
    PutBall(1, 300, 300, -1, -2, BALL_EVIL);
    bullet[0] = {225, 110, 0, -5, true};
    for (int frame = 0; frame < 60; frame++) {
        Level_ExplodeAllBricks();
        Level_CalculateExplosions();
        Bonus_AnimateBonus();
        Level_DrawBrickWall();
        Bonus_DisplayBonus();
        Level_BlitExplosions();
        Level_CalculateBallCollisionsOnbricks();
        // Bricks already broken are broken again on each frame, so repeated breaks are covered as
        // well.
        for (int i = 0; i < n; i++) Level_BreakBrick(i);
    }
    // The wall has indices 0 to 199; these are the nearest values outside it.
    Level_BreakBrick(-1);
    Level_BreakBrick(200);
    Level_MoveBrick(-1, 5);
    Level_MoveBrick(200, 5);
    EXPECT_FALSE(Level_BrickCollided_ChangeBallDirection(10, 0));
    EXPECT_FALSE(Level_BrickCollided_ChangeBallDirection(0, 200));
    // sheet is a local, so the globals must let go of it before the test returns.
    for (auto& s : surf_Bricks) s = nullptr;
}

}  // namespace
