// The high-score screen: the name entry, the text layout of its three drawers, the blink, and
// the screen refusing a score too low or a folder without its pictures.
#include "app/Vex_Utils.h"
#include "frontend/BHighscores.h"
#include "frontend/CHighScores.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using HighscoresScreen = GameFolderTest;

// ---- the high-score screen's pieces -------------------------------------------------------------

class NameEntry : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        InitScores();
        winningLine = cTheHigh.SubmitScore("", 5000);
        curnamepos = 0;
        charInBuffer = 0;
    }
    void TearDown() override
    {
        winningLine = -1;
        curnamepos = -1;
        charInBuffer = 0;
        GameFolderTest::TearDown();
    }
    void Type(const char* keys)
    {
        for (const char* k = keys; *k; ++k) {
            charInBuffer = *k;
            GetNextKey();
        }
    }
    std::string Row() const { return cTheHigh.GetEntry(winningLine)->name; }
};

TEST_F(NameEntry, DefaultsAndTheNewRow)
{
    EXPECT_EQ(std::string(cTheHigh.localfilename), dir.file("hiscores.raw"));
    // 5000 goes below the existing 5000; the old 1000 row is gone.
    EXPECT_EQ(winningLine, 5);
    std::vector<long> expect = {9000, 8000, 7000, 6000, 5000, 5000, 4000, 3000, 2000};
    for (size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(cTheHigh.GetEntry((long)i)->score, expect[i]) << i;
    EXPECT_EQ(cTheHigh.GetEntry((long)expect.size()), nullptr);
    for (const sGuyScore& g : guys) {
        ASSERT_EQ(std::strlen(g.name), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE((g.name[i] >= 'A' && g.name[i] <= 'Z') || (g.name[i] >= '0' && g.name[i] <= '9')) << g.name;
    }
    EXPECT_STREQ(cTheHigh.GetEntry(0)->name, guys[0].name);
}

TEST_F(NameEntry, TypingBackspaceAndPendingKeys)
{
    Type("abcd");
    EXPECT_EQ(Row(), "ABD");
    EXPECT_EQ(curnamepos, 2);

    curnamepos = 0;
    Type("AB");
    EXPECT_EQ(Row(), "AB");
    Highscores_Backspace();
    EXPECT_EQ(curnamepos, 1);
    EXPECT_EQ(Row(), "AB ");
    Type("x");
    EXPECT_EQ(Row(), "AX ");
    Highscores_Backspace();
    Highscores_Backspace();
    Highscores_Backspace();
    EXPECT_EQ(curnamepos, 0);

    // A character the font lacks changes nothing and stays pending until another replaces it.
    curnamepos = 0;
    charInBuffer = '#';
    GetNextKey();
    EXPECT_EQ(charInBuffer, '#');
    EXPECT_EQ(curnamepos, 0);
    charInBuffer = '7';
    GetNextKey();
    EXPECT_EQ(charInBuffer, 0);
    EXPECT_EQ(Row(), "7");
    // Nothing typed: nothing happens.
    GetNextKey();
    EXPECT_EQ(curnamepos, 1);
}

TEST(HighscoreText, LayoutOfTheThreeDrawers)
{
    long g[8], x[8];
    // Proportional: each glyph advances by its own width.
    ASSERT_EQ(Highscores_LayoutText("AJ.", 100, false, g, x, 8), 3);
    EXPECT_EQ(g[0], 0);
    EXPECT_EQ(g[1], 9);
    EXPECT_EQ(g[2], 38);
    EXPECT_EQ(x[0], 100);
    EXPECT_EQ(x[1], 112);   // A is 12 wide
    EXPECT_EQ(x[2], 118);   // J is 6 wide
    // Fixed: 16 pixels a character.
    ASSERT_EQ(Highscores_LayoutText("00012345", 590, true, g, x, 8), 8);
    EXPECT_EQ(x[7], 590 + 7 * 16);
    EXPECT_EQ(g[0], 27);
    // Lower-case letters and anything else outside the font are drawn as spaces.
    ASSERT_EQ(Highscores_LayoutText("ab#", 0, false, g, x, 8), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g[i], HIGHSCORE_SPACE_GLYPH);
    EXPECT_EQ(x[2], 20);
    EXPECT_EQ(GetCharIndexInTable('@'), 39);
    EXPECT_EQ(GetCharIndexInTable(0), HIGHSCORE_SPACE_GLYPH);
}

TEST(HighscoreText, BlinkCycle)
{
    winningLineTimer = 0;
    std::string pattern;
    for (int i = 0; i < 142; ++i) pattern += Highscores_StepBlink() ? '+' : '-';
    // Shown 35 frames of each 71, hidden 36; the first step already counts.
    std::string cycle = std::string(34, '+') + std::string(36, '-') + "+";
    EXPECT_EQ(pattern, cycle + cycle);
    winningLineTimer = -1;
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(Highscores_StepBlink());
    EXPECT_EQ(winningLineTimer, -1);
}

TEST_F(HighscoresScreen, TooLowAScoreShowsNothingAndWritesNothing)
{
    EXPECT_FALSE(LaunchHighscores(0));
    EXPECT_FALSE(LaunchHighscores(999));
    EXPECT_FALSE(dir.exists("hiscores.raw"));
    EXPECT_EQ(Headless_FramesPresented(), 0);
    EXPECT_EQ(winningLine, -1);
}

TEST_F(HighscoresScreen, MissingBackgroundReturnsWithoutSaving)
{
    // The game folder holds no pictures: the screen is not shown and the file not written.
    EXPECT_TRUE(LaunchHighscores(5000));
    EXPECT_FALSE(dir.exists("hiscores.raw"));
    EXPECT_EQ(Headless_FramesPresented(), 0);
    winningLine = -1;
    curnamepos = -1;
}

} // namespace
