#pragma once
// The player's lives, score, level clock and the timed status flags (record in GameRecords.h).
void Player_ResetPlayer();
void Player_ResetStatus();
void Player_UpdateStatus(bool addpoints);
