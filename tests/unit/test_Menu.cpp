// The menu's level chooser and allowed-level file, the arrow repeat, the idle alternation, and
// the volume preferences of the options screen.
#include "app/Vex_Utils.h"
#include "frontend/Menu.h"
#include "platform/Audio.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include "FaultSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string LE32(int32_t v)
{
    unsigned char b[4];
    Vex_PutLE32(b, v);
    return std::string((const char*)b, 4);
}

class MenuFolder : public GameFolderTest {
protected:
    void TearDown() override
    {
        Headless_SetButton(false);
        Input_LeftButtonQuery();
        GameFolderTest::TearDown();
    }
};

TEST_F(MenuFolder, ChooserLimits)
{
    const char* none = nullptr;
    struct Case {
        const char* name;
        const char* al;          // al.raw content, null: no file
        size_t alSize;
        const char* ini;         // Tamzo.ini, null: no levelcount
        long opens, lowest, highest;
    } cases[] = {
        {"no al.raw", none, 0, "[DATA]\nlevelcount=10\n", 1, 1, 1},
        {"al 4, 10 levels", "\x04\x00\x00\x00", 4, "[DATA]\nlevelcount=10\n", 4, 1, 4},
        {"al 4, 3 levels", "\x04\x00\x00\x00", 4, "[DATA]\nlevelcount=3\n", 3, 1, 3},
        // The level count clamp comes after the first: without it the chooser shows 0.
        {"no levelcount", "\x04\x00\x00\x00", 4, none, 0, 0, 0},
        {"al short", "\x04\x00", 2, "[DATA]\nlevelcount=10\n", 1, 1, 1},
        {"al below 1", "\xfb\xff\xff\xff", 4, "[DATA]\nlevelcount=10\n", 1, 1, 1},
        {"al long", "\x02\x00\x00\x00\x09", 5, "[DATA]\nlevelcount=10\n", 2, 1, 2},
    };
    for (const Case& c : cases) {
        std::remove(dir.file("al.raw").c_str());
        if (c.al) dir.write("al.raw", std::string(c.al, c.alSize));
        dir.write("Tamzo.ini", c.ini ? c.ini : "[DATA]\nwindowname=Tamzo\n");
        // What the menu does on entry: the chooser opens on the allowed level, then the clamp.
        long allow = Menu_ReadAllowedLevel();
        long max = Vex_GetIniValue("levelcount");
        long level = Menu_ClampLevel(allow, max, allow);
        EXPECT_EQ(level, c.opens) << c.name;
        long low = level, high = level;
        for (int i = 0; i < 20; ++i) low = Menu_ClampLevel(low - 1, max, allow);
        for (int i = 0; i < 20; ++i) high = Menu_ClampLevel(high + 1, max, allow);
        EXPECT_EQ(low, c.lowest) << c.name;
        EXPECT_EQ(high, c.highest) << c.name;
    }
}

TEST_F(MenuFolder, AllowedLevelIsRaisedOnlyUpwards)
{
    gAllowLevel = 1;
    MainGame_SaveAllowedLevel(3);
    EXPECT_EQ(dir.read("al.raw"), LE32(3));
    // The limit in memory waits for the menu to read the file again.
    EXPECT_EQ(gAllowLevel, 1);
    gAllowLevel = 5;
    MainGame_SaveAllowedLevel(4);
    EXPECT_EQ(dir.read("al.raw"), LE32(3));
    EXPECT_EQ(Menu_ReadAllowedLevel(), 3);
    gAllowLevel = 1;
}

TEST_F(MenuFolder, FailedWritesKeepThePreviousFiles)
{
    dir.write("al.raw", LE32(6));
    dir.write("prefvol.raw", LE32(2) + LE32(4));
    vol_sample = 9;
    vol_music = 1;
    {
        FailingWrite a(dir.file("al.raw")), p(dir.file("prefvol.raw"));
        EXPECT_FALSE(Menu_WriteAllowedLevel(1));
        SaveDefaultVolumes();
    }
    {
        FailingRename r;
        EXPECT_FALSE(Menu_WriteAllowedLevel(1));
        SaveDefaultVolumes();
    }
    EXPECT_EQ(dir.read("al.raw"), LE32(6));
    EXPECT_EQ(dir.read("prefvol.raw"), LE32(2) + LE32(4));
    EXPECT_FALSE(dir.exists("al.raw.tmp"));
    EXPECT_FALSE(dir.exists("prefvol.raw.tmp"));
}

// Milliseconds spent by SleepBtn(wait).
long TicksSpent(long wait)
{
    uint32_t before = Clock_Ticks();
    SleepBtn(wait);
    return (long)(Clock_Ticks() - before);
}

TEST_F(MenuFolder, SleepBtnStepsAre64thsOfASecondWhileTheButtonIsHeld)
{
    // Whatever the clock's grain, a step is 15.625 ms: the volume arrows' 16 steps are a quarter
    // of a second, the chooser's first repeat 1.5625 s. (The wait ends within 2 ms of the step.)
    Headless_SetButton(true);
    long base = TicksSpent(0);
    const struct { long wait, ms; } cases[] = {{1, 16}, {4, 63}, {16, 250}, {100, 1563}, {500, 7813}};
    for (const auto& c : cases) {
        long spent = TicksSpent(c.wait) - base;
        EXPECT_GE(spent, c.ms) << c.wait;
        EXPECT_LE(spent, c.ms + 2) << c.wait;
    }
    Headless_SetButton(false);
    Input_LeftButtonQuery();   // the press is latched once
    EXPECT_EQ(TicksSpent(500), base);
}

TEST(MenuArrows, RepeatDelays)
{
    // Held: one step at once, then after 100, 90 ... 10 changes, then every 4.
    std::vector<long> seen;
    long t = 100;
    for (int i = 0; i < 13; ++i) {
        seen.push_back(t);
        t = Menu_ArrowDelayAfterStep(t);
    }
    std::vector<long> expect = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 4, 4, 4};
    EXPECT_EQ(seen, expect);
    EXPECT_EQ(Menu_ArrowDelayAfterStep(500), 490);
}

TEST(MenuIdle, DemoAndTableAlternate)
{
    // The first idle period runs the demo, the next the table, and so on.
    // (The menu's first run starts the alternation with the demo; here it is already under way
    // when other tests have run a menu.)
    bool first = Menu_NextIdleShowsHighscores();
    for (int i = 1; i < 6; ++i) EXPECT_EQ(Menu_NextIdleShowsHighscores(), i % 2 ? !first : first) << i;
}

// The audio layer's global volumes as last set: music, sample, stream.
std::vector<int> gHeard;
void HearGlobal(int m, int s, int st) { gHeard = {m, s, st}; }

TEST_F(MenuFolder, VolumeFile)
{
    AudioBackend ear = *Audio_NullBackend();
    ear.setGlobalVolumes = HearGlobal;
    Audio_SetBackend(&ear);
    const char* none = nullptr;
    struct Case {
        const char* name;
        const char* bytes;   // null: no file
        size_t size;
        long music, sample;
    } cases[] = {
        {"missing", none, 0, 8, 5},
        {"sample first", "\x03\x00\x00\x00\x07\x00\x00\x00", 8, 7, 3},
        {"empty", "", 0, 8, 5},
        {"sample only", "\x02\x00\x00\x00", 4, 8, 2},
        {"partial sample", "\x02\x00", 2, 8, 5},
        {"out of range", "\xfd\xff\xff\xff\x0c\x00\x00\x00", 8, 9, 0},
        {"longer", "\x01\x00\x00\x00\x09\x00\x00\x00\x05\x05", 10, 9, 1},
    };
    for (const Case& c : cases) {
        std::remove(dir.file("prefvol.raw").c_str());
        if (c.bytes) dir.write("prefvol.raw", std::string(c.bytes, c.size));
        vol_music = -100;
        vol_sample = -100;
        LoadDefaultVolumes();
        EXPECT_EQ(vol_music, c.music) << c.name;
        EXPECT_EQ(vol_sample, c.sample) << c.name;
        // Applied at once, ten times the step; the music level also drives the stream.
        std::vector<int> heard = {(int)c.music * 10, (int)c.sample * 10, (int)c.music * 10};
        EXPECT_EQ(gHeard, heard) << c.name;
    }
    Audio_SetBackend(nullptr);
    // Loading never writes; saving puts the sample step first.
    std::remove(dir.file("prefvol.raw").c_str());
    LoadDefaultVolumes();
    EXPECT_FALSE(dir.exists("prefvol.raw"));
    vol_music = 6;
    vol_sample = 1;
    SaveDefaultVolumes();
    EXPECT_EQ(dir.read("prefvol.raw"), LE32(1) + LE32(6));
}

TEST(OptionsBars, WidthOfEachStep)
{
    const long widths[] = {0, 10, 20, 30, 40, 50, 64, 74, 84, 94};
    for (long s = 0; s < 10; ++s) EXPECT_EQ(Menu_VolumeBarWidth(s), widths[s]) << s;
    EXPECT_EQ(Menu_VolumeBarWidth(-1), 0);
    EXPECT_EQ(Menu_VolumeBarWidth(10), 94);
    // The defaults show 84 and 50 pixels.
    EXPECT_EQ(Menu_VolumeBarWidth(8), 84);
    EXPECT_EQ(Menu_VolumeBarWidth(5), 50);
}

} // namespace
