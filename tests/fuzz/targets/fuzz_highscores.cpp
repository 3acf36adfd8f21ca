// The high-score file (hiscores.raw): read into the table the screen uses, drawn with the real
// fonts, a score entered and named, saved and read back unchanged.
#include "FuzzSupport.h"

#include "app/Vex_Utils.h"
#include "display/Vex_Surfaces.h"
#include "frontend/BHighscores.h"
#include "frontend/CHighScores.h"

#include <cstring>

FUZZ_DECLARE(HighScores)
{
    if (!Fuzz_Display()) return 0;
    if (!surf_Fonte) {
        surf_Fonte = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\policeoff.png"));
        surf_FonteOn = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\policeon.png"));
    }
    Fuzz_WriteFile("hiscores.raw", data, size);
    InitScores();
    long rows = cTheHigh.ReadHighScores(9);
    FUZZ_CHECK(rows >= 0 && rows <= 9);
    for (long i = 0; i < 9; i++) {
        sHighScoreEntry* e = cTheHigh.GetEntry(i);
        FUZZ_CHECK(e && std::memchr(e->name, 0, sizeof e->name));
        long glyphs[300], xs[300];
        long n = Highscores_LayoutText(e->name, 520, false, glyphs, xs, 300);
        FUZZ_CHECK(n >= 0 && n < 256);
        for (long k = 0; k < n; k++) FUZZ_CHECK(glyphs[k] >= 0 && glyphs[k] < HIGHSCORE_GLYPHS);
    }
    FUZZ_CHECK(cTheHigh.GetEntry(-1) == nullptr && cTheHigh.GetEntry(9) == nullptr);
    winningLine = -1;
    winningLineTimer = -1;
    DisplayHighscores();

    // A score from the input's last bytes goes in (or not), is named, and the table is saved.
    long score = size >= 4 ? Vex_GetLE32(data + size - 4) : (long)size;
    long row = cTheHigh.SubmitScore("", score);
    FUZZ_CHECK(row >= -1 && row < 9);
    if (row >= 0) {
        cTheHigh.ModifyEntry(row, "ABC");
        FUZZ_CHECK(cTheHigh.GetEntry(row)->score == (int32_t)score);
        winningLine = row;
        winningLineTimer = 0;
        DisplayHighscores();
    }
    static sHighScoreEntry before[9];
    for (long i = 0; i < 9; i++) before[i] = *cTheHigh.GetEntry(i);
    FUZZ_CHECK(SaveScores());
    InitScores();
    FUZZ_CHECK(cTheHigh.ReadHighScores(9) == 9);
    for (long i = 0; i < 9; i++) {
        FUZZ_CHECK(std::memcmp(before[i].name, cTheHigh.GetEntry(i)->name, 256) == 0);
        FUZZ_CHECK(before[i].score == cTheHigh.GetEntry(i)->score);
    }
    winningLine = -1;
    winningLineTimer = -1;
    Fuzz_ForgetMessages();
    return 0;
}
