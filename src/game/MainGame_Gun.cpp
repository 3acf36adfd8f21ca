// The gun bat's shots and cartridges, the evil ball's magnet and the interference bands.
#include "game/MainGame.h"
#include "game/MainGame_internal.h"
#include "app/Vex_Utils.h"
#include "display/SpriteSheet.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"

// Runs the gun's shot from request to impact, and the effects of the evil ball. A request starts
// the shot animation, MainGame_CalculateGun advances it and at frame 8 releases a bullet and a
// cartridge in the same slot, and MainGame_CalculateBullets moves both and pushes the balls that
// are hit. The magnet is run by the ball step before any ball moves. Hits on an evil ball only set
// a flag and a strength, which MainGame_Interfer later uses up.
void MainGame_FireRequest()
{
    if (gunShootX == -1) gunShootX = 0;
    // A request at frame 18 skips the animation's ending: the next advance reaches frame 8 and
    // fires again, so steady fire gives a shot every 11 advances.
    if (gunShootFrame == 18) {
        gunShootX = gunShootWidth;
        gunShootY = gunShootHeight;
        gunShootFrame = 7;
    }
}

// Call it only while a shot is running: from the idle value -1 the addition below would start one
// in mid-sheet.
void MainGame_CalculateGun()
{
    static int16_t stepCounter = 0;
    stepCounter += 1;
    // Advances on every second call. The return also keeps frame 8 from firing twice.
    if (stepCounter < 2) return;
    stepCounter = 0;

    gunShootFrame += 1;
    gunShootX += gunShootWidth;
    if (gunShootX >= gunShootMaxX) {
        gunShootX = 0;
        gunShootY += gunShootHeight;
        if (gunShootY >= gunShootMaxY) {
            gunShootY = 0;
            // The sheet is played out: -1 lets the bat and monkeys be drawn again, from the start
            // of their idle loop.
            gunShootX = -1;
            monkeys.curIndex = 0;
            gunShootFrame = 0;
        }
    }
    if (gunShootFrame == 8) {
        int s = curCartouche >= 0 && curCartouche < MAX_BULLETS ? curCartouche : 0;
        cartouche[s].x = batPosition + 12;
        cartouche[s].y = 465;
        // Integer division gives whole speeds, and the cartridge flies up to the left: a remainder
        // of 10 yields -6 and, below, -4.
        cartouche[s].speedX = (float)((Vex_Rand() % 50 - 100) / 15);
        cartouche[s].speedY = (float)((Vex_Rand() % 50 - 100) / 20);
        cartouche[s].alive = true;
        bullet[s].x = batPosition + 27;
        bullet[s].y = 449;
        bullet[s].speedY = -16;
        bullet[s].alive = true;
        // Slots are used in turn, so a new shot replaces whatever still flies in the oldest slot.
        curCartouche = (int16_t)(s + 1 >= MAX_BULLETS ? 0 : s + 1);
        Sound_PlayFire();
    }
}

void MainGame_CalculateBullets()
{
    for (int s = 0; s < MAX_BULLETS; s++) {
        sCartouche& bu = bullet[s];
        if (!bu.alive) continue;
        bu.y += bu.speedY;
        // A bullet leaving the top is still tested against the balls in this step.
        if (bu.y < 0) bu.alive = false;
        // Every ball under the bullet is pushed, even after the first one used it up.
        for (int i = 0; i < MAX_BALLS; i++) {
            sballe& b = allBalls[i];
            if (!b.alive) continue;
            if (b.posX <= bu.x && bu.x < b.posX + b.width && b.posY <= bu.y && bu.y < b.posY + b.height) {
                bu.alive = false;
                b.speedY -= 2;
                if (b.ballType == BALL_EVIL) {
                    b.interference = true;
                    b.intensity = 16;
                }
            }
        }
    }
    for (int s = 0; s < MAX_BULLETS; s++) {
        sCartouche& c = cartouche[s];
        if (!c.alive) continue;
        c.x += c.speedX;
        c.y += c.speedY;
        // Gravity is added after the move, bending the cartridge's path into an arc.
        c.speedY += (float)0.4;
        if (c.x < 170) {
            c.x = 170;
            c.speedX = -c.speedX;
        }
        if (c.x > 772) c.speedX = -c.speedX;
        if (c.y >= SCREEN_HEIGHT - 1) c.alive = false;
    }
}

void MainGame_DisplayBullet()
{
    for (int s = 0; s < MAX_BULLETS; s++) {
        if (cartouche[s].alive) {
            // Cartridges turn through 12 columns by 6 rows of 14 pixel cells, one cell per
            // drawing.
            cartanimX[s] += 14;
            if (cartanimX[s] > 167) {
                cartanimX[s] = 0;
                cartanimY[s] += 14;
                if (cartanimY[s] > 83) cartanimY[s] = 0;
            }
            long cx = cartanimX[s], cy = 258 + cartanimY[s];
            DrawT(surf_SpriteCollection, cx, cy, cx + 14, cy + 14, Vex_PixelTrunc(cartouche[s].x), Vex_PixelTrunc(cartouche[s].y));
        }
        if (bullet[s].alive)
            DrawT(surf_SpriteCollection, 163, 213, 172, 221, Vex_PixelTrunc(bullet[s].x), Vex_PixelTrunc(bullet[s].y));
    }
}

void MainGame_DisplayGun()
{
    DrawT(surf_MonkeyGun, gunShootX, gunShootY, gunShootX + gunShootWidth, gunShootY + gunShootHeight,
          Vex_PixelTrunc(batPosition + 8), 416);
}

static long lastHumLevel = 0;
long MainGame_MagnetLevel() { return lastHumLevel; }

// Pushes every other living ball away from each evil ball. The push is 150 over the squared
// distance, the same on both axes: 100 pixels apart it is 0.015 a step. The evil ball itself is
// moved only by another evil one.
void MainGame_CalculateAimant()
{
    long loudest = 0;
    for (int e = 0; e < MAX_BALLS; e++) {
        const sballe& E = allBalls[e];
        if (!E.alive || E.ballType != BALL_EVIL) continue;
        float cEx = E.posX + E.HalfWidth, cEy = E.posY + E.HalfHeight;
        for (int j = 0; j < MAX_BALLS; j++) {
            if (j == e) continue;
            sballe& B = allBalls[j];
            if (!B.alive) continue;
            // The evil ball's half sizes serve for both centres.
            float cBx = B.posX + E.HalfWidth, cBy = B.posY + E.HalfHeight;
            float dx = cBx - cEx, dy = cBy - cEy;
            float D = dx * dx + dy * dy;
            if (D < 25000) {
                // Falls from 100 at contact to 0 at about 158 pixels; 100 pixels apart gives 60.
                // The loudest pair wins.
                long level = (long)(100 - D * 0.004);
                if (level > loudest) loudest = level;
            }
            // Coinciding centres would divide by zero.
            if (D != 0) {
                float f = 150 / D;
                if (cBx < cEx) {
                    B.speedX -= f;
                    if (B.speedX < -gMaxBallSpeed) B.speedX = -gMaxBallSpeed;
                } else {
                    B.speedX += f;
                    if (B.speedX > gMaxBallSpeed) B.speedX = gMaxBallSpeed;
                }
                if (cBy < cEy) {
                    B.speedY -= f;
                    if (B.speedY < -gMaxBallSpeed) B.speedY = -gMaxBallSpeed;
                } else {
                    B.speedY += f;
                    if (B.speedY > gMaxBallSpeed) B.speedY = gMaxBallSpeed;
                }
            }
        }
    }
    lastHumLevel = loudest;
    // Also passed on when it is 0, so the engine learns that the field is gone.
    Sound_InField((short)loudest);
}

void MainGame_BlitAimant() {}

// Handles the first flagged ball and returns, so several flagged balls take their turns one after
// another. A strength of 16 gives 14 calls, with bands shrinking from 16 to 3 pixels.
void MainGame_Interfer()
{
    for (int i = 0; i < MAX_BALLS; i++) {
        sballe& b = allBalls[i];
        if (!b.alive || !b.interference) continue;
        long a = b.intensity;
        b.intensity -= 1;
        if (b.intensity < 3) b.interference = false;
        if (a < 1) return;   // a strength of 0 would never leave the band loop
        // Copies each band over the one below it, so it works on a picture already drawn; the
        // bound keeps the copy on the screen.
        for (long y = 0; y < SCREEN_HEIGHT - 2 * a; y += 2 * a)
            BlitFromBackToBack(170, (short)y, 786, (short)(y + a), 170, (short)(y + a));
        return;
    }
}
