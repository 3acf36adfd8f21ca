#pragma once
// Bonus capsules released by broken bricks, their effects and the caption that names them.
#include <cstdint>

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
