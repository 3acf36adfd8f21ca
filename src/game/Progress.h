#pragma once
// The player's way through the levels, shared by the menu's level chooser and the game: the
// level count, the level chosen, and the highest level allowed (kept in al.raw).
extern long gAllowLevel;               // highest level the player may choose
extern long gCurrentlySelectedLevel;   // the chooser's level, where a game starts
extern long gMaxLevel;                 // the level count

// al.raw: the allowed level (1 when the file is missing, short or holds less than 1), and its write.
long Menu_ReadAllowedLevel();
bool Menu_WriteAllowedLevel(long level);
// Release build: records a newly reached level in al.raw.
void MainGame_SaveAllowedLevel(long levelnb);
// Reads the allowed level and the level count again from their files.
void Progress_ReadLevels();
