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

const sLettre alphabet[HIGHSCORE_GLYPHS] = {
    {'A', 9, 8, 21, 28},    {'B', 28, 8, 40, 28},   {'C', 48, 8, 58, 28},   {'D', 65, 8, 77, 28},
    {'E', 85, 8, 95, 28},   {'F', 102, 8, 113, 28}, {'G', 120, 8, 131, 28}, {'H', 139, 8, 150, 28},
    {'I', 157, 8, 168, 28}, {'J', 174, 8, 180, 28}, {'K', 188, 8, 200, 28}, {'L', 207, 8, 216, 28},
    {'M', 223, 8, 238, 28}, {'N', 245, 8, 256, 28}, {'O', 264, 8, 278, 28}, {'P', 9, 38, 22, 56},
    {'Q', 27, 38, 43, 56},  {'R', 51, 38, 62, 56},  {'S', 71, 38, 84, 56},  {'T', 91, 38, 102, 56},
    {'U', 109, 38, 120, 56}, {'V', 128, 38, 140, 56}, {'W', 147, 38, 161, 56}, {'X', 168, 38, 180, 56},
    {'Y', 187, 38, 198, 56}, {'Z', 204, 38, 216, 56}, {' ', 223, 38, 233, 56}, {'0', 182, 69, 197, 88},
    {'1', 8, 69, 16, 88},   {'2', 23, 69, 34, 88},  {'3', 41, 69, 53, 88},  {'4', 60, 69, 73, 88},
    {'5', 80, 69, 91, 88},  {'6', 98, 69, 112, 88}, {'7', 119, 69, 131, 88}, {'8', 138, 69, 153, 88},
    {'9', 161, 69, 174, 88}, {',', 204, 69, 209, 88}, {'.', 217, 69, 223, 88}, {'@', 228, 69, 237, 88},
};

const sGuyScore guys[9] = {
    {"KOA", 9000}, {"MAX", 8000}, {"ZIG", 7000}, {"BOO", 6000}, {"TIK", 5000},
    {"LUA", 4000}, {"OLI", 3000}, {"PIP", 2000}, {"ROO", 1000},
};

char curname[256];
long curnamepos = -1;
char curmsg[256];
long winningLine = -1;
long winningLineTimer = -1;

sVxSurface* surf_HighscoreFond = nullptr;
sVxSurface* surf_Fonte = nullptr;
sVxSurface* surf_FonteOn = nullptr;
sVxSurface* surf_backh = nullptr;

static long FindGlyph(char c)
{
    for (long i = 0; i < HIGHSCORE_GLYPHS; ++i)
        if (alphabet[i].Lettre == c) return i;
    return -1;
}

long GetCharIndexInTable(char c)
{
    long i = FindGlyph(c);
    // Characters the font lacks are drawn as the space.
    return i < 0 ? (long)HIGHSCORE_SPACE_GLYPH : i;
}

long Highscores_LayoutText(const char* txt, short x, bool fixedAdvance, long* glyphs, long* xs, long max)
{
    if (!txt) return 0;
    long n = 0;
    long px = x;
    for (; txt[n]; ++n) {
        long g = GetCharIndexInTable(txt[n]);
        if (n < max) {
            if (glyphs) glyphs[n] = g;
            if (xs) xs[n] = px;
        }
        px += fixedAdvance ? 16 : alphabet[g].x2 - alphabet[g].x1;
    }
    return n;
}

static void DrawText(sVxSurface*& font, const char* txt, short x, short y, bool fixedAdvance)
{
    if (!font || !txt) return;
    long glyphs[256], xs[256];
    long n = Highscores_LayoutText(txt, x, fixedAdvance, glyphs, xs, 256);
    if (n > 256) n = 256;
    for (long i = 0; i < n; ++i) {
        // Glyphs pushed off the right of the screen are not drawn (the blit coordinates are 16-bit).
        if (xs[i] >= 800) break;
        const sLettre& l = alphabet[glyphs[i]];
        BlitSurface(font, (short)l.x1, (short)l.y1, (short)l.x2, (short)l.y2, (short)xs[i], y);
    }
}

void DisplayText(const char* txt, short x, short y) { DrawText(surf_Fonte, txt, x, y, false); }
void DisplayTextGlow(const char* txt, short x, short y) { DrawText(surf_FonteOn, txt, x, y, false); }
void DisplayTextReg(const char* txt, short x, short y) { DrawText(surf_Fonte, txt, x, y, true); }

void Highscores_LabelRect(const char* txt, short cx, short cy, short rect[4])
{
    long glyphs[64], xs[64];
    long n = Highscores_LayoutText(txt, 0, false, glyphs, xs, 64);
    if (n > 64) n = 64;
    long w = n > 0 ? xs[n - 1] + alphabet[glyphs[n - 1]].x2 - alphabet[glyphs[n - 1]].x1 : 0;
    const long padX = 18, padY = 12, lineH = 20;
    rect[0] = (short)(cx - w / 2 - padX);
    rect[1] = (short)(cy - lineH / 2 - padY);
    rect[2] = (short)(rect[0] + w + 2 * padX);
    rect[3] = (short)(rect[1] + lineH + 2 * padY);
}

void Highscores_DrawLabel(const char* txt, short cx, short cy)
{
    sVxSurface* font = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\policeon.png"));
    if (!font) return;
    short r[4];
    Highscores_LabelRect(txt, cx, cy, r);
    // A dark rim, then a plate of the font's own ground, so the glyph boxes vanish into it.
    FillBackBufferRect(r[0], r[1], r[2], r[3], 0x12, 0x0a, 0x04);
    FillBackBufferRect((short)(r[0] + 3), (short)(r[1] + 3), (short)(r[2] - 3), (short)(r[3] - 3), 0x2e, 0x1e, 0x12);
    DrawText(font, txt, (short)(r[0] + 18), (short)(r[1] + 12), false);
    FreeSurface(font);
}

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
    if (c == 0 || FindGlyph(c) < 0) return 0;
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
        BlitSurface(surf_HighscoreFond, 0, 0, 800, 600, 0, 0);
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
        BlitSurface(surf_HighscoreFond, 0, 0, 800, 600, 0, 0);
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
