#pragma once
// Bonus capsules released by broken bricks, their effects and the caption that names them.
#include <cstdint>

// The bonus kinds, as a brick's bonusID and a capsule's bonustype store them (the map files hold
// these numbers). The kinds not named here (0, 9, 11, 12, 17, 18, 19) release nothing.
enum EBonusKind {
    BONUS_NONE = -1,              // a brick without a bonus
    BONUS_REVERSE_GRAVITY = 1,
    BONUS_SLOW_BALLS = 2,
    BONUS_EXTRA_LIFE = 3,
    BONUS_NEXT_LEVEL = 4,
    BONUS_SMALLEST_BAT = 5,
    BONUS_NORMAL_BAT = 6,
    BONUS_BIG_BAT = 7,
    BONUS_GUN_BAT = 8,
    BONUS_EXTRA_BALL = 10,        // applied at once, no capsule
    BONUS_FAST_BALLS = 13,
    BONUS_EVIL_BALL = 14,         // applied at once, no capsule
    BONUS_GRAVITY = 15,
    BONUS_FREEZE = 16,
    BONUS_SMALLER_BAT = 20,
    BONUS_BIGGER_BAT = 21,
    BONUS_SPACE_INVADERS = 22,
    BONUS_RANDOM = 23,            // drawn from bonustable_for_random
};

enum { BONUS_TYPE_COUNT = 24, BONUS_RANDOM_TABLE_SIZE = 15 };

extern const int16_t bonustable_for_random[BONUS_RANDOM_TABLE_SIZE];

// Caption state.
extern bool Tooltipactive;
extern int32_t tooltipsourceY;
extern int32_t tooltipY;
extern int32_t timertooltip;

void Bonus_SetActiveBonus(long index, short bonustype);
void Bonus_AnimateBonus();
void Bonus_MonkeyGotBonus(short bonusID, short sourcex, short sourcey);
void Bonus_DisplayCaption(short id);
void Bonus_DisplayBonus();
void Bonus_ResetBonus();
bool Bonus_LoadBonus();
void Bonus_FreeBonus();
