// Hostile files around the player's own files and the files read at start-up: links and odd
// files planted at a save's temporary name, links in place of a player file, player files that
// cannot be read, saves that fail, FIFOs and devices where a file is read, a level count that
// names levels that do not exist, names made of dots, and a picture name that is a folder.
// (Sound files with lying headers: test_AudioFile.cpp.)
#include "FaultSupport.h"
#include "GameSupport.h"
#include "TestSupport.h"

#include "app/Vex_Utils.h"
#include "frontend/BHighscores.h"
#include "frontend/CHighScores.h"
#include "frontend/Menu.h"
#include "game/GameRecords.h"
#include "game/MainGame.h"
#include "game/levels.h"
#include "platform/AudioFile.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct PlayerFile {
    const char* name;
    std::function<void()> read;    // the game's own loading of it
    std::function<void()> save;    // the game's own save of it
};

const std::vector<PlayerFile>& PlayerFiles()
{
    static const std::vector<PlayerFile> f = {
        {"bprefs.raw", [] { Vex_LoadBootUpPrefs(); }, [] { languageIndex = 1; Vex_WriteBootUpPrefs(); }},
        {"prefvol.raw", [] { LoadDefaultVolumes(); }, [] { vol_music = 3; SaveDefaultVolumes(); }},
        {"al.raw", [] { Menu_ReadAllowedLevel(); }, [] { Menu_WriteAllowedLevel(6); }},
        {"hiscores.raw", [] { InitScores(); cTheHigh.ReadHighScores(9); }, [] { InitScores(); SaveScores(); }},
    };
    return f;
}

bool IsKind(const std::string& path, mode_t kind)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

class HostileFiles : public GameFolderTest {
protected:
    std::string victim;
    void SetUp() override
    {
        GameFolderTest::SetUp();
        dir.write("outside/victim", "not the game's");
        victim = dir.file("outside/victim");
    }
};

TEST_F(HostileFiles, LinksAtTheTemporaryNameNeverLeadASaveOutside)
{
    for (const PlayerFile& f : PlayerFiles()) {
        SCOPED_TRACE(f.name);
        const std::string file = dir.file(f.name), tmp = file + ".tmp";
        ASSERT_EQ(symlink(victim.c_str(), tmp.c_str()), 0);
        f.save();
        EXPECT_EQ(dir.read("outside/victim"), "not the game's");
        EXPECT_TRUE(IsKind(file, S_IFREG));
        EXPECT_FALSE(dir.exists(std::string(f.name) + ".tmp"));
        // A dangling link would have made a file wherever it points.
        ASSERT_EQ(symlink(dir.file("outside/made").c_str(), tmp.c_str()), 0);
        f.save();
        EXPECT_FALSE(dir.exists("outside/made"));
        EXPECT_TRUE(IsKind(file, S_IFREG));
    }
    EXPECT_EQ(Headless_MessageLog(), "");
}

TEST_F(HostileFiles, TheStartRemovesStaleTemporariesOfAnyTypeWithoutFollowingThem)
{
    const char* kinds[] = {"link", "dangling", "fifo", "folder"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        for (const PlayerFile& f : PlayerFiles()) {
            const std::string tmp = dir.file(f.name) + ".tmp";
            if (!std::strcmp(kind, "link")) {
                ASSERT_EQ(symlink(victim.c_str(), tmp.c_str()), 0);
            }
            if (!std::strcmp(kind, "dangling")) {
                ASSERT_EQ(symlink("nowhere", tmp.c_str()), 0);
            }
            if (!std::strcmp(kind, "fifo")) {
                ASSERT_EQ(mkfifo(tmp.c_str(), 0600), 0);
            }
            if (!std::strcmp(kind, "folder")) {
                ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
            }
        }
        Vex_InitErrors();
        for (const PlayerFile& f : PlayerFiles()) {
            struct stat st;
            EXPECT_NE(lstat((dir.file(f.name) + ".tmp").c_str(), &st), 0) << f.name;
        }
        EXPECT_EQ(dir.read("outside/victim"), "not the game's");
    }
}

TEST_F(HostileFiles, APlayerFileLinkIsWrittenThroughToItsTarget)
{
    for (const PlayerFile& f : PlayerFiles()) {
        SCOPED_TRACE(f.name);
        const std::string file = dir.file(f.name);
        const std::string synced = "synced/" + std::string(f.name);
        dir.write(synced, "old");
        ASSERT_EQ(symlink(dir.file(synced).c_str(), file.c_str()), 0);
        f.save();
        EXPECT_TRUE(IsKind(file, S_IFLNK));
        EXPECT_NE(dir.read(synced), "old");
        EXPECT_FALSE(dir.exists(synced + ".tmp"));
        // A dangling link is replaced by a plain file, as any other odd entry is.
        unlink(file.c_str());
        ASSERT_EQ(symlink(dir.file("outside/none").c_str(), file.c_str()), 0);
        f.save();
        EXPECT_TRUE(IsKind(file, S_IFREG));
        EXPECT_FALSE(dir.exists("outside/none"));
    }
}

TEST_F(HostileFiles, AnUnreadablePlayerFileIsNeverSavedOverAndIsToldOnce)
{
    for (const PlayerFile& f : PlayerFiles()) {
        SCOPED_TRACE(f.name);
        const std::string file = dir.file(f.name);
        // Something that cannot be read is there (a FIFO: even root cannot read it without a
        // writer; the read must not wait for one).
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        Headless_Reset();
        for (int run = 0; run < 2; ++run) {
            f.read();
            f.save();
        }
        EXPECT_TRUE(IsKind(file, S_IFIFO));
        EXPECT_EQ(Count(Headless_MessageLog(), file), 1u) << Headless_MessageLog();
        EXPECT_EQ(Count(Headless_MessageLog(), "could not be read"), 1u);
        unlink(file.c_str());
        // Without permission to read (only effective when the tests do not run as root).
        if (geteuid() != 0) {
            dir.write(f.name, "the player's own");
            chmod(file.c_str(), 0);
            f.read();
            f.save();
            chmod(file.c_str(), 0600);
            EXPECT_EQ(dir.read(f.name), "the player's own");
            unlink(file.c_str());
        }
        // A new run with the file gone saves again.
        Vex_InitErrors();
        f.read();
        f.save();
        EXPECT_TRUE(IsKind(file, S_IFREG));
    }
}

TEST_F(HostileFiles, AFailedSaveIsToldOncePerRunAndFile)
{
    for (const PlayerFile& f : PlayerFiles()) {
        SCOPED_TRACE(f.name);
        dir.write(f.name, "old");
        Headless_Reset();
        {
            FailingWrite full(dir.file(f.name));
            f.save();
            f.save();
        }
        {
            FailingRename noRename;
            f.save();
        }
        EXPECT_EQ(dir.read(f.name), "old");
        EXPECT_EQ(Count(Headless_MessageLog(), "could not be saved"), 1u) << Headless_MessageLog();
        EXPECT_EQ(Count(Headless_MessageLog(), dir.file(f.name)), 1u);
        // Once the disk has room again the save goes through, silently.
        f.save();
        EXPECT_NE(dir.read(f.name), "old");
        EXPECT_EQ(Count(Headless_MessageLog(), "could not be saved"), 1u);
    }
}

TEST_F(HostileFiles, FifosAndDevicesAreNeverReadFrom)
{
    ASSERT_EQ(mkfifo(dir.file("Tamzo.ini").c_str(), 0600), 0);
    char out[32];
    Ini_GetString(dir.file("Tamzo.ini").c_str(), "DATA", "windowname", "def", out, sizeof out);
    EXPECT_STREQ(out, "def");
    char* buf = nullptr;
    EXPECT_FALSE(Vex_ReadFile(dir.file("Tamzo.ini").c_str(), buf));
    FileOpenResult r = FILE_OPENED;
    EXPECT_EQ(File_OpenRegular(dir.file("Tamzo.ini").c_str(), &r), nullptr);
    EXPECT_EQ(r, FILE_NOT_REGULAR);
    EXPECT_EQ(File_OpenRegular("/dev/zero", &r), nullptr);
    EXPECT_EQ(r, FILE_NOT_REGULAR);
    EXPECT_EQ(File_OpenRegular(dir.file("none").c_str(), &r), nullptr);
    EXPECT_EQ(r, FILE_MISSING);
    // plock.txt, scale.cfg, level and sound files all go through the same opening.
    ASSERT_EQ(symlink("/dev/zero", dir.file("zero.wav").c_str()), 0);
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(AudioFile_Read(dir.file("zero.wav").c_str(), AUDIO_SAMPLE, bytes));
    EXPECT_FALSE(AudioFile_Read(dir.file("zero.wav").c_str(), AUDIO_MUSIC, bytes));
    EXPECT_FALSE(Level_LoadLevel(dir.file("Tamzo.ini").c_str()));
}

TEST_F(HostileFiles, TheLevelCountIsBoundedByTheLevelsThatExist)
{
    struct Case {
        std::string ini;
        long want;
    };
    std::string many = "[DATA]\nlevelcount=2147483647\n[LEVELS]\n";
    for (int i = 1; i <= 10001; ++i) many += "L" + std::to_string(i) + "=x.shi\n";
    const Case cases[] = {
        {"[DATA]\nlevelcount=2147483647\n[LEVELS]\nL1=a.shi\nL2=b.shi\nl3=c.shi\n", 3},
        {"[DATA]\nlevelcount=5\n[LEVELS]\nL1=a.shi\nL2=b.shi\nL4=d.shi\n", 2},
        {"[DATA]\nlevelcount=2\n[LEVELS]\nL1=a.shi\nL2=b.shi\nL3=c.shi\n", 2},
        {"[DATA]\nlevelcount=3\n", 0},
        {many, VEX_MAX_LEVEL_COUNT},
    };
    for (const Case& c : cases) {
        dir.write("Tamzo.ini", c.ini);
        EXPECT_EQ(Vex_GetLevelCount(), c.want) << c.ini.substr(0, 60);
    }
}

TEST(HostileNames, NamesMadeOfDotsAreNoFileNames)
{
    for (const char* bad : {".", "..", "...", "....", "a/b", "a\\b", "C:x", ""})
        EXPECT_FALSE(Level_IsPlainFileName(bad)) << bad;
    for (const char* good : {".hidden.png", "a.png", "island.", "x"})
        EXPECT_TRUE(Level_IsPlainFileName(good)) << good;
}


}  // namespace

namespace {

// A level whose island is a folder named like a BMP: every attempt to load it shows the
// "damaged" box, so the boxes count the loads.
TEST_F(GameTest, ALevelsIslandIsLoadedOncePerLevel)
{
    TempDir root;
    const std::string fixture = TAMZO_SOURCE_DIR "/tests/fixtures/game2/root/data/";
    root.write("Tamzo.ini", "[DATA]\nlevelcount=1\n[LEVELS]\nL1=lv.shi\n[ENGLISH]\nFILEISCORRUPT=damaged:\n");
    root.write("data/levels/maps/.keep", "");
    ASSERT_EQ(symlink((fixture + "levels/bricks").c_str(), root.file("data/levels/bricks").c_str()), 0);
    ASSERT_EQ(mkdir(root.file("data/levels/islands").c_str(), 0755), 0);
    for (const char* pic : {"beach.png", "herbe.png", "bpanel.png"})
        ASSERT_EQ(symlink((fixture + "levels/islands/" + pic).c_str(), root.file(std::string("data/levels/islands/") + pic).c_str()), 0);
    ASSERT_EQ(mkdir(root.file("data/levels/islands/bad.bmp").c_str(), 0755), 0);
    Paths_SetRootOverride(root.path.c_str());
    Vex_InitErrors();
    std::snprintf(gLanguage, sizeof gLanguage, "ENGLISH");
    static sLevel lv;
    std::strcpy(lv.islandName, "bad.bmp");
    ASSERT_TRUE(Level_WriteMapFile(root.file("data/levels/maps/lv.shi").c_str(), lv));
    Headless_Reset();
    EXPECT_TRUE(MainGame_LoadLevel(1));
    EXPECT_EQ(Count(Headless_MessageLog(), "bad.bmp"), 1u) << Headless_MessageLog();
    MainGame_FreeLevel();
    Paths_SetRootOverride(nullptr);
}

}  // namespace
