#include "frontend/BHighscores.h"

#include "app/Vex_Utils.h"
#include "display/RollOvers.h"
#include "display/VexCursors.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "frontend/CHighScores.h"
#include "frontend/Menu.h"
#include "game/MainGame.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"

#include <cstdio>
#include <cstring>

const sGuyScore guys[9] = {
    {"KOA", 9000}, {"MAX", 8000}, {"ZIG", 7000}, {"BOO", 6000}, {"TIK", 5000},
    {"LUA", 4000}, {"OLI", 3000}, {"PIP", 2000}, {"ROO", 1000},
};

static char curname[256];   // the name being typed (first three characters used)
long curnamepos = -1;
static char curmsg[256];    // the line above the table
long winningLine = -1;
long winningLineTimer = -1;

static sVxSurface* surf_HighscoreFond = nullptr;
sVxSurface* surf_Fonte = nullptr;
sVxSurface* surf_FonteOn = nullptr;
static sVxSurface* surf_backh = nullptr;

// Proportional in the normal and the highlighted font, and 16 pixels per character.
static void DisplayText(const char* txt, short x, short y) { Highscores_DrawText(surf_Fonte, txt, x, y, false); }
static void DisplayTextGlow(const char* txt, short x, short y) { Highscores_DrawText(surf_FonteOn, txt, x, y, false); }
static void DisplayTextReg(const char* txt, short x, short y) { Highscores_DrawText(surf_Fonte, txt, x, y, true); }

bool Highscores_StepBlink()
{
    if (winningLineTimer >= 0) {
        winningLineTimer += 1;
        if (winningLineTimer > 70) winningLineTimer = 0;
    }
    return winningLineTimer < 35;
}

void DisplayHighscores()
{
    bool shown = Highscores_StepBlink();
    char text[32];
    for (long i = 0; i < 9; ++i) {
        sHighScoreEntry* row = cTheHigh.GetEntry(i);
        if (!row) continue;
        short y = (short)(267 + 31 * i);
        if (i != winningLine || shown) {
            std::snprintf(text, sizeof text, "%ld", i + 1);
            DisplayText(text, 475, y);
            std::snprintf(text, sizeof text, "%08ld", (long)row->score);
            DisplayTextReg(text, 590, y);
        }
        DisplayTextGlow(row->name, 520, y);
    }
}

char GetNextKey()
{
    char c = charInBuffer;
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    // Nothing typed, or a character the font lacks: it stays pending.
    if (c == 0 || Highscores_FindGlyph(c) < 0) return 0;
    if (curnamepos < 0) return 0;
    if (curnamepos == 0) std::memset(curname, 0, 4);
    curname[curnamepos] = c;
    if (winningLine >= 0) cTheHigh.ModifyEntry(winningLine, curname);
    curnamepos += 1;
    if (curnamepos >= 2) curnamepos = 2;
    charInBuffer = 0;
    return 0;
}

void Highscores_Backspace()
{
    if (curnamepos < 0) return;
    // The cursor steps back; the place it leaves becomes a space.
    curname[curnamepos] = ' ';
    curnamepos -= 1;
    if (curnamepos < 0) curnamepos = 0;
    if (winningLine >= 0) cTheHigh.ModifyEntry(winningLine, curname);
}

void InitScores()
{
    cTheHigh.SetHighScoreFileName(Vex_MakePlayerFilePath("hiscores.raw"));
    cTheHigh.SetHighScoreCount(9);
    for (const sGuyScore& g : guys) cTheHigh.SubmitScore(g.name, g.score);
}

bool SaveScores()
{
    return cTheHigh.SaveHighScores();
}

static void FreeHighscoreGraphics()
{
    FreeSurface(surf_HighscoreFond);
    FreeSurface(surf_Fonte);
    FreeSurface(surf_FonteOn);
    FreeSurface(surf_backh);
}

bool LaunchHighscores(long score)
{
    Input_ConfinePointer(false);
    long hightimer = 0;

    InitScores();
    cTheHigh.ReadHighScores(9);

    winningLine = -1;
    if (score >= 0) {
        winningLine = cTheHigh.SubmitScore("", score);
        if (winningLine < 0) return false;
        std::snprintf(curmsg, sizeof curmsg, "%s", Vex_LanguageText("ENTERNAME", "PLEASE ENTER YOUR NAME"));
        curnamepos = 0;
        // Only what is typed on this screen counts: Space and P of the game reach the window as
        // characters too, taken or still queued.
        charInBuffer = 0;
        Window_DropTypedCharacters();
        Menu_SetScreenName("nameentry");
    } else {
        std::snprintf(curmsg, sizeof curmsg, "%s", Vex_LanguageText("BESTPLAYERS", "GREATEST PLAYERS."));
        curnamepos = -1;
        Menu_SetScreenName("highscores");
    }

    surf_HighscoreFond = LoadPictureFromFileLanguage("menu\\highscores.png");
    if (!surf_HighscoreFond) return true;
    // The fonts lie in the data folder beside the program, wherever it was started from.
    surf_Fonte = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\policeoff.png"));
    surf_FonteOn = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\policeon.png"));
    surf_backh = LoadPictureFromFileLanguage("menu\\backhson.png");
    if (surf_backh) SetHotSpotSurface(surf_backh, 268, 473, 288, 500, 380, 540);

    // The shutter opens over the high-score background.
    for (long offset = 0; offset >= -300; offset -= 10) {
        BlitSurface(surf_HighscoreFond, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
        MainGame_DisplayPanels(offset);
        Flip_Screen();
    }

    Menu_WaitButtonUp();
    if (score != -1) PlayMusic(Vex_MakeFilePath("data\\audio\\monkey5.ogg"));

    winningLineTimer = winningLine >= 0 ? 0 : -1;

    for (;;) {
        bool bt = GetLeftMouseButton();
        if (curnamepos >= 0) {
            GetNextKey();
            // Return, which the window passes on as its control character (so a short press
            // between two frames counts too), confirms the name as Back does.
            if (charInBuffer == '\r') {
                charInBuffer = 0;
                break;
            }
        } else {
            hightimer += 1;
            if (hightimer >= 1700) break;
        }
        BlitSurface(surf_HighscoreFond, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
        DisplayHighscores();
        if (surf_backh && IsMouseInRollOver(surf_backh) == ROLL_MOUSEINSIDE && bt) break;
        DisplayText(curmsg, 455, 207);
        if (curnamepos >= 0 && GetaKeyState(VK_BACK_)) {
            Highscores_Backspace();
            // Until the key is up the unchanged frame stays on screen; the window still answers.
            while (GetaKeyState(VK_BACK_)) {
                Flip_Screen();
                if (ProcessEvents()) break;
            }
        }
        ShowPointer();
        Flip_Screen();
        if (ProcessEvents()) break;
    }

    FreeHighscoreGraphics();
    cTheHigh.SaveHighScores();
    return true;
}
