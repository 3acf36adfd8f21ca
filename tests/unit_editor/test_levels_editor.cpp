// The editor build's level operations: saving with the editor's values, clearing, level data.
#include "../unit/GameSupport.h"

#include <map>

namespace {

// These maps stand in for the editor's controls, keyed by control id. They sit at namespace scope
// because the hook functions get no context argument through which to reach the fixture.
std::map<long, float> editorValues;
std::map<long, std::string> editorTexts;
bool GetValue(long control, float* v)
{
    auto it = editorValues.find(control);
    // A control without an entry reports false and leaves *v untouched; find() also avoids
    // inserting a zero entry, as operator[] would.
    if (it == editorValues.end()) return false;
    *v = it->second;
    return true;
}
void SetValue(long control, float v) { editorValues[control] = v; }
void SetItemText(long control, const char* t) { editorTexts[control] = t; }

class EditorLevels : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The maps outlive each fixture object, so values from an earlier test must be dropped
        // here.
        editorValues.clear();
        editorTexts.clear();
        gLevelEditorHooks = {SetItemText, SetValue, GetValue};
    }
    void TearDown() override
    {
        // The hooks are global too, so they are unset before the base teardown to keep later tests
        // from reaching these maps.
        gLevelEditorHooks = {nullptr, nullptr, nullptr};
        GameTest::TearDown();
    }
};

TEST_F(EditorLevels, SaveTakesThePhysicsFromTheEditorAndLoadShowsThem)
{
    editorValues = {{EDID_GRAVITY, -0.07f}, {EDID_MAXSPEED, 6.5f}, {EDID_SPEEDINC, 0.3f}};
    PutBrick(9, 200, 100, 250, 125, 4, 16);
    ASSERT_TRUE(Level_SaveLevel(dir.file("e.shi").c_str(), "tune.ogg", "set1", "island1.png"));
    EXPECT_FLOAT_EQ(gGravity, -0.07f);
    EXPECT_FLOAT_EQ(AllLevels[0].MaxBallSpeed, 6.5f);
    EXPECT_EQ(AllLevels[0].WallOfBricks[9].Resistance, 4);

    // Emptied so the values checked below can come only from the load calling SetValue; a control
    // it skipped would read as 0.
    editorValues.clear();
    GameRecords_ResetAll();
    ASSERT_TRUE(Level_LoadLevel(dir.file("e.shi").c_str()));
    EXPECT_FLOAT_EQ(editorValues[EDID_GRAVITY], -0.07f);
    EXPECT_FLOAT_EQ(editorValues[EDID_MAXSPEED], 6.5f);
    EXPECT_FLOAT_EQ(editorValues[EDID_SPEEDINC], 0.3f);
    EXPECT_EQ(editorTexts[EDID_MUSICS], "tune.ogg");
    EXPECT_EQ(editorTexts[EDID_ISLANDS], "island1.png");
    EXPECT_EQ(editorTexts[EDID_BRICKSET], "set1");
    EXPECT_EQ(WallOfBricks[9].bonusID, 16);

    // Without an editor value the current one is saved.
    gLevelEditorHooks.getValue = nullptr;
    // The map still holds 6.5 from the load, so getting 4.25 shows the save used the global.
    gMaxBallSpeed = 4.25f;
    ASSERT_TRUE(Level_SaveLevel(dir.file("e.shi").c_str(), "", "", ""));
    EXPECT_FLOAT_EQ(AllLevels[0].MaxBallSpeed, 4.25f);
}

TEST_F(EditorLevels, ClearEmptiesBothWalls)
{
    PutBrick(3, 200, 100, 250, 125);
    // Fills the level's own copy as well, so both walls hold brick 3 before the clear.
    AllLevels[0].WallOfBricks[3] = WallOfBricks[3];
    Level_ClearLevel();
    EXPECT_FALSE(WallOfBricks[3].isBrick);
    EXPECT_FALSE(AllLevels[0].WallOfBricks[3].isBrick);
    EXPECT_EQ(playerInfo.timer, 0);
}

TEST_F(EditorLevels, SetLevelDataStoresTheNames)
{
    std::string longName(300, 'q');
    Level_SetLevelData(0, "set9", longName.c_str(), false);
    EXPECT_STREQ(AllLevels[0].brickName, "set9");
    // 300 characters are cut to 259, which with the terminator take 260 bytes.
    EXPECT_EQ(std::strlen(AllLevels[0].islandName), 259u);
    EXPECT_STREQ(AllLevels[0].herbeOverlay, "herbe.png");
    Level_SetLevelData(10, "x", "y", false);   // no such slot: ignored
    // Both images must exist before the call below, which passes true and expects a surface.
    dir.write("data/levels/islands/beach.png", TinyPng());
    dir.write("data/levels/islands/herbe.png", TinyPng());
    Level_SetLevelData(0, "set9", "beach.png", true);
    EXPECT_NE(surf_island, nullptr);
}

}  // namespace
