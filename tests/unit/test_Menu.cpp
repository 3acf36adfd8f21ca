// The menu's level chooser and allowed-level file, the arrow repeat, the idle alternation, and
// the volume preferences of the options screen.
#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "frontend/Menu.h"
#include "platform/Audio.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include "FaultSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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

// The options screen on the shipped pictures, shown for one frame.
class OptionsBars : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        std::error_code ec;
        std::filesystem::create_directory_symlink(TAMZO_SOURCE_DIR "/data", dir.file("data"), ec);
        ASSERT_FALSE(ec) << ec.message();
        std::snprintf(gLanguage, sizeof gLanguage, "ENGLISH");
        ASSERT_TRUE(Vex_InitOffscreenDisplay(32));
        gTransparentColor = Vex_MapColor(0, 0, 255);
    }
    void TearDown() override
    {
        gQuit = false;   // the closed window of the last frame; later tests need a live one
        gActive = true;
        GameFolderTest::TearDown();
    }
    // The frame the options screen shows with both volumes at these steps.
    std::vector<uint32_t> Shown(long music, long sample)
    {
        Headless_Reset();
        HeadlessConfig cfg;
        cfg.maxFrames = 1;
        Headless_Configure(cfg);
        gQuit = false;
        gActive = true;
        vol_music = music;
        vol_sample = sample;
        EXPECT_TRUE(GoOptions());
        const uint32_t* f = Headless_LastFrame();
        return f ? std::vector<uint32_t>(f, f + 800 * 600) : std::vector<uint32_t>();
    }
    // How far a bar reaches from x = 518 in the rows of the bar at y: the last column that
    // differs from the frame without bars, plus one.
    static long Reach(const std::vector<uint32_t>& frame, const std::vector<uint32_t>& bare, int y)
    {
        long reach = 0;
        for (int row = y; row < y + 30; row++)
            for (int x = 518; x < 800; x++)
                if (frame[(size_t)row * 800 + x] != bare[(size_t)row * 800 + x]) reach = std::max(reach, (long)(x - 518 + 1));
        return reach;
    }
};

TEST_F(OptionsBars, DrawnWidthOfEachStep)
{
    const std::vector<uint32_t> bare = Shown(0, 0);
    ASSERT_EQ(bare.size(), 800u * 600u);
    // Music's bar at y = 159, the sounds' at y = 221; steps out of range show as the nearest.
    struct { long step, pixels; } cases[] = {
        {0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 64}, {7, 74}, {8, 84}, {9, 94}, {-1, 0}, {10, 94},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> music = Shown(c.step, 0), sound = Shown(0, c.step);
        ASSERT_EQ(music.size(), bare.size());
        ASSERT_EQ(sound.size(), bare.size());
        EXPECT_EQ(Reach(music, bare, 159), c.pixels) << "music step " << c.step;
        EXPECT_EQ(Reach(music, bare, 221), 0) << "music step " << c.step;
        EXPECT_EQ(Reach(sound, bare, 221), c.pixels) << "sound step " << c.step;
        EXPECT_EQ(Reach(sound, bare, 159), 0) << "sound step " << c.step;
    }
}

} // namespace
