// Bonuses: release, every effect, the random table, the parental lock, capsules, the caption;
// the player's status and level clock.
#include "GameSupport.h"

namespace {

// Drives the bonus, caption and player-status code through the game's global arrays and compares
// the state left behind with tables of expected values. The fixture puts one brick in slot 12 and
// fixes the bat, so capsule and ball positions come out as constants. Releasing a bonus makes a
// capsule fall, puts a ball in play at once, or leaves slot 12 empty; a capsule that reaches the
// bat is then turned into its effect. The tests share allBonuses, allBalls, playerInfo and the
// caption variables, so they clear or preset what an earlier case may have left before the next
// call.
class Bonus : public GameTest {
protected:
    // The base fixture is set up first, so the bat and brick values below are the last ones
    // written and hold for the test.
    void SetUp() override
    {
        GameTest::SetUp();
        batPosition = 400;
        batWidth[0] = 60;
        batWidth[1] = 100;
        batWidth[2] = 140;
        batWidth[3] = 100;
        // Brick 12 at (300, 100)-(350, 126): capsules start at (309, 97).
        PutBrick(12, 300, 100, 350, 126, 1);
    }
    // Counts by adding the alive flags as 0 or 1 over the whole array, so a ball in an unexpected
    // slot is found too.
    static int LiveBalls()
    {
        int n = 0;
        for (auto& b : allBalls) n += b.alive;
        return n;
    }
};

// Types 10, 14 and 23 are absent from this table: the first two put a ball in play and the third
// is drawn at random, and the next two tests cover them. That is why no ball may be alive at the
// end.
TEST_F(Bonus, ReleaseGivesEachTypeItsCapsuleAndMood)
{
    // Capsule picture (x < 0: nothing falls) and the mood after release (-1: unchanged).
    struct Case { short type; int16_t bx, by; int mood; } cases[] = {
        {0, -1, 0, -1}, {1, 290, 231, 1}, {2, 290, 21, -1}, {3, 290, 0, 1}, {4, 290, 63, 1},
        {5, 326, 189, 0}, {6, 290, 84, -1}, {7, 290, 147, -1}, {8, 290, 42, 1}, {9, -1, 0, -1},
        {11, -1, 0, -1}, {12, -1, 0, -1}, {13, 326, 21, -1}, {15, 326, 105, 0}, {16, 326, 126, -1},
        {17, -1, 0, -1}, {18, -1, 0, -1}, {19, -1, 0, -1}, {20, 326, 84, -1}, {21, 290, 210, -1},
        {22, 326, 168, 0}, {24, -1, 0, -1}, {-2, -1, 0, -1}, {32767, -1, 0, -1}, {-32768, -1, 0, -1},
    };
    for (const Case& c : cases) {
        // Both starting moods are needed to tell "unchanged" from "set". A type with mood -1 must
        // leave false as false and true as true, while one with mood 1 must end true from either
        // start.
        for (bool startMood : {false, true}) {
            gWinLose = startMood;
            allBonuses[12] = sBonus{};
            // Set after the slot is cleared, so the check for 2 below fails if a release writes
            // its own fall speed.
            allBonuses[12].speedy = 2;
            Bonus_SetActiveBonus(12, c.type);
            const sBonus& b = allBonuses[12];
            EXPECT_EQ(b.alive, c.bx >= 0) << c.type;
            if (c.bx >= 0) {
                EXPECT_EQ(b.bonusX, c.bx) << c.type;
                EXPECT_EQ(b.bonusY, c.by) << c.type;
                EXPECT_EQ(b.bonustype, c.type);
                EXPECT_FLOAT_EQ(b.x, 309);
                EXPECT_FLOAT_EQ(b.y, 97);
                EXPECT_FLOAT_EQ(b.speedy, 2) << "the fall speed drawn at the level start stays";
            }
            EXPECT_EQ(gWinLose, c.mood < 0 ? startMood : c.mood == 1) << c.type;
        }
    }
    EXPECT_EQ(LiveBalls(), 0);
    Bonus_SetActiveBonus(-1, 3);   // out of the wall: ignored
    Bonus_SetActiveBonus(200, 3);
}

// Covers the two ball types, and type 8 under the parental lock, which must end as a normal ball
// instead of a capsule.
TEST_F(Bonus, BallBonusesApplyAtOnceAtTheBrick)
{
    struct Case { short type; bool lock; EballType ball; } cases[] = {
        {10, false, BALL_NORMAL}, {14, false, BALL_EVIL}, {8, true, BALL_NORMAL},
    };
    for (const Case& c : cases) {
        // The checks look in slot 0 and count exactly one live ball, so the ball of the case
        // before has to go first.
        std::memset(allBalls, 0, sizeof allBalls);
        bParentalLock = c.lock;
        // An unlocked type 8 raises the mood to true, as the table in the first test shows.
        // Starting from false makes the case with the lock prove that the swap leaves no trace of
        // that.
        gWinLose = false;
        Bonus_SetActiveBonus(12, c.type);
        EXPECT_FALSE(allBonuses[12].alive) << c.type;
        EXPECT_FALSE(gWinLose) << c.type;
        ASSERT_EQ(LiveBalls(), 1) << c.type;
        EXPECT_EQ(allBalls[0].ballType, c.ball) << c.type;
        EXPECT_FLOAT_EQ(allBalls[0].posX, 308) << c.type;
        EXPECT_FLOAT_EQ(allBalls[0].posY, 108) << c.type;
        EXPECT_EQ(curBat, 1) << "the lock never gives the gun bat";
    }
    // Lock off: type 8 falls as the gun-bat capsule.
    bParentalLock = false;
    std::memset(allBalls, 0, sizeof allBalls);
    Bonus_SetActiveBonus(12, 8);
    EXPECT_TRUE(allBonuses[12].alive);
    EXPECT_EQ(allBonuses[12].bonustype, 8);
    EXPECT_EQ(LiveBalls(), 0);
}

TEST_F(Bonus, RandomBonusDrawsFromItsTable)
{
    const int16_t table[15] = {2, 3, 4, 5, 6, 7, 8, 9, 14, 16, 17, 21, 22, 15, 11};
    // Pins the game's table to the local copy first, since the predictions below are made from the
    // copy.
    for (int k = 0; k < 15; k++) EXPECT_EQ(bonustable_for_random[k], table[k]);
    bool seen[15] = {};
    for (uint32_t seed = 1; seed < 200; seed++) {
        for (bool lock : {false, true}) {
            std::memset(allBalls, 0, sizeof allBalls);
            allBonuses[12] = sBonus{};
            bParentalLock = lock;
            // Repeats the generator's first step by hand to predict the draw. Seed 1 gives
            // 2745024, whose upper bits are 41; 41 % 15 is 11, and entry 11 is type 21, which
            // falls as a capsule. The unsigned arithmetic wraps, so large products are harmless.
            uint32_t s = seed * 214013u + 2531011u;
            int k = (int)((s >> 16) & 0x7FFF) % 15;
            seen[k] = true;
            int16_t t = table[k];
            // The lock is applied after the draw: the index stays the same and only a drawn 8
            // turns into 10.
            if (lock && t == 8) t = 10;
            // Seeded right before the release, because the prediction is for the first number
            // drawn; a draw in between would shift the index.
            Vex_SeedRandForTests(seed);
            Bonus_SetActiveBonus(12, 23);
            bool atOnce = t == 10 || t == 14;
            // Types 9, 11 and 17 can be drawn yet give neither capsule nor ball, so for them both
            // checks expect nothing.
            bool falls = !atOnce && t != 9 && t != 11 && t != 17;
            EXPECT_EQ(allBonuses[12].alive, falls) << seed << " " << t;
            if (falls) {
                EXPECT_EQ(allBonuses[12].bonustype, t);
            }
            EXPECT_EQ(LiveBalls(), atOnce ? 1 : 0) << seed << " " << t;
        }
    }
    // Makes sure the 199 seeds reached all fifteen entries; otherwise a wrong entry could go
    // untested.
    for (int k = 0; k < 15; k++) EXPECT_TRUE(seen[k]) << k;
}

TEST_F(Bonus, EveryCaughtTypeHasItsEffect)
{
    // The caption rows are multiples of 28, the caption's height on its picture. Row order
    // matters: type 0 follows a type with a caption, so its -1 also proves that the caption shown
    // before is taken away.
    struct Case {
        short type;
        int16_t batBefore, batAfter;
        int captionY;   // -1: none
    } cases[] = {
        {5, 1, 0, 168}, {6, 3, 1, 140}, {7, 0, 2, 112}, {8, 1, 3, 196},
        {20, 2, 1, 252}, {20, 0, 0, 252}, {21, 1, 2, 224}, {21, 2, 2, 224}, {21, 3, 2, 224},
        {0, 2, 2, -1}, {9, 2, 2, -1}, {4, 2, 2, -1}, {22, 2, 2, -1}, {3, 1, 1, 308},
        {1, 1, 1, 84}, {15, 1, 1, 56}, {16, 1, 1, 280}, {2, 1, 1, 28}, {13, 1, 1, 0},
    };
    for (const Case& c : cases) {
        Player_ResetPlayer();
        // Written after the player reset, so the bat the case starts from does not depend on what
        // the reset leaves.
        curBat = c.batBefore;
        Bonus_MonkeyGotBonus(c.type, 0, 0);
        EXPECT_EQ(curBat, c.batAfter) << c.type;
        EXPECT_EQ(Tooltipactive, c.captionY >= 0) << c.type;
        EXPECT_EQ(tooltipsourceY, c.captionY) << c.type;
    }

    Player_ResetPlayer();
    Bonus_MonkeyGotBonus(3, 0, 0);
    EXPECT_EQ(playerInfo.lives, 4);
    Bonus_MonkeyGotBonus(4, 0, 0);
    EXPECT_TRUE(playerInfo.nextLevel);

    // The two gravity effects exclude each other: catching either one clears the other's flag and
    // starts its own timer. Both directions are tried in turn.
    playerInfo.gravity = true;
    Bonus_MonkeyGotBonus(1, 0, 0);
    EXPECT_FALSE(playerInfo.gravity);
    EXPECT_TRUE(playerInfo.reverseGravity);
    EXPECT_EQ(playerInfo.timerReverseGravity, 450);
    Bonus_MonkeyGotBonus(15, 0, 0);
    EXPECT_FALSE(playerInfo.reverseGravity);
    EXPECT_TRUE(playerInfo.gravity);
    EXPECT_EQ(playerInfo.timerGravity, 450);
    Bonus_MonkeyGotBonus(16, 0, 0);
    EXPECT_TRUE(playerInfo.freeze);
    EXPECT_EQ(playerInfo.timerFreeze, 100);
    Bonus_MonkeyGotBonus(22, 0, 0);
    EXPECT_TRUE(playerInfo.spaceInvaders);
    EXPECT_EQ(playerInfo.timerSpaceInvaders, 50);

    PutBall(2, 300, 300, 3, -1.5f);
    // Slot 5 gets the same speed as slot 2 but is dead, so a slowdown that ignores the alive flag
    // would show as 2 instead of 3.
    PutBall(5, 300, 300, 3, -1.5f).alive = false;
    // Both speed parts shrink to two thirds, 3 to 2 and -1.5 to -1, which keeps the ball's
    // direction. Type 13 then multiplies by one and a half and restores the starting values.
    Bonus_MonkeyGotBonus(2, 0, 0);
    EXPECT_FLOAT_EQ(allBalls[2].speedX, 2);
    EXPECT_FLOAT_EQ(allBalls[2].speedY, -1);
    EXPECT_FLOAT_EQ(allBalls[5].speedX, 3) << "dead balls keep their speed";
    Bonus_MonkeyGotBonus(13, 0, 0);
    EXPECT_FLOAT_EQ(allBalls[2].speedX, 3);
    EXPECT_FLOAT_EQ(allBalls[2].speedY, -1.5f);

    // Ball 2 is still alive from the speed checks and would spoil the count of one.
    std::memset(allBalls, 0, sizeof allBalls);
    Bonus_MonkeyGotBonus(14, 250, 120);
    ASSERT_EQ(LiveBalls(), 1);
    EXPECT_EQ(allBalls[0].ballType, BALL_EVIL);
    EXPECT_FLOAT_EQ(allBalls[0].posX, 250);
}

TEST_F(Bonus, CapsulesFallAndAreCaughtWithinTheBatLimits)
{
    // Each limit is tried on its last catching value and one pixel beyond. With the bat at 400 and
    // 100 wide, x may run from 370 to 500 and y from 455 to 545, ends included.
    struct Case { float x, y; bool caught; } cases[] = {
        {420, 455, true}, {420, 454, false}, {420, 545, true}, {420, 546, false},
        {370, 500, true}, {369, 500, false}, {500, 500, true}, {501, 500, false},
    };
    for (const Case& c : cases) {
        allBonuses[12] = sBonus{};
        allBonuses[12].alive = true;
        allBonuses[12].bonustype = 3;
        allBonuses[12].x = c.x;
        // The capsule moves before it is tested against the bat, so it starts one pixel higher and
        // falls by 1 to land exactly on the case's y.
        allBonuses[12].y = c.y - 1;
        allBonuses[12].speedy = 1;
        playerInfo.lives = 3;
        Bonus_AnimateBonus();
        EXPECT_EQ(!allBonuses[12].alive, c.caught) << c.x << "," << c.y;
        EXPECT_EQ(playerInfo.lives, c.caught ? 4 : 3) << c.x << "," << c.y;
    }
    allBonuses[12].alive = true;
    // Well left of the bat's lower limit of 370, so the capsule can only end by leaving the
    // screen: 597 + 3 = 600.
    allBonuses[12].x = 200;
    allBonuses[12].y = 597;
    allBonuses[12].speedy = 3;
    Bonus_AnimateBonus();
    EXPECT_FALSE(allBonuses[12].alive) << "lost at y 600";
}

TEST_F(Bonus, ResetDrawsAFallSpeedPerSlot)
{
    Tooltipactive = true;
    tooltipY = 580;
    allBonuses[12].alive = true;
    Vex_SeedRandForTests(5);
    // Runs alongside the game's generator, one step per slot in index order. Any extra draw in the
    // reset would put all later slots out of step. From seed 5 the first draw is 54, and 1 + 54 %
    // 3 gives slot 0 a speed of 1.
    uint32_t s = 5;
    Bonus_ResetBonus();
    for (int i = 0; i < MAX_BRICKS; i++) {
        s = s * 214013u + 2531011u;
        EXPECT_FLOAT_EQ(allBonuses[i].speedy, (float)(1 + ((s >> 16) & 0x7FFF) % 3)) << i;
        EXPECT_FALSE(allBonuses[i].alive);
    }
    EXPECT_FLOAT_EQ(allBonuses[12].x, 309);
    EXPECT_FLOAT_EQ(allBonuses[12].y, 97);
    EXPECT_FALSE(Tooltipactive);
    EXPECT_EQ(tooltipY, 600);
    EXPECT_EQ(tooltipsourceY, -1);
}

TEST_F(Bonus, CaptionSlidesInStaysAndSinks)
{
    // Caption ids are one above the bonus type, which leaves 0 free to mean no caption.
    Bonus_DisplayCaption(4);   // type 3, extra life
    ASSERT_TRUE(Tooltipactive);
    std::vector<int> ys;
    int frames = 0;
    // The frame limit ends the loop even if the caption never goes away.
    while (Tooltipactive && frames < 1000) {
        Bonus_AnimateBonus();
        ys.push_back(tooltipY);
        frames++;
    }
    // The caption rises 2 pixels a frame from 600, so the first frame shows 598 and the fourteenth
    // 572, where it stands.
    EXPECT_EQ(ys[0], 598);
    EXPECT_EQ(ys[13], 572) << "28 pixels in 14 frames";
    EXPECT_EQ(ys[14], 572);
    EXPECT_EQ(timertooltip, 0);
    EXPECT_EQ(tooltipY, 600);
    // 14 frames rising, 200 standing, 14 sinking.
    EXPECT_EQ(frames, 14 + 200 + 14);

    // A second caption 50 frames after the first replaces it without sliding.
    Bonus_DisplayCaption(4);
    // 14 frames of rising and 51 of standing, so the stay is well under way when the second
    // caption arrives. The timer reading 1 afterwards shows that its stay starts afresh.
    for (int i = 0; i < 15 + 50; i++) Bonus_AnimateBonus();
    Bonus_DisplayCaption(8);   // type 7, big bat
    EXPECT_EQ(tooltipsourceY, 112);
    Bonus_AnimateBonus();
    EXPECT_EQ(tooltipY, 572);
    EXPECT_EQ(timertooltip, 1);
    // The frame just checked was the first of the stay. The loop counts the other 199 and the one
    // that starts the sinking, which makes 200 again.
    int stay = 0;
    while (tooltipY == 572) {
        Bonus_AnimateBonus();
        stay++;
    }
    EXPECT_EQ(stay, 200);

    // A bonus without a caption hides the shown one at once; the next starts where it stood.
    Bonus_DisplayCaption(4);
    // The caption had just begun to sink, so 15 frames are more than enough to bring it back up to
    // 572.
    for (int i = 0; i < 15; i++) Bonus_AnimateBonus();
    Bonus_MonkeyGotBonus(4, 0, 0);
    EXPECT_FALSE(Tooltipactive);
    EXPECT_EQ(tooltipY, 572);
    Bonus_DisplayCaption(4);
    Bonus_AnimateBonus();
    EXPECT_EQ(timertooltip, 1);
    // Callers' ids outside the table show nothing.
    for (short id : {(short)0, (short)-5, (short)25, (short)32767, (short)-32768}) {
        Bonus_DisplayCaption(id);
        EXPECT_FALSE(Tooltipactive) << id;
    }
}

TEST_F(Bonus, PlayerResetAndStatus)
{
    // Starts from all zero, then raises each flag and timer, so anything the reset misses stands
    // out. Lives and score get values unlike those of a new player, to tell the status reset from
    // the full one.
    playerInfo = sPlayerBonusInfo{};
    playerInfo.stickyBat = playerInfo.reverseGravity = playerInfo.bigBat = playerInfo.lasers = true;
    playerInfo.underBat = playerInfo.gravity = playerInfo.freeze = playerInfo.google = true;
    playerInfo.reverse = playerInfo.spaceInvaders = playerInfo.nextLevel = true;
    playerInfo.timerReverse = playerInfo.timerGoogle = playerInfo.timerGravity = 9;
    playerInfo.timerReverseGravity = playerInfo.timerFreeze = 9;
    playerInfo.timerSpaceInvaders = 9;
    playerInfo.lives = 1;
    playerInfo.score = 500;
    curBat = 3;
    Player_ResetStatus();
    const bool flags[] = {playerInfo.stickyBat, playerInfo.reverseGravity, playerInfo.bigBat, playerInfo.lasers,
                          playerInfo.underBat, playerInfo.gravity, playerInfo.freeze, playerInfo.google,
                          playerInfo.reverse, playerInfo.spaceInvaders, playerInfo.nextLevel};
    for (bool f : flags) EXPECT_FALSE(f);
    EXPECT_EQ(playerInfo.timerReverse + playerInfo.timerGoogle + playerInfo.timerGravity +
                  playerInfo.timerReverseGravity + playerInfo.timerFreeze, 0);
    EXPECT_EQ(playerInfo.timerSpaceInvaders, 9) << "kept";
    EXPECT_EQ(curBat, 1);
    EXPECT_EQ(playerInfo.lives, 1);
    EXPECT_EQ(playerInfo.score, 500);

    Player_ResetPlayer();
    EXPECT_EQ(playerInfo.lives, 3);
    EXPECT_EQ(playerInfo.timer, 999);
    EXPECT_EQ(playerInfo.score, 0);
    EXPECT_EQ(playerInfo.level, 1);
}

TEST_F(Bonus, StatusTimersRunOut)
{
    // The timers are staggered to 1, 2 and 3, so each of the three calls ends a different group of
    // effects, and the flags still set show that none ends early.
    Player_ResetPlayer();
    playerInfo.freeze = true;
    playerInfo.timerFreeze = 3;
    playerInfo.reverse = true;
    playerInfo.timerReverse = 2;
    playerInfo.gravity = playerInfo.reverseGravity = playerInfo.google = true;
    playerInfo.timerGravity = 2;          // counted down elsewhere; only its last tick ends it here
    playerInfo.timerReverseGravity = 1;
    playerInfo.timerGoogle = 1;
    Player_UpdateStatus(false);
    EXPECT_TRUE(playerInfo.freeze);
    EXPECT_TRUE(playerInfo.reverse);
    EXPECT_TRUE(playerInfo.gravity);
    EXPECT_EQ(playerInfo.timerGravity, 2);
    EXPECT_FALSE(playerInfo.reverseGravity);
    EXPECT_FALSE(playerInfo.google);
    EXPECT_EQ(playerInfo.timerReverseGravity, 0);
    Player_UpdateStatus(false);
    EXPECT_FALSE(playerInfo.reverse);
    EXPECT_TRUE(playerInfo.freeze);
    Player_UpdateStatus(false);
    EXPECT_FALSE(playerInfo.freeze);
    EXPECT_TRUE(playerInfo.gravity);
    playerInfo.timerGravity = 1;
    Player_UpdateStatus(false);
    EXPECT_FALSE(playerInfo.gravity);
}

TEST_F(Bonus, LevelClockLosesOneEverySeventyOneFramesDownToZero)
{
    // Slot 12 is overwritten along with the others, so the wall has 37 bricks and not 38. The
    // clock expected below, 74, is twice that.
    for (int i = 0; i < 37; i++) PutBrick(i, 200.0f + (float)(i % 10) * 52, 50.0f + (float)(i / 10) * 30, 250.0f + (float)(i % 10) * 52, 75.0f + (float)(i / 10) * 30);
    Level_RestoreLevel();
    ASSERT_EQ(playerInfo.timer, 74);
    // The count towards the next step is kept for the program's run: align on the first step.
    int first = 0;
    // The first step may come after anything up to 71 calls, depending on the tests run before.
    // Once it has happened the clock reads 73 and the count starts from a known point.
    while (playerInfo.timer == 74 && first < 100) {
        Player_UpdateStatus(false);
        first++;
    }
    EXPECT_LE(first, 71);
    for (int step = 72; step >= 70; step--) {
        // 70 calls must leave the clock alone and the 71st must take one off, which fixes the
        // period from both sides.
        for (int i = 0; i < 70; i++) Player_UpdateStatus(false);
        EXPECT_EQ(playerInfo.timer, step + 1);
        Player_UpdateStatus(false);
        EXPECT_EQ(playerInfo.timer, step);
    }
    // The clock stands at 70 here, and these calls are enough for 75 steps, so the last five check
    // that it stops at 0 and does not go negative.
    for (int i = 0; i < 71 * 75; i++) Player_UpdateStatus(false);
    EXPECT_EQ(playerInfo.timer, 0);
}

}  // namespace
