// Map files: layout, round trip, loading rules, bad input; the wall's reset operations.
#include "GameSupport.h"

#include <cmath>
#include <limits>

namespace {

// Fixture for map files. Tests build the bytes with RawMap, write them into the test's own data
// folder and load them through the game's functions. Two copies then matter: AllLevels[0] holds
// what the file said, and WallOfBricks is the live wall, which loading resets and cleans.
class LevelFile : public GameTest {
protected:
    std::string MapPath(const char* name) { return dir.file(std::string("data/levels/maps/") + name); }
    void WriteMap(const char* name, const std::string& bytes) { dir.write(std::string("data/levels/maps/") + name, bytes); }
};

TEST_F(LevelFile, EveryFieldIsReadFromItsOffset)
{
    // The bytes are laid out by hand and not by Level_EncodeMap. An offset that decoder and
    // encoder both had wrong would pass a plain round trip but fails here.
    RawMap m;
    m.header(-0.125f, 7.5f, 0.25f, "isle.png", "set2", "tune.ogg");
    size_t c = RawMap::cell(3);
    m.i16(c + 0, 0x1234);
    // The file stores both x values before both y values: sourceX, sourceX2, sourceY, sourceY2.
    m.i16(c + 2, 11);
    m.i16(c + 4, 22);
    m.i16(c + 6, 33);
    m.i16(c + 8, 44);
    // The reserved bytes carry values too, because saving has to give them back unchanged.
    m.u8(c + 10, 0xAB);
    m.u8(c + 11, 0xCD);
    m.f32(c + 12, 200.5f);
    m.f32(c + 16, 100.25f);
    m.f32(c + 20, 250.5f);
    m.f32(c + 24, 125.25f);
    m.u8(c + 28, 1);
    m.u8(c + 29, 1);
    m.u8(c + 30, 0xEF);
    m.u8(c + 31, 0x01);
    m.f32(c + 32, 25.0f);
    m.f32(c + 36, 12.5f);
    m.f32(c + 40, 50.0f);
    m.f32(c + 44, 25.0f);
    m.i16(c + 48, 21);
    // Negative values check that the 16-bit fields are read as signed.
    m.i16(c + 50, -3);
    m.i16(c + 52, 999);
    m.i16(c + 54, 4);
    m.i16(c + 56, -7);
    m.i16(c + 58, 300);

    sLevel lv;
    ASSERT_TRUE(Level_DecodeMap((const unsigned char*)m.bytes.data(), m.bytes.size(), lv));
    EXPECT_FLOAT_EQ(lv.Gravity, -0.125f);
    EXPECT_FLOAT_EQ(lv.MaxBallSpeed, 7.5f);
    EXPECT_FLOAT_EQ(lv.SpeedIncrementAfterEachBat, 0.25f);
    EXPECT_STREQ(lv.islandName, "isle.png");
    EXPECT_STREQ(lv.brickName, "set2");
    EXPECT_STREQ(lv.musicName, "tune.ogg");
    EXPECT_STREQ(lv.herbeOverlay, "herbe.png");
    const sBrique& b = lv.WallOfBricks[3];
    EXPECT_EQ(b.type, 0x1234);
    EXPECT_EQ(b.sourceX, 11);
    EXPECT_EQ(b.sourceX2, 22);
    EXPECT_EQ(b.sourceY, 33);
    EXPECT_EQ(b.sourceY2, 44);
    EXPECT_EQ(b.reserved10[0], 0xAB);
    EXPECT_EQ(b.reserved10[1], 0xCD);
    EXPECT_FLOAT_EQ(b.posX, 200.5f);
    EXPECT_FLOAT_EQ(b.posY, 100.25f);
    EXPECT_FLOAT_EQ(b.posX2, 250.5f);
    EXPECT_FLOAT_EQ(b.posY2, 125.25f);
    EXPECT_TRUE(b.alive);
    EXPECT_TRUE(b.isBrick);
    EXPECT_EQ(b.reserved30[0], 0xEF);
    EXPECT_EQ(b.reserved30[1], 0x01);
    EXPECT_FLOAT_EQ(b.HalfBrickWidth, 25.0f);
    EXPECT_FLOAT_EQ(b.HalfBrickHeight, 12.5f);
    EXPECT_FLOAT_EQ(b.BrickWidth, 50.0f);
    EXPECT_FLOAT_EQ(b.BrickHeight, 25.0f);
    EXPECT_EQ(b.bonusID, 21);
    EXPECT_EQ(b.Hit, -3);
    EXPECT_EQ(b.Resistance, 999);
    EXPECT_EQ(b.explosion, 4);
    EXPECT_EQ(b.expX, -7);
    EXPECT_EQ(b.expY, 300);
    // Neighbouring cells stay empty: nothing leaked across the 60-byte stride.
    EXPECT_FALSE(lv.WallOfBricks[2].isBrick);
    EXPECT_FALSE(lv.WallOfBricks[4].isBrick);
    EXPECT_EQ(lv.WallOfBricks[4].type, 0);

    // And the encoder puts every field back where it came from.
    unsigned char out[LEVEL_MAP_FILE_SIZE];
    Level_EncodeMap(lv, out);
    // Comparing the whole file also covers the unused cells and the rest of the name fields.
    EXPECT_EQ(std::memcmp(out, m.bytes.data(), LEVEL_MAP_FILE_SIZE), 0);
}

TEST_F(LevelFile, LoadThenSaveGivesBackTheSameBytes)
{
    RawMap m;
    m.header(-0.05f, 6.0f, 0.4f, "island1.png", "briks1.png", "song.ogg");
    // Garbage after the terminators and in the reserved bytes must survive too.
    m.bytes[12 + 20] = 'x';
    m.bytes[532 + 100] = 'y';
    // Every seventh cell is filled, with resistance 0 to 4 and bonus -1 to 22. The last row ends
    // at 20 + 19 * 26 + 25 = 539 and the last column at 180 + 9 * 55 + 50 = 725, inside the field,
    // so cleaning takes none away.
    for (int i = 0; i < 200; i += 7) {
        m.brick(i, 180.0f + (float)(i % 10) * 55.0f, 20.0f + (float)(i / 10) * 26.0f, 50, 25, i % 5, (i % 24) - 1);
        m.u8(RawMap::cell(i) + 10, (unsigned)i);
        m.u8(RawMap::cell(i) + 31, 0x80);
        m.i16(RawMap::cell(i) + 50, i);   // a stale hit counter, reset only in the live wall
    }
    WriteMap("a.shi", m.bytes);
    ASSERT_TRUE(Level_LoadLevel(MapPath("a.shi").c_str()));

    // Slot 0 is the file; writing it again gives the same bytes.
    ASSERT_TRUE(Level_WriteMapFile(dir.file("b.shi").c_str(), AllLevels[0]));
    EXPECT_EQ(dir.read("b.shi"), m.bytes);
    // No temporary file may remain beside the saved one.
    EXPECT_FALSE(dir.exists("b.shi.tmp"));

    // The live wall differs only in what loading resets.
    for (int i = 0; i < 200; i++) {
        // A copy, so that the changes below do not alter the level in slot 0.
        sBrique expect = AllLevels[0].WallOfBricks[i];
        if (expect.isBrick) {
            expect.alive = true;
            expect.Hit = 0;
        }
        expect.explosion = 0;
        // One comparison covers posX, posY, posX2 and posY2; it relies on the four floats lying
        // next to each other in sBrique.
        EXPECT_EQ(std::memcmp(&expect.posX, &WallOfBricks[i].posX, 4 * sizeof(float)), 0) << i;
        EXPECT_EQ(WallOfBricks[i].alive, expect.alive) << i;
        EXPECT_EQ(WallOfBricks[i].Hit, expect.Hit) << i;
        EXPECT_EQ(WallOfBricks[i].Resistance, expect.Resistance) << i;
    }
}

TEST_F(LevelFile, SaveWritesTheLiveWallAndTheGivenValues)
{
    PutBrick(5, 200, 100, 250, 125, 3, 7);
    // Saving writes the damage as it stands, without a reset.
    WallOfBricks[5].Hit = 2;
    ASSERT_TRUE(Level_SaveLevelWithValues(dir.file("s.shi").c_str(), "m.ogg", "bs", "isl.png", -0.1f, 8.0f, 0.75f));
    std::string bytes = dir.read("s.shi");
    ASSERT_EQ(bytes.size(), (size_t)LEVEL_MAP_FILE_SIZE);
    sLevel lv;
    ASSERT_TRUE(Level_DecodeMap((const unsigned char*)bytes.data(), bytes.size(), lv));
    EXPECT_FLOAT_EQ(lv.Gravity, -0.1f);
    EXPECT_FLOAT_EQ(lv.MaxBallSpeed, 8.0f);
    EXPECT_FLOAT_EQ(lv.SpeedIncrementAfterEachBat, 0.75f);
    // Saving also puts the given speed into force for the running game.
    EXPECT_FLOAT_EQ(gMaxBallSpeed, 8.0f);
    EXPECT_STREQ(lv.musicName, "m.ogg");
    EXPECT_STREQ(lv.brickName, "bs");
    EXPECT_STREQ(lv.islandName, "isl.png");
    EXPECT_STREQ(lv.herbeOverlay, "herbe.png");
    EXPECT_EQ(lv.WallOfBricks[5].Resistance, 3);
    EXPECT_EQ(lv.WallOfBricks[5].bonusID, 7);
    EXPECT_EQ(lv.WallOfBricks[5].Hit, 2);

    // A name longer than its field is cut, never written past it.
    std::string longName(400, 'n');
    ASSERT_TRUE(Level_SaveLevelWithValues(dir.file("s.shi").c_str(), longName.c_str(), "", "", 0, 0, 0));
    // 259 characters and the terminator fill the field of 260. The cut name is found in slot 0,
    // through which the save goes.
    EXPECT_EQ(std::strlen(AllLevels[0].musicName), 259u);
    // A folder that does not exist cannot be written.
    EXPECT_FALSE(Level_SaveLevelWithValues(dir.file("nope/s.shi").c_str(), "", "", "", 0, 0, 0));
}

TEST_F(LevelFile, LoadSetsPhysicsAndRestoresTheWall)
{
    RawMap m;
    m.header(-0.2f, 9.0f, 1.5f, "island1.png", "b", "t.ogg");
    // All 37 bricks lie inside the field, so the counts below are not changed by cleaning.
    for (int i = 0; i < 37; i++) m.brick(i, 200.0f + (float)(i % 10) * 52, 50.0f + (float)(i / 10) * 30, 50, 25, 1, -1);
    m.i16(RawMap::cell(0) + 54, 3);   // a stored explosion is cleared
    WriteMap("p.shi", m.bytes);
    // A fruit left from the previous level must vanish with the load.
    fruitswall[150].alive = true;
    ASSERT_TRUE(Level_LoadLevel(MapPath("p.shi").c_str()));
    EXPECT_FLOAT_EQ(gGravity, -0.2f);
    EXPECT_FLOAT_EQ(gMaxBallSpeed, 9.0f);
    EXPECT_FLOAT_EQ(gSpeedIncrementAfterEachBat, 1.5f);
    // The clock gets 2 for each design brick: 37 * 2 = 74.
    EXPECT_EQ(playerInfo.timer, 74);
    EXPECT_EQ(inactivityTimer, 0);
    EXPECT_EQ(WallOfBricks[0].explosion, 0);
    EXPECT_FALSE(fruitswall[150].alive);
    int alive = 0;
    // alive is a bool, so the sum is the number of bricks present.
    for (auto& b : WallOfBricks) alive += b.alive;
    EXPECT_EQ(alive, 37);
}

TEST_F(LevelFile, UnreadableOrShortFilesChangeNothing)
{
    PutBrick(0, 200, 100, 250, 125);
    // One mark is set in each thing a load replaces: the level slot, the physics and the live
    // wall. Any of them overwritten before the size is checked would show below.
    std::strcpy(AllLevels[0].musicName, "keep.ogg");
    gGravity = 1.25f;
    sBrique before = WallOfBricks[0];

    RawMap m;
    m.header(-9, -9, -9, "x.png", "x", "x.ogg");
    // From an empty file up to one that lacks only its last byte; a partial map is never used.
    const size_t sizes[] = {0, 1, 1052, (size_t)LEVEL_MAP_FILE_SIZE - 1};
    for (size_t n : sizes) {
        WriteMap("short.shi", m.bytes.substr(0, n));
        EXPECT_FALSE(Level_LoadLevel(MapPath("short.shi").c_str())) << n;
    }
    EXPECT_FALSE(Level_LoadLevel(MapPath("missing.shi").c_str()));
    EXPECT_FALSE(Level_LoadLevel(dir.path.c_str()));   // a folder
    EXPECT_FALSE(Level_LoadLevel(nullptr));
    EXPECT_FLOAT_EQ(gGravity, 1.25f);
    EXPECT_STREQ(AllLevels[0].musicName, "keep.ogg");
    EXPECT_EQ(std::memcmp(&before, &WallOfBricks[0], sizeof before), 0);

    // A longer file is read for its first record.
    WriteMap("long.shi", m.bytes + std::string(100, '\x7f'));
    // The 100 extra bytes are ignored, and the gravity of -9 proves that this load took effect.
    EXPECT_TRUE(Level_LoadLevel(MapPath("long.shi").c_str()));
    EXPECT_FLOAT_EQ(gGravity, -9.0f);
}

// Physics values that are not finite numbers would give the balls a NaN position (never lost,
// never hitting anything): such a map is refused as a damaged one, and changes nothing.
TEST_F(LevelFile, NonFinitePhysicsRefuseTheMap)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each of the three physics values is tried once as NaN and once as infinite while the other
    // two stay ordinary, so a check left out for one of them shows up.
    struct { float gravity, speed, increment; } cases[] = {
        {nan, 5, 0.5f}, {inf, 5, 0.5f}, {-0.05f, nan, 0.5f}, {-0.05f, inf, 0.5f}, {-0.05f, 5, -inf}, {-0.05f, 5, nan},
    };
    PutBrick(0, 200, 100, 250, 125);
    for (auto c : cases) {
        // Set again for each case, so that a value let through by an earlier one cannot hide.
        gGravity = 1.25f;
        RawMap m;
        m.header(c.gravity, c.speed, c.increment, "x.png", "x", "x.ogg");
        WriteMap("odd.shi", m.bytes);
        EXPECT_FALSE(Level_LoadLevel(MapPath("odd.shi").c_str())) << c.gravity << " " << c.speed << " " << c.increment;
        EXPECT_STREQ(Level_LastLoadError(), "FILEISCORRUPT");
        EXPECT_FLOAT_EQ(gGravity, 1.25f);
        // The wall put up before the loop must outlast every refused load.
        EXPECT_TRUE(WallOfBricks[0].alive);
    }
    // The reasons of the other failures, and none after a load.
    RawMap m;
    m.header(-0.05f, 5, 0.5f, "x.png", "x", "x.ogg");
    WriteMap("short.shi", m.bytes.substr(0, 100));
    EXPECT_FALSE(Level_LoadLevel(MapPath("short.shi").c_str()));
    EXPECT_STREQ(Level_LastLoadError(), "FILEISCORRUPT");
    EXPECT_FALSE(Level_LoadLevel(MapPath("missing.shi").c_str()));
    EXPECT_STREQ(Level_LastLoadError(), "MISSINGFILE");
    WriteMap("good.shi", m.bytes);
    EXPECT_TRUE(Level_LoadLevel(MapPath("good.shi").c_str()));
    // A successful load clears the reason left by the failure before it; a null pointer means no
    // error.
    EXPECT_EQ(Level_LastLoadError(), nullptr);
}

TEST_F(LevelFile, LevelNumbersComeFromTheIni)
{
    RawMap m;
    m.header(-0.3f, 5, 0.5f, "island1.png", "b", "t.ogg");
    WriteMap("first.shi", m.bytes);
    // Level n is looked up under the key Ln. L2 names a file that is never written and L7 has no
    // key, so the two failures below happen at different steps.
    dir.write("Tamzo.ini", "[LEVELS]\r\nL1=first.shi\r\nL2=gone.shi\r\n[DATA]\r\nlevelcount=2\r\n");
    Vex_InitErrors();
    gGravity = 4.0f;
    EXPECT_FALSE(Level_LoadLevelFromIndex(7));   // no key
    EXPECT_FALSE(Level_LoadLevelFromIndex(2));   // no file
    // Neither failure may touch the physics of the level in play.
    EXPECT_FLOAT_EQ(gGravity, 4.0f);
    EXPECT_TRUE(Level_LoadLevelFromIndex(1));
    EXPECT_FLOAT_EQ(gGravity, -0.3f);
}

TEST_F(LevelFile, NamesMustBePlainFileNames)
{
    // Refused are an empty name, either kind of slash, a colon, and two dots in a row anywhere,
    // even in x..y. Single dots and spaces are allowed.
    struct Case { const char* name; bool plain; } cases[] = {
        {"beach.png", true}, {"tune 2.ogg", true}, {"a.b.c", true},
        {"", false}, {"../beach.png", false}, {"..", false}, {"x..y", false},
        {"sub/beach.png", false}, {"sub\\beach.png", false}, {"/etc/passwd", false},
        {"C:beach.png", false}, {"c:\\x.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Level_IsPlainFileName(c.name), c.plain) << c.name;
    // A null name counts as not plain and is not read.
    EXPECT_FALSE(Level_IsPlainFileName(nullptr));
}

TEST_F(LevelFile, BackgroundFromAPathFallsBackToBeach)
{
    dir.write("data/levels/islands/beach.png", TinyPng());
    dir.write("data/levels/islands/herbe.png", TinyPng());
    dir.write("data/levels/islands/island1.png", TinyPng());
    dir.write("secret.png", TinyPng());
    struct Case { const char* island; const char* expectFile; } cases[] = {
        {"island1.png", "data/levels/islands/island1.png"},
        {"nothere.png", "data/levels/islands/beach.png"},
        {"../../secret.png", "data/levels/islands/beach.png"},
        {"..\\..\\secret.png", "data/levels/islands/beach.png"},
    };
    for (const Case& c : cases) {
        RawMap m;
        // The music name is a path as well; the load must still succeed with it.
        m.header(0, 5, 0.5f, c.island, "b", "../../t.ogg");
        WriteMap("i.shi", m.bytes);
        ASSERT_TRUE(Level_LoadLevel(MapPath("i.shi").c_str())) << c.island;
        ASSERT_NE(surf_island, nullptr) << c.island;
        // The surface remembers the file it was read from, which tells the fallback from the
        // picture asked for.
        EXPECT_EQ(std::string(surf_island->FileName), dir.file(c.expectFile)) << c.island;
        EXPECT_NE(surf_Herbe, nullptr);
    }
    // No message for a missing background that the fallback replaces.
    EXPECT_EQ(Headless_MessageLog().find("Island"), std::string::npos);
}

TEST_F(LevelFile, MissingPicturesAreReported)
{
    RawMap m;
    m.header(0, 5, 0.5f, "island1.png", "b", "t.ogg");
    WriteMap("i.shi", m.bytes);
    EXPECT_TRUE(Level_LoadLevel(MapPath("i.shi").c_str()));   // the load itself goes on
    // Held by reference: messages added later in this test appear in it without asking again.
    const std::string& log = Headless_MessageLog();
    EXPECT_NE(log.find("data\\levels\\islands\\beach.png|Could not load Island"), std::string::npos) << log;
    EXPECT_NE(log.find("Error|Could not load bricks  "), std::string::npos) << log;
    EXPECT_TRUE(bricksalreadyloaded);   // stays set after a failure

    dir.write("data/levels/islands/beach.png", TinyPng());
    // The background is now found, but herbe.png is not, and a named overlay that is missing makes
    // the call fail.
    EXPECT_FALSE(Level_LoadIslands(0));   // no grass overlay
    EXPECT_NE(log.find("Could not load grass overlay"), std::string::npos) << log;
    AllLevels[0].herbeOverlay[0] = 0;     // an empty marker asks for no overlay
    // With an empty name the missing overlay is no error: the call succeeds and surf_Herbe is
    // null.
    EXPECT_TRUE(Level_LoadIslands(0));
    EXPECT_EQ(surf_Herbe, nullptr);
}

TEST_F(LevelFile, BrickSheetsLoadOnceUntilFreed)
{
    // planche1 to planche5 fill surf_Bricks[0] to surf_Bricks[4].
    for (int k = 1; k <= 5; k++) dir.write("data/levels/bricks/planche" + std::to_string(k) + ".png", TinyPng());
    ASSERT_TRUE(Level_LoadBricks(0));
    sVxSurface* first = surf_Bricks[0];
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Level_InitBrickWall(3));
    // The same pointer shows that the sheets were not read a second time while bricksalreadyloaded
    // was set.
    EXPECT_EQ(surf_Bricks[0], first);
    Level_FreeBricks();
    // The flag has to fall together with the pointers; if it stayed set, the next Level_LoadBricks
    // would take the sheets as loaded and leave them null.
    EXPECT_FALSE(bricksalreadyloaded);
    for (auto* s : surf_Bricks) EXPECT_EQ(s, nullptr);
    ASSERT_TRUE(Level_LoadBricks(0));
    EXPECT_NE(surf_Bricks[4], nullptr);
}

TEST_F(LevelFile, CleanLevelRemovesBricksOutsideTheField)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each rejected row breaks one rule. Across, a brick must lie strictly between 0 and 798.
    // Down, 0 is allowed but the lower edge must stay above 598. Sizes must not be negative. A NaN
    // compares false with everything, so the checks have to ask whether a value is in range;
    // asking whether it is out of range would let NaN through.
    struct Case { float x, y, x2, y2, hw, hh, w, h; bool kept; } cases[] = {
        {200, 100, 250, 125, 25, 12.5f, 50, 25, true},
        {0, 100, 50, 125, 25, 12.5f, 50, 25, false},      // touches x = 0
        {0.5f, 100, 50, 125, 25, 12.5f, 50, 25, true},
        {760, 100, 798, 125, 19, 12.5f, 38, 25, false},   // reaches x = 798
        {760, 100, 797.5f, 125, 19, 12.5f, 38, 25, true},
        {200, 0, 250, 25, 25, 12.5f, 50, 25, true},       // y = 0 stays
        {200, -1, 250, 25, 25, 12.5f, 50, 25, false},
        {200, 570, 250, 598, 25, 14, 50, 28, false},
        {200, 100, 250, 125, -1, 12.5f, 50, 25, false},
        {200, 100, 250, 125, 25, -1, 50, 25, false},
        {200, 100, 250, 125, 25, 12.5f, -1, 25, false},
        {200, 100, 250, 125, 25, 12.5f, 50, -1, false},
        {nan, 100, 250, 125, 25, 12.5f, 50, 25, false},
        {200, 100, 250, nan, 25, 12.5f, 50, 25, false},
        {200, 100, 250, 125, nan, 12.5f, 50, 25, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        sBrique& b = PutBrick(n++, c.x, c.y, c.x2, c.y2);
        b.HalfBrickWidth = c.hw;
        b.HalfBrickHeight = c.hh;
        b.BrickWidth = c.w;
        b.BrickHeight = c.h;
    }
    // A design brick stored as not present escapes the checks and is then made present.
    sBrique& hidden = PutBrick(n, -50, -50, 900, 900);
    // n is not advanced, so the loop over cases below leaves this brick out.
    hidden.alive = false;
    Level_CleanLevel();
    for (int i = 0; i < n; i++) {
        // Removal has to clear isBrick as well as alive. Level_RestoreLevel takes presence from
        // isBrick and would otherwise bring the brick back.
        EXPECT_EQ(WallOfBricks[i].isBrick, cases[i].kept) << i;
        EXPECT_EQ(WallOfBricks[i].alive, cases[i].kept) << i;
    }
    EXPECT_TRUE(WallOfBricks[n].isBrick);
    Level_RestoreLevel();
    EXPECT_TRUE(WallOfBricks[n].alive);
}

TEST_F(LevelFile, RestoreMakesExactlyTheDesignBricksPresent)
{
    PutBrick(0, 200, 100, 250, 125).Hit = 3;
    PutBrick(1, 260, 100, 310, 125).alive = false;   // broken during play
    WallOfBricks[2].alive = true;                     // stray flag on an empty cell
    WallOfBricks[1].Resistance = 42;
    // Restoring keeps a running explosion, unlike loading a map, which clears it.
    WallOfBricks[1].explosion = 2;
    for (auto& f : fruitswall) f.alive = true;
    inactivityTimer = 500;
    Level_RestoreLevel();
    EXPECT_TRUE(WallOfBricks[0].alive);
    EXPECT_EQ(WallOfBricks[0].Hit, 0);
    EXPECT_TRUE(WallOfBricks[1].alive);
    EXPECT_EQ(WallOfBricks[1].Resistance, 42);
    EXPECT_EQ(WallOfBricks[1].explosion, 2);
    // Presence is set from isBrick for all cells, so a flag on an empty cell is cleared too.
    EXPECT_FALSE(WallOfBricks[2].alive);
    // Two design bricks at 2 each.
    EXPECT_EQ(playerInfo.timer, 4);
    EXPECT_EQ(inactivityTimer, 0);
    for (auto& f : fruitswall) EXPECT_FALSE(f.alive);

    // An empty wall: nothing present and a clock of 0.
    std::memset(WallOfBricks, 0, sizeof WallOfBricks);
    Level_RestoreLevel();
    EXPECT_EQ(playerInfo.timer, 0);
    for (auto& b : WallOfBricks) EXPECT_FALSE(b.alive);
}

TEST_F(LevelFile, BoolBytesOtherThanOneCountAsSet)
{
    RawMap m;
    m.brick(0, 200, 100, 50, 25, 1, -1);
    // A C++ bool may only hold 0 or 1, so the decoder must compare the byte with 0 and not copy it
    // into the field.
    m.u8(RawMap::cell(0) + 28, 0x02);
    m.u8(RawMap::cell(0) + 29, 0xFF);
    sLevel lv;
    ASSERT_TRUE(Level_DecodeMap((const unsigned char*)m.bytes.data(), m.bytes.size(), lv));
    EXPECT_TRUE(lv.WallOfBricks[0].alive);
    EXPECT_TRUE(lv.WallOfBricks[0].isBrick);
    unsigned char out[LEVEL_MAP_FILE_SIZE];
    Level_EncodeMap(lv, out);
    // Here the round trip changes the bytes on purpose: 0x02 and 0xFF both come back as 1.
    EXPECT_EQ(out[RawMap::cell(0) + 28], 1);
    EXPECT_EQ(out[RawMap::cell(0) + 29], 1);
}

// The checked-in fixtures: a file one byte short, and one with every oddity a hostile map may
// hold (paths in the names, no terminator, NaN and infinite positions, odd bool bytes).
TEST_F(LevelFile, HostileFixturesLoadSafely)
{
    // These maps are read straight from the source tree, not from the test's own folder.
    const std::string fixtures = std::string(TAMZO_SOURCE_DIR) + "/tests/fixtures/maps/";
    gGravity = 2.5f;
    EXPECT_FALSE(Level_LoadLevel((fixtures + "short.shi").c_str()));
    EXPECT_FLOAT_EQ(gGravity, 2.5f);

    // Only the fallback background and the overlay exist, so the path stored as background name in
    // the map must end at beach.png.
    dir.write("data/levels/islands/beach.png", TinyPng());
    dir.write("data/levels/islands/herbe.png", TinyPng());
    ASSERT_TRUE(Level_LoadLevel((fixtures + "hostile.shi").c_str()));
    ASSERT_NE(surf_island, nullptr);
    EXPECT_EQ(std::string(surf_island->FileName), dir.file("data/levels/islands/beach.png"));
    EXPECT_STREQ(AllLevels[0].herbeOverlay, "herbe.png");
    // Cell 0 (NaN position) is removed; cell 199 (stored as not present) is played.
    EXPECT_FALSE(WallOfBricks[0].isBrick);
    EXPECT_FALSE(WallOfBricks[0].alive);
    EXPECT_TRUE(WallOfBricks[199].alive);
    EXPECT_EQ(WallOfBricks[199].Hit, 0);
    // The clock of 2 shows that a single design brick was left after cleaning.
    EXPECT_EQ(playerInfo.timer, 2);

    // Play it a while: the sanitizer build would catch any stray access.
    PutBall(0, 215, 90, 1, 2, BALL_EVIL);
    // The calls run in the order moving, drawing, then collisions, so breaks caused by the ball
    // are animated and drawn on the following frame.
    for (int frame = 0; frame < 50; frame++) {
        Level_CalculateExplosions();
        Bonus_AnimateBonus();
        Level_DrawBrickWall();
        Bonus_DisplayBonus();
        Level_BlitExplosions();
        Level_CalculateBallCollisionsOnbricks();
    }
}

}  // namespace
