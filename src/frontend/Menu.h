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
// Waits `wait` steps of 1/64 s while the left button stays down (returns at its release).
void SleepBtn(long wait);
enum { SLEEPBTN_STEPS_PER_SECOND = 64 };
// The options screen's question before the score reset, in the player's language.
bool Menu_AskResetScores();
// Release build: records a newly reached level in al.raw.
void MainGame_SaveAllowedLevel(long levelnb);
// Options screen and the volume preferences.
bool GoOptions();
void LoadDefaultVolumes();
void SaveDefaultVolumes();

// Volume steps 0..9 (the sound engine gets ten times the step) and the bar width of each step.
extern long vol_music;
extern long vol_sample;
extern const long volumeRange[10];
long Menu_VolumeBarWidth(long step);

// The level chooser's limits, in the menu's order: at least 1, at most the level count, at most
// the allowed level (so a missing level count shows 0).
long Menu_ClampLevel(long level, long maxLevel, long allowLevel);
// The arrows' repeat delay after a step: 10 shorter each time, never below 4.
long Menu_ArrowDelayAfterStep(long littletimer);
// al.raw: the allowed level (1 when the file is missing, short or holds less than 1), and its write.
long Menu_ReadAllowedLevel();
bool Menu_WriteAllowedLevel(long level);
// What the next idle period of the menu shows: false the demo, true the high scores. Each call
// takes one turn of the alternation.
bool Menu_NextIdleShowsHighscores();
// Milliseconds without mouse activity after which the menu runs the demo or the table.
enum { MENU_IDLE_MS = 8000 };

// Names the running screen for the headless back end's dumps and frame logs.
void Menu_SetScreenName(const char* name);
// Waits for the left button's release; the last frame stays on screen and the window answers.
void Menu_WaitButtonUp();
