// The game loop and level flow, the balls, the bat and its monkeys, the gun, the magnet, the
// interference bands and the demo driver.
#include "game/MainGame.h"
#include "game/GameRecords.h"
#include "game/levels.h"
#include "game/Level_Bonus.h"
#include "game/Player.h"
#include "game/GameOver.h"
#include "app/Vex_Utils.h"
#include "display/Vex_Surfaces.h"
#include "display/Vex_Graphics.h"
#include "display/VexCursors.h"
#include "display/Numbers.h"
#include "sound/SoundEngine.h"
#include "frontend/Menu.h"
#include "frontend/BHighscores.h"
#include "platform/Platform.h"

#include <cmath>
#include <cstring>

sVxSurface* surf_island = nullptr;
sVxSurface* surf_Herbe = nullptr;
sVxSurface* surf_Balle = nullptr;
sVxSurface* surf_EvilBall = nullptr;
sVxSurface* surf_Explosion = nullptr;
sVxSurface* surf_singeWheel = nullptr;
sVxSurface* surf_longRope = nullptr;
sVxSurface* surf_LeftPanel = nullptr;
sVxSurface* surf_MonkeyWin = nullptr;
sVxSurface* surf_MonkeyLose = nullptr;
sVxSurface* surf_MonkeyGun = nullptr;

// The blits need a record; a picture that failed to load is simply not drawn.
static void DrawT(sVxSurface*& s, long x1, long y1, long x2, long y2, long dx, long dy)
{
    if (s) BlitTransparentSurface(s, (short)x1, (short)y1, (short)x2, (short)y2, (short)dx, (short)dy);
}
static void DrawO(sVxSurface*& s, long x1, long y1, long x2, long y2, long dx, long dy)
{
    if (s) BlitSurface(s, (short)x1, (short)y1, (short)x2, (short)y2, (short)dx, (short)dy);
}
// Toward zero, as the game always drew; a position a map file's physics made NaN or huge lies off
// the 16-bit drawing range and lands outside the screen instead of being undefined.
static long Trunc(float v)
{
    if (!(v > -32768.0f)) return -32768;
    if (!(v < 32768.0f)) return 32767;
    return (long)v;
}

static sVxSurface* LoadKeyed(const char* relPath)
{
    sVxSurface* s = CreateSurfaceFromFile(Vex_MakeFilePath(relPath));
    SetTransparentColor(s, 0, 0);
    return s;
}

// ================================================================================================
// Balls
// ================================================================================================

static void SetBallPicture(sballe& b, sVxSurface* pic, short w, short h, short half)
{
    b.ballSurface = pic;
    b.width = w;
    b.height = h;
    b.HalfWidth = half;
    b.HalfHeight = half;
    b.animMaxX = pic ? pic->width : 0;
    b.animMaxY = pic ? pic->height : 0;
}

void InitBall(short ballID, float x, float y, float speedx, float speedy, EballType balltype)
{
    if (ballID < 0 || ballID >= 10) return;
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
        long room = Trunc(batWidth[curBat]) - 20;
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
    for (short i = 0; i < 10; i++) {
        InitBall(i, 0, 0, 0, 0, BALL_NORMAL);
        allBalls[i].alive = false;
    }
}

void InitTheBalls()
{
    KillBalls();
    InitBall(0, 0, 0, 0, 0, BALL_START);
}

void Level_AddBall(EballType balltype, short sourcex, short sourcey)
{
    for (short i = 0; i < 10; i++) {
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
    b.posY = (float)(472 - b.height);

    float bw = batWidth[curBat];
    // A bat without a picture has no width to measure the hit against: count it as the centre.
    float d = bw > 0 ? 100 * (b.posX - batPosition + b.width / 2) / bw - 50 : 0.0f;
    int seq = 1;
    if (d < -10) seq = 0;
    else if (d > 10) seq = 2;
    monkeys.curIndex = monkeys.startIndex[seq];
    monkeys.MaxAnimIndex = monkeys.endIndex[seq];

    b.speedX = d * (1.0f / 15.0f);
    if (b.speedX == 0) b.speedX = 0.05f;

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

    for (int i = 0; i < 10; i++) {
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
                int sx = Vex_Rand() % 3 - 1;
                b.speedX = sx == 0 ? 0.2f : (float)sx;
                b.speedY = 2.0f;
                b.ballType = BALL_NORMAL;
                playerInfo.gravity = false;
                playerInfo.timerGravity = 0;
            }
            b.posX = batPosition + 20;
        }
        if (b.ballType == BALL_START) continue;

        b.posX += b.speedX;
        if (b.posX < 170 || b.posX >= 786 - b.width) {
            Sound_PlayWall();
            b.speedX = -b.speedX;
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
        if (b.posY > 600) {
            gWinLose = false;
            b.alive = false;
            continue;
        }

        float adj = batDisplayAdjustement[curBat];
        if (InBatBand(b) && batPosition - b.HalfWidth + adj < b.posX &&
            b.posX - b.HalfWidth < batPosition + adj + batWidth[curBat])
            BallHitsBat(b);

        if (playerInfo.gravity) {
            b.speedY += 8 * gGravity;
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
                playerInfo.gravity = true;
                playerInfo.timerGravity = 50;
            }
        }
        if (!playerInfo.gravity && !playerInfo.reverseGravity) {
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

void MainGame_BallCollideBall(short ballSource, short ballDest)
{
    if (ballSource < 0 || ballSource >= 10 || ballDest < 0 || ballDest >= 10) return;
    sballe& s = allBalls[ballSource];
    sballe& d = allBalls[ballDest];
    // Both centres use the source ball's half sizes.
    float c1x = s.posX + s.HalfWidth, c1y = s.posY + s.HalfHeight;
    float c2x = d.posX + s.HalfWidth, c2y = d.posY + s.HalfHeight;
    float dx = c2x - c1x, dy = c2y - c1y;
    float D = dx * dx + dy * dy;
    if (D > 270) return;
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
        s.interference = true;
        s.intensity = 16;
    }
    Sound_PlayBallOnBall();
}

void MainGame_BlitBalls()
{
    for (int i = 0; i < 10; i++) {
        sballe& b = allBalls[i];
        if (!b.alive) continue;
        DrawT(b.ballSurface, b.animPositionX, b.animPositionY, b.animPositionX + b.width,
              b.animPositionY + b.height, Trunc(b.posX), Trunc(b.posY));
    }
    GetLeftMouseButton();
}

// ================================================================================================
// Bat, monkeys, rope and wheel
// ================================================================================================

static const char* const kBatSheets[4] = {
    "data\\sprites\\batteS.png", "data\\sprites\\batteM.png", "data\\sprites\\batteL.png",
    "data\\sprites\\gunbat.png",
};

bool MainGame_LoadMonkeys()
{
    surf_MonkeyWin = LoadKeyed("data\\sprites\\win.png");
    if (!surf_MonkeyWin) return false;
    surf_MonkeyLose = LoadKeyed("data\\sprites\\lose.png");
    if (!surf_MonkeyLose) return false;
    monkeys.surf_Monkey = LoadKeyed("data\\sprites\\batteur.png");
    if (!monkeys.surf_Monkey) return false;
    for (int i = 0; i < 4; i++) {
        monkeys.surf_Bat[i] = LoadKeyed(kBatSheets[i]);
        if (!monkeys.surf_Bat[i]) return false;
    }
    monkeys.MaxAnimIndex = 34;
    static const long starts[4] = {45, 55, 36, 0};
    static const long ends[4] = {54, 64, 44, 35};
    for (int i = 0; i < 4; i++) {
        monkeys.startIndex[i] = starts[i];
        monkeys.endIndex[i] = ends[i];
    }
    monkeys.curIndex = 0;
    for (int i = 0; i < 4; i++) {
        batWidth[i] = (float)(monkeys.surf_Bat[i]->width / 5);
        batHeight[i] = (float)(monkeys.surf_Bat[i]->height / 13);
    }
    surf_MonkeyGun = LoadKeyed("data\\sprites\\gunshoot.png");
    if (!surf_MonkeyGun) return false;
    gunShootX = -1;
    gunShootY = 0;
    gunShootWidth = surf_MonkeyGun->width / 7;
    gunShootHeight = surf_MonkeyGun->height / 4;
    gunShootMaxX = 7 * gunShootWidth;
    gunShootMaxY = 4 * gunShootHeight;
    return true;
}

void MainGame_AnimateLoops()
{
    static int counter = 0;
    counter += 1;
    if (counter < 5) return;
    counter = 0;
    monkeys.curIndex += 1;
    if (monkeys.curIndex > monkeys.MaxAnimIndex) {
        monkeys.curIndex = 0;
        monkeys.MaxAnimIndex = monkeys.endIndex[3];
    }
}

void MainGame_CalculateBat()
{
    long target;
    if (gSelfRunningDemo) {
        target = MainGame_AutoPlay();
    } else {
        long px, py;
        if (GetaKeyState(VK_RIGHT_)) {
            Input_GetPointer(&px, &py);
            Input_WarpPointer(px + 8, py);
        }
        if (GetaKeyState(VK_LEFT_)) {
            Input_GetPointer(&px, &py);
            Input_WarpPointer(px - 8, py);
        }
        target = GetMouseX();
    }
    if (playerInfo.freeze) {
        playerInfo.timerFreeze -= 1;
        if (playerInfo.timerFreeze <= 0) playerInfo.freeze = false;
        target = Trunc(batPosition);
    }

    float delta = (float)target - batPosition;
    if (delta == 0) return;
    if (delta > 400) delta = 400;
    if (delta < -400) delta = -400;
    float step = (float)(delta * 0.2);
    batPosition += 2 * step;

    float adj = batDisplayAdjustement[curBat];
    if (batPosition + adj < 162) {
        batPosition = 162 - adj;
        return;
    }
    if (batPosition - adj > 730) {
        batPosition = 730 + adj;
        return;
    }
    ropeIndex += 2 * step;
    if (ropeIndex < 0) ropeIndex += 88;
    if (ropeIndex > 87) ropeIndex -= 88;
    float w = (float)(step / 2.2);
    if (w > 1) w = 1;
    if (w < -1) w = -1;
    singeAnim += w;
    if (singeAnim < 0) singeAnim += 25;
    if (singeAnim > 24) singeAnim -= 25;
}

void MainGame_BlitWheelSinge()
{
    if (surf_longRope) {
        // A long jump of the bat can carry the rope phase past one turn; draw inside the strip.
        long r = Trunc(ropeIndex);
        if (r < 0) r = 0;
        if (r > 88) r = 88;
        DrawT(surf_longRope, r, 0, 840, surf_longRope->height, 80, 563);
        DrawT(surf_longRope, 88 - r, 0, 840, surf_longRope->height, 80, 537);
    }
    long w = Trunc(singeAnim);
    if (w < 0) w = 0;
    if (w > 24) w = 24;
    DrawT(surf_singeWheel, 100 * (w % 5), 80 * (w / 5), 100 * (w % 5) + 100, 80 * (w / 5) + 75, 0, 525);
    if (surf_Herbe) DrawT(surf_Herbe, 0, 0, surf_Herbe->width, surf_Herbe->height, 0, 600 - surf_Herbe->height);

    if (gunShootX >= 0) {
        MainGame_DisplayGun();
        return;
    }
    long n = monkeys.curIndex;
    if (n < 0 || n > 64) n = 0;
    DrawT(monkeys.surf_Monkey, 71 * (n % 13), 80 * (n / 13), 71 * (n % 13) + 71, 80 * (n / 13) + 80,
          Trunc(batPosition), 465);
    int cb = curBat >= 0 && curBat <= 3 ? curBat : 1;
    long bw = Trunc(batWidth[cb]), bh = Trunc(batHeight[cb]);
    long sx = (n % 5) * bw, sy = (n / 5) * bh;
    DrawT(monkeys.surf_Bat[cb], sx, sy, sx + bw, sy + bh, Trunc(batPosition + batDisplayAdjustement[cb]),
          463 + adjustBatY[cb]);
}

void MainGame_DisplayMonkeyWinLose(bool monkeyWin)
{
    static int column = 0, row = 0, timer = 0;
    timer += 1;
    if (timer > 2) {
        timer = 0;
        column += 1;
        if (column > 5) {
            column = 0;
            row += 1;
            if (row > 8) row = 0;
        }
    }
    if (monkeyWin)
        DrawT(surf_MonkeyWin, 77 * column, 75 * row, 77 * column + 77, 75 * row + 75, 54, 98);
    else
        DrawT(surf_MonkeyLose, 78 * column, 69 * row, 78 * column + 78, 69 * row + 69, 51, 104);
}

// ================================================================================================
// Gun, bullets, magnet, interference
// ================================================================================================

void MainGame_FireRequest()
{
    if (gunShootX == -1) gunShootX = 0;
    if (gunShootFrame == 18) {
        gunShootX = gunShootWidth;
        gunShootY = gunShootHeight;
        gunShootFrame = 7;
    }
}

void MainGame_CalculateGun()
{
    static int16_t stepCounter = 0;
    stepCounter += 1;
    if (stepCounter < 2) return;
    stepCounter = 0;

    gunShootFrame += 1;
    gunShootX += gunShootWidth;
    if (gunShootX >= gunShootMaxX) {
        gunShootX = 0;
        gunShootY += gunShootHeight;
        if (gunShootY >= gunShootMaxY) {
            gunShootY = 0;
            gunShootX = -1;
            monkeys.curIndex = 0;
            gunShootFrame = 0;
        }
    }
    if (gunShootFrame == 8) {
        int s = curCartouche >= 0 && curCartouche <= 9 ? curCartouche : 0;
        cartouche[s].x = batPosition + 12;
        cartouche[s].y = 465;
        cartouche[s].speedX = (float)((Vex_Rand() % 50 - 100) / 15);
        cartouche[s].speedY = (float)((Vex_Rand() % 50 - 100) / 20);
        cartouche[s].alive = true;
        bullet[s].x = batPosition + 27;
        bullet[s].y = 449;
        bullet[s].speedY = -16;
        bullet[s].alive = true;
        curCartouche = (int16_t)(s + 1 > 9 ? 0 : s + 1);
        Sound_PlayFire();
    }
}

void MainGame_CalculateBullets()
{
    for (int s = 0; s < 10; s++) {
        sCartouche& bu = bullet[s];
        if (!bu.alive) continue;
        bu.y += bu.speedY;
        if (bu.y < 0) bu.alive = false;
        // Every ball under the bullet is pushed, even after the first one used it up.
        for (int i = 0; i < 10; i++) {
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
    for (int s = 0; s < 10; s++) {
        sCartouche& c = cartouche[s];
        if (!c.alive) continue;
        c.x += c.speedX;
        c.y += c.speedY;
        c.speedY += (float)0.4;
        if (c.x < 170) {
            c.x = 170;
            c.speedX = -c.speedX;
        }
        if (c.x > 772) c.speedX = -c.speedX;
        if (c.y >= 599) c.alive = false;
    }
}

void MainGame_DisplayBullet()
{
    for (int s = 0; s < 10; s++) {
        if (cartouche[s].alive) {
            cartanimX[s] += 14;
            if (cartanimX[s] > 167) {
                cartanimX[s] = 0;
                cartanimY[s] += 14;
                if (cartanimY[s] > 83) cartanimY[s] = 0;
            }
            long cx = cartanimX[s], cy = 258 + cartanimY[s];
            DrawT(surf_SpriteCollection, cx, cy, cx + 14, cy + 14, Trunc(cartouche[s].x), Trunc(cartouche[s].y));
        }
        if (bullet[s].alive)
            DrawT(surf_SpriteCollection, 163, 213, 172, 221, Trunc(bullet[s].x), Trunc(bullet[s].y));
    }
}

void MainGame_DisplayGun()
{
    DrawT(surf_MonkeyGun, gunShootX, gunShootY, gunShootX + gunShootWidth, gunShootY + gunShootHeight,
          Trunc(batPosition + 8), 416);
}

static long lastHumLevel = 0;
long MainGame_MagnetLevel() { return lastHumLevel; }

void MainGame_CalculateAimant()
{
    long loudest = 0;
    for (int e = 0; e < 10; e++) {
        const sballe& E = allBalls[e];
        if (!E.alive || E.ballType != BALL_EVIL) continue;
        float cEx = E.posX + E.HalfWidth, cEy = E.posY + E.HalfHeight;
        for (int j = 0; j < 10; j++) {
            if (j == e) continue;
            sballe& B = allBalls[j];
            if (!B.alive) continue;
            // The evil ball's half sizes serve for both centres.
            float cBx = B.posX + E.HalfWidth, cBy = B.posY + E.HalfHeight;
            float dx = cBx - cEx, dy = cBy - cEy;
            float D = dx * dx + dy * dy;
            if (D < 25000) {
                long level = (long)(100 - D * 0.004);
                if (level > loudest) loudest = level;
            }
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
    Sound_InField((short)loudest);
}

void MainGame_BlitAimant() {}

void MainGame_Interfer()
{
    for (int i = 0; i < 10; i++) {
        sballe& b = allBalls[i];
        if (!b.alive || !b.interference) continue;
        long a = b.intensity;
        b.intensity -= 1;
        if (b.intensity < 3) b.interference = false;
        if (a < 1) return;   // a strength of 0 would never leave the band loop
        for (long y = 0; y < 600 - 2 * a; y += 2 * a)
            BlitFromBackToBack(170, (short)y, 786, (short)(y + a), 170, (short)(y + a));
        return;
    }
}

// ================================================================================================
// Demo driver
// ================================================================================================

long MainGame_AutoPlay()
{
    static float wobble = 0;
    wobble += (float)0.09;
    if (wobble >= 6.28f) wobble = 0;

    int chosen = 0;
    float best = 99999;
    for (int i = 0; i < 10; i++) {
        sballe& b = allBalls[i];
        if (b.alive && b.ballType == BALL_START) {
            b.ballType = BALL_NORMAL;
            b.speedX = 0.4f;
            b.speedY = -1;
            playerInfo.gravity = false;
        }
        if (b.alive) {
            float h = 465 - b.posY;
            if (h < best && h > -5) {
                chosen = i;
                best = h;
            }
        }
    }
    const sballe& c = allBalls[chosen];
    return (long)(16 * std::cos(wobble) + c.posX - c.width / 2);
}

// ================================================================================================
// Game loop and level flow
// ================================================================================================

void MainGame_DisplayPanels(long position)
{
    if (!surf_LeftPanel) return;
    long h = surf_LeftPanel->height, w = surf_LeftPanel->width;
    DrawT(surf_LeftPanel, 0, 0, w, h / 2, 0, position);
    DrawT(surf_LeftPanel, 0, h / 2, w, h, 0, 300 - position);
}

bool MainGame_LoadGraphics()
{
    surf_singeWheel = LoadKeyed("data\\sprites\\singeA.PNG");
    if (!surf_singeWheel) return false;
    surf_longRope = CreateDDrawSurface(1024, 8);
    if (!surf_longRope) return false;
    ClearBuffer(surf_longRope);
    if (surf_SpriteCollection)
        for (int k = 0; k < 15; k++) BlitS2S(surf_SpriteCollection, surf_longRope, 156, 175, 243, 183, (short)(87 * k), 0);
    SetTransparentColor(surf_SpriteCollection, 0, 0);
    SetTransparentColor(surf_longRope, 0, 0);
    surf_Balle = LoadKeyed("data\\sprites\\balle.png");
    if (!surf_Balle) return false;
    surf_EvilBall = LoadKeyed("data\\sprites\\evilball.png");
    if (!surf_EvilBall) return false;
    surf_Explosion = LoadKeyed("data\\sprites\\explosion.png");
    if (!surf_Explosion) return false;
    if (!Bonus_LoadBonus()) return false;
    surf_LeftPanel = LoadKeyed("data\\levels\\islands\\bpanel.png");
    return surf_LeftPanel != nullptr;
}

bool MainGame_FreeGraphics()
{
    FreeSurface(surf_MonkeyWin);
    FreeSurface(surf_MonkeyLose);
    FreeSurface(surf_singeWheel);
    FreeSurface(surf_longRope);
    FreeSurface(surf_Explosion);
    Bonus_FreeBonus();
    for (int i = 0; i < 4; i++) FreeSurface(monkeys.surf_Bat[i]);
    FreeSurface(monkeys.surf_Monkey);
    FreeSurface(surf_Balle);
    FreeSurface(surf_EvilBall);
    FreeSurface(surf_MonkeyGun);
    // The balls keep pointers to the ball pictures; nothing draws them until InitBall runs again.
    for (int i = 0; i < 10; i++) allBalls[i].ballSurface = nullptr;
    return true;
}

void MainGame_FreeLevel()
{
    Level_FreeBricks();
    FreeSurface(surf_Herbe);
    FreeSurface(surf_island);
}

void MainGame_StartLevel(bool restorelevel)
{
    if (restorelevel) {
        std::memset(cartouche, 0, sizeof cartouche);
        std::memset(bullet, 0, sizeof bullet);
        std::memset(cartanimX, 0, sizeof cartanimX);
        std::memset(cartanimY, 0, sizeof cartanimY);
    }
    Player_ResetStatus();
    if (restorelevel) Level_RestoreLevel();
    Bonus_ResetBonus();
    gGameIsReallyOver = false;
    InitTheBalls();
}

// How the last MainGame_LoadLevel went: its map file or its pictures may have failed.
enum LevelLoad { LEVEL_LOADED, LEVEL_MAP_FAILED, LEVEL_PICTURES_FAILED };
static LevelLoad lastLevelLoad = LEVEL_LOADED;

bool MainGame_LoadLevel(long levelnb)
{
    // No game frame runs behind the shutters: the hum stops with the play.
    Sound_InField(0);
    MainGame_FreeLevel();
    Player_ResetStatus();

    sVxSurface* grab = GrabFrontBuffer();
    for (long offset = -300; offset <= 0; offset += 10) {
        if (grab) DrawO(grab, 0, 0, 800, 600, 0, 0);
        MainGame_DisplayPanels(offset);
        Flip_Screen();
    }
    FreeSurface(grab);

    // A level that did not load is not played: the shutter stays closed over the old picture
    // and the message names the map file. Its pictures were loaded (and any failure reported)
    // by the map's load.
    lastLevelLoad = LEVEL_PICTURES_FAILED;
    if (!Level_LoadLevelFromIndex(levelnb)) {
        char path[VEX_MAX_PATH * 2];
        Level_MapPathOfIndex(levelnb, path, sizeof path);
        Vex_DisplayError(gLanguage, Level_LastLoadError(), path);
        lastLevelLoad = LEVEL_MAP_FAILED;
        return false;
    }
    if (!Level_IslandsLoaded()) return false;
    lastLevelLoad = LEVEL_LOADED;
    Level_InitBrickWall(0);
    MainGame_StartLevel(true);

    for (long offset = 0; offset >= -300; offset -= 10) {
        MainGame_BlitGame();
        MainGame_DisplayPanels(offset);
        Flip_Screen();
    }
    return true;
}

bool MainGame_PrepareGameover()
{
    float volume = (float)(10 * vol_music);
    float step = (float)(volume * 0.025);
    sVxSurface* grab = GrabFrontBuffer();
    for (long offset = -400; offset <= 0; offset += 10) {
        volume -= step;
        if (volume < 0) volume = 0;
        if (grab) DrawO(grab, 0, 0, 800, 600, 0, 0);
        MainGame_DisplayPanels(offset);
        Flip_Screen();
        Sound_SetGlobalVolumes((short)volume, -1);
    }
    FreeSurface(grab);
    Sound_SetGlobalVolumes((short)(10 * vol_music), -1);
    return true;
}

void MainGame_ClipMouseToGame()
{
#if TAMZO_EDITOR
    Input_ConfinePointer(false);
    ShowTheCursor();
#else
    Input_ConfinePointer(true);
    HideTheCursor();
#endif
}

#if !TAMZO_EDITOR
// One wait of the pause: pumps one message per pass and ends at once when the window closes;
// the short sleep keeps the wait from spinning a CPU.
static void PauseWaitWhileP(bool down)
{
    while (GetaKeyState('P') == down) {
        if (ProcessEvents()) return;
        Clock_Sleep(5);
    }
}
#endif

#if !TAMZO_EDITOR
// The pause label over the frame of the moment, presented once; what lay under it is kept so the
// frame after the pause shows the game alone.
static sVxSurface* MainGame_ShowPauseLabel(short rect[4])
{
    const char* label = Vex_LanguageText("PAUSE", "PAUSE");
    Highscores_LabelRect(label, 478, 300, rect);
    sVxSurface* back = Vex_BackBuffer();
    sVxSurface* under = CreateDDrawSurface(rect[2] - rect[0], rect[3] - rect[1]);
    if (under) BlitS2S(back, under, rect[0], rect[1], rect[2], rect[3], 0, 0);
    Highscores_DrawLabel(label, 478, 300);
    Flip_Screen();
    return under;
}

static void MainGame_HidePauseLabel(sVxSurface*& under, const short rect[4])
{
    if (!under) return;
    sVxSurface* back = Vex_BackBuffer();
    BlitS2S(under, back, 0, 0, under->width, under->height, rect[0], rect[1]);
    FreeSurface(under);
}
#endif

void Do_Pause()
{
    Input_ConfinePointer(false);
#if !TAMZO_EDITOR
    short labelRect[4];
    sVxSurface* underLabel = MainGame_ShowPauseLabel(labelRect);
    PauseWaitWhileP(true);
    Sound_Pause();
    ShowTheCursor();
    PauseWaitWhileP(false);
    PauseWaitWhileP(true);
    MainGame_HidePauseLabel(underLabel, labelRect);
    Sound_Resume();
    HideTheCursor();
    MainGame_ClipMouseToGame();
#endif
}

bool MainGame_AllBallsLost()
{
    for (int i = 0; i < 10; i++) {
        if (allBalls[i].alive) return false;
        // A life waits while one of the first ten cells still explodes.
        if (WallOfBricks[i].explosion > 0) return false;
    }
    return true;
}

void MainGame_ShowEndScreen()
{
    Sound_InField(0);
    Platform_SetScreenName("end");
    PlayMusic(Vex_MakeFilePath("data\\audio\\tamzog.ogg"));
    sVxSurface* pic = LoadPictureFromFileLanguage("end.jpg");
    if (!pic) return;
    WaitForMouseButton();
    while (!GetLeftMouseButton()) {
        DrawO(pic, 0, 0, 800, 600, 0, 0);
        ShowPointer();
        Flip_Screen();
        if (ProcessEvents()) break;
    }
    FreeSurface(pic);
}

void MainGame_Calculate()
{
    Level_ExplodeAllBricks();
    Player_UpdateStatus(false);
    if (gunShootX >= 0) MainGame_CalculateGun();
    MainGame_CalculateBullets();
    MainGame_AnimateLoops();
    MainGame_CalculateBalls();
    Bonus_AnimateBonus();
    Level_CalculateExplosions();
    for (short i = 0; i < 9; i++)
        for (short j = (short)(i + 1); j < 10; j++)
            if (allBalls[i].alive && allBalls[j].alive) MainGame_BallCollideBall(i, j);
    MainGame_CalculateBat();
}

void MainGame_BlitGame()
{
    if (surf_island) DrawO(surf_island, 0, 0, surf_island->width, surf_island->height, 0, 0);
    MainGame_DisplayBullet();
    MainGame_BlitWheelSinge();
    MainGame_DisplayMonkeyWinLose(gWinLose);
    MainGame_BlitBalls();
    Level_DrawBrickWall();
    Bonus_DisplayBonus();
    Level_BlitExplosions();
    MainGame_BlitAimant();
    MainGame_Interfer();
    NB_DisplayNumber(playerInfo.score, 126, 213);
    NB_DisplayNumber(playerInfo.timer, 126, 389);
    NB_DisplayNumber(gCurrentLevel, 126, 480);
    NB_DisplayNumber(playerInfo.lives, 126, 300);
}

static bool GameFailed(const char* text)
{
    MainGame_FreeGraphics();
    MainGame_FreeLevel();
    FreeSurface(surf_LeftPanel);   // not among the game's pictures above, but loaded with them
    Dialogs_Message(text, nullptr);
    return false;
}

bool Go_MainGame(bool demoMode)
{
    gSelfRunningDemo = demoMode;
    std::memset(&monkeys, 0, sizeof monkeys);
    std::memset(allBalls, 0, sizeof allBalls);
    currentLevel = 0;
    Platform_SetScreenName(demoMode ? "demo" : "game");

    if (!MainGame_LoadGraphics()) return GameFailed(Vex_LanguageText("NOGRAPHICS", "Could Not Load graphics"));
    if (!MainGame_LoadMonkeys()) return GameFailed(Vex_LanguageText("NOMONKEYS", "Could Not Load The Monkeys"));
#if TAMZO_EDITOR
    if (!MainGame_EditorCreate()) return false;
#endif
    Player_ResetPlayer();
    gCurrentLevel = gCurrentlySelectedLevel;
    playerInfo.level = gCurrentLevel;
    // The level's pictures are part of the install, as the others above; a map file that does
    // not load ends the game as any end does (its message is shown).
    if (!MainGame_LoadLevel(gCurrentLevel) && lastLevelLoad == LEVEL_PICTURES_FAILED)
        return GameFailed(Vex_LanguageText("NOLEVELGRAPHICS", "Could Not Load Level  graphics"));
    const bool levelLoaded = lastLevelLoad == LEVEL_LOADED;
#if TAMZO_EDITOR
    MainGame_EditorLevelLoaded();
    ShowTheCursor();   // the editor window must stay reachable
#endif
    MainGame_StartLevel(true);
    MainGame_ClipMouseToGame();

    long demoFrames = 0;
    bool won = false;
    while (levelLoaded) {
        bool button = GetLeftMouseButton();
        if (GetaKeyState(VK_ESCAPE_)) break;
#if !TAMZO_EDITOR
        if (Level_IsWallCleared()) {
            // The demo only shows the game: a cleared wall ends it, and the player's progress
            // is left as it was.
            if (gSelfRunningDemo) break;
            if (playerInfo.timer >= 0) playerInfo.score += playerInfo.timer;
            gCurrentLevel += 1;
            if (gCurrentLevel > gMaxLevel) {
                MainGame_SaveAllowedLevel(gCurrentLevel);
                MainGame_ShowEndScreen();
                // The closing shutter runs over the end picture, not over the cleared wall.
                gGameIsReallyOver = true;
                won = true;
                break;
            }
            // The chooser never offers a level past one that did not load.
            if (!MainGame_LoadLevel(gCurrentLevel)) break;
            MainGame_SaveAllowedLevel(gCurrentLevel);
        }
        if (MainGame_AllBallsLost()) {
            playerInfo.lives -= 1;
            if (playerInfo.lives <= 0) gGameIsReallyOver = true;
            else MainGame_StartLevel(false);
        }
#endif
        if (curBat == 3) {
            bool fire = gSelfRunningDemo ? Vex_Rand() % 150 == 5 : (button || GetaKeyState(VK_SPACE_));
            if (fire) MainGame_FireRequest();
        }
#if TAMZO_EDITOR
        if (gEditor) MainGame_EditorReadPhysics();
        if (MainGame_EditorEditActive()) {
            MainGame_EditorEditFrame();
        } else
#endif
        {
            MainGame_Calculate();
            MainGame_BlitGame();
            Level_CalculateBallCollisionsOnbricks();
        }
        if (gSelfRunningDemo) {
            demoFrames += 1;
            if (demoFrames > 2125) break;
            DrawT(surf_SpriteCollection, 0, 350, 178, 411, 606, 539);
        } else if (GetaKeyState('P')) {
            Do_Pause();
        }
#if !TAMZO_EDITOR
        for (int k = 0; k < 11; k++) ProcessEvents();
#endif
        Flip_Screen();
        if (ProcessEvents()) break;
        if (gGameIsReallyOver) break;
    }

    // No game frame runs from here on, so the magnet is not heard over the screens that follow.
    Sound_InField(0);
#if TAMZO_EDITOR
    MainGame_EditorDestroy();
#endif
    if (!gSelfRunningDemo) {
        MainGame_PrepareGameover();
        MainGame_FreeGraphics();
        MainGame_FreeLevel();
        FreeMusic();
        Platform_SetScreenName("highscores");
        // A won game goes back to the menu when its score does not enter the table.
        if (!LaunchHighscores(playerInfo.score) && !won) {
            Platform_SetScreenName("gameover");
            if (GameOv_LoadGfx()) GameOv_Do();
            GameOv_FreeGfx();
        }
    } else {
        MainGame_FreeGraphics();
        MainGame_FreeLevel();
    }
    FreeSurface(surf_LeftPanel);
    Input_ConfinePointer(false);
    return true;
}

int MainGame_RunHeadless(bool demo, long level)
{
    gCurrentlySelectedLevel = level;
    gMaxLevel = Vex_GetLevelCount();
    // As the menu reads it: a game won here only ever raises the stored level.
    gAllowLevel = Menu_ReadAllowedLevel();
    bool ownSheet = surf_SpriteCollection == nullptr;
    if (ownSheet) surf_SpriteCollection = LoadPictureFromFileLanguage("sprites\\bigplanche.png", "data\\sprites\\bigplanche.png");
    bool ok = Go_MainGame(demo);
    if (ownSheet) FreeSurface(surf_SpriteCollection);
    return ok ? 0 : 1;
}
