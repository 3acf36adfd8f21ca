// The shipped data folder: Tamzo.ini holds every key the code reads, in both languages; its lists
// name files that exist; every level of LEVELS loads whole, can be finished and stays inside the
// play field; and the levels together carry every bonus that releases something.
#include "app/Vex_Utils.h"
#include "display/Vex_Surfaces.h"
#include "game/GameRecords.h"
#include "game/Level_Bonus.h"
#include "game/levels.h"
#include "platform/Headless.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kSource = TAMZO_SOURCE_DIR;
const std::string kIni = kSource + "/data/Tamzo.ini";
const char kMissing[] = "\x01missing\x01";

std::string ReadText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool IniHas(const std::string& section, const std::string& key, std::string* value = nullptr)
{
    char buf[1024];
    Ini_GetString(kIni.c_str(), section.c_str(), key.c_str(), kMissing, buf, sizeof buf);
    if (value) *value = buf;
    return std::strcmp(buf, kMissing) != 0;
}

std::string IniString(const std::string& section, const std::string& key)
{
    std::string v;
    IniHas(section, key, &v);
    return v;
}

long IniInt(const std::string& section, const std::string& key)
{
    return Ini_GetInt(kIni.c_str(), section.c_str(), key.c_str(), -1);
}

// Section name -> its keys, in file order, as written (the profile reader trims them).
std::map<std::string, std::vector<std::string>> IniSections()
{
    std::map<std::string, std::vector<std::string>> out;
    std::istringstream in(ReadText(kIni));
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            out[section];
        } else if (line.find('=') != std::string::npos) {
            out[section].push_back(line.substr(0, line.find('=')));
        }
    }
    return out;
}

// A numbered list such as ISLANDS: count key, then prefix1..prefixN.
std::vector<std::string> IniList(const std::string& section, const std::string& countKey, const std::string& prefix)
{
    std::vector<std::string> items;
    long n = IniInt(section, countKey);
    for (long i = 1; i <= n; i++) {
        std::string v;
        if (!IniHas(section, prefix + std::to_string(i), &v)) break;
        items.push_back(v);
    }
    return items;
}

std::vector<std::string> Languages()
{
    std::vector<std::string> out;
    std::string v;
    for (int i = 1; IniHas("LANGUAGES", "L" + std::to_string(i), &v); i++) out.push_back(v);
    return out;
}

std::string GamePath(std::string rel)
{
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return kSource + "/" + rel;
}

std::vector<std::string> SourceTexts()
{
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kSource + "/src")) {
        std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) out.push_back(ReadText(e.path().string()));
    }
    return out;
}

std::set<std::string> Matches(const std::string& text, const std::regex& re)
{
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1]);
    return out;
}

// Keys the code looks up in the current language's section. Literal keys are taken from the
// calls; where a call passes a variable, the file's key-like literals in assignments and tables
// (`key = "MISSINGFILE";`, `{"TITLE", ...}`) are taken too.
std::set<std::string> LanguageKeysInCode()
{
    static const std::regex direct(
        R"re((?:Vex_DisplayError|Vex_GetMessageString)\s*\(\s*gLanguage\s*,\s*"([^"]+)")re"
        R"re(|Ini_GetString\s*\(\s*IniPath\s*,\s*gLanguage\s*,\s*"([^"]+)")re"
        R"re(|SetToolTipSurface\s*\([^,;]+,\s*"([^"]+)")re");
    static const std::regex indirectCall(
        R"re((?:Vex_DisplayError|Vex_GetMessageString)\s*\(\s*gLanguage\s*,\s*[A-Za-z_])re"
        R"re(|Ini_GetString\s*\(\s*IniPath\s*,\s*gLanguage\s*,\s*[A-Za-z_])re");
    static const std::regex assigned(R"re(=\s*"([A-Z][A-Za-z]+)"\s*;)re");
    static const std::regex tabled(R"re(\{\s*"([A-Z][A-Za-z]+)"\s*,)re");
    std::set<std::string> keys;
    for (const std::string& text : SourceTexts()) {
        for (std::sregex_iterator it(text.begin(), text.end(), direct), end; it != end; ++it)
            for (size_t g = 1; g < it->size(); g++)
                if ((*it)[g].matched) keys.insert((*it)[g]);
        if (std::regex_search(text, indirectCall)) {
            for (const auto& k : Matches(text, assigned)) keys.insert(k);
            for (const auto& k : Matches(text, tabled)) keys.insert(k);
        }
    }
    // Section names assigned to constants are not keys.
    for (const auto& s : IniSections()) keys.erase(s.first);
    return keys;
}

// The language keys the game's texts and messages are documented to use.
const std::vector<std::string> kDocumentedLanguageKeys = {
    "TITLE", "PLAY", "QUIT", "FULLSCREEN", "HELP", "PLOCK", "HELPFILE",
    "WINDOW", "DIRECTX", "DIRECTXDisplayMode", "DIRECTXRES", "DIRECTXPRIMARYSURFACE",
    "NOBACKBUFFER", "OUTOFMEMORY", "MISSINGFILE", "FILEISCORRUPT",
};

struct Rect {
    int x1, y1, x2, y2;
    bool operator<(const Rect& o) const { return std::tie(x1, y1, x2, y2) < std::tie(o.x1, o.y1, o.x2, o.y2); }
};

std::set<Rect> CataloguePieces()
{
    std::set<Rect> out;
    std::istringstream in(ReadText(kSource + "/data/levels/bricks/catalogue.txt"));
    std::string name;
    Rect r;
    while (in >> name >> r.x1 >> r.y1 >> r.x2 >> r.y2) out.insert(r);
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Tamzo.ini
// ---------------------------------------------------------------------------------------------

TEST(LevelsData, EveryLanguageKeyTheCodeReadsExistsInBothLanguages)
{
    std::set<std::string> keys = LanguageKeysInCode();
    // The scan must see the display's and the picture loader's messages, or it is broken.
    ASSERT_TRUE(keys.count("WINDOW")) << "the key scan of the sources found nothing";
    ASSERT_TRUE(keys.count("FILEISCORRUPT")) << "the key scan misses keys passed through a variable";
    keys.insert(kDocumentedLanguageKeys.begin(), kDocumentedLanguageKeys.end());

    std::vector<std::string> langs = Languages();
    ASSERT_EQ(langs, (std::vector<std::string>{"ENGLISH", "FRANCAIS"}));
    for (const std::string& lang : langs)
        for (const std::string& key : keys) {
            std::string v;
            EXPECT_TRUE(IniHas(lang, key, &v)) << "[" << lang << "] lacks " << key;
            EXPECT_FALSE(v.empty()) << "[" << lang << "] " << key << " is empty";
        }

    // Both languages say the same things: no key in one section only.
    auto sections = IniSections();
    std::set<std::string> en(sections["ENGLISH"].begin(), sections["ENGLISH"].end());
    std::set<std::string> fr(sections["FRANCAIS"].begin(), sections["FRANCAIS"].end());
    EXPECT_EQ(en, fr);
}

TEST(LevelsData, DataSectionHoldsWhatTheCodeReads)
{
    std::set<std::string> keys = {"levelcount", "windowname", "urlsponsor", "parentalpassword"};
    static const std::regex fromData(R"re("DATA"\s*,\s*"([A-Za-z]+)")re");
    static const std::regex fromValue(R"re(Vex_GetIniValue\s*\(\s*"([A-Za-z]+)")re");
    for (const std::string& text : SourceTexts()) {
        for (const auto& k : Matches(text, fromData)) keys.insert(k);
        for (const auto& k : Matches(text, fromValue)) keys.insert(k);
    }
    for (const std::string& key : keys) EXPECT_TRUE(IniHas("DATA", key)) << "[DATA] lacks " << key;
    EXPECT_EQ(IniString("DATA", "parentalpassword"), "mivolt");
}

TEST(LevelsData, HelpFilesExistForEveryLanguage)
{
    for (const std::string& lang : Languages()) {
        std::string help = IniString(lang, "HELPFILE");
        EXPECT_TRUE(fs::is_regular_file(GamePath(help))) << lang << ": " << help;
    }
}

TEST(LevelsData, EditorListsMatchTheirCountsAndFiles)
{
    struct List {
        const char* section;
        const char* count;
        const char* prefix;
        const char* folder;   // where each entry must exist, or null
    };
    const List lists[] = {
        {"ISLANDS", "islandcount", "isl", "data/levels/islands/"},
        {"BRICKSET", "bricksetcount ", "brks", nullptr},
        {"MUSICS", "musiccount", "mus", "data/audio/"},
        {"BONUSES", "bonuscount", "bon", nullptr},
    };
    auto sections = IniSections();
    for (const List& l : lists) {
        SCOPED_TRACE(l.section);
        long n = IniInt(l.section, l.count);
        std::vector<std::string> items = IniList(l.section, l.count, l.prefix);
        EXPECT_GT(n, 0);
        EXPECT_EQ((long)items.size(), n) << "fewer entries than the count says";
        // An entry past the count would never be shown: the count is wrong.
        EXPECT_FALSE(IniHas(l.section, l.prefix + std::to_string(n + 1)));
        for (const std::string& item : items) {
            EXPECT_FALSE(item.empty());
            if (l.folder) {
                EXPECT_TRUE(fs::is_regular_file(kSource + "/" + l.folder + item)) << item;
            }
        }
        EXPECT_EQ(std::set<std::string>(items.begin(), items.end()).size(), items.size()) << "a name appears twice";
    }
    // The brick-set count key is written with its trailing blank, as the editor asks for it.
    const auto& brick = sections["BRICKSET"];
    EXPECT_NE(std::find(brick.begin(), brick.end(), "bricksetcount "), brick.end());
    // One bonus name per bonus type, so that row i of the editor's list is type i.
    EXPECT_EQ(IniInt("BONUSES", "bonuscount"), (long)BONUS_TYPE_COUNT);
}

TEST(LevelsData, LevelTableListsEveryMapOnce)
{
    long n = IniInt("DATA", "levelcount");
    ASSERT_GE(n, 20);
    std::set<std::string> listed;
    for (long i = 1; i <= n; i++) {
        std::string map;
        ASSERT_TRUE(IniHas("LEVELS", "L" + std::to_string(i), &map)) << "L" << i;
        EXPECT_TRUE(Level_IsPlainFileName(map.c_str())) << map;
        EXPECT_TRUE(listed.insert(map).second) << map << " is listed twice";
    }
    EXPECT_FALSE(IniHas("LEVELS", "L" + std::to_string(n + 1))) << "levelcount leaves levels out";
    for (const auto& e : fs::directory_iterator(kSource + "/data/levels/maps"))
        if (e.path().extension() == ".shi") {
            EXPECT_TRUE(listed.count(e.path().filename().string())) << e.path() << " is in no level slot";
        }
}

// ---------------------------------------------------------------------------------------------
// The levels
// ---------------------------------------------------------------------------------------------

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless_Reset();
        // The build folder holds the links to data/ and Tamzo.ini, as beside an installed game.
        Paths_SetRootOverride(TAMZO_BINARY_DIR "/");
        Vex_InitErrors();
        Level_FreeBricks();
        GameRecords_ResetAll();
        Bonus_ResetBonus();
        bParentalLock = false;
    }
    void TearDown() override
    {
        Level_FreeBricks();
        Paths_SetRootOverride(nullptr);
    }
};

TEST_F(ShippedLevels, EveryLevelLoadsWholeAndCanBeFinished)
{
    auto inList = [](const std::vector<std::string>& v, const char* s) {
        return std::find(v.begin(), v.end(), std::string(s)) != v.end();
    };
    const std::vector<std::string> islands = IniList("ISLANDS", "islandcount", "isl");
    const std::vector<std::string> sets = IniList("BRICKSET", "bricksetcount ", "brks");
    const std::vector<std::string> tunes = IniList("MUSICS", "musiccount", "mus");
    const std::set<Rect> pieces = CataloguePieces();
    ASSERT_FALSE(pieces.empty());

    long n = IniInt("DATA", "levelcount");
    for (long lv = 1; lv <= n; lv++) {
        SCOPED_TRACE("level " + std::to_string(lv) + " (" + IniString("LEVELS", "L" + std::to_string(lv)) + ")");
        Level_FreeBricks();
        ASSERT_TRUE(Level_LoadLevelFromIndex(lv));
        EXPECT_EQ(Headless_MessageLog(), "") << "loading showed a message";

        const sLevel& file = AllLevels[0];
        EXPECT_TRUE(inList(islands, file.islandName)) << file.islandName;
        EXPECT_TRUE(inList(sets, file.brickName)) << file.brickName;
        EXPECT_TRUE(inList(tunes, file.musicName)) << file.musicName;
        ASSERT_NE(surf_island, nullptr);
        EXPECT_EQ(fs::path(surf_island->FileName).filename().string(), std::string(file.islandName))
            << "the background fell back to another picture";
        EXPECT_TRUE(fs::is_regular_file(kSource + "/data/audio/" + file.musicName));

        // Gravity pulls down the screen; a ball faster than 8 pixels a frame can step over the
        // bat's 9-pixel band and be lost through the bat.
        EXPECT_GT(file.Gravity, 0.0f);
        EXPECT_GT(file.MaxBallSpeed, 1.5f);
        EXPECT_LE(file.MaxBallSpeed, 8.0f);
        EXPECT_GT(file.SpeedIncrementAfterEachBat, 0.0f);

        int design = 0, kept = 0, breakable = 0;
        for (int i = 0; i < MAX_BRICKS; i++) {
            design += file.WallOfBricks[i].isBrick;
            kept += WallOfBricks[i].isBrick;
        }
        EXPECT_EQ(kept, design) << "Level_CleanLevel removed bricks";
        for (int i = 0; i < MAX_BRICKS; i++) {
            const sBrique& b = WallOfBricks[i];
            if (!b.isBrick) continue;
            SCOPED_TRACE("cell " + std::to_string(i));
            if (b.Resistance < 100) breakable++;
            // Inside the field, and high enough that a descending wall stays clear of the bat.
            EXPECT_GE(b.posX, 170.0f);
            EXPECT_LE(b.posX2, 786.0f);
            EXPECT_GE(b.posY, 0.0f);
            EXPECT_LE(b.posY2, 400.0f);
            EXPECT_TRUE(b.Resistance >= 0 && (b.Resistance <= 99 || b.Resistance == 999)) << b.Resistance;
            EXPECT_TRUE(b.bonusID >= -1 && b.bonusID < BONUS_TYPE_COUNT) << b.bonusID;
            EXPECT_TRUE(pieces.count(Rect{b.sourceX, b.sourceY, b.sourceX2, b.sourceY2}))
                << "picture " << b.sourceX << "," << b.sourceY << "," << b.sourceX2 << "," << b.sourceY2
                << " is no piece of the catalogue";
            EXPECT_EQ(b.BrickWidth, (float)(b.sourceX2 - b.sourceX));
            EXPECT_EQ(b.BrickHeight, (float)(b.sourceY2 - b.sourceY));
            for (int j = i + 1; j < MAX_BRICKS; j++) {
                const sBrique& o = WallOfBricks[j];
                bool overlap = o.isBrick && b.posX < o.posX2 && o.posX < b.posX2 && b.posY < o.posY2 && o.posY < b.posY2;
                EXPECT_FALSE(overlap) << "overlaps cell " << j;
            }
        }
        EXPECT_GT(breakable, 0) << "nothing to break: the level would end at once";
        // The fast-balls bonus multiplies the speed by 1.5, which must stay within that limit too.
        bool fast = std::any_of(std::begin(WallOfBricks), std::end(WallOfBricks),
                                [](const sBrique& b) { return b.isBrick && b.bonusID == 13; });
        if (fast) {
            EXPECT_LE(file.MaxBallSpeed * 1.5f, 8.0f) << "fast balls would slip through the bat";
        }
    }
}

// True when breaking a brick with this bonus makes something happen: a capsule falls or a ball
// is added. The random bonus is tried with several states of the generator.
static bool ReleasesSomething(short type)
{
    for (uint32_t seed = 1; seed <= (type == 23 ? 64u : 1u); seed++) {
        GameRecords_ResetAll();
        Bonus_ResetBonus();
        Vex_SeedRandForTests(seed);
        sBrique& b = WallOfBricks[0];
        b.posX = 300;
        b.posY = 100;
        b.posX2 = 350;
        b.posY2 = 150;
        b.HalfBrickWidth = b.HalfBrickHeight = 25;
        b.BrickWidth = b.BrickHeight = 50;
        b.isBrick = true;
        Bonus_SetActiveBonus(0, type);
        bool ball = std::any_of(std::begin(allBalls), std::end(allBalls), [](const sballe& x) { return x.alive; });
        if (allBonuses[0].alive || ball) return true;
    }
    return false;
}

TEST_F(ShippedLevels, EveryBonusThatReleasesSomethingAppearsInSomeLevel)
{
    std::set<int> used;
    long n = IniInt("DATA", "levelcount");
    for (long lv = 1; lv <= n; lv++) {
        Level_FreeBricks();
        ASSERT_TRUE(Level_LoadLevelFromIndex(lv)) << lv;
        for (const sBrique& b : WallOfBricks)
            if (b.isBrick && b.bonusID >= 0) used.insert(b.bonusID);
    }
    std::set<int> releasing;
    for (short t = 1; t <= 23; t++)
        if (ReleasesSomething(t)) releasing.insert(t);
    // The probe itself: capsules, the two ball bonuses and the random one count; 9 does nothing.
    ASSERT_TRUE(releasing.count(3) && releasing.count(10) && releasing.count(14) && releasing.count(23));
    ASSERT_FALSE(releasing.count(9));
    for (int t : releasing) EXPECT_TRUE(used.count(t)) << "bonus type " << t << " appears in no level";
    for (int t : used) EXPECT_TRUE(releasing.count(t)) << "a level carries bonus type " << t << ", which does nothing";
}
