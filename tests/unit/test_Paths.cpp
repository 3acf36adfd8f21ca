// Where the game finds its data and keeps the player's files.
#include "app/Vex_Utils.h"
#include "platform/Platform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Sets an environment variable for one test and puts the old value back.
struct EnvVar {
    std::string name, old;
    bool had;
    EnvVar(const char* n, const char* value) : name(n)
    {
        const char* o = std::getenv(n);
        had = o != nullptr;
        old = o ? o : "";
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~EnvVar()
    {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

std::string Folder(bool (*get)(char*, size_t))
{
    char buf[VEX_MAX_PATH];
    return get(buf, sizeof buf) ? std::string(buf) : std::string("<none>");
}

class PathsTest : public ::testing::Test {
protected:
    TempDir game, home;
    void SetUp() override { game.write("Tamzo.ini", "[DATA]\n"); }
    void TearDown() override { Paths_SetRootOverride(nullptr); }
};

TEST_F(PathsTest, PortableCopyKeepsEveryPlayerFileBesideTheGame)
{
    EnvVar xdg("XDG_DATA_HOME", (home.path + "xdg").c_str());
    Paths_SetRootOverride(game.path.c_str());
    EXPECT_EQ(Folder(Paths_GameFolder), game.path);
    EXPECT_EQ(Folder(Paths_PlayerFileFolder), game.path);
    Vex_InitErrors();
    EXPECT_EQ(std::string(bootPrefsPath), game.path + "bprefs.raw");
    EXPECT_EQ(std::string(Vex_MakePlayerFilePath("hiscores.raw")), game.path + "hiscores.raw");
    EXPECT_EQ(std::string(Vex_MakeFilePath("data\\sprites\\balle.png")), game.path + "data/sprites/balle.png");
    // Nothing was made in the user's folder for a copy that does not need it.
    EXPECT_FALSE(home.exists("xdg"));
}

TEST_F(PathsTest, UserFolderFollowsTheDesktopRules)
{
    struct Case {
        const char* xdg;    // null: unset
        const char* home;   // relative to the temporary home
        const char* want;
    } cases[] = {
        {"@xdg", "h", "@xdg/tamzo/"},
        {"relative/xdg", "h", "@h/.local/share/tamzo/"},   // a relative XDG_DATA_HOME is ignored
        {"", "h", "@h/.local/share/tamzo/"},
        {nullptr, "h/deeper", "@h/deeper/.local/share/tamzo/"},
    };
    for (const Case& c : cases) {
        auto expand = [&](const char* s) {
            std::string v = s;
            if (!v.empty() && v[0] == '@') v = home.path + v.substr(1);
            return v;
        };
        std::string x = c.xdg ? expand(c.xdg) : "";
        EnvVar xdg("XDG_DATA_HOME", c.xdg ? x.c_str() : nullptr);
        std::string h = home.path + c.home;
        EnvVar hm("HOME", h.c_str());
        Paths_SetRootOverride(game.path.c_str());
        std::string got = Folder(Paths_UserFolder);
        EXPECT_EQ(got, expand(c.want)) << (c.xdg ? c.xdg : "(unset)");
        struct stat st;
        EXPECT_TRUE(stat(got.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) == 0)
            << got << " is not a private folder";
    }
}

TEST_F(PathsTest, MapsAreSavedInTheDataFolderOnlyWhenItCanTakeThem)
{
    EnvVar xdg("XDG_DATA_HOME", (home.path + "xdg").c_str());
    // No maps folder in this game folder: the user's maps folder is made and offered.
    Paths_SetRootOverride(game.path.c_str());
    EXPECT_EQ(Folder(Paths_MapSaveFolder), home.path + "xdg/tamzo/maps/");
    EXPECT_TRUE(home.exists("xdg/tamzo/maps"));
    game.write("data/levels/maps/x.shi", "");
    Paths_SetRootOverride(game.path.c_str());
    EXPECT_EQ(Folder(Paths_MapSaveFolder), game.path + "data/levels/maps/");
}

TEST_F(PathsTest, ResultsThatDoNotFitTheBufferAreRefused)
{
    Paths_SetRootOverride(game.path.c_str());
    char small[4] = "xyz";
    EXPECT_FALSE(Paths_GameFolder(small, sizeof small));
    EXPECT_EQ(small[0], 0);
    EXPECT_FALSE(Paths_PlayerFileFolder(nullptr, 10));
}

// A game folder whose path leaves too little room for the game's file names: those paths stay
// empty instead of cut (a cut path names another file) and start-up stops with a message.
TEST_F(PathsTest, FileNamesThatDoNotFitBesideTheFolderStopTheStart)
{
    EnvVar xdg("XDG_DATA_HOME", (home.path + "xdg").c_str());
    struct { size_t length; bool ini, prefs; } cases[] = {
        {VEX_MAX_PATH - 11, true, true},    // "bprefs.raw" just fits; "bprefs.raw.tmp" cut would be it
        {VEX_MAX_PATH - 10, true, false},
        {VEX_MAX_PATH - 9, false, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.length);
        std::string folder = game.path;
        while (folder.size() < c.length) {
            folder += std::string(std::min<size_t>(200, c.length - folder.size() - 1), 'd') + "/";
            mkdir(folder.c_str(), 0755);
        }
        ASSERT_EQ(folder.size(), c.length);
        FILE* f = std::fopen((folder + "bprefs.raw").c_str(), "wb");
        if (f) std::fclose(f);
        Headless_Reset();
        Paths_SetRootOverride(folder.c_str());
        EXPECT_EQ(Vex_InitErrors(), c.ini && c.prefs);
        EXPECT_EQ(std::string(IniPath), c.ini ? folder + "Tamzo.ini" : "");
        EXPECT_EQ(std::string(bootPrefsPath), c.prefs ? folder + "bprefs.raw" : "");
        EXPECT_EQ(Headless_MessageLog().find("too long") != std::string::npos, !(c.ini && c.prefs));
        // The start-up clean-up never takes the player's own file for a temporary one.
        EXPECT_EQ(access((folder + "bprefs.raw").c_str(), F_OK), 0);
    }
}

} // namespace
