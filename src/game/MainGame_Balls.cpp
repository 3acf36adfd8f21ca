// The balls: starting, adding, moving, bouncing off the bat and each other, drawing.
#include "game/MainGame.h"
#include "game/MainGame_internal.h"
#include "app/Vex_Utils.h"
#include "sound/SoundEngine.h"
#include "platform/Platform.h"

#include <cmath>

// Keeps the balls in the fixed table allBalls, where a slot can be reused once its alive flag is
// false. InitBall fills a slot, and both adding and resetting go through it. In a step the magnet
// changes speeds first, then each living ball is moved, bounced, given gravity and animated;
// drawing only reads the resulting position and frame offsets. A start ball rides above the bat
// until launch turns it into a normal ball in the same slot.
static void SetBallPicture(sballe& b, sVxSurface* pic, short w, short h, short half)
{
    b.ballSurface = pic;
    b.width = w;
    b.height = h;
    b.HalfWidth = half;
    b.HalfHeight = half;
    // Without a picture the sheet size is 0, so the next frame change simply wraps back to offset
    // 0.
    b.animMaxX = pic ? pic->width : 0;
    b.animMaxY = pic ? pic->height : 0;
}

void InitBall(short ballID, float x, float y, float speedx, float speedy, EballType balltype)
{
    if (ballID < 0 || ballID >= MAX_BALLS) return;
    sballe& b = allBalls[ballID];
    b.posX = x;
    b.posY = y;
    b.speedX = speedx;
    b.speedY = speedy;
    b.alive = true;
    b.animTimer = 0;
    b.animPositionX = 0;
    b.animPositionY = 0;
    b.generalSpeed = 1.5f;
    b.ballType = (char)balltype;
    switch (balltype) {
    case BALL_START: {
        // A bat of 20 pixels or less leaves no room to draw from: the ball starts at its left edge.
        long room = Vex_PixelTrunc(batWidth[curBat]) - 20;
        // The x and y passed in are ignored for this kind. A 100 pixel bat gives a room of 80, so
        // an offset of 0 to 79.
        b.posX = batPosition + (room > 0 ? (float)(Vex_Rand() % room) : 0.0f);
        b.posY = 425;
        b.speedX = 0;
        b.speedY = 0;
        SetBallPicture(b, surf_Balle, 20, 20, 10);
        playerInfo.gravity = true;
        playerInfo.timerGravity = 99999;
        break;
    }
    case BALL_NORMAL:
        SetBallPicture(b, surf_Balle, 20, 20, 10);
        break;
    case BALL_EVIL:
        SetBallPicture(b, surf_EvilBall, 27, 26, 13);
        break;
    default:
        break;   // the declared gravity kinds keep the slot's picture and sizes
    }
}

void KillBalls()
{
    for (short i = 0; i < MAX_BALLS; i++) {
        InitBall(i, 0, 0, 0, 0, BALL_NORMAL);
        // InitBall always marks the slot alive, so the flag has to be cleared after it.
        allBalls[i].alive = false;
    }
}

void InitTheBalls()
{
    KillBalls();
    InitBall(0, 0, 0, 0, 0, BALL_START);
}

// Takes the first dead slot; with the table full, no ball is added. Remainders of 150 and 50 give
// speeds of 0.5 across and 1.5 down.
void Level_AddBall(EballType balltype, short sourcex, short sourcey)
{
    for (short i = 0; i < MAX_BALLS; i++) {
        if (allBalls[i].alive) continue;
        float sx = (float)((Vex_Rand() % 200 - 100) * 0.01);
        float sy = (float)(1 + (Vex_Rand() % 100) / 100.0);
        InitBall(i, sourcex, sourcey, sx, sy, balltype);
        return;
    }
}

static bool InBatBand(const sballe& b)
{
    float bottom = b.posY + b.height;
    return bottom >= 473 && bottom <= 481;
}

static void BallHitsBat(sballe& b)
{
    gWinLose = true;
    inactivityTimer = 0;
    b.speedY = -b.generalSpeed;
    b.generalSpeed += gSpeedIncrementAfterEachBat;
    if (b.generalSpeed > gMaxBallSpeed) b.generalSpeed = gMaxBallSpeed;
    // Puts the bottom edge at 472, just above the band of InBatBand, so one landing is not counted
    // twice.
    b.posY = (float)(472 - b.height);

    // d is the ball centre's offset from the bat's middle in percent of the width. Bat at 300, 100
    // wide, ball 20 wide at 365: d is 25, sequence 2, speedX about 1.67.
    float bw = batWidth[curBat];
    // A bat without a picture has no width to measure the hit against: count it as the centre.
    float d = bw > 0 ? 100 * (b.posX - batPosition + b.width / 2) / bw - 50 : 0.0f;
    int seq = 1;
    if (d < -10) seq = 0;
    else if (d > 10) seq = 2;
    monkeys.curIndex = monkeys.startIndex[seq];
    monkeys.MaxAnimIndex = monkeys.endIndex[seq];

    b.speedX = d * (1.0f / 15.0f);
    // Keeps a centre hit from rising straight up; the minimum speed rule then turns 0.05 into 1.
    if (b.speedX == 0) b.speedX = 0.05f;

    // Cancels a running shot, because MainGame_BlitWheelSinge hides the monkeys' reaction while
    // gunShootX is 0 or more.
    gunShootX = -1;
    gunShootY = 0;
    gunShootFrame = 0;

    if (b.ballType == BALL_EVIL) Sound_PlayEvillBallOnBat();
    else Sound_PlayBallOnBat();
}

void MainGame_CalculateBalls()
{
    bool button = GetLeftMouseButton();
    MainGame_CalculateAimant();

    for (int i = 0; i < MAX_BALLS; i++) {
        sballe& b = allBalls[i];
        if (!b.alive) continue;
        if (b.ballType == BALL_START) {
            b.speedY += 8 * gGravity;
            b.posY += b.speedY;
            if (InBatBand(b)) {
                b.speedY = -1.4f;
                Sound_PlayBallOnBatSimple();
            }
            if (button || GetaKeyState(VK_SPACE_)) {
                // Gives -1, 0 or 1; 0 becomes 0.2 so that the ball has a sideways direction.
                int sx = Vex_Rand() % 3 - 1;
                b.speedX = sx == 0 ? 0.2f : (float)sx;
                b.speedY = 2.0f;
                b.ballType = BALL_NORMAL;
                playerInfo.gravity = false;
                playerInfo.timerGravity = 0;
            }
            b.posX = batPosition + 20;
        }
        // A ball launched just above is normal by now and already moves in this step.
        if (b.ballType == BALL_START) continue;

        b.posX += b.speedX;
        if (b.posX < 170 || b.posX >= 786 - b.width) {
            Sound_PlayWall();
            b.speedX = -b.speedX;
            // Takes back the move that crossed the wall. The clamp below catches a ball still too
            // far right: at width 20 it is set to 765.
            b.posX += b.speedX;
            if (b.posX >= 786 - b.width) b.posX = (float)(785 - b.width);
        }
        b.posY += b.speedY;
        if (b.posY < 0) {
            Sound_PlayWall();
            b.posY = 0;
            b.speedY = -b.speedY;
            b.posY += b.speedY;
            continue;
        }
        if (b.posY > SCREEN_HEIGHT) {
            gWinLose = false;
            b.alive = false;
            continue;
        }

        // The hit range follows the bat as drawn. With its left edge at 300, width 100 and a half
        // width of 10, posX must lie between 290 and 410.
        float adj = batDisplayAdjustement[curBat];
        if (InBatBand(b) && batPosition - b.HalfWidth + adj < b.posX &&
            b.posX - b.HalfWidth < batPosition + adj + batWidth[curBat])
            BallHitsBat(b);

        if (playerInfo.gravity) {
            b.speedY += 8 * gGravity;
            // The timer is shared and each moving ball takes one off: with three balls, 50 lasts
            // about 17 steps.
            playerInfo.timerGravity -= 1;
            if (playerInfo.timerGravity <= 0) {
                playerInfo.gravity = false;
                if (std::fabs(b.speedY) < 0.8f) b.speedY = b.speedY < 0 ? -1.0f : 1.0f;
            }
            if (b.speedY > gMaxBallSpeed) b.speedY = gMaxBallSpeed;
        }
        if (playerInfo.reverseGravity) {
            b.speedY -= 10 * gGravity;
            if (b.speedY > gMaxBallSpeed) b.speedY = gMaxBallSpeed;
            playerInfo.timerReverseGravity -= 1;
            if (playerInfo.timerReverseGravity <= 0) {
                playerInfo.reverseGravity = false;
                // Reverse gravity hands over to a short spell of normal gravity, which pulls the
                // balls down again.
                playerInfo.gravity = true;
                playerInfo.timerGravity = 50;
            }
        }
        if (!playerInfo.gravity && !playerInfo.reverseGravity) {
            // Without gravity both speeds are kept at 1 or more in size, so no ball hangs still or
            // crawls; exactly 0 becomes -1.
            if (std::fabs(b.speedY) <= 1) b.speedY = b.speedY > 0 ? 1.0f : -1.0f;
            if (std::fabs(b.speedX) <= 1) b.speedX = b.speedX > 0 ? 1.0f : -1.0f;
        }

        b.animTimer += 1;
        if (b.animTimer > 4) {
            b.animTimer = 0;
            b.animPositionX += b.width;
            if (b.animPositionX >= b.animMaxX) {
                b.animPositionX = 0;
                b.animPositionY += b.height;
                if (b.animPositionY >= b.animMaxY) b.animPositionY = 0;
            }
        }
    }
}

// Counts as a hit up to a squared distance of 270, about 16 pixels between centres, then swaps the
// speed along the line joining them. With the source at 2, the other at -2 and both level, they
// leave at -1.8 and 2, the source having gained 10 percent.
void MainGame_BallCollideBall(short ballSource, short ballDest)
{
    if (ballSource < 0 || ballSource >= MAX_BALLS || ballDest < 0 || ballDest >= MAX_BALLS) return;
    sballe& s = allBalls[ballSource];
    sballe& d = allBalls[ballDest];
    // Both centres use the source ball's half sizes.
    float c1x = s.posX + s.HalfWidth, c1y = s.posY + s.HalfHeight;
    float c2x = d.posX + s.HalfWidth, c2y = d.posY + s.HalfHeight;
    float dx = c2x - c1x, dy = c2y - c1y;
    float D = dx * dx + dy * dy;
    if (D > 270) return;
    // Lifts a deeply overlapping ball clear; dx and dy keep the direction from before the lift.
    if (D < 80) d.posY -= 20;

    float rx = d.speedX - s.speedX, ry = d.speedY - s.speedY;
    s.speedX += (float)(0.1 * s.speedX);
    s.speedY += (float)(0.1 * s.speedY);
    // Coinciding centres give no direction to push along: the impulse is skipped.
    if (D > 0) {
        float len = std::sqrt(D);
        float nx = dx / len, ny = dy / len;
        float p = nx * rx + ny * ry;
        float ix = p * nx, iy = p * ny;
        d.speedX -= ix;
        d.speedY -= iy;
        s.speedX += ix;
        s.speedY += iy;
    }
    if (s.speedY >= -0.9f && s.speedY <= 0.9f) s.speedY *= 2;
    if (s.ballType == BALL_EVIL || d.ballType == BALL_EVIL) {
        // Starts the bands that MainGame_Interfer draws and counts down.
        s.interference = true;
        s.intensity = 16;
    }
    Sound_PlayBallOnBall();
}

void MainGame_BlitBalls()
{
    for (int i = 0; i < MAX_BALLS; i++) {
        sballe& b = allBalls[i];
        if (!b.alive) continue;
        DrawT(b.ballSurface, b.animPositionX, b.animPositionY, b.animPositionX + b.width,
              b.animPositionY + b.height, Vex_PixelTrunc(b.posX), Vex_PixelTrunc(b.posY));
    }
    GetLeftMouseButton();
}
