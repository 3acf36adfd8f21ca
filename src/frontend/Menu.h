#pragma once
struct sVxSurface;
// The big sprite sheet, loaded by the menu for its whole run and borrowed by the game.
extern sVxSurface* surf_SpriteCollection;
// Highest level the player may choose (from al.raw) and the level chosen in the menu.
extern long gAllowLevel;
extern long gCurrentlySelectedLevel;
extern long gMaxLevel;

bool Launch_GameMenu();
bool Menu_LoadGraphics();
void Menu_FreeGraphics();
void SleepBtn(long wait);
// Release build: records a newly reached level in al.raw.
void MainGame_SaveAllowedLevel(long levelnb);
// Options screen and the volume preferences.
bool GoOptions();
void LoadDefaultVolumes();
void SaveDefaultVolumes();
