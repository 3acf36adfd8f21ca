#pragma once
// The menu's sprite sheet, levels and volumes have their homes below the menu.
#include "display/SpriteSheet.h"
#include "game/Progress.h"
#include "sound/SoundEngine.h"

bool Launch_GameMenu();
// Waits `wait` steps of 1/64 s while the left button stays down (returns at its release).
void SleepBtn(long wait);
enum { SLEEPBTN_STEPS_PER_SECOND = 64 };
// Options screen and the volume preferences.
bool GoOptions();
void LoadDefaultVolumes();
void SaveDefaultVolumes();

// The bar width of a volume step.
long Menu_VolumeBarWidth(long step);

// The level chooser's limits, in the menu's order: at least 1, at most the level count, at most
// the allowed level (so a missing level count shows 0).
long Menu_ClampLevel(long level, long maxLevel, long allowLevel);
// The arrows' repeat delay after a step: 10 shorter each time, never below 4.
long Menu_ArrowDelayAfterStep(long littletimer);
// What the next idle period of the menu shows: false the demo, true the high scores. Each call
// takes one turn of the alternation.
bool Menu_NextIdleShowsHighscores();
// Milliseconds without mouse activity after which the menu runs the demo or the table.
enum { MENU_IDLE_MS = 8000 };

// Names the running screen for the headless back end's dumps and frame logs.
void Menu_SetScreenName(const char* name);
// Waits for the left button's release; the last frame stays on screen and the window answers.
void Menu_WaitButtonUp();
