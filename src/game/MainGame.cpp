// The game loop and level flow. The balls, the bat, the gun and magnet and the demo driver have
// files of their own (MainGame_*.cpp).
#include "game/MainGame.h"
#include "game/MainGame_internal.h"
#include "game/GameRecords.h"
#include "game/levels.h"
#include "game/Level_Bonus.h"
#include "game/Player.h"
#include "game/GameOver.h"
#include "game/Progress.h"
#include "app/Vex_Utils.h"
#include "display/Vex_Surfaces.h"
#include "display/Vex_Graphics.h"
#include "display/VexCursors.h"
#include "display/Numbers.h"
#include "display/HighscoreFont.h"
#include "display/SpriteSheet.h"
#include "sound/SoundEngine.h"
#include "platform/Platform.h"

#include <cstring>

sVxSurface* surf_island = nullptr;
sVxSurface* surf_Herbe = nullptr;
sVxSurface* surf_Balle = nullptr;
sVxSurface* surf_EvilBall = nullptr;
sVxSurface* surf_Explosion = nullptr;
sVxSurface* surf_singeWheel = nullptr;
sVxSurface* surf_longRope = nullptr;
sVxSurface* surf_LeftPanel = nullptr;
sVxSurface* surf_MonkeyWin = nullptr;
sVxSurface* surf_MonkeyLose = nullptr;
sVxSurface* surf_MonkeyGun = nullptr;

MainGameHooks gMainGameHooks = {};

void MainGame_DisplayPanels(long position)
{
    if (!surf_LeftPanel) return;
    long h = surf_LeftPanel->height, w = surf_LeftPanel->width;
    DrawT(surf_LeftPanel, 0, 0, w, h / 2, 0, position);
    DrawT(surf_LeftPanel, 0, h / 2, w, h, 0, 300 - position);
}

bool MainGame_LoadGraphics()
{
    surf_singeWheel = LoadKeyed("data\\sprites\\singeA.PNG");
    if (!surf_singeWheel) return false;
    surf_longRope = CreateDDrawSurface(1024, 8);
    if (!surf_longRope) return false;
    ClearBuffer(surf_longRope);
    if (surf_SpriteCollection)
        for (int k = 0; k < 15; k++) BlitS2S(surf_SpriteCollection, surf_longRope, 156, 175, 243, 183, (short)(87 * k), 0);
    SetTransparentColor(surf_SpriteCollection, 0, 0);
    SetTransparentColor(surf_longRope, 0, 0);
    surf_Balle = LoadKeyed("data\\sprites\\balle.png");
    if (!surf_Balle) return false;
    surf_EvilBall = LoadKeyed("data\\sprites\\evilball.png");
    if (!surf_EvilBall) return false;
    surf_Explosion = LoadKeyed("data\\sprites\\explosion.png");
    if (!surf_Explosion) return false;
    if (!Bonus_LoadBonus()) return false;
    surf_LeftPanel = LoadKeyed("data\\levels\\islands\\bpanel.png");
    return surf_LeftPanel != nullptr;
}

bool MainGame_FreeGraphics()
{
    FreeSurface(surf_MonkeyWin);
    FreeSurface(surf_MonkeyLose);
    FreeSurface(surf_singeWheel);
    FreeSurface(surf_longRope);
    FreeSurface(surf_Explosion);
    Bonus_FreeBonus();
    for (int i = 0; i < 4; i++) FreeSurface(monkeys.surf_Bat[i]);
    FreeSurface(monkeys.surf_Monkey);
    FreeSurface(surf_Balle);
    FreeSurface(surf_EvilBall);
    FreeSurface(surf_MonkeyGun);
    // The balls keep pointers to the ball pictures; nothing draws them until InitBall runs again.
    for (int i = 0; i < MAX_BALLS; i++) allBalls[i].ballSurface = nullptr;
    return true;
}

void MainGame_FreeLevel()
{
    Level_FreeBricks();
    FreeSurface(surf_Herbe);
    FreeSurface(surf_island);
}

void MainGame_StartLevel(bool restorelevel)
{
    if (restorelevel) {
        std::memset(cartouche, 0, sizeof cartouche);
        std::memset(bullet, 0, sizeof bullet);
        std::memset(cartanimX, 0, sizeof cartanimX);
        std::memset(cartanimY, 0, sizeof cartanimY);
    }
    Player_ResetStatus();
    if (restorelevel) Level_RestoreLevel();
    Bonus_ResetBonus();
    gGameIsReallyOver = false;
    InitTheBalls();
}

// How the last MainGame_LoadLevel went: its map file or its pictures may have failed.
enum LevelLoad { LEVEL_LOADED, LEVEL_MAP_FAILED, LEVEL_PICTURES_FAILED };
static LevelLoad lastLevelLoad = LEVEL_LOADED;

bool MainGame_LoadLevel(long levelnb)
{
    // No game frame runs behind the shutters: the hum stops with the play.
    Sound_InField(0);
    MainGame_FreeLevel();
    Player_ResetStatus();

    sVxSurface* grab = GrabFrontBuffer();
    for (long offset = -300; offset <= 0; offset += 10) {
        if (grab) DrawO(grab, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
        MainGame_DisplayPanels(offset);
        Flip_Screen();
    }
    FreeSurface(grab);

    // A level that did not load is not played: the shutter stays closed over the old picture
    // and the message names the map file. Its pictures were loaded (and any failure reported)
    // by the map's load.
    lastLevelLoad = LEVEL_PICTURES_FAILED;
    if (!Level_LoadLevelFromIndex(levelnb)) {
        char path[VEX_MAX_PATH * 2];
        Level_MapPathOfIndex(levelnb, path, sizeof path);
        Vex_DisplayError(gLanguage, Level_LastLoadError(), path);
        lastLevelLoad = LEVEL_MAP_FAILED;
        return false;
    }
    if (!Level_IslandsLoaded()) return false;
    lastLevelLoad = LEVEL_LOADED;
    Level_InitBrickWall(0);
    MainGame_StartLevel(true);

    for (long offset = 0; offset >= -300; offset -= 10) {
        MainGame_BlitGame();
        MainGame_DisplayPanels(offset);
        Flip_Screen();
    }
    return true;
}

static bool MainGame_PrepareGameover()
{
    float volume = (float)(10 * vol_music);
    float step = (float)(volume * 0.025);
    sVxSurface* grab = GrabFrontBuffer();
    for (long offset = -400; offset <= 0; offset += 10) {
        volume -= step;
        if (volume < 0) volume = 0;
        if (grab) DrawO(grab, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
        MainGame_DisplayPanels(offset);
        Flip_Screen();
        Sound_SetGlobalVolumes((short)volume, -1);
    }
    FreeSurface(grab);
    Sound_SetGlobalVolumes((short)(10 * vol_music), -1);
    return true;
}

void MainGame_ClipMouseToGame()
{
#if TAMZO_EDITOR
    Input_ConfinePointer(false);
    ShowTheCursor();
#else
    Input_ConfinePointer(true);
    HideTheCursor();
#endif
}

#if !TAMZO_EDITOR
// One wait of the pause: pumps one message per pass and ends at once when the window closes;
// the short sleep keeps the wait from spinning a CPU.
static void PauseWaitWhileP(bool down)
{
    while (GetaKeyState('P') == down) {
        if (ProcessEvents()) return;
        Clock_Sleep(5);
    }
}
#endif

#if !TAMZO_EDITOR
// The pause label over the frame of the moment, presented once; what lay under it is kept so the
// frame after the pause shows the game alone.
static sVxSurface* MainGame_ShowPauseLabel(short rect[4])
{
    const char* label = Vex_LanguageText("PAUSE", "PAUSE");
    Highscores_LabelRect(label, 478, 300, rect);
    sVxSurface* back = Vex_BackBuffer();
    sVxSurface* under = CreateDDrawSurface(rect[2] - rect[0], rect[3] - rect[1]);
    if (under) BlitS2S(back, under, rect[0], rect[1], rect[2], rect[3], 0, 0);
    Highscores_DrawLabel(label, 478, 300);
    Flip_Screen();
    return under;
}

static void MainGame_HidePauseLabel(sVxSurface*& under, const short rect[4])
{
    if (!under) return;
    sVxSurface* back = Vex_BackBuffer();
    BlitS2S(under, back, 0, 0, under->width, under->height, rect[0], rect[1]);
    FreeSurface(under);
}
#endif

static void Do_Pause()
{
    Input_ConfinePointer(false);
#if !TAMZO_EDITOR
    short labelRect[4];
    sVxSurface* underLabel = MainGame_ShowPauseLabel(labelRect);
    PauseWaitWhileP(true);
    Sound_Pause();
    ShowTheCursor();
    PauseWaitWhileP(false);
    PauseWaitWhileP(true);
    MainGame_HidePauseLabel(underLabel, labelRect);
    Sound_Resume();
    HideTheCursor();
    MainGame_ClipMouseToGame();
#endif
}

bool MainGame_AllBallsLost()
{
    for (int i = 0; i < MAX_BALLS; i++) {
        if (allBalls[i].alive) return false;
        // A life waits while one of the first ten cells still explodes.
        if (WallOfBricks[i].explosion > 0) return false;
    }
    return true;
}

#if !TAMZO_EDITOR
// The end picture after the last level; only the release build's game loop shows it.
static void MainGame_ShowEndScreen()
{
    Sound_InField(0);
    Platform_SetScreenName("end");
    PlayMusic(Vex_MakeFilePath("data\\audio\\tamzog.ogg"));
    sVxSurface* pic = LoadPictureFromFileLanguage("end.jpg");
    if (!pic) return;
    WaitForMouseButton();
    while (!GetLeftMouseButton()) {
        DrawO(pic, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
        ShowPointer();
        Flip_Screen();
        if (ProcessEvents()) break;
    }
    FreeSurface(pic);
}
#endif

void MainGame_Calculate()
{
    Level_ExplodeAllBricks();
    Player_UpdateStatus(false);
    if (gunShootX >= 0) MainGame_CalculateGun();
    MainGame_CalculateBullets();
    MainGame_AnimateLoops();
    MainGame_CalculateBalls();
    Bonus_AnimateBonus();
    Level_CalculateExplosions();
    for (short i = 0; i < MAX_BALLS - 1; i++)
        for (short j = (short)(i + 1); j < MAX_BALLS; j++)
            if (allBalls[i].alive && allBalls[j].alive) MainGame_BallCollideBall(i, j);
    MainGame_CalculateBat();
}

void MainGame_BlitGame()
{
    if (surf_island) DrawO(surf_island, 0, 0, surf_island->width, surf_island->height, 0, 0);
    MainGame_DisplayBullet();
    MainGame_BlitWheelSinge();
    MainGame_DisplayMonkeyWinLose(gWinLose);
    MainGame_BlitBalls();
    Level_DrawBrickWall();
    Bonus_DisplayBonus();
    Level_BlitExplosions();
    MainGame_BlitAimant();
    MainGame_Interfer();
    NB_DisplayNumber(playerInfo.score, 126, 213);
    NB_DisplayNumber(playerInfo.timer, 126, 389);
    NB_DisplayNumber(gCurrentLevel, 126, 480);
    NB_DisplayNumber(playerInfo.lives, 126, 300);
}

static bool GameFailed(const char* text)
{
    MainGame_FreeGraphics();
    MainGame_FreeLevel();
    FreeSurface(surf_LeftPanel);   // not among the game's pictures above, but loaded with them
    Dialogs_Message(text, nullptr);
    return false;
}

bool Go_MainGame(bool demoMode)
{
    gSelfRunningDemo = demoMode;
    std::memset(&monkeys, 0, sizeof monkeys);
    std::memset(allBalls, 0, sizeof allBalls);
    currentLevel = 0;
    Platform_SetScreenName(demoMode ? "demo" : "game");

    if (!MainGame_LoadGraphics()) return GameFailed(Vex_LanguageText("NOGRAPHICS", "Could Not Load graphics"));
    if (!MainGame_LoadMonkeys()) return GameFailed(Vex_LanguageText("NOMONKEYS", "Could Not Load The Monkeys"));
#if TAMZO_EDITOR
    if (gMainGameHooks.editorCreate && !gMainGameHooks.editorCreate()) return false;
#endif
    Player_ResetPlayer();
    gCurrentLevel = gCurrentlySelectedLevel;
    playerInfo.level = gCurrentLevel;
    // The level's pictures are part of the install, as the others above; a map file that does
    // not load ends the game as any end does (its message is shown).
    if (!MainGame_LoadLevel(gCurrentLevel) && lastLevelLoad == LEVEL_PICTURES_FAILED)
        return GameFailed(Vex_LanguageText("NOLEVELGRAPHICS", "Could Not Load Level  graphics"));
    const bool levelLoaded = lastLevelLoad == LEVEL_LOADED;
#if TAMZO_EDITOR
    if (gMainGameHooks.editorLevelLoaded) gMainGameHooks.editorLevelLoaded();
    ShowTheCursor();   // the editor window must stay reachable
#endif
    MainGame_StartLevel(true);
    MainGame_ClipMouseToGame();

    long demoFrames = 0;
    bool won = false;
    while (levelLoaded) {
        bool button = GetLeftMouseButton();
#if TAMZO_EDITOR
        // Unsaved edits are asked about before the game (and the editor with it) ends.
        const bool escape = GetaKeyState(VK_ESCAPE_);
        if (gMainGameHooks.editorEscape ? gMainGameHooks.editorEscape(escape) : escape) break;
#else
        if (GetaKeyState(VK_ESCAPE_)) break;
#endif
#if !TAMZO_EDITOR
        if (Level_IsWallCleared()) {
            // The demo only shows the game: a cleared wall ends it, and the player's progress
            // is left as it was.
            if (gSelfRunningDemo) break;
            if (playerInfo.timer >= 0) playerInfo.score += playerInfo.timer;
            gCurrentLevel += 1;
            if (gCurrentLevel > gMaxLevel) {
                MainGame_SaveAllowedLevel(gCurrentLevel);
                MainGame_ShowEndScreen();
                // The closing shutter runs over the end picture, not over the cleared wall.
                gGameIsReallyOver = true;
                won = true;
                break;
            }
            // The chooser never offers a level past one that did not load.
            if (!MainGame_LoadLevel(gCurrentLevel)) break;
            MainGame_SaveAllowedLevel(gCurrentLevel);
        }
        if (MainGame_AllBallsLost()) {
            playerInfo.lives -= 1;
            if (playerInfo.lives <= 0) gGameIsReallyOver = true;
            else MainGame_StartLevel(false);
        }
#endif
        if (curBat == 3) {
            bool fire = gSelfRunningDemo ? Vex_Rand() % 150 == 5 : (button || GetaKeyState(VK_SPACE_));
            if (fire) MainGame_FireRequest();
        }
#if TAMZO_EDITOR
        if (gEditor && gMainGameHooks.editorReadPhysics) gMainGameHooks.editorReadPhysics();
        if (gMainGameHooks.editorEditActive && gMainGameHooks.editorEditActive()) {
            if (gMainGameHooks.editorEditFrame) gMainGameHooks.editorEditFrame();
        } else
#endif
        {
            MainGame_Calculate();
            MainGame_BlitGame();
            Level_CalculateBallCollisionsOnbricks();
        }
        if (gSelfRunningDemo) {
            demoFrames += 1;
            if (demoFrames > 2125) break;
            DrawT(surf_SpriteCollection, 0, 350, 178, 411, 606, 539);
        } else if (GetaKeyState('P')) {
            Do_Pause();
        }
#if !TAMZO_EDITOR
        for (int k = 0; k < 11; k++) ProcessEvents();
#endif
        Flip_Screen();
        if (ProcessEvents()) {
#if TAMZO_EDITOR
            if (gMainGameHooks.editorMayLeave && !gMainGameHooks.editorMayLeave()) {
                // Cancelled: the window that was closing comes back and the game goes on.
                gQuit = false;
                Window_Show();
                continue;
            }
#endif
            break;
        }
        if (gGameIsReallyOver) break;
    }

    // No game frame runs from here on, so the magnet is not heard over the screens that follow.
    Sound_InField(0);
#if TAMZO_EDITOR
    if (gMainGameHooks.editorDestroy) gMainGameHooks.editorDestroy();
#endif
    if (!gSelfRunningDemo) {
        MainGame_PrepareGameover();
        MainGame_FreeGraphics();
        MainGame_FreeLevel();
        FreeMusic();
        Platform_SetScreenName("highscores");
        // A won game goes back to the menu when its score does not enter the table.
        const bool entered = gMainGameHooks.showHighscores && gMainGameHooks.showHighscores(playerInfo.score);
        if (!entered && !won) {
            Platform_SetScreenName("gameover");
            if (GameOv_LoadGfx()) GameOv_Do();
            GameOv_FreeGfx();
        }
    } else {
        MainGame_FreeGraphics();
        MainGame_FreeLevel();
    }
    FreeSurface(surf_LeftPanel);
    Input_ConfinePointer(false);
    return true;
}

int MainGame_RunHeadless(bool demo, long level)
{
    gCurrentlySelectedLevel = level;
    // As the menu reads them: a game won here only ever raises the stored level.
    Progress_ReadLevels();
    bool ownSheet = surf_SpriteCollection == nullptr;
    if (ownSheet) surf_SpriteCollection = Vex_LoadSpriteSheet();
    bool ok = Go_MainGame(demo);
    if (ownSheet) FreeSurface(surf_SpriteCollection);
    return ok ? 0 : 1;
}
