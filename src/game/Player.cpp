/*
 * Resets the player's record and counts down its clock and timed flags. A full reset includes the
 * status reset, which can also be used alone because it leaves lives, score, clock and level
 * untouched. The countdown shares the gravity and freeze timers with the ball and bat steps.
 */
#include "game/Player.h"
#include "game/GameRecords.h"

void Player_ResetPlayer()
{
    Player_ResetStatus();
    playerInfo.lives = 3;
    playerInfo.timer = 999;
    playerInfo.score = 0;
    playerInfo.level = 1;
}

void Player_ResetStatus()
{
    playerInfo.stickyBat = false;
    playerInfo.reverseGravity = false;
    playerInfo.bigBat = false;
    playerInfo.lasers = false;
    playerInfo.underBat = false;
    playerInfo.gravity = false;
    playerInfo.freeze = false;
    playerInfo.google = false;
    playerInfo.reverse = false;
    playerInfo.spaceInvaders = false;
    playerInfo.timerReverse = 0;
    playerInfo.timerGoogle = 0;
    playerInfo.timerGravity = 0;
    playerInfo.timerReverseGravity = 0;
    playerInfo.timerFreeze = 0;
    // timerSpaceInvaders is left alone: the flag alone decides whether the wall descends.
    playerInfo.nextLevel = false;
    curBat = 1;
}

void Player_UpdateStatus(bool addpoints)
{
    static int16_t timerForPlayerTimer = 0;
    (void)addpoints;

    timerForPlayerTimer++;
    // The counter has to pass 70, so the clock loses one every 71 calls and stops at 0.
    if (timerForPlayerTimer > 70) {
        playerInfo.timer--;
        if (playerInfo.timer < 0) playerInfo.timer = 0;
        timerForPlayerTimer = 0;
    }

    if (playerInfo.reverse) {
        playerInfo.timerReverse--;
        if (playerInfo.timerReverse <= 0) playerInfo.reverse = false;
    }

    // The gravity timers run down in the ball physics; only their last tick is handled here.
    if (playerInfo.timerGoogle == 1) {
        playerInfo.timerGoogle = 0;
        playerInfo.google = false;
    }
    if (playerInfo.timerGravity == 1) {
        playerInfo.timerGravity = 0;
        playerInfo.gravity = false;
    }
    // Ending here switches reverse gravity straight off, without the spell of normal gravity that
    // MainGame_CalculateBalls adds.
    if (playerInfo.timerReverseGravity == 1) {
        playerInfo.timerReverseGravity = 0;
        playerInfo.reverseGravity = false;
    }

    if (playerInfo.freeze) {
        // MainGame_CalculateBat takes from this timer too.
        playerInfo.timerFreeze--;
        if (playerInfo.timerFreeze <= 0) playerInfo.freeze = false;
    }
}
