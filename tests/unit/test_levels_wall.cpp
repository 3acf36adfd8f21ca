// The collision pass: nearest brick, bounces, hit counting, inactivity gravity, cleared wall.
#include "GameSupport.h"

namespace {

using Wall = GameTest;

// Ball 20 x 20 with its centre at (cx, cy).
static sballe& BallAt(float cx, float cy, float sx = 1.0f, float sy = 1.0f, EballType t = BALL_NORMAL)
{
    float half = t == BALL_EVIL ? 13.0f : 10.0f;
    return GameTest::PutBall(0, cx - half, cy - half, sx, sy, t);
}

TEST_F(Wall, TheNearestTouchedBrickIsChosenAndTiesGoToTheHigherIndex)
{
    // Ball centre (300, 200). Brick centres at distance 10 and 12 along x.
    struct Case { int lowIndex, highIndex; float lowDist, highDist; int expect; } cases[] = {
        {3, 8, 10, 12, 3},    // the nearer one, whatever its index
        {3, 8, 12, 10, 8},
        {3, 8, 11, 11, 8},    // equal: the higher index, met first in the downward search
        {0, 199, 5, 5, 199},
    };
    for (const Case& c : cases) {
        std::memset(WallOfBricks, 0, sizeof WallOfBricks);
        // 40 x 40 bricks; the low one to the left of the centre, the high one to the right.
        float lcx = 300 - c.lowDist, hcx = 300 + c.highDist;
        PutBrick(c.lowIndex, lcx - 20, 180, lcx + 20, 220, 5);
        PutBrick(c.highIndex, hcx - 20, 180, hcx + 20, 220, 5);
        BallAt(300, 200);
        Level_CalculateBallCollisionsOnbricks();
        int other = c.expect == c.lowIndex ? c.highIndex : c.lowIndex;
        EXPECT_EQ(WallOfBricks[c.expect].Hit, 1) << c.lowDist << " " << c.highDist;
        EXPECT_EQ(WallOfBricks[other].Hit, 0) << c.lowDist << " " << c.highDist;
    }
}

TEST_F(Wall, TouchingEdgesCountAndOnlyPresentBricksCollide)
{
    // Brick (300, 200)-(350, 225); ball 20 x 20.
    struct Case { float x, y; bool touches; } cases[] = {
        {280, 205, true},     // right edge of the ball on the brick's left edge
        {279.9f, 205, false},
        {350, 205, true},     // left edge of the ball on the brick's right edge
        {350.1f, 205, false},
        {310, 180, true},     // bottom edge on the brick's top
        {310, 225, true},
        {310, 225.1f, false},
    };
    for (const Case& c : cases) {
        PutBrick(10, 300, 200, 350, 225, 5);
        PutBall(0, c.x, c.y, 1, 1);
        Level_CalculateBallCollisionsOnbricks();
        EXPECT_EQ(WallOfBricks[10].Hit, c.touches ? 1 : 0) << c.x << "," << c.y;
    }
    PutBrick(10, 300, 200, 350, 225, 5).alive = false;
    PutBall(0, 310, 205, 1, 1);
    Level_CalculateBallCollisionsOnbricks();
    EXPECT_EQ(WallOfBricks[10].Hit, 0);
    allBalls[0].alive = false;   // a dead ball does not collide either
    PutBrick(10, 300, 200, 350, 225, 5);
    Level_CalculateBallCollisionsOnbricks();
    EXPECT_EQ(WallOfBricks[10].Hit, 0);
}

TEST_F(Wall, BouncesBySideTopAndBottom)
{
    // Brick (300, 200)-(350, 225). Centre positions and the expected ball afterwards.
    struct Case {
        const char* what;
        float cx, cy, sx, sy;
        float posX, posY, speedX, speedY;
    } cases[] = {
        {"left face", 295, 212, 2, 1, 280, 202, -2, 1},
        {"left face, centre on the edge", 300, 212, 2, 1, 280, 202, -2, 1},
        {"left face, already leaving", 295, 212, -2, 1, 280, 202, -2, 1},
        {"right face", 355, 212, -2, 1, 350, 202, 2, 1},
        {"centre inside: pushed right", 320, 210, -2, -1, 350, 200, 2, -1},
        {"top", 320, 195, 1, 3, 310, 180, 1, -3},
        {"top, centre exactly on the edge, coming from the side", 295, 200, 3, 0.5f, 285, 180, 3, -0.5f},
        {"bottom", 320, 230, 1, -3, 310, 225, 1, 3},
        {"bottom, centre exactly on the edge", 320, 225, 1, -3, 310, 225, 1, 3},
        {"corner above: top contact", 296, 196, 2, 2, 286, 180, 2, -2},
    };
    for (const Case& c : cases) {
        PutBrick(10, 300, 200, 350, 225, 50);
        BallAt(c.cx, c.cy, c.sx, c.sy);
        Level_CalculateBallCollisionsOnbricks();
        const sballe& b = allBalls[0];
        EXPECT_FLOAT_EQ(b.posX, c.posX) << c.what;
        EXPECT_FLOAT_EQ(b.posY, c.posY) << c.what;
        EXPECT_FLOAT_EQ(b.speedX, c.speedX) << c.what;
        EXPECT_FLOAT_EQ(b.speedY, c.speedY) << c.what;
    }
}

TEST_F(Wall, HitsByResistanceClassForNormalAndEvilBalls)
{
    // Contacts needed to break, or 0 for never.
    struct Case { int16_t resistance; EballType ball; int contacts; } cases[] = {
        {0, BALL_NORMAL, 1}, {1, BALL_NORMAL, 1}, {2, BALL_NORMAL, 2}, {50, BALL_NORMAL, 50},
        {99, BALL_NORMAL, 99}, {150, BALL_NORMAL, 150}, {998, BALL_NORMAL, 998}, {999, BALL_NORMAL, 0},
        {0, BALL_EVIL, 1}, {1, BALL_EVIL, 1}, {2, BALL_EVIL, 1}, {3, BALL_EVIL, 2}, {4, BALL_EVIL, 2},
        {999, BALL_EVIL, 0}, {-5, BALL_NORMAL, 1},
        {998, BALL_EVIL, 499}, {1000, BALL_NORMAL, 0}, {32767, BALL_EVIL, 0},
    };
    for (const Case& c : cases) {
        sBrique& br = PutBrick(10, 300, 200, 350, 225, c.resistance);
        int limit = c.contacts ? c.contacts : 2000;
        int n = 0;
        while (br.alive && n < limit) {
            BallAt(320, 195, 0, 1, c.ball);
            Level_CalculateBallCollisionsOnbricks();
            n++;
        }
        if (c.contacts) {
            EXPECT_FALSE(br.alive) << c.resistance << " " << (int)c.ball;
            EXPECT_EQ(n, c.contacts) << c.resistance << " " << (int)c.ball;
            EXPECT_EQ(br.explosion, 1);
        } else {
            EXPECT_TRUE(br.alive) << c.resistance;
            EXPECT_EQ(br.Hit, 0) << "an indestructible brick counts no hits";
        }
    }
}

TEST_F(Wall, InactivityTurnsGravityOn)
{
    Vex_SeedRandForTests(77);
    uint32_t s = 77;
    s = s * 214013u + 2531011u;
    int expected = 200 + (int)((s >> 16) & 0x7FFF) % 200;

    for (int i = 0; i < 1800; i++) Level_CalculateBallCollisionsOnbricks();
    EXPECT_FALSE(playerInfo.gravity);
    EXPECT_EQ(inactivityTimer, 1800);
    Level_CalculateBallCollisionsOnbricks();
    EXPECT_TRUE(playerInfo.gravity);
    EXPECT_EQ(playerInfo.timerGravity, expected);
    EXPECT_GE(expected, 200);
    EXPECT_LE(expected, 399);
    EXPECT_EQ(inactivityTimer, 0);

    // A broken brick starts the count again.
    inactivityTimer = 1000;
    PutBrick(10, 300, 200, 350, 225, 1);
    BallAt(320, 195);
    Level_CalculateBallCollisionsOnbricks();
    EXPECT_EQ(inactivityTimer, 0);
}

TEST_F(Wall, ClearedWhenOnlyToughBricksAndNoExplosionsRemain)
{
    EXPECT_TRUE(Level_IsWallCleared());   // empty wall
    struct Case { int16_t resistance; bool alive; int16_t explosion; bool cleared; } cases[] = {
        {0, true, 0, false}, {99, true, 0, false}, {100, true, 0, true}, {999, true, 0, true},
        {5, false, 0, true}, {5, false, 3, false}, {999, true, 2, false},
    };
    for (const Case& c : cases) {
        std::memset(WallOfBricks, 0, sizeof WallOfBricks);
        sBrique& b = PutBrick(42, 300, 200, 350, 225, c.resistance);
        b.alive = c.alive;
        b.explosion = c.explosion;
        PutBrick(7, 400, 200, 450, 225, 999);
        EXPECT_EQ(Level_IsWallCleared(), c.cleared) << c.resistance << " " << c.alive << " " << c.explosion;
    }
    // A stray alive flag on an empty cell does not hold the level.
    std::memset(WallOfBricks, 0, sizeof WallOfBricks);
    WallOfBricks[3].alive = true;
    EXPECT_TRUE(Level_IsWallCleared());

    // The last explosion of a wall of indestructible bricks ends the level.
    std::memset(WallOfBricks, 0, sizeof WallOfBricks);
    PutBrick(0, 300, 200, 350, 225, 999);
    Level_BreakBrick(0);   // as the next-level bonus or a bullet would
    int frames = 0;
    while (!Level_IsWallCleared() && frames < 100) {
        Level_CalculateExplosions();
        frames++;
    }
    EXPECT_TRUE(Level_IsWallCleared());
}

}  // namespace
