// The high-score table: ranking, bounded names, and its file (read, saved, kept when a save fails).
#include "app/Vex_Utils.h"
#include "frontend/CHighScores.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include "FaultSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Record(const std::string& name, int32_t score)
{
    std::string r(260, '\0');
    std::memcpy(&r[0], name.data(), name.size() < 256 ? name.size() : 256);
    unsigned char le[4];
    Vex_PutLE32(le, score);
    r.replace(256, 4, (const char*)le, 4);
    return r;
}

std::vector<long> Scores(CHighScores& t)
{
    std::vector<long> out;
    for (long i = 0; t.GetEntry(i); ++i) out.push_back(t.GetEntry(i)->score);
    return out;
}

// A nine-row table 9000 ... 1000, names R0 ... R8.
void FillThousands(CHighScores& t)
{
    t.SetHighScoreCount(9);
    for (int i = 0; i < 9; ++i) t.SubmitScore(("R" + std::to_string(i)).c_str(), 9000 - 1000 * i);
}

class ScoresFolder : public ::testing::Test {
protected:
    TempDir dir;
    CHighScores table;
    void SetUp() override
    {
        Headless_Reset();
        Paths_SetRootOverride(dir.path.c_str());
        Vex_InitErrors();
        table.SetHighScoreFileName(dir.file("hiscores.raw").c_str());
    }
    void TearDown() override { Paths_SetRootOverride(nullptr); }
};

TEST(HighScoreTable, FreshInstanceAndMinimumSize)
{
    CHighScores t;
    EXPECT_STREQ(t.localfilename, "highscores.raw");
    EXPECT_EQ(t.GetEntry(0), nullptr);
    EXPECT_EQ(t.SubmitScore("X", 5), -1);
    EXPECT_EQ(t.ReadHighScores(9), 0);
    EXPECT_FALSE(t.SaveHighScores());
    t.SetHighScoreCount(1);
    EXPECT_EQ(t.highScoresCount, 3);
    EXPECT_NE(t.GetEntry(2), nullptr);
    EXPECT_EQ(t.GetEntry(3), nullptr);
    EXPECT_EQ(t.GetEntry(-1), nullptr);
    // A count no table could hold leaves it empty; nothing is read, saved or ranked.
    t.SetHighScoreCount(0x7fffffffL);
    EXPECT_EQ(t.GetEntry(0), nullptr);
    EXPECT_EQ(t.SubmitScore("X", 5), -1);
    EXPECT_FALSE(t.SaveHighScores());
}

TEST(HighScoreTable, Ranking)
{
    struct Case { long score; long row; std::vector<long> after; } cases[] = {
        // Equal scores go below the existing ones; the last row falls off.
        {8000, 2, {9000, 8000, 8000, 7000, 6000, 5000, 4000, 3000, 2000}},
        {1000, -1, {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}},
        {999, -1, {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}},
        {9001, 0, {9001, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000}},
        {1001, 8, {9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1001}},
    };
    for (const Case& c : cases) {
        CHighScores t;
        FillThousands(t);
        EXPECT_EQ(t.SubmitScore("NEW", c.score), c.row) << c.score;
        EXPECT_EQ(Scores(t), c.after) << c.score;
        if (c.row >= 0) {
            EXPECT_STREQ(t.GetEntry(c.row)->name, "NEW");
            // The row above an equal newcomer keeps its name.
            if (c.score == 8000) {
                EXPECT_STREQ(t.GetEntry(1)->name, "R1");
            }
        }
    }
    CHighScores zero;
    zero.SetHighScoreCount(9);
    EXPECT_EQ(zero.SubmitScore("A", 0), -1);
    EXPECT_EQ(zero.SubmitScore("A", 1), 0);
}

TEST(HighScoreTable, NamesAreBounded)
{
    CHighScores t;
    t.SetHighScoreCount(3);
    std::string longName(400, 'Q');
    ASSERT_EQ(t.SubmitScore(longName.c_str(), 10), 0);
    EXPECT_EQ(std::strlen(t.GetEntry(0)->name), 255u);
    // Editing keeps the bytes after the new terminator as they were.
    t.ModifyEntry(0, "AB");
    EXPECT_STREQ(t.GetEntry(0)->name, "AB");
    EXPECT_EQ(t.GetEntry(0)->name[3], 'Q');
    t.ModifyEntry(3, "NO");
    t.ModifyEntry(-1, "NO");
    EXPECT_STREQ(t.GetEntry(0)->name, "AB");
}

TEST_F(ScoresFolder, SaveWritesNineRecordsFieldByField)
{
    FillThousands(table);
    ASSERT_TRUE(table.SaveHighScores());
    std::string bytes = dir.read("hiscores.raw");
    ASSERT_EQ(bytes.size(), 2340u);
    EXPECT_EQ(bytes.substr(0, 260), Record("R0", 9000));
    EXPECT_EQ(bytes.substr(8 * 260, 260), Record("R8", 1000));
    EXPECT_FALSE(dir.exists("hiscores.raw.tmp"));

    CHighScores back;
    back.SetHighScoreFileName(dir.file("hiscores.raw").c_str());
    back.SetHighScoreCount(9);
    EXPECT_EQ(back.ReadHighScores(9), 9);
    EXPECT_EQ(Scores(back), Scores(table));
    EXPECT_STREQ(back.GetEntry(4)->name, "R4");
}

TEST_F(ScoresFolder, ShortLongAndHostileFiles)
{
    // 300 bytes: row 0 whole, the first 40 bytes of row 1's name; the rest keeps its content.
    FillThousands(table);
    std::string file = Record("AAA", 123) + std::string(40, 'Z');
    dir.write("hiscores.raw", file);
    EXPECT_EQ(table.ReadHighScores(9), 1);
    EXPECT_STREQ(table.GetEntry(0)->name, "AAA");
    EXPECT_EQ(table.GetEntry(0)->score, 123);
    EXPECT_EQ(std::string(table.GetEntry(1)->name), std::string(40, 'Z'));
    EXPECT_EQ(table.GetEntry(1)->score, 8000);
    EXPECT_STREQ(table.GetEntry(2)->name, "R2");

    // A record whose name has no terminator: the name stops at 255 characters.
    FillThousands(table);
    dir.write("hiscores.raw", std::string(256, 'N') + std::string("\x05\x00\x00\x00", 4));
    EXPECT_EQ(table.ReadHighScores(9), 1);
    EXPECT_EQ(std::strlen(table.GetEntry(0)->name), 255u);
    EXPECT_EQ(table.GetEntry(0)->score, 5);

    // Larger than the table: only the table's rows are read; 0 and negatives mean all of them.
    FillThousands(table);
    std::string big;
    for (int i = 0; i < 20; ++i) big += Record("B" + std::to_string(i), 100 - i);
    dir.write("hiscores.raw", big);
    for (long howMany : {0L, -5L, 9L, 50L}) EXPECT_EQ(table.ReadHighScores(howMany), 9) << howMany;
    EXPECT_EQ(table.ReadHighScores(4), 4);
    EXPECT_STREQ(table.GetEntry(8)->name, "B8");

    // Missing, empty, and a folder in the file's place: nothing read, the rows stay.
    for (int k = 0; k < 3; ++k) {
        FillThousands(table);
        std::remove(dir.file("hiscores.raw").c_str());
        if (k == 1) dir.write("hiscores.raw", "");
        if (k == 2) mkdir(dir.file("hiscores.raw").c_str(), 0755);
        EXPECT_EQ(table.ReadHighScores(9), 0) << k;
        EXPECT_EQ(Scores(table)[8], 1000) << k;
        if (k == 2) rmdir(dir.file("hiscores.raw").c_str());
    }
}

TEST_F(ScoresFolder, FailedSaveKeepsThePreviousFile)
{
    FillThousands(table);
    ASSERT_TRUE(table.SaveHighScores());
    const std::string before = dir.read("hiscores.raw");
    table.SubmitScore("NEW", 99999);
    {
        FailingWrite full(dir.file("hiscores.raw"));
        EXPECT_FALSE(table.SaveHighScores());
    }
    EXPECT_EQ(dir.read("hiscores.raw"), before);
    {
        FailingRename noRename;
        EXPECT_FALSE(table.SaveHighScores());
    }
    EXPECT_EQ(dir.read("hiscores.raw"), before);
    // A folder that cannot hold the file: reported, nothing else happens.
    table.SetHighScoreFileName(dir.file("no/such/folder/hiscores.raw").c_str());
    EXPECT_FALSE(table.SaveHighScores());
}

} // namespace
