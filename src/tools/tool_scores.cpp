// tamzo-tool scores FILE: prints a high-score file, one row per record, as JSON.
#include "frontend/CHighScores.h"
#include "platform/Json.h"
#include "tools/Tool.h"

#include <cstdio>

// Loads the file through CHighScores and prints one JSON object; with no rows the table is an
// empty array and the exit code is 1.
int Tool_Scores(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tamzo-tool scores FILE\n");
        return 2;
    }
    CHighScores table;
    table.SetHighScoreFileName(argv[1]);
    table.SetHighScoreCount(9);
    long rows = table.ReadHighScores(9);
    std::printf("{\"rows\": %ld, \"table\": [", rows);
    for (long i = 0; i < rows; ++i) {
        sHighScoreEntry* e = table.GetEntry(i);
        // A null entry ends the list early, so "rows" can exceed the number of objects printed.
        if (!e) break;
        std::printf("%s{\"name\": ", i ? ", " : "");
        Json_WriteString(stdout, e->name);
        std::printf(", \"score\": %d}", (int)e->score);
    }
    std::printf("]}\n");
    return rows > 0 ? 0 : 1;
}
