#include "frontend/CHighScores.h"

#include "app/Vex_Utils.h"
#include "platform/Platform.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>

CHighScores cTheHigh;

namespace {

// A failure of the file access, caught inside the class: the caller only sees the result.
struct HighScoreFailure {
    const char* reason;
};

// The table never needs more than a handful of rows; this bounds the file buffer arithmetic.
const long kMaxRows = 100000;

void CopyName(char* dst, const char* src)
{
    // At most 255 characters and the terminator.
    size_t n = 0;
    if (src)
        while (n < 255 && src[n]) ++n;
    std::memcpy(dst, src ? src : "", n);
    dst[n] = 0;
}

void EncodeRow(const sHighScoreEntry& row, unsigned char* rec)
{
    std::memcpy(rec, row.name, 256);
    Vex_PutLE32(rec + 256, row.score);
}

void DecodeRow(const unsigned char* rec, sHighScoreEntry& row)
{
    std::memcpy(row.name, rec, 256);
    // A name without a terminator in its 256 bytes is cut at 255 characters.
    row.name[255] = 0;
    row.score = Vex_GetLE32(rec + 256);
}

} // namespace

CHighScores::CHighScores() : highScoreList(nullptr), highScoresCount(0)
{
    std::snprintf(localfilename, sizeof localfilename, "%s", "highscores.raw");
}

CHighScores::~CHighScores()
{
    delete[] highScoreList;
}

void CHighScores::SetHighScoreFileName(const char* filename)
{
    if (!filename) return;
    std::snprintf(localfilename, sizeof localfilename, "%s", filename);
}

void CHighScores::SetHighScoreCount(long count)
{
    delete[] highScoreList;
    highScoreList = nullptr;
    highScoresCount = 0;
    if (count < 3) count = 3;
    if (count > kMaxRows) return;   // as if the allocation failed: the table stays empty
    highScoreList = new (std::nothrow) sHighScoreEntry[(size_t)count];
    if (!highScoreList) return;
    std::memset(highScoreList, 0, sizeof(sHighScoreEntry) * (size_t)count);
    highScoresCount = count;
}

long CHighScores::ReadHighScores(long howMany)
{
    if (!highScoreList) return 0;
    if (howMany > highScoresCount || howMany <= 0) howMany = highScoresCount;
    FILE* f = nullptr;
    try {
        FileOpenResult opened = FILE_MISSING;
        f = File_OpenRegular(localfilename, &opened);
        // A table that is there but cannot be read is kept as it is: never saved over.
        if (opened == FILE_DENIED || opened == FILE_NOT_REGULAR) Vex_GuardPlayerFile(localfilename);
        if (!f) throw HighScoreFailure{"No highscore File"};
        struct stat st;
        if (fstat(fileno(f), &st) != 0) throw HighScoreFailure{"No highscore File"};
        if (st.st_size == 0) throw HighScoreFailure{"Highscore File is empty"};
        long rows = 0;
        unsigned char rec[HIGHSCORE_RECORD_SIZE];
        for (long i = 0; i < howMany; ++i) {
            size_t got = std::fread(rec, 1, sizeof rec, f);
            if (std::ferror(f)) {
                Vex_GuardPlayerFile(localfilename);
                break;
            }
            if (got == 0) break;
            // A partial record at the end only overwrites the first bytes of its row.
            if (got < sizeof rec) {
                unsigned char old[HIGHSCORE_RECORD_SIZE];
                EncodeRow(highScoreList[i], old);
                std::memcpy(old, rec, got);
                DecodeRow(old, highScoreList[i]);
                break;
            }
            DecodeRow(rec, highScoreList[i]);
            ++rows;
        }
        std::fclose(f);
        return rows;
    } catch (const HighScoreFailure&) {
        if (f) std::fclose(f);
        return 0;
    }
}

bool CHighScores::SaveHighScores()
{
    if (!highScoreList) return false;
    try {
        size_t size = (size_t)highScoresCount * HIGHSCORE_RECORD_SIZE;
        unsigned char* buf = new (std::nothrow) unsigned char[size];
        if (!buf) throw HighScoreFailure{"can not write highscore"};
        for (long i = 0; i < highScoresCount; ++i) EncodeRow(highScoreList[i], buf + (size_t)i * HIGHSCORE_RECORD_SIZE);
        // Written beside the old file and renamed over it: a failed save keeps the old scores.
        bool ok = Vex_SavePlayerFile(localfilename, (const char*)buf, (unsigned long)size);
        delete[] buf;
        if (!ok) throw HighScoreFailure{"can not write highscore"};
        return true;
    } catch (const HighScoreFailure&) {
        return false;
    }
}

long CHighScores::SubmitScore(const char* playerName, long score)
{
    if (!highScoreList || highScoresCount <= 0) return -1;
    // Rows hold 32-bit scores; a larger one is kept at the largest that fits.
    if (score > INT32_MAX) score = INT32_MAX;
    if (score < INT32_MIN) score = INT32_MIN;
    if (score < highScoreList[highScoresCount - 1].score) return -1;
    sHighScoreEntry fresh;
    std::memset(&fresh, 0, sizeof fresh);
    CopyName(fresh.name, playerName);
    fresh.score = (int32_t)score;
    for (long i = 0; i < highScoresCount; ++i) {
        if (highScoreList[i].score < score) {
            // The last row falls off; equal scores stay above the newcomer.
            std::memmove(&highScoreList[i + 1], &highScoreList[i], sizeof(sHighScoreEntry) * (size_t)(highScoresCount - 1 - i));
            highScoreList[i] = fresh;
            return i;
        }
    }
    return -1;
}

void CHighScores::ModifyEntry(long entryIndex, const char* name)
{
    if (!highScoreList || entryIndex < 0 || entryIndex >= highScoresCount) return;
    // Only the name and its terminator change; the bytes after it stay as they were.
    size_t n = 0;
    if (name)
        while (n < 255 && name[n]) ++n;
    if (n) std::memcpy(highScoreList[entryIndex].name, name, n);
    highScoreList[entryIndex].name[n] = 0;
}

sHighScoreEntry* CHighScores::GetEntry(long entryIndex)
{
    if (!highScoreList || entryIndex < 0 || entryIndex >= highScoresCount) return nullptr;
    return &highScoreList[entryIndex];
}
