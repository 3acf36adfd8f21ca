// The bat and its monkeys, the rope and the wheel.
#include "game/MainGame.h"
#include "game/MainGame_internal.h"
#include "platform/Platform.h"

// Loads the bat and monkey pictures, moves the bat and draws it with its rope and wheel. Loading
// must come first, since it derives the frame sizes and the batWidth values that the ball physics
// also measures hits with. MainGame_CalculateBat eases the bat towards its target and turns the
// distance moved into rope and wheel phases, which MainGame_BlitWheelSinge then draws. The
// monkeys' frame index is shared: a ball hit selects a sequence, MainGame_AnimateLoops plays it.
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
    // Sequences 0 to 2 are the reactions BallHitsBat picks by where the ball lands; 3 is the idle
    // loop.
    static const long starts[4] = {45, 55, 36, 0};
    static const long ends[4] = {54, 64, 44, 35};
    for (int i = 0; i < 4; i++) {
        monkeys.startIndex[i] = starts[i];
        monkeys.endIndex[i] = ends[i];
    }
    monkeys.curIndex = 0;
    for (int i = 0; i < 4; i++) {
        // Each bat sheet holds 5 columns by 13 rows, 65 frames, matching indices 0 to 64.
        batWidth[i] = (float)(monkeys.surf_Bat[i]->width / 5);
        batHeight[i] = (float)(monkeys.surf_Bat[i]->height / 13);
    }
    surf_MonkeyGun = LoadKeyed("data\\sprites\\gunshoot.png");
    if (!surf_MonkeyGun) return false;
    gunShootX = -1;
    gunShootY = 0;
    gunShootWidth = surf_MonkeyGun->width / 7;
    gunShootHeight = surf_MonkeyGun->height / 4;
    // Built from the frame size, so pixels left over by the division never count as another frame.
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
    // A finished sequence falls back to the idle loop, which starts at frame 0.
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
        // The arrow keys shift the pointer itself, so keys and mouse steer through the same
        // target.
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
        // Player_UpdateStatus counts this timer down as well, so a freeze length depends on both.
        playerInfo.timerFreeze -= 1;
        if (playerInfo.timerFreeze <= 0) playerInfo.freeze = false;
        target = Vex_PixelTrunc(batPosition);
    }

    float delta = (float)target - batPosition;
    if (delta == 0) return;
    if (delta > 400) delta = 400;
    if (delta < -400) delta = -400;
    // The bat covers 40 percent of the distance: 100 pixels away, step is 20 and it moves 40. The
    // cap above limits one move to 160.
    float step = (float)(delta * 0.2);
    batPosition += 2 * step;

    float adj = batDisplayAdjustement[curBat];
    if (batPosition + adj < 162) {
        // At either limit the return leaves rope and wheel standing still.
        batPosition = 162 - adj;
        return;
    }
    if (batPosition - adj > 730) {
        batPosition = 730 + adj;
        return;
    }
    // The rope travels as far as the bat and repeats every 88 pixels: 60 plus 40 becomes 12.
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
        long r = Vex_PixelTrunc(ropeIndex);
        if (r < 0) r = 0;
        if (r > 88) r = 88;
        DrawT(surf_longRope, r, 0, 840, surf_longRope->height, 80, 563);
        // The complementary offset makes this strand run against the other: phase 30 reads from 30
        // and from 58.
        DrawT(surf_longRope, 88 - r, 0, 840, surf_longRope->height, 80, 537);
    }
    long w = Vex_PixelTrunc(singeAnim);
    // The wrap can leave singeAnim slightly below 0, for example 24.5 becoming -0.5, which is
    // drawn as phase 0.
    if (w < 0) w = 0;
    if (w > 24) w = 24;
    DrawT(surf_singeWheel, 100 * (w % 5), 80 * (w / 5), 100 * (w % 5) + 100, 80 * (w / 5) + 75, 0, 525);
    if (surf_Herbe) DrawT(surf_Herbe, 0, 0, surf_Herbe->width, surf_Herbe->height, 0, SCREEN_HEIGHT - surf_Herbe->height);

    if (gunShootX >= 0) {
        MainGame_DisplayGun();
        return;
    }
    long n = monkeys.curIndex;
    if (n < 0 || n > 64) n = 0;
    // One index serves both sheets: frame 40 is column 1, row 3 here, and column 0, row 8 on the
    // bat sheet.
    DrawT(monkeys.surf_Monkey, 71 * (n % 13), 80 * (n / 13), 71 * (n % 13) + 71, 80 * (n / 13) + 80,
          Vex_PixelTrunc(batPosition), 465);
    int cb = curBat >= 0 && curBat <= 3 ? curBat : 1;
    long bw = Vex_PixelTrunc(batWidth[cb]), bh = Vex_PixelTrunc(batHeight[cb]);
    long sx = (n % 5) * bw, sy = (n / 5) * bh;
    DrawT(monkeys.surf_Bat[cb], sx, sy, sx + bw, sy + bh, Vex_PixelTrunc(batPosition + batDisplayAdjustement[cb]),
          463 + adjustBatY[cb]);
}

void MainGame_DisplayMonkeyWinLose(bool monkeyWin)
{
    // Both pictures share this counter, 54 frames with a new one every third call.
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
