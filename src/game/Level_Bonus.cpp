/*
 * Carries a bonus from its release by a brick to its effect on the game. Bonus_ResetBonus prepares
 * one capsule slot per wall cell, so it has to run once the wall is in place; Bonus_SetActiveBonus
 * then wakes a slot, or applies a ball bonus at once. Bonus_AnimateBonus drops the live capsules
 * and passes a caught one to Bonus_MonkeyGotBonus, which changes the player, bat or ball state and
 * starts the caption. Bonus_DisplayBonus only draws what the other steps left behind.
 */
#include "game/Level_Bonus.h"
#include "game/GameRecords.h"
#include "game/MainGame.h"
#include "app/Vex_Utils.h"
#include "app/Vex_Pixels.h"
#include "display/Vex_Surfaces.h"
#include "display/SpriteSheet.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"

// BONUS_RANDOM itself must stay out of this table: SetActiveBonus calls itself with the drawn
// value, and its absence limits that to one extra call.
const int16_t bonustable_for_random[BONUS_RANDOM_TABLE_SIZE] = {2, 3, 4, 5, 6, 7, 8, 9, 14, 16, 17, 21, 22, 15, 11};

bool Tooltipactive = false;
// tooltipsourceY is the caption's row in the sprite sheet, while tooltipY is its place on the
// screen, starting just below the bottom edge.
int32_t tooltipsourceY = -1;
int32_t tooltipY = SCREEN_HEIGHT;
int32_t timertooltip = 0;

// Three states, so that a bonus can also leave gWinLose as it is.
enum { WIN_UNCHANGED = -1, WIN_FALSE = 0, WIN_TRUE = 1 };

// One row per bonus type: capsule picture (x < 0: no capsule), win/lose value, caption row
// (-1: none).
struct BonusKind {
    int16_t capsuleX, capsuleY;
    int8_t winLose;
    int16_t captionY;
};

// The row number is the bonus type, so rows cannot be moved or dropped, even those without a
// capsule.
static const BonusKind bonusKinds[BONUS_TYPE_COUNT] = {
    /* 0 */ {-1, 0, WIN_UNCHANGED, -1},
    /* 1 reverse gravity */ {290, 231, WIN_TRUE, 84},
    /* 2 slow balls */ {290, 21, WIN_UNCHANGED, 28},
    /* 3 extra life */ {290, 0, WIN_TRUE, 308},
    /* 4 next level */ {290, 63, WIN_TRUE, -1},
    /* 5 smallest bat */ {326, 189, WIN_FALSE, 168},
    /* 6 normal bat */ {290, 84, WIN_UNCHANGED, 140},
    /* 7 big bat */ {290, 147, WIN_UNCHANGED, 112},
    /* 8 gun bat */ {290, 42, WIN_TRUE, 196},
    /* 9 */ {-1, 0, WIN_UNCHANGED, -1},
    /* 10 extra ball (at once) */ {-1, 0, WIN_UNCHANGED, -1},
    /* 11 */ {-1, 0, WIN_UNCHANGED, -1},
    /* 12 */ {-1, 0, WIN_UNCHANGED, -1},
    /* 13 fast balls */ {326, 21, WIN_UNCHANGED, 0},
    /* 14 evil ball (at once) */ {-1, 0, WIN_UNCHANGED, -1},
    /* 15 gravity */ {326, 105, WIN_FALSE, 56},
    /* 16 freeze */ {326, 126, WIN_UNCHANGED, 280},
    /* 17 */ {-1, 0, WIN_UNCHANGED, -1},
    /* 18 */ {-1, 0, WIN_UNCHANGED, -1},
    /* 19 */ {-1, 0, WIN_UNCHANGED, -1},
    /* 20 smaller bat */ {326, 84, WIN_UNCHANGED, 252},
    /* 21 bigger bat */ {290, 210, WIN_UNCHANGED, 224},
    /* 22 space invaders */ {326, 168, WIN_FALSE, -1},
    /* 23 random: drawn from the table, never a capsule of its own */ {-1, 0, WIN_UNCHANGED, -1},
};

static const BonusKind* KindOf(long type)
{
    if (type < 0 || type >= BONUS_TYPE_COUNT) return nullptr;
    return &bonusKinds[type];
}

static bool SpriteBlit(short x1, short y1, short x2, short y2, float x, float y)
{
    short dx, dy;
    // Positions are floats but the blit takes shorts; one that does not fit is skipped instead of
    // wrapping round to a wrong place.
    if (!surf_SpriteCollection || !Vex_PixelFits(x, &dx) || !Vex_PixelFits(y, &dy)) return false;
    BlitTransparentSurface(surf_SpriteCollection, x1, y1, x2, y2, dx, dy);
    return true;
}

// Returns true when the bonus was applied at once (no capsule involved).
static bool SetActiveBonus(long index, short t)
{
    if (index < 0 || index >= MAX_BRICKS) return false;
    // Swapped before the test below, so under the lock a gun bat becomes a ball at once, also when
    // it came from a random draw.
    if (bParentalLock && t == BONUS_GUN_BAT) t = BONUS_EXTRA_BALL;

    const sBrique& brick = WallOfBricks[index];
    if (t == BONUS_EXTRA_BALL || t == BONUS_EVIL_BALL) {
        // Map values are untrusted: a NaN brick position starts the ball at 0.
        Bonus_MonkeyGotBonus(t, (short)Vex_PixelTrunc(brick.posX + 8.0f, 0), (short)Vex_PixelTrunc(brick.posY + 8.0f, 0));
        return true;
    }

    sBonus& b = allBonuses[index];
    b.alive = true;
    b.bonustype = t;
    b.bonusX = 290;
    b.bonusY = 0;
    // Half the brick minus 16 puts the capsule near the brick's centre: a brick at 100 with a half
    // width of 20 gives 104.
    b.x = brick.posX + brick.HalfBrickWidth - 16.0f;
    b.y = brick.posY + brick.HalfBrickHeight - 16.0f;

    if (t == BONUS_RANDOM) {
        int k = Vex_Rand() % BONUS_RANDOM_TABLE_SIZE;
        // The inner call fills this same slot with the drawn type. If it applied a ball bonus
        // instead, the slot marked alive above has to be put out again.
        if (SetActiveBonus(index, bonustable_for_random[k])) b.alive = false;
        return false;
    }
    const BonusKind* kind = KindOf(t);
    if (!kind || kind->capsuleX < 0) {
        b.alive = false;
        return false;
    }
    b.bonusX = kind->capsuleX;
    b.bonusY = kind->capsuleY;
    // The win or lose picture changes when the capsule is released, not when it is caught.
    if (kind->winLose != WIN_UNCHANGED) gWinLose = kind->winLose == WIN_TRUE;
    return false;
}

void Bonus_SetActiveBonus(long index, short bonustype)
{
    SetActiveBonus(index, bonustype);
}

static int BatIndex()
{
    // Keeps the batWidth lookup inside its five entries; an unexpected curBat is measured as the
    // normal bat.
    return (curBat >= 0 && curBat < 5) ? curBat : 1;
}

void Bonus_AnimateBonus()
{
    for (int i = 0; i < MAX_BRICKS; i++) {
        sBonus& b = allBonuses[i];
        if (!b.alive) continue;
        b.y += b.speedy;
        // Written as "not below 600" so that a capsule with no sane position is lost too.
        if (!(b.y < (float)SCREEN_HEIGHT)) {
            b.alive = false;
            continue;
        }
        // The capsule must overlap the bat sideways while its y lies between 455 and 545. With the
        // bat at 400 and 80 wide, x from 370 to 480 counts as a catch.
        if (b.x + 30.0f >= batPosition && batPosition + batWidth[BatIndex()] >= b.x &&
            b.y + 10.0f >= 465.0f && b.y <= 545.0f) {
            b.alive = false;
            Bonus_MonkeyGotBonus(b.bonustype, b.sourceBrickCenterX, b.sourceBrickCenterY);
        }
    }

    if (!Tooltipactive) return;
    // A zero timer means the caption is still rising: 2 pixels a call from 600 to 572. The timer
    // then counts the hold, and above 200 the caption sinks until it is off the screen.
    if (timertooltip == 0) {
        if (tooltipY > 572) {
            tooltipY -= 2;
        } else {
            tooltipY = 572;
            timertooltip = 1;
        }
    } else {
        timertooltip++;
        if (timertooltip > 200) {
            tooltipY += 2;
            if (tooltipY >= SCREEN_HEIGHT - 1) {
                Tooltipactive = false;
                timertooltip = 0;
                tooltipY = SCREEN_HEIGHT;
            }
        }
    }
}

static void ScaleBallSpeeds(float factor, bool divide)
{
    for (int i = 0; i < MAX_BALLS; i++) {
        // Only balls alive now are scaled; one added later keeps the speed it is given. Dividing
        // by 1.5 turns a speed of 3 into 2, and multiplying undoes it.
        if (!allBalls[i].alive) continue;
        if (divide) {
            allBalls[i].speedX /= factor;
            allBalls[i].speedY /= factor;
        } else {
            allBalls[i].speedX *= factor;
            allBalls[i].speedY *= factor;
        }
    }
}

void Bonus_MonkeyGotBonus(short bonusID, short sourcex, short sourcey)
{
    // Caption ids are one above the bonus type, and Bonus_DisplayCaption takes the one off again.
    Bonus_DisplayCaption((short)(bonusID + 1));
    switch (bonusID) {
    case BONUS_REVERSE_GRAVITY:
        // The two gravity bonuses exclude each other, so each clears the other's flag. A repeat
        // catch sets the timer back to 450 and does not add to it.
        playerInfo.gravity = false;
        playerInfo.reverseGravity = true;
        playerInfo.timerReverseGravity = 450;
        Sound_PlayABonus();
        break;
    case BONUS_SLOW_BALLS:
        ScaleBallSpeeds(1.5f, true);
        Sound_PlayABonus();
        break;
    case BONUS_EXTRA_LIFE:
        playerInfo.lives++;
        Sound_PlayExtra();
        break;
    case BONUS_NEXT_LEVEL:
        playerInfo.nextLevel = true;
        Sound_PlayABonus();
        break;
    case BONUS_SMALLEST_BAT:
        curBat = 0;
        Sound_PlaySmaller();
        break;
    case BONUS_NORMAL_BAT:
        curBat = 1;
        Sound_PlayABonus();
        break;
    case BONUS_BIG_BAT:
        curBat = 2;
        Sound_PlayBigger();
        break;
    case BONUS_GUN_BAT:
        curBat = 3;
        Sound_PlayABonus();
        break;
    case BONUS_EXTRA_BALL:
        Level_AddBall(BALL_NORMAL, sourcex, sourcey);
        break;
    case BONUS_FAST_BALLS:
        ScaleBallSpeeds(1.5f, false);
        Sound_PlayABonus();
        break;
    case BONUS_EVIL_BALL:
        Level_AddBall(BALL_EVIL, sourcex, sourcey);
        break;
    case BONUS_GRAVITY:
        playerInfo.reverseGravity = false;
        playerInfo.gravity = true;
        playerInfo.timerGravity = 450;
        Sound_PlayABonus();
        break;
    case BONUS_FREEZE:
        playerInfo.freeze = true;
        playerInfo.timerFreeze = 100;
        Sound_PlayABonus();
        break;
    case BONUS_SMALLER_BAT:
        // Smaller and bigger move within bats 0 to 2. From the gun bat, 3, both end at 2: smaller
        // steps down to it, and bigger reaches 4 and is pulled back.
        curBat = (int16_t)(curBat - 1);
        if (curBat < 0) curBat = 0;
        Sound_PlaySmaller();
        break;
    case BONUS_BIGGER_BAT:
        curBat = (int16_t)(curBat + 1);
        if (curBat >= 3) curBat = 2;
        Sound_PlayBigger();
        break;
    case BONUS_SPACE_INVADERS:
        playerInfo.spaceInvaders = true;
        playerInfo.timerSpaceInvaders = 50;
        SoundPlay_SpaceInvaders();
        break;
    default:
        break;
    }
}

void Bonus_DisplayCaption(short id)
{
    // Any earlier caption is dropped first, so a bonus without one also hides what was showing.
    // tooltipY is kept, and a new caption carries on from the current height.
    tooltipsourceY = -1;
    Tooltipactive = false;
    const BonusKind* kind = KindOf((long)id - 1);
    if (kind && kind->captionY >= 0) {
        tooltipsourceY = kind->captionY;
        Tooltipactive = true;
        timertooltip = 0;
    }
}

void Bonus_DisplayBonus()
{
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBonus& b = allBonuses[i];
        if (!b.alive) continue;
        SpriteBlit(b.bonusX, b.bonusY, (short)(b.bonusX + 36), (short)(b.bonusY + 21), b.x, b.y);
    }
    if (Tooltipactive && tooltipsourceY >= 0)
        SpriteBlit(362, (short)tooltipsourceY, 484, (short)(tooltipsourceY + 28), 174.0f, (float)tooltipY);
}

void Bonus_ResetBonus()
{
    Tooltipactive = false;
    tooltipsourceY = -1;
    tooltipY = SCREEN_HEIGHT;
    timertooltip = 0;
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& brick = WallOfBricks[i];
        allBonuses[i].alive = false;
        allBonuses[i].x = brick.posX + brick.HalfBrickWidth - 16.0f;
        allBonuses[i].y = brick.posY + brick.HalfBrickHeight - 16.0f;
        // The fall speed is chosen only here; SetActiveBonus leaves it alone, so a slot that was
        // never reset would hang still.
        allBonuses[i].speedy = (float)(1 + Vex_Rand() % 3);
    }
}

bool Bonus_LoadBonus()
{
    // Nothing to load, since the capsules come from the shared sprite sheet, but
    // MainGame_LoadGraphics treats false as a failed start.
    return true;
}

void Bonus_FreeBonus()
{
}
