/*
 * Runs the main menu and the options screen, and keeps the two volume settings in a small file.
 * Launch_GameMenu holds the frame loop: it reads the mouse, draws the picture, starts the demo,
 * the table, a game or the options, then limits and draws the chosen level. The menu pictures are
 * file-wide pointers, freed before another screen runs and loaded again on the way back. GoOptions
 * has a loop of the same shape with its own pictures. Both loops act on the button being down, not
 * on the moment of the press, so entering the options, and coming back from them or from a played
 * game, first waits for the release.
 */
#include "frontend/Menu.h"

#include "app/Vex_Utils.h"
#include "display/Numbers.h"
#include "display/RollOvers.h"
#include "display/SpriteSheet.h"
#include "display/VexCursors.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "frontend/BHighscores.h"
#include "game/MainGame.h"
#include "game/Progress.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"

#include <cstdint>

// The bar width of each volume step.
static const long volumeRange[10] = {0, 10, 20, 30, 40, 50, 64, 74, 84, 94};

static sVxSurface* surf_menu = nullptr;
static sVxSurface* surf_PlayRoll = nullptr;
static sVxSurface* surf_OptionsRoll = nullptr;
static sVxSurface* surf_QuitRoll = nullptr;
static sVxSurface* surf_left = nullptr;
static sVxSurface* surf_right = nullptr;

// Whose turn the next idle period is. It outlives a single run of the menu, so the alternation
// carries on when Launch_GameMenu is called again.
static bool displayHiscores = false;

static const char* const kMenuMusic = "data\\audio\\monkey2.ogg";

// ---- small pieces -------------------------------------------------------------------------------

void Menu_SetScreenName(const char* name)
{
    Platform_SetScreenName(name);
}

// Keeps one long press from counting twice: without it the click that closed a screen would still
// be down when the next loop reads the button. A true result from ProcessEvents ends the wait
// early, and the caller is not told.
void Menu_WaitButtonUp()
{
    // Presenting the unchanged frame keeps the window answering (and a close request heard)
    // while the player still holds the button.
    while (GetLeftMouseButton()) {
        Flip_Screen();
        if (ProcessEvents()) break;
    }
}

// The lower limit is applied first so that the upper ones win. Level 7 with maxLevel 20 and
// allowLevel 5 gives 5; level 0 with maxLevel 0 is raised to 1 and then cut to 0.
long Menu_ClampLevel(long level, long maxLevel, long allowLevel)
{
    if (level <= 1) level = 1;
    if (level >= maxLevel) level = maxLevel;
    if (level >= allowLevel) level = allowLevel;
    return level;
}

// Hands out the old value and flips the flag, so from false the calls give false, true, false.
bool Menu_NextIdleShowsHighscores()
{
    bool show = displayHiscores;
    displayHiscores = !displayHiscores;
    return show;
}

void SleepBtn(long wait)
{
    // The delays were designed on a tick counter that changed 64 times a second; one step of the
    // wait is one such change (15.625 ms), counted from the call, whatever our clock's grain.
    const uint32_t start = Clock_Ticks();
    // Step i ends once elapsed * 64 reaches i * 1000: the first after 16 ms (1024), the sixteenth
    // after exactly 250 ms (16000). Measuring from the start keeps rounding from adding up, and
    // the unsigned difference stays right when the tick counter wraps. The button is looked at
    // once per step.
    for (long i = 1; i <= wait; ++i) {
        if (!GetLeftMouseButton()) return;
        while ((uint64_t)(uint32_t)(Clock_Ticks() - start) * SLEEPBTN_STEPS_PER_SECOND < (uint64_t)i * 1000)
            Clock_Sleep(1);
    }
}

// The options screen's question before the score reset, in the player's language.
static bool Menu_AskResetScores()
{
    return Dialogs_YesNo(Vex_LanguageText("RESETQUESTION", "Reset the high scores and the levels reached?"),
                         Vex_LanguageText("RESETCAPTION", "Reset scores"), Vex_LanguageText("YES", "Yes"),
                         Vex_LanguageText("NO", "No"));
}

// From 100 the delays run 90, 80 and so on down to 10, then 4: the step after 10 would give 0,
// which the floor lifts.
long Menu_ArrowDelayAfterStep(long littletimer)
{
    littletimer -= 10;
    return littletimer <= 4 ? 4 : littletimer;
}

// The step is forced into 0 to 9 before it indexes the table: 6 gives 64, and 12 is treated as 9
// and gives 94.
long Menu_VolumeBarWidth(long step)
{
    if (step < 0) step = 0;
    if (step > 9) step = 9;
    return volumeRange[step];
}

static void PlayMenuMusic()
{
    PlayMusic(Vex_MakeFilePath(kMenuMusic));
}

// A null surface draws nothing, so callers need no check of their own.
static void DrawWhole(sVxSurface*& s, short x, short y)
{
    if (s) BlitSurface(s, 0, 0, s->width, s->height, x, y);
}

// ---- main menu ----------------------------------------------------------------------------------

static bool Menu_LoadGraphics()
{
    // Loading stops at the first picture that fails and leaves the earlier ones in their pointers;
    // the opening call in Launch_GameMenu then releases them through Menu_FreeGraphics.
    Input_ConfinePointer(false);
    if (!(surf_menu = LoadPictureFromFileLanguage("menu\\menuplayoff.png"))) return false;
    if (!(surf_PlayRoll = LoadPictureFromFileLanguage("menu\\playon.png"))) return false;
    if (!(surf_OptionsRoll = LoadPictureFromFileLanguage("menu\\optionson.png"))) return false;
    if (!(surf_QuitRoll = LoadPictureFromFileLanguage("menu\\quiton.png"))) return false;
    if (!(surf_right = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\righton.png")))) return false;
    if (!(surf_left = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\lefton.png")))) return false;
    // The surfaces are new after each load, so their hot spots have to be set again here.
    SetHotSpotSurface(surf_PlayRoll, 343, 196, 350, 207, 447, 243);
    SetHotSpotSurface(surf_OptionsRoll, 332, 378, 350, 382, 467, 423);
    SetHotSpotSurface(surf_QuitRoll, 332, 459, 350, 468, 477, 513);
    SetHotSpotSurface(surf_right, 427, 306, 427, 306, 457, 336);
    SetHotSpotSurface(surf_left, 348, 306, 348, 306, 388, 336);
    // Whenever the menu comes back, the chooser shows the highest allowed level.
    Progress_ReadLevels();
    gCurrentlySelectedLevel = gAllowLevel;
    HideTheCursor();
    return true;
}

static void Menu_FreeGraphics()
{
    FreeSurface(surf_menu);
    FreeSurface(surf_PlayRoll);
    FreeSurface(surf_OptionsRoll);
    FreeSurface(surf_QuitRoll);
    FreeSurface(surf_left);
    FreeSurface(surf_right);
}

// True in each frame in which the button is down inside the hot spot, not just the first. Because
// bt is tested last, IsMouseInRollOver runs whether or not the button is down. A null picture
// counts as not clicked.
static bool Clicked(sVxSurface* button, bool bt)
{
    return button && IsMouseInRollOver(button) == ROLL_MOUSEINSIDE && bt;
}

// Looser than Clicked: any roll-over state except outside will do. The arrows use it together with
// SleepBtn, which sets the pace of the repeats.
static bool Held(sVxSurface* button, bool bt)
{
    return button && IsMouseInRollOver(button) != ROLL_MOUSEOUTSIDE && bt;
}

// Returns true when the player quits or ProcessEvents asks to stop, false when the first load
// fails or Go_MainGame returns false. The sprite sheet stays loaded across games and the options,
// so each exit after its load has to free it.
bool Launch_GameMenu()
{
    static bool firstCall = true;
    if (firstCall) {
        displayHiscores = false;
        firstCall = false;
    }
    Menu_SetScreenName("menu");
    LoadDefaultVolumes();
    MainGame_ClipMouseToGame();
    HideTheCursor();
    ClearBackBuffer();

    // The bonus captions and the DEMO sign carry words: a language may have its own sheet.
    surf_SpriteCollection = Vex_LoadSpriteSheet();
    if (!surf_SpriteCollection) return false;
    SetTransparentColor(surf_SpriteCollection, 0, 0);
    if (!Menu_LoadGraphics()) {
        Menu_FreeGraphics();
        FreeSurface(surf_SpriteCollection);
        return false;
    }
    // Worked out once, while surf_menu is loaded; the offsets are kept when the picture is freed
    // and loaded again.
    const short cx = (short)((SCREEN_WIDTH - surf_menu->width) / 2);
    const short cy = (short)((SCREEN_HEIGHT - surf_menu->height) / 2);

    PlayMenuMusic();
    uint32_t idleSince = Clock_Ticks();
    long lastX = 0, lastY = 0;
    long littletimer = 500;
    long menuchosen = 0;

    for (;;) {
        HotPointer(MOUSEPOINTER);
        ClearBackBuffer();
        bool bt = GetLeftMouseButton();
        long mx = GetMouseX(), my = GetMouseY();
        // Movement or a held button restarts the idle time. The last position starts at 0, 0, so a
        // pointer elsewhere counts as moved in the first frame.
        if (mx != lastX || my != lastY || bt) idleSince = Clock_Ticks();
        lastX = mx;
        lastY = my;
        DrawWhole(surf_menu, cx, cy);

        if (Clock_Ticks() - idleSince > MENU_IDLE_MS) {
            Menu_FreeGraphics();
            if (Menu_NextIdleShowsHighscores()) {
                // The table keeps the menu's music playing.
                LaunchHighscores(-1);
                Menu_SetScreenName("menu");
            } else {
                if (!Go_MainGame(true)) {
                    FreeSurface(surf_SpriteCollection);
                    return false;
                }
                Menu_SetScreenName("menu");
                PlayMenuMusic();
            }
            Menu_LoadGraphics();
            menuchosen = 0;
            // The time spent in the demo or the table must not count as idle, or the next frame
            // could start another one at once.
            idleSince = Clock_Ticks();
        } else if (Clicked(surf_PlayRoll, bt)) {
            Menu_FreeGraphics();
            if (!Go_MainGame(false)) {
                FreeSurface(surf_SpriteCollection);
                return false;
            }
            Menu_SetScreenName("menu");
            Menu_LoadGraphics();
            PlayMenuMusic();
            Menu_WaitButtonUp();
            menuchosen = 0;
            idleSince = Clock_Ticks();
        }

        if (Clicked(surf_OptionsRoll, bt)) {
            Menu_FreeGraphics();
            // Any value below 3 keeps the loop running; 3 ends it at the bottom of the frame.
            menuchosen = 2;
            Menu_SetScreenName("options");
            GoOptions();
            Menu_SetScreenName("menu");
            Menu_LoadGraphics();
            Menu_WaitButtonUp();
            // The options screen has drawn over the frame, so the menu picture is put back before
            // the level number goes on top.
            DrawWhole(surf_menu, cx, cy);
        }
        if (Clicked(surf_QuitRoll, bt)) menuchosen = 3;
        if (Held(surf_left, bt)) {
            // The level may step past its limit here; Menu_ClampLevel pulls it back below, before
            // it is drawn or a game can start with it.
            gCurrentlySelectedLevel -= 1;
            SleepBtn(littletimer);
            littletimer = Menu_ArrowDelayAfterStep(littletimer);
        }
        if (Held(surf_right, bt)) {
            gCurrentlySelectedLevel += 1;
            SleepBtn(littletimer);
            littletimer = Menu_ArrowDelayAfterStep(littletimer);
        }
        // Releasing the button brings back the slow first repeat: 100 steps are about 1.56
        // seconds.
        if (!bt) littletimer = 100;
        gCurrentlySelectedLevel = Menu_ClampLevel(gCurrentlySelectedLevel, gMaxLevel, gAllowLevel);
        NB_DisplayNumber(gCurrentlySelectedLevel, 424, 313);
        ShowPointer();
        Flip_Screen();

        if (ProcessEvents() || menuchosen >= 3) {
            Menu_FreeGraphics();
            FreeSurface(surf_SpriteCollection);
            return true;
        }
    }
}

// ---- options and volumes ------------------------------------------------------------------------

void LoadDefaultVolumes()
{
    // The file holds two little-endian 32-bit values, the sample volume first and the music volume
    // second. With only four bytes the sample volume is read and the music stays at 8.
    unsigned char rec[8];
    char* buf = (char*)rec;
    size_t got = 0;
    vol_music = 8;
    vol_sample = 5;
    // A short file keeps the defaults for the fields it lacks.
    if (Vex_ReadPlayerFile(Vex_MakePlayerFilePath("prefvol.raw"), buf, sizeof rec, &got)) {
        if (got >= 4) vol_sample = Vex_GetLE32(rec);
        if (got >= 8) vol_music = Vex_GetLE32(rec + 4);
    }
    // The file may hold any number, so both steps are limited to 0 to 9 before they are scaled;
    // step 8 is passed on as 80.
    if (vol_music < 0) vol_music = 0;
    if (vol_music > 9) vol_music = 9;
    if (vol_sample < 0) vol_sample = 0;
    if (vol_sample > 9) vol_sample = 9;
    Sound_SetGlobalVolumes((short)(vol_music * 10), (short)(vol_sample * 10));
}

// The field order must match LoadDefaultVolumes: samples at byte 0, music at byte 4.
void SaveDefaultVolumes()
{
    unsigned char rec[8];
    Vex_PutLE32(rec, (int32_t)vol_sample);
    Vex_PutLE32(rec + 4, (int32_t)vol_music);
    Vex_SavePlayerFile(Vex_MakePlayerFilePath("prefvol.raw"), (const char*)rec, sizeof rec);
}

namespace {
// The pointers start as null, so Free can run after a load that stopped halfway without meeting an
// unset pointer.
struct OptionsPictures {
    sVxSurface* optionOff = nullptr;
    sVxSurface* back = nullptr;
    sVxSurface* volmleft = nullptr;
    sVxSurface* volmright = nullptr;
    sVxSurface* volsleft = nullptr;
    sVxSurface* volsright = nullptr;
    sVxSurface* progress = nullptr;
    sVxSurface* resetscore = nullptr;

    void Free()
    {
        FreeSurface(optionOff);
        FreeSurface(back);
        FreeSurface(volmleft);
        FreeSurface(volmright);
        FreeSurface(volsleft);
        FreeSurface(volsright);
        FreeSurface(progress);
        FreeSurface(resetscore);
    }
};

// On failure the pictures loaded so far stay in p, and the caller must call p.Free().
bool LoadOptionsPictures(OptionsPictures& p)
{
    if (!(p.optionOff = LoadPictureFromFileLanguage("menu\\optionsoff.png"))) return false;
    if (!(p.back = LoadPictureFromFileLanguage("menu\\backon.png"))) return false;
    SetHotSpotSurface(p.back, 350, 484, 352, 490, 440, 525);
    if (!(p.volmleft = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\vlefton.png")))) return false;
    SetHotSpotSurface(p.volmleft, 484, 166, 484, 167, 504, 188);
    if (!(p.volmright = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\vrighton.png")))) return false;
    SetHotSpotSurface(p.volmright, 621, 166, 621, 167, 640, 190);
    if (!(p.volsleft = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\sleft.png")))) return false;
    SetHotSpotSurface(p.volsleft, 483, 227, 484, 228, 504, 251);
    if (!(p.volsright = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\sright.png")))) return false;
    SetHotSpotSurface(p.volsright, 622, 228, 622, 228, 640, 251);
    if (!(p.progress = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\progress.png")))) return false;
    SetTransparentColor(p.progress, 0, 0);
    if (!(p.resetscore = LoadPictureFromFileLanguage("menu\\resetscore.png"))) return false;
    SetHotSpotSurface(p.resetscore, 479, 366, 478, 366, 620, 390);
    return true;
}

// Shows the left part of one full-length picture, cut to the step's width and never wider than the
// picture itself. Step 0 has width 0 and draws nothing.
void DrawBar(sVxSurface*& progress, long step, short x, short y)
{
    long w = Menu_VolumeBarWidth(step);
    if (w > progress->width) w = progress->width;
    if (w > 0) BlitTransparentSurface(progress, 0, 0, (short)w, progress->height, x, y);
}
} // namespace

// Volume changes are heard while the screen is open and are saved on leaving, by the back button
// or by a stop from ProcessEvents; there is no way to discard them. If a picture is missing it
// returns false before touching any setting.
bool GoOptions()
{
    OptionsPictures p;
    if (!LoadOptionsPictures(p)) {
        // What was loaded before the missing picture is released, not kept.
        p.Free();
        return false;
    }
    Menu_WaitButtonUp();

    bool resetAsked = false;
    for (;;) {
        bool bt = GetLeftMouseButton();
        BlitSurface(p.optionOff, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
        if (IsMouseInRollOver(p.back) == ROLL_MOUSEINSIDE && bt) break;
        if (Held(p.volmright, bt)) {
            if (++vol_music > 9) vol_music = 9;
            // 16 steps are 250 ms, so a held arrow moves about four steps a second.
            SleepBtn(16);
        }
        if (Held(p.volmleft, bt)) {
            if (--vol_music < 0) vol_music = 0;
            SleepBtn(16);
        }
        if (Held(p.volsright, bt)) {
            if (++vol_sample > 9) vol_sample = 9;
            SleepBtn(16);
        }
        if (Held(p.volsleft, bt)) {
            if (--vol_sample < 0) vol_sample = 0;
            SleepBtn(16);
        }
        if (!bt) resetAsked = false;
        // One question per press: the table and the levels reached go only when the player says so.
        if (Held(p.resetscore, bt) && !resetAsked) {
            // Set before the question is asked, so a button still down after the answer does not
            // ask again.
            resetAsked = true;
            if (Menu_AskResetScores()) {
                InitScores();
                SaveScores();
                // Menu_LoadGraphics calls Progress_ReadLevels when the menu comes back, and so
                // sets the chooser anew after a reset.
                Menu_WriteAllowedLevel(1);
            }
        }
        if (vol_music > 9) vol_music = 9;
        if (vol_sample > 9) vol_sample = 9;
        Sound_SetGlobalVolumes((short)(vol_music * 10), (short)(vol_sample * 10));
        DrawBar(p.progress, vol_music, 518, 159);
        DrawBar(p.progress, vol_sample, 518, 221);
        ShowPointer();
        Flip_Screen();
        if (ProcessEvents()) break;
    }

    p.Free();
    SaveDefaultVolumes();
    return true;
}
