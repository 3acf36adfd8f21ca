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

extern long curnamepos;         // where the next character goes, 0..2; -1 while only showing
extern long winningLine;        // row of the score being entered, -1 when none
extern long winningLineTimer;   // blink counter of that row, -1 when none

extern sVxSurface* surf_Fonte;
extern sVxSurface* surf_FonteOn;

void DisplayHighscores();
char GetNextKey();
void InitScores();
bool SaveScores();

// The backspace of the name entry: a space where the cursor was, the cursor one place back.
void Highscores_Backspace();
// One step of the blink of the row being entered; true while its rank and score are shown.
bool Highscores_StepBlink();
