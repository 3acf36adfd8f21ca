#pragma once
#include "display/HighscoreFont.h"

// The high-score screen: shows the table, and takes a name when score enters it (-1: show only).
// True when the score entered the table.
bool LaunchHighscores(long score);

struct sVxSurface;

// One of the nine rows the table starts with.
struct sGuyScore {
    char name[4];
    long score;
};
extern const sGuyScore guys[9];

extern char curname[256];       // the name being typed (first three characters used)
extern long curnamepos;         // where the next character goes, 0..2; -1 while only showing
extern char curmsg[256];        // the line above the table
extern long winningLine;        // row of the score being entered, -1 when none
extern long winningLineTimer;   // blink counter of that row, -1 when none

extern sVxSurface* surf_HighscoreFond;
extern sVxSurface* surf_Fonte;
extern sVxSurface* surf_FonteOn;
extern sVxSurface* surf_backh;

void DisplayHighscores();
void DisplayText(const char* txt, short x, short y);       // proportional, normal font
void DisplayTextGlow(const char* txt, short x, short y);   // proportional, highlighted font
void DisplayTextReg(const char* txt, short x, short y);    // 16 pixels per character
char GetNextKey();
void InitScores();
bool SaveScores();

// The backspace of the name entry: a space where the cursor was, the cursor one place back.
void Highscores_Backspace();
// One step of the blink of the row being entered; true while its rank and score are shown.
bool Highscores_StepBlink();
