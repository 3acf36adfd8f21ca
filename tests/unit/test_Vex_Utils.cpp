#include "app/Vex_Utils.h"
#include "platform/Headless.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using GameFolder = GameFolderTest;

TEST_F(GameFolder, PathsComeFromTheGameFolder)
{
    EXPECT_EQ(std::string(AppPath), dir.path);
    EXPECT_EQ(std::string(IniPath), dir.path + "Tamzo.ini");
    EXPECT_EQ(std::string(bootPrefsPath), dir.path + "bprefs.raw");
    // The game's backslash paths become folder paths.
    EXPECT_EQ(std::string(Vex_MakeFilePath("data\\sprites\\balle.png")), dir.path + "data/sprites/balle.png");
}

TEST(Paths, ExecutableFolderEndsWithSlash)
{
    Paths_SetRootOverride(nullptr);
    char folder[1024];
    ASSERT_TRUE(Paths_ExecutableFolder(folder, sizeof folder));
    EXPECT_EQ(folder[std::strlen(folder) - 1], '/');
    char tiny[4];
    EXPECT_FALSE(Paths_ExecutableFolder(tiny, sizeof tiny));
}

TEST_F(GameFolder, IniSemantics)
{
    dir.write("Tamzo.ini",
              "; comment\r\n[Data]\r\nLevelCount = 12\r\nwindowname=First\r\nwindowname=Second\r\n"
              "bad=12abc\r\nneg=-7\r\nword=abc\r\n[BRICKSET]\r\nbricksetcount =3\r\n"
              "[ENGLISH]\r\nWINDOW=No window\r\n[data]\r\nlate=1\r\n");
    char buf[64];
    struct Case { const char* section; const char* key; const char* expect; } cases[] = {
        {"DATA", "windowname", "First"},              // first match wins
        {"data", "WINDOWNAME", "First"},              // names ignore case
        {"DATA", "missing", "unhandled error"},       // the message default
        {"NOPE", "windowname", "unhandled error"},
        {"ENGLISH", "WINDOW", "No window"},
    };
    for (const Case& c : cases) {
        Vex_GetMessageString(c.section, c.key, buf, sizeof buf);
        EXPECT_STREQ(buf, c.expect) << c.section << "/" << c.key;
    }
    EXPECT_EQ(Vex_GetIniValue("levelcount"), 12);
    EXPECT_EQ(Vex_GetIniValue("bad"), 12);
    EXPECT_EQ(Vex_GetIniValue("neg"), -7);
    EXPECT_EQ(Vex_GetIniValue("word"), 0);
    EXPECT_EQ(Vex_GetIniValue("nothing"), 0);
    // The count key is written with a trailing blank; both spellings find it.
    EXPECT_EQ(Vex_GetIniValueFromSection("bricksetcount ", "BRICKSET"), 3);
    EXPECT_EQ(Vex_GetIniValueFromSection("bricksetcount", "BRICKSET"), 3);
    // A second section of the same name is never reached: the first one is read.
    EXPECT_EQ(Vex_GetIniValue("late"), 0);
    // A short buffer keeps bufferlength-1 characters and the terminator.
    char small[4];
    Vex_GetMessageString("DATA", "windowname", small, sizeof small);
    EXPECT_STREQ(small, "Fir");
}

TEST_F(GameFolder, LanguageTextsFallBackToEnglish)
{
    dir.write("Tamzo.ini", "[FRANCAIS]\nPAUSE=PAUSE FR\nYES=Oui\nEMPTY=\n");
    const struct { const char* language; const char* key; const char* expect; } cases[] = {
        {"FRANCAIS", "PAUSE", "PAUSE FR"},
        {"FRANCAIS", "NO", "english"},      // a key the section lacks
        {"FRANCAIS", "EMPTY", ""},          // an empty value is the language's text
        {"ENGLISH", "PAUSE", "english"},    // a section the file lacks
        {"", "PAUSE", "english"},
    };
    for (const auto& c : cases) {
        std::snprintf(gLanguage, sizeof gLanguage, "%s", c.language);
        EXPECT_STREQ(Vex_LanguageText(c.key, "english"), c.expect) << c.language << "/" << c.key;
    }
    // A caption and a text are asked for together: both stay valid.
    std::snprintf(gLanguage, sizeof gLanguage, "%s", "FRANCAIS");
    const char* a = Vex_LanguageText("YES", "Yes");
    const char* b = Vex_LanguageText("NO", "No");
    EXPECT_STREQ(a, "Oui");
    EXPECT_STREQ(b, "No");
    std::snprintf(gLanguage, sizeof gLanguage, "%s", "ENGLISH");
}

TEST_F(GameFolder, MissingIniGivesDefaults)
{
    char buf[64];
    Vex_GetMessageString("DATA", "windowname", buf, sizeof buf);
    EXPECT_STREQ(buf, "unhandled error");
    EXPECT_EQ(Vex_GetIniValue("levelcount"), 0);
}

TEST_F(GameFolder, GarbledIniGivesDefaults)
{
    std::string junk;
    for (int i = 0; i < 5000; ++i) junk += (char)(i * 37 % 256);
    dir.write("Tamzo.ini", junk);
    char buf[64];
    Vex_GetMessageString("DATA", "windowname", buf, sizeof buf);
    EXPECT_STREQ(buf, "unhandled error");
    EXPECT_EQ(Vex_GetIniValue("levelcount"), 0);
}

TEST_F(GameFolder, DisplayErrorAppendsTheExtraText)
{
    dir.write("Tamzo.ini", "[ENGLISH]\nMISSINGFILE=Missing file:\n");
    Vex_DisplayError("ENGLISH", "MISSINGFILE", "/x/y.bmp");
    Vex_DisplayError("ENGLISH", "NOKEY", "extra");
    Vex_DisplayError("ENGLISH", "NOKEY", nullptr);
    std::string longText(2000, 'x');
    Vex_DisplayError("ENGLISH", "MISSINGFILE", longText.c_str());
    const std::string& log = Headless_MessageLog();
    EXPECT_NE(log.find("Vexaris Error|Missing file:   /x/y.bmp\n"), std::string::npos);
    EXPECT_NE(log.find("Vexaris Error|unhandled error   extra\n"), std::string::npos);
    EXPECT_NE(log.find("Vexaris Error|unhandled error\n"), std::string::npos);
    // The whole text is held to 771 characters.
    size_t last = log.rfind("Vexaris Error|");
    std::string lastText = log.substr(last + 14);
    EXPECT_EQ(lastText.size(), 771u + 1u);   // + the log's line end
}

TEST_F(GameFolder, ReadFile)
{
    char* buf = nullptr;
    EXPECT_FALSE(Vex_ReadFile(dir.file("none").c_str(), buf));
    dir.write("empty", "");
    char* keep = (char*)0x1;   // left as it was on an empty file
    EXPECT_FALSE(Vex_ReadFile(dir.file("empty").c_str(), keep));
    EXPECT_EQ(keep, (char*)0x1);
    dir.write("five", "hello");
    size_t got = 0;
    ASSERT_TRUE(Vex_ReadFile(dir.file("five").c_str(), buf, 0, &got));
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(std::string(buf, 5), "hello");
    std::free(buf);
    // A caller's buffer bounds the read.
    char small[3];
    char* p = small;
    ASSERT_TRUE(Vex_ReadFile(dir.file("five").c_str(), p, sizeof small, &got));
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(std::string(small, 3), "hel");
    // A folder is not a file.
    mkdir(dir.file("folder").c_str(), 0755);
    buf = nullptr;
    EXPECT_FALSE(Vex_ReadFile(dir.file("folder").c_str(), buf));
}

TEST_F(GameFolder, WriteFileReplacesWholeAndLeavesNoTemporary)
{
    dir.write("f.raw", "old content");
    ASSERT_TRUE(Vex_WriteFile(dir.file("f.raw").c_str(), "new", 3));
    EXPECT_EQ(dir.read("f.raw"), "new");
    EXPECT_FALSE(dir.exists("f.raw.tmp"));
    // A write that cannot finish leaves the old file as it was.
    mkdir(dir.file("f2.raw.tmp").c_str(), 0755);   // the temporary cannot be created
    dir.write("f2.raw", "keep me");
    EXPECT_FALSE(Vex_WriteFile(dir.file("f2.raw").c_str(), "lost", 4));
    EXPECT_EQ(dir.read("f2.raw"), "keep me");
}

TEST_F(GameFolder, BootPreferences)
{
    struct Case { std::string bytes; bool windowed; long lang; bool lock; } cases[] = {
        {"", true, 0, false},                                            // missing file
        {std::string("\x07\0\0\0\x02\0\0\0\x01\0\0\0", 12), true, 2, true},   // 7 means window
        {std::string("\0\0\0\0\x01\0\0\0\0\0\0\0", 12), false, 1, false},
        {std::string("\0\0\0\0", 4), false, 0, false},                    // short: defaults for the rest
        {std::string("\0\0", 2), true, 0, false},
        {std::string("\0\0\0\0\xff\xff\xff\xff\x01\x09\x09\x09zzzz", 16), false, -1, true},   // long
    };
    for (const Case& c : cases) {
        std::remove(bootPrefsPath);
        if (!c.bytes.empty()) dir.write("bprefs.raw", c.bytes);
        Vex_LoadBootUpPrefs();
        EXPECT_EQ(isWindowed, c.windowed) << c.bytes.size();
        EXPECT_EQ(languageIndex, c.lang) << c.bytes.size();
        EXPECT_EQ(bParentalLock, c.lock) << c.bytes.size();
    }
    // Written back: windowed as 1, reserved bytes zero.
    dir.write("bprefs.raw", std::string("\x07\0\0\0\x02\0\0\0\x01\0\0\0", 12));
    Vex_LoadBootUpPrefs();
    Vex_WriteBootUpPrefs();
    EXPECT_EQ(dir.read("bprefs.raw"), std::string("\x01\0\0\0\x02\0\0\0\x01\0\0\0", 12));
}

TEST(Random, MatchesTheDesignedSequence)
{
    Vex_SeedRandForTests(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int e : expected) EXPECT_EQ(Vex_Rand(), e);
    Vex_SeedRandForTests(1);
}

TEST(Input, PollingFollowsActivationAndLatchesPresses)
{
    Headless_Reset();
    gActive = true;
    startClickX = startClickY = -1;
    Headless_SetPointer(120, 130);
    // A press and release between two polls still reads as pressed once.
    Headless_SetButton(true);
    Headless_SetButton(false);
    EXPECT_TRUE(GetLeftMouseButton());
    EXPECT_EQ(startClickX, 120);
    EXPECT_EQ(startClickY, 130);
    EXPECT_FALSE(GetLeftMouseButton());
    EXPECT_EQ(startClickX, -1);
    // Inactive: nothing reads as down and the click start is left alone.
    Headless_SetButton(true);
    Headless_SetKey(VK_SPACE_, true);
    gActive = false;
    EXPECT_FALSE(GetLeftMouseButton());
    EXPECT_FALSE(GetaKeyState(VK_SPACE_));
    WaitForMouseButton();   // returns at once
    gActive = true;
    EXPECT_TRUE(GetaKeyState(VK_SPACE_));
    Headless_SetKey(VK_SPACE_, false);
    Headless_SetButton(false);
    GetLeftMouseButton();
    // The pointer may lie outside the window.
    Headless_SetPointer(-5, 900);
    EXPECT_EQ(GetMouseX(), -5);
    EXPECT_EQ(GetMouseY(), 900);
}

TEST(MessagePump, OneMessagePerCallAndQuitSticks)
{
    Headless_Reset();
    gQuit = false;
    Vex_SetWindowProc(nullptr);
    Headless_PushMessage(PM_CHAR, 'a');
    Headless_PushMessage(PM_CHAR, 'b');
    Headless_PushMessage(PM_DESTROY, 0);
    EXPECT_FALSE(ProcessEvents());
    EXPECT_FALSE(ProcessEvents());
    EXPECT_TRUE(ProcessEvents());
    EXPECT_TRUE(ProcessEvents());
    gQuit = false;
}

TEST(Clock, WaitSinceKeepsTheMinimumAndSleeps)
{
    Headless_Reset();
    uint32_t last = Clock_Ticks();
    long sleepsBefore = Headless_SleepCalls();
    uint32_t start = last;
    Clock_WaitSince(&last, 10);
    EXPECT_GE(last - start, 10u);
    EXPECT_GT(Headless_SleepCalls(), sleepsBefore);
}

} // namespace
