#pragma once
// The high-score table in memory and its file: fixed 260-byte records (a 256-byte name and a
// little-endian 32-bit score), best first, no header.
#include <cstdint>

struct sHighScoreEntry {
    char name[256];
    int32_t score;
};

// Size of one row in the file.
enum { HIGHSCORE_RECORD_SIZE = 260 };

class CHighScores {
public:
    char localfilename[1024];   // full path of the file
    sHighScoreEntry* highScoreList;
    long highScoresCount;

    CHighScores();
    ~CHighScores();
    CHighScores(const CHighScores&) = delete;
    CHighScores& operator=(const CHighScores&) = delete;

    void SetHighScoreFileName(const char* filename);
    // Replaces the table by count zero-filled rows (at least 3).
    void SetHighScoreCount(long count);
    // Rows read from the start of the file (whole records); 0 when there is no file.
    long ReadHighScores(long howMany);
    // Writes the whole table; false when the file could not be written.
    bool SaveHighScores();
    // Row index at which the score went in, or -1 when it does not enter the table.
    long SubmitScore(const char* playerName, long score);
    void ModifyEntry(long entryIndex, const char* name);
    sHighScoreEntry* GetEntry(long entryIndex);
};

extern CHighScores cTheHigh;
