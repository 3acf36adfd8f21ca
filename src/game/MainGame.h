#pragma once
// The game loop and level flow, the balls, the bat and its monkeys, the gun, the magnet, the
// interference effect and the demo driver. The records, tables and scalars these work on live in
// GameRecords.h.
#include "game/GameRecords.h"

struct sVxSurface;

// ---- Pictures owned by the game loop (loaded and freed here, the level's two by levels) -------
extern sVxSurface* surf_island;       // level background
extern sVxSurface* surf_Herbe;        // grass overlay (null: none)
extern sVxSurface* surf_Balle;        // normal ball frames
extern sVxSurface* surf_EvilBall;     // evil ball frames
extern sVxSurface* surf_Explosion;    // explosion frames (drawn by levels)
extern sVxSurface* surf_singeWheel;   // the rope wheel, 25 phases
extern sVxSurface* surf_longRope;     // the rope strip built from the sprite collection
extern sVxSurface* surf_LeftPanel;    // the shutter
extern sVxSurface* surf_MonkeyWin;    // panel monkey cheering
extern sVxSurface* surf_MonkeyLose;   // panel monkey sulking
extern sVxSurface* surf_MonkeyGun;    // the monkeys firing

// ---- Game loop and level flow -------------------------------------------------------------------
// Runs one game (demoMode false) or one run of the demo; false only when the pictures fail to load.
bool Go_MainGame(bool demoMode);
void MainGame_Calculate();
void MainGame_BlitGame();
bool MainGame_LoadLevel(long levelnb);
void MainGame_StartLevel(bool restorelevel);
void MainGame_FreeLevel();
bool MainGame_LoadGraphics();
bool MainGame_FreeGraphics();
void MainGame_DisplayPanels(long position);
void MainGame_ClipMouseToGame();
bool MainGame_AllBallsLost();
// The fire request of one frame (only while the gun bat is in use).
void MainGame_FireRequest();

// Headless direct start, called after InitManagers: plays level `level` of the data folder as a
// game (demo false) or as the demo, without the menu. Returns the program's exit code.
int MainGame_RunHeadless(bool demo, long level);

// ---- Balls --------------------------------------------------------------------------------------
void InitBall(short ballID, float x, float y, float speedx, float speedy, EballType balltype);
void Level_AddBall(EballType balltype, short sourcex, short sourcey);
void KillBalls();
void InitTheBalls();
void MainGame_CalculateBalls();
void MainGame_BallCollideBall(short ballSource, short ballDest);
void MainGame_BlitBalls();

// ---- Bat, monkeys, rope and wheel ---------------------------------------------------------------
bool MainGame_LoadMonkeys();
void MainGame_AnimateLoops();
// The bat step that ends every simulation step: target, freeze, lag, limits, rope and wheel.
void MainGame_CalculateBat();
void MainGame_BlitWheelSinge();
void MainGame_DisplayMonkeyWinLose(bool monkeyWin);

// ---- Gun, bullets, magnet, interference -----------------------------------------------------------
void MainGame_CalculateGun();
void MainGame_CalculateBullets();
void MainGame_DisplayBullet();
void MainGame_DisplayGun();
void MainGame_CalculateAimant();
// The hum level (0..100) the last magnet step handed to the sound engine.
long MainGame_MagnetLevel();
void MainGame_BlitAimant();
void MainGame_Interfer();

// ---- Demo ---------------------------------------------------------------------------------------
long MainGame_AutoPlay();

// ---- What the layers above hand to the game ---------------------------------------------------
// The game calls nothing above it: the program's start-up (main/Tamzo_Main.cpp) points these at
// the front end and, in the editor build, the editor fills in its seams (Editor_Install). A null
// entry: no high-score screen (the game-over screen follows), no editor.
struct MainGameHooks {
    bool (*showHighscores)(long score);   // after a game: true when the score entered the table
    // The editor build's seams; the release build never calls them.
    bool (*editorCreate)();               // game start, after the monkeys: false ends Go_MainGame
    void (*editorLevelLoaded)();          // after the first level is loaded
    void (*editorReadPhysics)();          // every frame while gEditor is set
    bool (*editorEditActive)();           // edit mode: no simulation, the edit view instead
    void (*editorEditFrame)();            // draws the edit view and runs the edit step
    void (*editorDestroy)();              // the loop has ended
    bool (*editorEscape)(bool down);      // every frame with Escape's state: true to leave the game
    bool (*editorMayLeave)();             // the window is closing: false keeps the game running
};
extern MainGameHooks gMainGameHooks;
