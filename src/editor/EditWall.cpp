#include "editor/EditWall.h"

#if TAMZO_EDITOR

#include <cmath>
#include <cstdio>

#include "app/Vex_Utils.h"
#include "app/Vex_Pixels.h"
#include "display/Vex_Surfaces.h"
#include "editor/Editor.h"
#include "game/GameRecords.h"
#include "game/MainGame.h"
#include "game/levels.h"
#include "platform/Platform.h"

// A wall coordinate as a drawing position. Positions come from map files and may be anything
// (NaN, huge); those land far off screen instead of being converted blindly.
static short DrawCoord(float v)
{
    short s;
    return Vex_PixelFits(v, &s, 30000.0f) ? s : -30000;
}

static short ClampDraw(long v, long limit)
{
    return (short)(v < -1 ? -1 : v > limit ? limit : v);
}

// The white one-pixel frame inside (x1, y1)-(x2, y2) on the back buffer.
static void FrameWhite(long x1, long y1, long x2, long y2)
{
    if (x2 <= x1 || y2 <= y1) return;
    short l = ClampDraw(x1, 801), t = ClampDraw(y1, 601), r = ClampDraw(x2, 801), b = ClampDraw(y2, 601);
    short r1 = ClampDraw(x2 - 1, 801), b1 = ClampDraw(y2 - 1, 601);
    short l1 = ClampDraw(x1 + 1, 801), t1 = ClampDraw(y1 + 1, 601);
    FillBackBufferRect(l, t, r, t1, 255, 255, 255);
    FillBackBufferRect(l, b1, r, b, 255, 255, 255);
    FillBackBufferRect(l, t, l1, b, 255, 255, 255);
    FillBackBufferRect(r1, t, r, b, 255, 255, 255);
}

// A brick with these edges stays on the field (the rule that removes bricks when a level loads).
static bool Editor_BrickFits(float x1, float y1, float x2, float y2)
{
    // Written as "inside" so that NaN fails; the same limits as the cleaning of a loaded level.
    return x1 > 0.0f && x1 < 798.0f && x2 > 0.0f && x2 < 798.0f && y1 >= 0.0f && y1 < 598.0f && y2 >= 0.0f &&
           y2 < 598.0f && x2 >= x1 && y2 >= y1;
}

// ---- the edit view ----------------------------------------------------------------------------------

static void Level_DrawBrickWallForEdition()
{
    // The design is shown as it is: bricks off the field (the game drops them when the level
    // starts) are left out of the picture but stay in the level.
    if (!surf_Bricks[0]) return;
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = WallOfBricks[i];
        if (!b.isBrick || !Editor_BrickFits(b.posX, b.posY, b.posX2, b.posY2)) continue;
        BlitTransparentSurface(surf_Bricks[0], b.sourceX, b.sourceY, b.sourceX2, b.sourceY2, DrawCoord(b.posX),
                               DrawCoord(b.posY));
    }
}

void MainGame_BlitGameForEdition()
{
    if (!surf_island) return;
    BlitSurface(surf_island, 0, 0, surf_island->width, surf_island->height, 0, 0);
    MainGame_BlitWheelSinge();
    Level_DrawBrickWallForEdition();
    MainGame_DisplayMonkeyWinLose(gWinLose);
    LevelEdition_DrawBonuses();
}

void LevelEdition_DrawBonuses()
{
    if (!minieditor) return;
    // Resistances first, labels over them: a label runs over the next brick and stays readable.
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = WallOfBricks[i];
        if (!b.isBrick || b.Resistance <= 0) continue;
        char text[50];
        std::snprintf(text, sizeof text, "R x %d ", (int)b.Resistance);
        short x = DrawCoord(b.posX + 2), y = DrawCoord(b.posY + 2);
        if (x < -100 || x > SCREEN_WIDTH || y < -20 || y > SCREEN_HEIGHT) continue;
        Editor_DrawText(Vex_BackBuffer(), text, x, y, 255, 200, 250, true);
    }
    if (!minieditor->surfaceForBonuses) return;
    sVxSurface*& labels = minieditor->surfaceForBonuses;
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = WallOfBricks[i];
        // A bonus number without a label row (from a map file) has nothing to show.
        if (!b.isBrick || b.bonusID < 0 || b.bonusID >= bonusCount) continue;
        long top = 20L * b.bonusID;
        BlitTransparentSurface(labels, 0, (short)top, 235, (short)(top + 20),
                               DrawCoord(b.posX + b.HalfBrickWidth - 4), DrawCoord(b.posY + b.HalfBrickHeight - 6));
    }
}

// ---- the edit step --------------------------------------------------------------------------------

void Edit_Step()
{
    if (!minieditor) return;
    if (!gEditionForeGround) {
        // The press that brought the game window forward places nothing.
        WaitForMouseButton();
        gEditionForeGround = true;
        return;
    }
    Edit_MoveBricks();
    Edit_DrawPositionRectangle();
}

// The piece of a wall move that keeps every brick on the field: (dx, dy) with an axis set to 0
// when moving along it would take a brick off (where loading and the edit view drop it).
static void Editor_LimitWallMove(const sBrique* wall, int* dx, int* dy)
{
    for (int i = 0; i < MAX_BRICKS && (*dx || *dy); i++) {
        const sBrique& b = wall[i];
        // A brick already off the field does not hold the others back.
        if (!b.isBrick || !Editor_BrickFits(b.posX, b.posY, b.posX2, b.posY2)) continue;
        if (*dx && !Editor_BrickFits(b.posX + *dx, b.posY, b.posX2 + *dx, b.posY2)) *dx = 0;
        if (*dy && !Editor_BrickFits(b.posX, b.posY + *dy, b.posX2, b.posY2 + *dy)) *dy = 0;
    }
}

// Ctrl+Z / Ctrl+Y / Ctrl+Shift+Z in the game window, once per press.
static void UndoKeys()
{
    static bool zDown = false, yDown = false;
    bool ctrl = GetaKeyState(VK_CONTROL_);
    bool z = ctrl && GetaKeyState('Z'), y = ctrl && GetaKeyState('Y');
    if (z && !zDown) {
        if (GetaKeyState(VK_SHIFT_)) minieditor->Redo();
        else minieditor->Undo();
    }
    if (y && !yDown) minieditor->Redo();
    zDown = z;
    yDown = y;
}

void MainGame_EditorEditFrame()
{
    MainGame_BlitGameForEdition();
    if (!minieditor) return;
    UndoKeys();
    Edit_Step();
    // What is still held keeps the step open: a Shift-paint stroke, a drag, a wall move.
    long gesture = EDGESTURE_NONE;
    if (GetLeftMouseButton()) gesture = EDGESTURE_BUTTON;
    else if (GetaKeyState(VK_SHIFT_) && (GetaKeyState(VK_LEFT_) || GetaKeyState(VK_RIGHT_) || GetaKeyState(VK_UP_) ||
                                         GetaKeyState(VK_DOWN_)))
        gesture = EDGESTURE_MOVE;
    minieditor->TakeEditFrame(gesture);
    // Why the last edit was refused, for a few seconds at the foot of the field.
    if (minieditor->status[0] && Clock_Ticks() - minieditor->statusTime < 4000)
        Editor_DrawText(Vex_BackBuffer(), minieditor->status, 176, 578, 255, 230, 120, true);
}

void Edit_MoveBricks()
{
    if (!GetaKeyState(VK_SHIFT_)) return;
    int dx = 0, dy = 0;
    if (GetaKeyState(VK_LEFT_)) dx = -1;
    if (GetaKeyState(VK_RIGHT_)) dx = 1;
    if (GetaKeyState(VK_UP_)) dy = -1;
    if (GetaKeyState(VK_DOWN_)) dy = 1;
    bool asked = dx || dy;
    // The wall stops at the edge: no brick is pushed off the field.
    int wantX = dx, wantY = dy;
    Editor_LimitWallMove(WallOfBricks, &dx, &dy);
    if ((wantX && !dx) || (wantY && !dy)) {
        if (minieditor) minieditor->SetStatus("The wall is at the edge of the field: it moves no further that way.");
    }
    // Every cell moves, brick or not, with its particles.
    for (int i = 0; i < MAX_BRICKS && (dx || dy); i++) {
        sBrique& b = WallOfBricks[i];
        b.posX += dx;
        b.posX2 += dx;
        b.posY += dy;
        b.posY2 += dy;
        for (int k = 0; k < 4; k++) {
            particles[i].x[k] += dx;
            particles[i].y[k] += dy;
        }
    }
    if (asked) Clock_Sleep(50);
}

void Edit_DrawPositionRectangle()
{
    if (!minieditor) return;
    if (EditMode == 1) {
        Edit_Bonus((short)GetMouseX(), (short)GetMouseY());
        return;
    }
    long bw = minieditor->GetBlockWidth(), bh = minieditor->GetBlockHeight();
    long mouseX = GetMouseX(), mouseY = GetMouseY();
    long mx, my;
    if (!GetaKeyState(VK_MENU_)) {
        mx = ((mouseX - 170) / bw) * bw + 170;
        my = (mouseY / bh) * bh;
    } else {
        mx = mouseX;
        my = mouseY;
    }
    mx += minieditor->GetGridDecal();
    if (mx < 170 - bw || mx > SCREEN_WIDTH - 1) return;
    FrameWhite(mx, my, mx + bw, my + bh);
    if (GetLeftMouseButton()) {
        if (GetaKeyState(VK_CONTROL_)) Edit_RemovePiece((short)mouseX, (short)mouseY);
        else Edit_DropPiece((short)mx, (short)my);
    }
}

void Edit_DropPiece(short mx, short my)
{
    if (!minieditor) return;
    if (mx < 0 || my < 0 || mx > SCREEN_WIDTH - 1 || my >= SCREEN_HEIGHT) return;
    long bw = minieditor->GetBlockWidth(), bh = minieditor->GetBlockHeight();
    // A brick the game would drop (sticking out of the field) is refused, not placed and lost.
    if (!Editor_BrickFits((float)mx, (float)my, (float)(mx + bw), (float)(my + bh))) {
        minieditor->SetStatus("No brick there: it would stick out of the field, where the game removes it.");
        if (!GetaKeyState(VK_SHIFT_)) WaitForMouseButton();
        return;
    }
    long cell = -1;
    for (int i = 0; i < MAX_BRICKS && cell < 0; i++) {
        const sBrique& b = WallOfBricks[i];
        if (b.isBrick && b.posX <= mx && mx < b.posX2 && b.posY <= my && my < b.posY2) cell = i;
    }
    for (int i = 0; i < MAX_BRICKS && cell < 0; i++)
        if (!WallOfBricks[i].isBrick) cell = i;
    if (cell < 0) {
        // Nothing under the pointer to replace and no free cell: the wall stays as it is.
        Dialogs_Message("Sorry all the slots are used, you can not put more bricks", nullptr);
        return;
    }
    Edit_PutBrick(cell, mx, my, bw, bh);
    // One brick per click; with Shift a brick at every frame while the button is held.
    if (!GetaKeyState(VK_SHIFT_)) WaitForMouseButton();
}

void Edit_PutBrick(long i, long mx, long my, long blocksizeX, long blocksizeY)
{
    if (!minieditor || i < 0 || i >= MAX_BRICKS) return;
    const sBrique& sel = minieditor->selectedBrick;
    sBrique& b = WallOfBricks[i];
    b.alive = true;
    b.isBrick = true;
    b.sourceX = sel.sourceX;
    b.sourceX2 = sel.sourceX2;
    b.sourceY = sel.sourceY;
    b.sourceY2 = sel.sourceY2;
    b.posX = (float)mx;
    b.posY = (float)my;
    b.posX2 = (float)(mx + blocksizeX);
    b.posY2 = (float)(my + blocksizeY);
    b.type = sel.type;
    b.bonusID = -1;
    b.Hit = 0;
    b.Resistance = 0;
    b.explosion = 0;
    b.expX = b.expY = 0;
    b.reserved10[0] = b.reserved10[1] = b.reserved30[0] = b.reserved30[1] = 0;
    b.BrickWidth = b.posX2 - b.posX;
    b.BrickHeight = b.posY2 - b.posY;
    b.HalfBrickWidth = b.BrickWidth * 0.5f;
    b.HalfBrickHeight = b.BrickHeight * 0.5f;
    sParticle& p = particles[i];
    for (int k = 0; k < 4; k++) {
        p.x[k] = b.posX + b.HalfBrickWidth;
        p.y[k] = b.posY + b.HalfBrickHeight;
        int r1 = Vex_Rand();
        int r2 = Vex_Rand();
        p.speedx[k] = (float)std::cos((double)r1);
        p.speedy[k] = (float)(2.0 * std::sin((double)r2));
        p.alive[k] = false;
    }
}

void Edit_RemovePiece(short mx, short my)
{
    for (int i = 0; i < MAX_BRICKS; i++) {
        sBrique& b = WallOfBricks[i];
        if (b.isBrick && b.posX <= mx && mx <= b.posX2 && b.posY <= my && my <= b.posY2) {
            // Emptied entirely, as an empty cell of a built level: a saved map then holds no
            // left-overs, and its text level builds back to the same bytes.
            b = sBrique{};
            b.bonusID = -1;
            return;
        }
    }
}

// The bonus tab's keys: F1 -10, F2 +10, F3 indestructible, F5 five hits, Z -1, X +1.
static int BonusKeys(int r)
{
    struct Key { int vk; int op; } keys[] = {
        {VK_F1_, 0}, {VK_F2_, 1}, {VK_F3_, 2}, {VK_F5_, 3}, {'Z', 4}, {'X', 5},
    };
    // With Control held, Z and Y are undo and redo.
    bool ctrl = GetaKeyState(VK_CONTROL_);
    for (const Key& k : keys) {
        if ((k.vk == 'Z' || k.vk == 'X') && ctrl) continue;
        if (!GetaKeyState(k.vk)) continue;
        switch (k.op) {
        case 0: r -= 10; if (r >= 100) r = 99; break;
        case 1: r += 10; if (r >= 100) r = 99; break;
        case 2: r = 999; break;
        case 3: r = 5; break;
        case 4: r -= 1; if (r >= 100) r = 99; break;
        default: r += 1; if (r >= 100) r = 999; break;
        }
        Clock_Sleep(200);
    }
    return r < 1 ? 0 : r;
}

static void Edit_DrawPositionBonusRectangle(long brickIndex)
{
    if (brickIndex < 0 || brickIndex >= MAX_BRICKS) return;
    const sBrique& b = WallOfBricks[brickIndex];
    FrameWhite(DrawCoord(b.posX), DrawCoord(b.posY), DrawCoord(b.posX2), DrawCoord(b.posY2));
}

void Edit_Bonus(short mx, short my)
{
    if (!minieditor) return;
    bool button = GetLeftMouseButton();
    int16_t picked = minieditor->selectedBrick.bonusID;
    for (int i = 0; i < MAX_BRICKS; i++) {
        sBrique& b = WallOfBricks[i];
        if (!(b.isBrick && b.posX < mx && mx < b.posX2 && b.posY < my && my < b.posY2)) continue;
        Edit_DrawPositionBonusRectangle(i);
        b.Resistance = (int16_t)BonusKeys(b.Resistance);
        if (picked >= 0 && button) b.bonusID = picked;
    }
}

#endif
