// The gun's animation and fire, bullets and shells, the magnet and the interference effect.
#include "GameSupport.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"

namespace {

// Drives the gun, bullet, magnet and interference routines one call at a time and compares the
// game's globals with values worked out by hand. A fire request starts the gun animation, its
// eighth step fills a bullet and a shell slot, and MainGame_CalculateBullets then moves both. The
// gun tests share SetUp, which leaves the gun at rest in a known call phase and empties the slots.
// The magnet and interference tests place balls directly, and the last test paints the back buffer
// to see which rows the effect copies.
class Gun : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // A 7 x 4 firing sheet of 10 x 10 cells; bring the step counter to a known phase.
        gunShootWidth = 10;
        gunShootHeight = 10;
        gunShootMaxX = 70;
        gunShootMaxY = 40;
        gunShootX = 0;
        gunShootFrame = 0;
        // The animation moves on every second call, and that phase outlives a test. Calling until
        // the frame leaves 0 makes the next call an idle one, which step = call / 2 in the tests
        // relies on.
        for (int i = 0; i < 2 && gunShootFrame == 0; i++) MainGame_CalculateGun();
        gunShootX = -1;
        gunShootY = 0;
        gunShootFrame = 0;
        std::memset(bullet, 0, sizeof bullet);
        std::memset(cartouche, 0, sizeof cartouche);
        curCartouche = 0;
        // Any value but 0 will do: the shot sets it back to 0, and the test must be able to see
        // that.
        monkeys.curIndex = 12;
    }
    static int LiveBullets()
    {
        int n = 0;
        for (const sCartouche& b : bullet) n += b.alive;
        return n;
    }
};

TEST_F(Gun, TwoRequestsWhileRestingStartOneAnimation)
{
    MainGame_FireRequest();
    EXPECT_EQ(gunShootX, 0);
    MainGame_CalculateGun();
    // The call above was the idle one of its pair, so the animation is still on cell 0 and this
    // second request must leave it there.
    MainGame_FireRequest();
    EXPECT_EQ(gunShootX, 0);
    EXPECT_EQ(gunShootY, 0);
    EXPECT_EQ(gunShootFrame, 0);
}

TEST_F(Gun, OneRequestPlays28CellsAndFiresAtStepEight)
{
    batPosition = 300;
    MainGame_FireRequest();
    for (int call = 1; call <= 56; call++) {
        MainGame_CalculateGun();
        int step = call / 2;
        // Call 56 is step 28, one past the last of the 7 x 4 cells, where the gun returns to rest.
        // Before that, step 8 for example shows cell (10, 10).
        if (call < 56) {
            EXPECT_EQ(gunShootFrame, step) << call;
            EXPECT_EQ(gunShootX, 10 * (step % 7)) << call;
            EXPECT_EQ(gunShootY, 10 * (step / 7)) << call;
        }
        // The count stays at 1 after step 8 because nothing here calls MainGame_CalculateBullets,
        // which would move the bullet.
        EXPECT_EQ(LiveBullets(), step >= 8 ? 1 : 0) << call;
    }
    EXPECT_EQ(gunShootX, -1);
    EXPECT_EQ(gunShootY, 0);
    EXPECT_EQ(gunShootFrame, 0);
    EXPECT_EQ(monkeys.curIndex, 0);
    EXPECT_EQ(curCartouche, 1);
    // Both start points follow the bat: 300 + 27 for the bullet and 300 + 12 for the shell.
    EXPECT_FLOAT_EQ(bullet[0].x, 327);
    EXPECT_FLOAT_EQ(bullet[0].y, 449);
    EXPECT_FLOAT_EQ(bullet[0].speedY, -16);
    EXPECT_FLOAT_EQ(cartouche[0].x, 312);
    EXPECT_FLOAT_EQ(cartouche[0].y, 465);
}

TEST_F(Gun, ShellIsThrownUpAndLeft)
{
    for (uint32_t seed : {1u, 77u, 4242u}) {
        SetUp();
        Vex_SeedRandForTests(seed);
        RefRand r(seed);
        // The order of the draws matters: the first gives speedX, the second speedY. The dividends
        // run from -100 to -51 and division cuts towards zero, so speedX is -6 to -3 and speedY -5
        // to -2.
        int sx = (r.next() % 50 - 100) / 15, sy = (r.next() % 50 - 100) / 20;
        MainGame_FireRequest();
        for (int call = 0; call < 16; call++) MainGame_CalculateGun();
        EXPECT_FLOAT_EQ(cartouche[0].speedX, (float)sx);
        EXPECT_FLOAT_EQ(cartouche[0].speedY, (float)sy);
        EXPECT_GE(sx, -6);
        EXPECT_LE(sx, -3);
        EXPECT_GE(sy, -5);
        EXPECT_LE(sy, -2);
    }
}

TEST_F(Gun, HeldFireJumpsBackFromStep18AndShootsEvery11Steps)
{
    MainGame_FireRequest();
    int fires = 0, call = 0, lastFireStep = -1, steps = 0;
    while (steps < 60) {
        MainGame_FireRequest();   // held down every frame
        // The slot index is weighted in so that a shot still shows as a change when it replaces a
        // live bullet and the count stays the same.
        int before = LiveBullets() + curCartouche * 100;
        MainGame_CalculateGun();
        call++;
        if (call % 2 == 0) steps++;
        if (LiveBullets() + curCartouche * 100 != before) {
            if (lastFireStep >= 0) {
                // The first shot falls on step 8. At step 18 the held request sets the counter
                // back to 7, so step 19 reaches 8 again and fires: 19 - 8 = 11.
                EXPECT_EQ(steps - lastFireStep, 11);
            }
            lastFireStep = steps;
            fires++;
        }
        ASSERT_LE(gunShootFrame, 18);
    }
    // Shots fall on steps 8, 19, 30, 41 and 52; the next would be step 63, after the loop has
    // ended.
    EXPECT_GE(fires, 5);
    EXPECT_NE(gunShootX, -1);
}

TEST_F(Gun, JumpTargetsTheSecondRowSecondCell)
{
    // Frame 18 of a sheet seven cells wide is column 4, row 2, hence 40 and 20.
    gunShootX = 40;
    gunShootY = 20;
    gunShootFrame = 18;
    MainGame_FireRequest();
    EXPECT_EQ(gunShootX, 10);
    EXPECT_EQ(gunShootY, 10);
    // The counter goes to 7 although cell (10, 10) is number 8 along the rows. The next step then
    // brings it to 8, the firing step.
    EXPECT_EQ(gunShootFrame, 7);
}

TEST_F(Gun, SlotsCycleAndAreTakenOver)
{
    curCartouche = 9;
    // The last slot is still in flight, so the shot has to overwrite it; y going from 100 to 449
    // proves that it did.
    bullet[9].alive = true;
    bullet[9].y = 100;
    MainGame_FireRequest();
    for (int call = 0; call < 16; call++) MainGame_CalculateGun();
    EXPECT_EQ(curCartouche, 0);
    EXPECT_FLOAT_EQ(bullet[9].y, 449);
}

TEST_F(Gun, BulletLeavesTheScreenAfter29Steps)
{
    bullet[3] = sCartouche{327, 449, 0, -16, true};
    for (int i = 0; i < 28; i++) MainGame_CalculateBullets();
    EXPECT_TRUE(bullet[3].alive);
    // 449 - 28 * 16 = 1 is still on the screen; the next step gives -15 and frees the slot.
    EXPECT_FLOAT_EQ(bullet[3].y, 1);
    MainGame_CalculateBullets();
    EXPECT_FALSE(bullet[3].alive);
}

TEST_F(Gun, BulletPushesEveryBallItIsIn)
{
    Ball(0, 290, 300, 1, 1);
    InitBall(1, 295, 305, 1, 1, BALL_EVIL);
    Ball(2, 280, 300, 1, 1);   // its right edge is at 300: the bullet's x is outside
    // One step takes the bullet from y = 326 to 310, inside balls 0 and 1 at once. Both must turn,
    // so the search may not stop at the first hit.
    bullet[0] = sCartouche{300, 326, 0, -16, true};
    MainGame_CalculateBullets();
    EXPECT_FALSE(bullet[0].alive);
    EXPECT_FLOAT_EQ(allBalls[0].speedY, -1);
    EXPECT_FLOAT_EQ(allBalls[1].speedY, -1);
    EXPECT_FLOAT_EQ(allBalls[2].speedY, 1);
    EXPECT_FALSE(allBalls[0].interference);
    EXPECT_TRUE(allBalls[1].interference);
    EXPECT_EQ(allBalls[1].intensity, 16);
}

TEST_F(Gun, ShellsFallAndBounceOffTheFieldSides)
{
    // A shell moves by its old speed, then speedY grows by 0.4. In the first row x = 172 - 3 = 169
    // is put back to 170 and speedX turns to 3; on the right 773 is kept. Reaching y = 599 ends
    // the shell, 598 does not.
    struct { sCartouche in; float x, y, sx, sy; bool alive; } cases[] = {
        {{172, 300, -3, -2, true}, 170, 298, 3, -1.6f, true},
        {{772, 300, 1, 0, true}, 773, 300, -1, 0.4f, true},
        {{400, 598, 0, 1, true}, 400, 599, 0, 1.4f, false},
        {{400, 597, 0, 1, true}, 400, 598, 0, 1.4f, true},
    };
    for (auto c : cases) {
        cartouche[0] = c.in;
        MainGame_CalculateBullets();
        EXPECT_FLOAT_EQ(cartouche[0].x, c.x);
        EXPECT_FLOAT_EQ(cartouche[0].y, c.y);
        EXPECT_FLOAT_EQ(cartouche[0].speedX, c.sx);
        EXPECT_FLOAT_EQ(cartouche[0].speedY, c.sy);
        EXPECT_EQ(cartouche[0].alive, c.alive);
    }
}

using Magnet = GameTest;

TEST_F(Magnet, PushesAwayAndHumsByDistance)
{
    // Each axis gets the full 150 / D, whatever its share of the distance, and an offset of 0
    // counts as positive. For (260, 270) D is 40 * 40 + 30 * 30 = 2500. The levels fit 100 - D /
    // 250, cut to a whole number and held at 0: 1600 gives 93.6, so 93.
    struct { float bx, by; long level; float sx, sy; } cases[] = {
        // Centres use the evil ball's half sizes: D is the squared distance of the corners.
        {340, 300, 93, 1 + 150.0f / 1600, 1 + 150.0f / 1600},
        {260, 270, 90, 1 - 150.0f / 2500, 1 - 150.0f / 2500},
        {600, 300, 0, 1 + 150.0f / 90000, 1 + 150.0f / 90000},
        {300, 300, 100, 1, 1},   // D = 0: no push, loudest hum
        {458, 300, 0, 1 + 150.0f / 24964, 1 + 150.0f / 24964},
    };
    for (auto c : cases) {
        KillBalls();
        InitBall(0, 300, 300, 0, 0, BALL_EVIL);
        Ball(1, c.bx, c.by, 1, 1);
        MainGame_CalculateAimant();
        EXPECT_EQ(MainGame_MagnetLevel(), c.level) << c.bx << "," << c.by;
        EXPECT_FLOAT_EQ(allBalls[1].speedX, c.sx) << c.bx;
        EXPECT_FLOAT_EQ(allBalls[1].speedY, c.sy) << c.bx;
        EXPECT_FLOAT_EQ(allBalls[0].speedX, 0);
    }
}

TEST_F(Magnet, PushIsCappedAtTheMaximumSpeed)
{
    gMaxBallSpeed = 5;
    InitBall(0, 300, 300, 0, 0, BALL_EVIL);
    // D is 200, so the push of 0.75 would give 5.74 and -5.74; the limit holds on each axis and
    // for both signs.
    Ball(1, 310, 290, 4.99f, -4.99f);
    MainGame_CalculateAimant();
    EXPECT_FLOAT_EQ(allBalls[1].speedX, 5);
    EXPECT_FLOAT_EQ(allBalls[1].speedY, -5);
}

TEST_F(Magnet, SilentWithoutEvilBallsAndEvilBallsPushEachOther)
{
    Ball(0, 300, 300, 1, 1);
    Ball(1, 310, 300, 1, 1);
    MainGame_CalculateAimant();
    EXPECT_EQ(MainGame_MagnetLevel(), 0);
    EXPECT_FLOAT_EQ(allBalls[0].speedX, 1);

    KillBalls();
    InitBall(0, 300, 300, 0, 0, BALL_EVIL);
    InitBall(1, 350, 300, 0, 0, BALL_EVIL);
    MainGame_CalculateAimant();
    EXPECT_LT(allBalls[0].speedX, 0);
    EXPECT_GT(allBalls[1].speedX, 0);
}

using Interference = GameTest;

TEST_F(Interference, RunsFourteenFramesFromSixteenDownToThree)
{
    Ball(2, 300, 300, 1, 1);
    allBalls[2].interference = true;
    allBalls[2].intensity = 16;
    Ball(6, 300, 300, 1, 1);
    allBalls[6].interference = true;
    allBalls[6].intensity = 16;
    int frames = 0;
    // The bound of 100 only keeps a broken countdown from hanging the test.
    while (allBalls[2].interference && frames < 100) {
        EXPECT_EQ(allBalls[2].intensity, 16 - frames);
        MainGame_Interfer();
        frames++;
    }
    EXPECT_EQ(frames, 14);
    EXPECT_EQ(allBalls[2].intensity, 2);
    EXPECT_EQ(allBalls[6].intensity, 16);   // only the first ball's effect runs
    // Ball 2 has finished, so ball 6 gets its first turn and drops from 16 to 15.
    MainGame_Interfer();
    EXPECT_EQ(allBalls[6].intensity, 15);
}

TEST_F(Interference, DeadBallsAndZeroStrengthDoNothingHarmful)
{
    Ball(0, 300, 300, 1, 1);
    allBalls[0].interference = true;
    allBalls[0].intensity = 16;
    allBalls[0].alive = false;
    MainGame_Interfer();
    EXPECT_EQ(allBalls[0].intensity, 16);

    allBalls[0].alive = true;
    allBalls[0].intensity = 0;
    MainGame_Interfer();   // returns rather than looping forever
    EXPECT_FALSE(allBalls[0].interference);
}

} // namespace

namespace {

// Each row of the play field in a colour of its own, the panel in another.
void PaintRows()
{
    FillBackBufferRect(0, 0, 170, 600, 9, 9, 9);
    // Red holds the low byte of y and green the high byte, since 600 rows do not fit in one. Row
    // 300 is (44, 1, 77), so a copied row shows where it came from.
    for (int y = 0; y < 600; y++) FillBackBufferRect(170, (short)y, 786, (short)(y + 1), (uint8_t)(y & 255), (uint8_t)(y >> 8), 77);
}
unsigned long Row(int x, int y)
{
    sVxSurface* back = Vex_BackBuffer();
    return GetDDrawPixelColor(back, (short)x, (short)y);
}

TEST_F(Interference, EverySecondBandRepeatsTheOneAbove)
{
    Ball(0, 300, 300, 1, 1);
    allBalls[0].interference = true;
    allBalls[0].intensity = 16;
    for (int a = 16; a >= 3; a--) {
        // The effect changes the buffer in place, so each strength needs freshly painted rows.
        PaintRows();
        unsigned long rows[600];
        for (int y = 0; y < 600; y++) rows[y] = Row(400, y);
        MainGame_Interfer();
        for (int y = 0; y < 600; y++) {
            int band = y / a;
            // With a = 16 the limit is 568. Band 35 starts its pair at 544 and is copied from band
            // 34, while band 37 would start at 576 and keeps its own rows.
            bool copied = band % 2 == 1 && (band - 1) * a < 600 - 2 * a;
            unsigned long want = copied ? rows[y - a] : rows[y];
            ASSERT_EQ(Row(400, y), want) << "strength " << a << " row " << y;
            // Column 785 is the last one painted, so this checks that the copy reaches the field's
            // right edge. Row y - a lies in an even band, which the effect leaves unchanged, so it
            // can be read afterwards.
            ASSERT_EQ(Row(785, y), copied ? Row(785, y - a) : rows[y]) << a << "," << y;
        }
        EXPECT_EQ(Row(100, 20), Row(100, 0)) << "the panel is left alone";
    }
    EXPECT_FALSE(allBalls[0].interference);
}

} // namespace
