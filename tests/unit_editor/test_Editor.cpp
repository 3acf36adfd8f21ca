// The editor's logic without a window: slider scales, lists, palette picks, and the edit step on
// the wall (grid, replace, delete, bonuses, resistance keys, the full wall, moving the wall).
#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "editor/EditWall.h"
#include "editor/Editor.h"
#include "game/GameRecords.h"
#include "game/Level_Bonus.h"
#include "game/MainGame.h"
#include "game/levels.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include "../unit/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The unsaved-changes prompt's answer in these tests, and what it was asked about.
int answer = EDITOR_ANSWER_CANCEL;
std::string asked;
int Answer(CEditor*, const char* action)
{
    asked = action ? action : "";
    return answer;
}

const char* kIni =
    "[DATA]\r\nlevelcount=0\r\n"
    "[ISLANDS]\r\nislandcount=3\r\nisl1=island1.png\r\nisl2=beach.png\r\nisl3=jungle.png\r\n"
    "[BRICKSET]\r\nbricksetcount =2\r\nbrks1=briks1.png\r\nbrks2=metal\r\n"
    "[MUSICS]\r\nmusiccount=2\r\nmus1=monkey1.ogg\r\nmus2=monkey3.ogg\r\n"
    "[BONUSES]\r\nbonuscount=24\r\n"
    "bon1=Extra Life\r\nbon2=Slow Balls\r\nbon3=Gun\r\nbon4=Next Level\r\nbon5=Normal Bat\r\nbon6=Big Bat\r\n"
    "bon7=Bigger Bat\r\nbon8=Reverse Gravity\r\nbon9=Fast Balls\r\nbon10=Small Bat\r\nbon11=Gravity\r\n"
    "bon12=Freeze\r\n";

class EditorLogic : public ::testing::Test {
protected:
    TempDir dir;
    CEditor* ed = nullptr;

    void SetUp() override
    {
        Headless_Reset();
        GameRecords_ResetAll();
        Paths_SetRootOverride(dir.path.c_str());
        dir.write("Tamzo.ini", kIni);
        Vex_InitErrors();
        ASSERT_TRUE(Vex_InitOffscreenDisplay(32));
        gActive = true;
        EditMode = 0;
        Start();
    }
    void TearDown() override
    {
        Stop();
        Paths_SetRootOverride(nullptr);
    }
    void Start()
    {
        ed = new CEditor;
        minieditor = ed;
        Editor_ConnectHooks(true);
        ed->InitializeContents();
        gEditionForeGround = true;
    }
    void Stop()
    {
        Editor_ConnectHooks(false);
        delete ed;
        ed = nullptr;
        minieditor = nullptr;
    }
    // A brick palette pick of the whole first block, so placed bricks have a source.
    void PickFirstBrick()
    {
        ed->selectedTab = 0;
        ed->PreparePalette();
        ed->PaletteClick(1, 1);
    }
    // A click (press and release before the next poll) with the pointer at (x, y) and the given
    // keys held during the edit step.
    void ClickAt(long x, long y, std::initializer_list<int> keys = {})
    {
        Headless_SetPointer(x, y);
        for (int k : keys) Headless_SetKey(k, true);
        Headless_SetButton(true);
        Headless_SetButton(false);
        Edit_Step();
        for (int k : keys) Headless_SetKey(k, false);
    }
    long BrickCount()
    {
        long n = 0;
        for (const sBrique& b : WallOfBricks) n += b.isBrick ? 1 : 0;
        return n;
    }
    void PutAt(long i, float x1, float y1, float x2, float y2, int16_t resistance = 0)
    {
        Edit_PutBrick(i, (long)x1, (long)y1, (long)(x2 - x1), (long)(y2 - y1));
        WallOfBricks[i].Resistance = resistance;
    }
    static uint32_t BackPixel(int x, int y)
    {
        sVxSurface* back = Vex_BackBuffer();
        return (uint32_t)GetDDrawPixelColor(back, (short)x, (short)y);
    }
};

// ---- value scales, lists, the bonus picture -------------------------------------------------------

TEST_F(EditorLogic, SlidersKeepTheirScaleAndRange)
{
    // A value given to the editor (a loaded level) is kept exactly; the slider shows the nearest
    // position of its scale.
    struct Case { float value; short id; long pos; const char* text; } cases[] = {
        {0.05f, EDID_GRAVITY, 25, "0.050"},
        {5.0f, EDID_MAXSPEED, 500, "5.000"},
        {4.2f, EDID_MAXSPEED, 420, "4.200"},          // 4.2 * 100 truncates to 419 in float
        {0.0057f, EDID_MAXSPEED, 1, "0.006"},         // truncated to 0, shown at the bottom
        {0.29f, EDID_SPEEDINC, 29, "0.290"},          // float arithmetic, not 28
        {-0.05f, EDID_GRAVITY, 1, "-0.050"},          // a negative gravity ends at the bottom
        {1e9f, EDID_MAXSPEED, 10000, "1000000000.000"},
    };
    for (const Case& c : cases) {
        ed->SetValue(c.value, c.id);
        long k = c.id - EDID_GRAVITY;
        EXPECT_EQ(ed->sliderPos[k], c.pos) << c.value;
        EXPECT_STREQ(ed->valueText[k], c.text) << c.value;
        EXPECT_EQ((float)ed->GetValue(c.id), c.value) << c.value;
    }
    // Moving a slider gives the scale's value and rewrites its box from the position.
    ed->SliderMoved(EDID_GRAVITY, 25);
    EXPECT_STREQ(ed->valueText[0], "0.050");
    EXPECT_EQ((float)ed->GetValue(EDID_GRAVITY), 0.05f);
    ed->SliderMoved(EDID_MAXSPEED, 0);
    EXPECT_EQ(ed->sliderPos[1], 1);
    EXPECT_EQ((float)ed->GetValue(EDID_MAXSPEED), 0.01f);
    // A typed value is taken as typed; anything else leaves the value and shows it again.
    EXPECT_TRUE(ed->TypeValue(EDID_MAXSPEED, "4.35"));
    EXPECT_EQ((float)ed->GetValue(EDID_MAXSPEED), 4.35f);
    EXPECT_STREQ(ed->valueText[1], "4.350");
    EXPECT_EQ(ed->sliderPos[1], 435);
    for (const char* bad : {"", "fast", "4.3x", "nan", "inf", "1e300"}) {
        EXPECT_FALSE(ed->TypeValue(EDID_MAXSPEED, bad)) << bad;
        EXPECT_EQ((float)ed->GetValue(EDID_MAXSPEED), 4.35f) << bad;
        EXPECT_STREQ(ed->valueText[1], "4.350") << bad;
    }
    // Above 8 the top speed is flagged.
    EXPECT_FALSE(ed->SpeedUnsafe());
    ed->TypeValue(EDID_MAXSPEED, "8");
    EXPECT_FALSE(ed->SpeedUnsafe());
    ed->SliderMoved(EDID_MAXSPEED, 801);
    EXPECT_TRUE(ed->SpeedUnsafe());
    // The game takes its physics from the editor every frame, exactly.
    ed->SetValue(0.054f, EDID_GRAVITY);
    ed->SetValue(4.7f, EDID_MAXSPEED);
    ed->SetValue(0.35f, EDID_SPEEDINC);
    MainGame_EditorReadPhysics();
    EXPECT_EQ(gGravity, 0.054f);
    EXPECT_EQ(gMaxBallSpeed, 4.7f);
    EXPECT_EQ(gSpeedIncrementAfterEachBat, 0.35f);
}

TEST_F(EditorLogic, ListsComeFromTheIniAndSelectByPrefix)
{
    EXPECT_EQ(ed->lists[0].count, 3);
    EXPECT_EQ(ed->lists[1].count, 2);   // count key with its trailing blank
    EXPECT_EQ(ed->lists[2].count, 2);
    EXPECT_STREQ(ed->GetItemText(EDID_ISLANDS), "island1.png");   // entry 0 selected at start
    ed->SetItemText(EDID_ISLANDS, "BEACH");
    EXPECT_STREQ(ed->GetItemText(EDID_ISLANDS), "beach.png");
    ed->SetItemText(EDID_BRICKSET, "met");
    EXPECT_STREQ(ed->GetItemText(EDID_BRICKSET), "metal");
    ed->SetItemText(EDID_MUSICS, "nothing.ogg");
    EXPECT_EQ(ed->lists[2].selected, -1);
    EXPECT_STREQ(ed->GetItemText(EDID_MUSICS), "");
    ed->SetItemText(EDID_ISLANDS, "");   // an empty name matches the first entry
    EXPECT_EQ(ed->lists[0].selected, 0);

    // A missing count gives an empty list; an absurd one stops at the list's capacity.
    Stop();
    dir.write("Tamzo.ini", "[ISLANDS]\r\nislandcount=100000\r\nisl1=a.png\r\n[MUSICS]\r\n");
    Vex_InitErrors();
    Start();
    EXPECT_EQ(ed->lists[0].count, EDITOR_LIST_MAX);
    EXPECT_STREQ(ed->lists[0].entries[0], "a.png");
    EXPECT_EQ(ed->lists[2].count, 0);
    EXPECT_EQ(ed->lists[2].selected, -1);
    EXPECT_EQ(ed->surfaceForBonuses, nullptr);
}

TEST_F(EditorLogic, BonusPictureHasOneRowPerBonus)
{
    struct Case { const char* count; long rows; } cases[] = {{"3", 3}, {"0", 0}, {"-4", 0}, {"5000", EDITOR_BONUS_MAX}};
    for (const Case& c : cases) {
        Stop();
        dir.write("Tamzo.ini", std::string("[BONUSES]\r\nbonuscount=") + c.count + "\r\nbon1=Extra Life\r\n");
        Vex_InitErrors();
        Start();
        EXPECT_EQ(bonusCount, c.rows) << c.count;
        if (c.rows == 0) {
            EXPECT_EQ(ed->surfaceForBonuses, nullptr) << c.count;
            continue;
        }
        ASSERT_NE(ed->surfaceForBonuses, nullptr) << c.count;
        EXPECT_EQ(ed->surfaceForBonuses->width, 240);
        EXPECT_EQ(ed->surfaceForBonuses->height, 20 * c.rows);
        EXPECT_EQ(ed->surfaceForBonuses->transpX, 0);   // keyed for drawing on the wall
    }
    // A click below the last of few labels picks nothing.
    Stop();
    dir.write("Tamzo.ini", "[BONUSES]\r\nbonuscount=3\r\nbon1=Extra Life\r\n");
    Vex_InitErrors();
    Start();
    ed->selectedTab = 1;
    ed->PreparePalette();
    ed->PaletteClick(10, 59);
    EXPECT_EQ(ed->selectedBrick.bonusID, 2);
    ed->PaletteClick(10, 60);
    EXPECT_EQ(ed->selectedBrick.bonusID, 2);
    // Row 0: the label's olive box and its white dot on the key colour.
    sVxSurface* s = ed->surfaceForBonuses;
    EXPECT_EQ(GetDDrawPixelColor(s, 5, 9), Vex_MapColor(255, 255, 255));
    EXPECT_EQ(GetDDrawPixelColor(s, 1, 1), Vex_MapColor(150, 150, 20));
    EXPECT_EQ(GetDDrawPixelColor(s, 239, 1), Vex_MapColor(0, 0, 255));
}

TEST_F(EditorLogic, NumberBoxesReadAsDigitsOnly)
{
    struct Case { const char* text; long value; } cases[] = {
        {"50", 50}, {"", 0}, {"12a", 0}, {"-3", 0}, {" 7", 0}, {"0042", 42}, {"99999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Editor_ParseNumber(c.text), c.value) << c.text;
    // The defaults, and block sizes never below 4.
    EXPECT_EQ(ed->GetBlockWidth(), 50);
    EXPECT_EQ(ed->GetBlockHeight(), 50);
    EXPECT_EQ(ed->GetGridDecal(), 8);
    EXPECT_EQ(ed->GetBlockIndexX(), 0);
    ed->SetNumberText(EDID_WIDTH, 0, "2");
    ed->SetNumberText(EDID_HEIGHT, 1, "x");
    EXPECT_EQ(ed->GetBlockWidth(), 4);
    EXPECT_EQ(ed->GetBlockHeight(), 4);
}

// ---- the palette ----------------------------------------------------------------------------------

TEST_F(EditorLogic, PalettePicksABrickOrABonus)
{
    ed->SetNumberText(EDID_WIDTH, 0, "40");
    ed->SetNumberText(EDID_HEIGHT, 1, "30");
    ed->SetNumberText(EDID_INDEXX, 2, "10");
    ed->SetNumberText(EDID_INDEXY, 3, "5");
    ed->selectedTab = 0;
    ed->PreparePalette();
    EXPECT_EQ(EditMode, 0);
    ed->PaletteClick(85, 70);
    EXPECT_EQ(ed->selectedBrick.sourceX, 90);
    EXPECT_EQ(ed->selectedBrick.sourceY, 65);
    EXPECT_EQ(ed->selectedBrick.sourceX2, 130);
    EXPECT_EQ(ed->selectedBrick.sourceY2, 95);
    EXPECT_EQ(ed->selectedBrick.bonusID, -1);

    // Bonus tab (24 labels of 20 px), scrolled down by 15.
    ed->selectedTab = 1;
    ed->PreparePalette();
    EXPECT_EQ(EditMode, 1);
    ed->MoveScrollBar(1, EDSB_THUMBPOSITION, 15);
    EXPECT_EQ(ed->GetScrollBarPosition(1), 15);
    ed->PaletteClick(40, 30);
    EXPECT_EQ(ed->selectedBrick.bonusID, 2);
    // The brick rectangle stays; scrolled to the bottom the last row is the last label.
    EXPECT_EQ(ed->selectedBrick.sourceX, 90);
    ed->MoveScrollBar(1, EDSB_BOTTOM, 0);
    ed->PaletteClick(40, 172);
    EXPECT_EQ(ed->selectedBrick.bonusID, 23);

    // A brick pick clears the picked bonus.
    ed->selectedTab = 0;
    ed->PreparePalette();
    ed->PaletteClick(0, 0);
    EXPECT_EQ(ed->selectedBrick.bonusID, -1);
    EXPECT_EQ(EditMode, 0);
}

TEST_F(EditorLogic, ScrollBarsStayInsideThePicture)
{
    ed->selectedTab = 1;
    ed->PreparePalette();   // bonus picture: 240 x 480 in a 484 x 173 view
    struct Step { unsigned short bar, request, thumb; long expect; } steps[] = {
        {1, EDSB_LINEDOWN, 0, 1},   {1, EDSB_PAGEDOWN, 0, 174},     {1, EDSB_PAGEDOWN, 0, 307},
        {1, EDSB_LINEUP, 0, 306},   {1, EDSB_TOP, 0, 0},            {1, EDSB_LINEUP, 0, 0},
        {1, EDSB_BOTTOM, 0, 307},   {1, EDSB_ENDSCROLL, 0, 307},    {1, EDSB_THUMBTRACK, 9, 9},
        {0, EDSB_LINEDOWN, 0, 0},   // the picture is narrower than the view
    };
    for (const Step& s : steps) {
        ed->MoveScrollBar(s.bar, s.request, s.thumb);
        EXPECT_EQ(ed->GetScrollBarPosition(s.bar), s.expect) << s.request;
    }
}

// ---- placing, replacing, deleting -----------------------------------------------------------------

TEST_F(EditorLogic, GridSnapsUnlessAltIsHeld)
{
    struct Case { bool alt; long mx, my; float x1, y1, x2, y2; } cases[] = {
        {false, 233, 77, 228, 50, 278, 100},
        {true, 233, 77, 241, 77, 291, 127},
        {false, 170, 0, 178, 0, 228, 50},
        {false, 150, 10, 178, 0, 228, 50},   // just left of the field: truncation toward zero
    };
    for (const Case& c : cases) {
        std::memset(WallOfBricks, 0, sizeof WallOfBricks);
        PickFirstBrick();
        ClickAt(c.mx, c.my, c.alt ? std::initializer_list<int>{VK_MENU_} : std::initializer_list<int>{});
        const sBrique& b = WallOfBricks[0];
        ASSERT_TRUE(b.isBrick) << c.mx;
        EXPECT_FLOAT_EQ(b.posX, c.x1);
        EXPECT_FLOAT_EQ(b.posY, c.y1);
        EXPECT_FLOAT_EQ(b.posX2, c.x2);
        EXPECT_FLOAT_EQ(b.posY2, c.y2);
        EXPECT_FLOAT_EQ(b.BrickWidth, 50);
        EXPECT_FLOAT_EQ(b.HalfBrickHeight, 25);
        EXPECT_EQ(BrickCount(), 1);
    }
    // The frame is drawn where the brick goes.
    Headless_SetPointer(233, 77);
    Edit_DrawPositionRectangle();
    EXPECT_EQ(BackPixel(228, 50), Vex_MapColor(255, 255, 255));
    EXPECT_EQ(BackPixel(277, 99), Vex_MapColor(255, 255, 255));

    // Too far left (x < 170 - block width after the shift) or right (x > 799): nothing.
    std::memset(WallOfBricks, 0, sizeof WallOfBricks);
    ed->SetNumberText(EDID_GRIDDECAL, 4, "0");
    ClickAt(100, 10, {VK_MENU_});
    ClickAt(800, 10, {VK_MENU_});
    EXPECT_EQ(BrickCount(), 0);
    ClickAt(120, 10, {VK_MENU_});   // 120 >= 170 - 50: drawn and placed
    EXPECT_EQ(BrickCount(), 1);
}

TEST_F(EditorLogic, ClickingAPlacedBrickReplacesIt)
{
    PickFirstBrick();
    ClickAt(233, 77);
    WallOfBricks[0].bonusID = 4;
    WallOfBricks[0].Resistance = 7;
    ed->SetNumberText(EDID_INDEXX, 2, "50");
    PickFirstBrick();
    ClickAt(240, 90);   // same grid cell
    EXPECT_EQ(BrickCount(), 1);
    const sBrique& b = WallOfBricks[0];
    EXPECT_EQ(b.sourceX, 50);
    EXPECT_EQ(b.bonusID, -1);
    EXPECT_EQ(b.Resistance, 0);
    ClickAt(300, 77);   // next cell: a new brick in the first free slot
    EXPECT_EQ(BrickCount(), 2);
    EXPECT_FLOAT_EQ(WallOfBricks[1].posX, 278);
}

TEST_F(EditorLogic, EdgesOfDeleteSelectAndDrop)
{
    PickFirstBrick();
    PutAt(0, 228, 50, 278, 100);
    // Drop at snapped (278, 50): the right edge is not inside, so a second brick is made.
    Edit_DropPiece(278, 50);
    EXPECT_EQ(BrickCount(), 2);
    EXPECT_FLOAT_EQ(WallOfBricks[1].posX, 278);
    Edit_RemovePiece(400, 400);
    EXPECT_EQ(BrickCount(), 2);

    // Bonus mode, mouse on the right edge (278, 75): brick 0 is not selected; (277, 75) is.
    ed->selectedBrick.bonusID = 3;
    Headless_SetButton(true);
    Edit_Bonus(278, 75);
    EXPECT_EQ(WallOfBricks[0].bonusID, -1);
    Edit_Bonus(277, 75);
    EXPECT_EQ(WallOfBricks[0].bonusID, 3);
    Headless_SetButton(false);

    // Control-click on the corner (278, 100) deletes brick 0: edges count here.
    Edit_RemovePiece(278, 100);
    EXPECT_FALSE(WallOfBricks[0].isBrick);
    EXPECT_FALSE(WallOfBricks[0].alive);
    EXPECT_FLOAT_EQ(WallOfBricks[0].posX2, 0);
    EXPECT_TRUE(WallOfBricks[1].isBrick);
    // Through the edit step: Control with the button deletes at the unsnapped position.
    ClickAt(280, 60, {VK_CONTROL_});
    EXPECT_EQ(BrickCount(), 0);
}

TEST_F(EditorLogic, ShiftPaintsWhileTheButtonIsHeld)
{
    PickFirstBrick();
    Headless_SetKey(VK_SHIFT_, true);
    Headless_SetButton(true);
    const long xs[] = {180, 240, 290, 340};
    for (long x : xs) {
        Headless_SetPointer(x, 20);
        Edit_DrawPositionRectangle();
    }
    Headless_SetButton(false);
    Headless_SetKey(VK_SHIFT_, false);
    EXPECT_EQ(BrickCount(), 4);
}

TEST_F(EditorLogic, PutBrickSeedsTheCellsParticles)
{
    PickFirstBrick();
    Vex_SeedRandForTests(1);
    Edit_PutBrick(7, 300, 100, 40, 20);
    Vex_SeedRandForTests(1);
    const sParticle& p = particles[7];
    for (int k = 0; k < 4; k++) {
        EXPECT_FLOAT_EQ(p.x[k], 320);
        EXPECT_FLOAT_EQ(p.y[k], 110);
        int r1 = Vex_Rand(), r2 = Vex_Rand();
        EXPECT_FLOAT_EQ(p.speedx[k], (float)std::cos((double)r1));
        EXPECT_FLOAT_EQ(p.speedy[k], (float)(2.0 * std::sin((double)r2)));
        EXPECT_FALSE(p.alive[k]);
    }
    EXPECT_TRUE(WallOfBricks[7].alive);
    EXPECT_FLOAT_EQ(WallOfBricks[7].HalfBrickWidth, 20);
    Edit_PutBrick(200, 0, 0, 10, 10);   // outside the wall: ignored
    Edit_PutBrick(-1, 0, 0, 10, 10);
}

TEST_F(EditorLogic, AFullWallRefusesNewBricks)
{
    PickFirstBrick();
    for (long i = 0; i < MAX_BRICKS; i++) PutAt(i, 171 + (i % 12) * 50, 10 + (i / 12) * 30, 221 + (i % 12) * 50, 40 + (i / 12) * 30);
    sBrique before[MAX_BRICKS];
    std::memcpy(before, WallOfBricks, sizeof before);
    ClickAt(700, 540, {VK_MENU_});   // an empty spot
    EXPECT_NE(Headless_MessageLog().find("Sorry all the slots are used, you can not put more bricks"), std::string::npos);
    EXPECT_EQ(std::memcmp(before, WallOfBricks, sizeof before), 0);
    // A brick under the pointer is still replaced, without the box.
    size_t logSize = Headless_MessageLog().size();
    WallOfBricks[0].Resistance = 9;
    ClickAt(180, 15, {VK_MENU_});
    EXPECT_EQ(Headless_MessageLog().size(), logSize);
    EXPECT_EQ(WallOfBricks[0].Resistance, 0);
}

// ---- bonuses and resistance -----------------------------------------------------------------------

TEST_F(EditorLogic, ResistanceKeys)
{
    struct Case { int16_t start; int key; int16_t expect; } cases[] = {
        {95, VK_F2_, 99}, {95, 'X', 96},   {99, 'X', 999}, {999, 'Z', 99}, {3, VK_F1_, 0},
        {999, VK_F1_, 99}, {999, VK_F2_, 99}, {99, VK_F2_, 99}, {10, VK_F3_, 999}, {40, VK_F5_, 5},
        {0, 'Z', 0},       {32767, VK_F2_, 99}, {-32768, VK_F1_, 0}, {-5, 0, 0},
    };
    PickFirstBrick();
    PutAt(0, 228, 50, 278, 100);
    for (const Case& c : cases) {
        WallOfBricks[0].Resistance = c.start;
        if (c.key) Headless_SetKey(c.key, true);
        Edit_Bonus(250, 75);
        if (c.key) Headless_SetKey(c.key, false);
        EXPECT_EQ(WallOfBricks[0].Resistance, c.expect) << c.start << " key " << c.key;
    }
    // Through the edit step on the bonus tab, with a pause after each action.
    EditMode = 1;
    WallOfBricks[0].Resistance = 1;
    uint32_t t0 = Clock_Ticks();
    Headless_SetPointer(250, 75);
    Headless_SetKey('X', true);
    Edit_Step();
    Headless_SetKey('X', false);
    EXPECT_EQ(WallOfBricks[0].Resistance, 2);
    EXPECT_GE(Clock_Ticks() - t0, 200u);
}

TEST_F(EditorLogic, OverlappingBricksBothTakeTheBonusAndTheKey)
{
    PickFirstBrick();
    PutAt(0, 228, 50, 278, 100, 4);
    PutAt(1, 241, 77, 291, 127, 10);
    PutAt(2, 400, 50, 450, 100, 4);
    ed->selectedBrick.bonusID = 5;
    Headless_SetKey('X', true);
    Headless_SetButton(true);
    Edit_Bonus(260, 90);
    Headless_SetButton(false);
    Headless_SetKey('X', false);
    EXPECT_EQ(WallOfBricks[0].bonusID, 5);
    EXPECT_EQ(WallOfBricks[1].bonusID, 5);
    EXPECT_EQ(WallOfBricks[2].bonusID, -1);
    EXPECT_EQ(WallOfBricks[0].Resistance, 5);
    EXPECT_EQ(WallOfBricks[1].Resistance, 11);
    EXPECT_EQ(WallOfBricks[2].Resistance, 4);
    // Without the button no bonus is given; without a picked bonus neither.
    ed->selectedBrick.bonusID = 7;
    Edit_Bonus(260, 90);
    EXPECT_EQ(WallOfBricks[0].bonusID, 5);
    ed->selectedBrick.bonusID = -1;
    Headless_SetButton(true);
    Edit_Bonus(260, 90);
    Headless_SetButton(false);
    EXPECT_EQ(WallOfBricks[1].bonusID, 5);
}

// ---- the edit step as a whole ---------------------------------------------------------------------

TEST_F(EditorLogic, FirstPressOnlyTakesTheMouseBack)
{
    PickFirstBrick();
    gEditionForeGround = false;
    ClickAt(233, 77);
    EXPECT_EQ(BrickCount(), 0);
    EXPECT_TRUE(gEditionForeGround);
    ClickAt(233, 77);
    EXPECT_EQ(BrickCount(), 1);
    // Activating the game window hands the next press to it again.
    VexarisWindowProc(PM_ACTIVATE, 1);
    EXPECT_FALSE(gEditionForeGround);
}

TEST_F(EditorLogic, ShiftAndArrowsMoveTheWholeWall)
{
    PickFirstBrick();
    PutAt(0, 228, 50, 278, 100);
    particles[0].x[2] = 5;
    Headless_SetKey(VK_SHIFT_, true);
    Headless_SetKey(VK_LEFT_, true);
    Headless_SetKey(VK_RIGHT_, true);   // Right wins over Left
    Headless_SetKey(VK_UP_, true);
    uint32_t t0 = Clock_Ticks();
    Edit_MoveBricks();
    EXPECT_GE(Clock_Ticks() - t0, 50u);
    EXPECT_FLOAT_EQ(WallOfBricks[0].posX, 229);
    EXPECT_FLOAT_EQ(WallOfBricks[0].posX2, 279);
    EXPECT_FLOAT_EQ(WallOfBricks[0].posY, 49);
    EXPECT_FLOAT_EQ(particles[0].x[2], 6);
    EXPECT_FLOAT_EQ(WallOfBricks[5].posX, 1);   // empty cells move too
    Headless_SetKey(VK_SHIFT_, false);
    Edit_MoveBricks();
    EXPECT_FLOAT_EQ(WallOfBricks[0].posX, 229);
}

TEST_F(EditorLogic, EditViewShowsLabelsAndResistance)
{
    // A wall with odd stored positions is drawn without trouble.
    WallOfBricks[3].isBrick = true;
    WallOfBricks[3].posX = std::numeric_limits<float>::quiet_NaN();
    WallOfBricks[3].Resistance = 5;
    WallOfBricks[3].bonusID = 2;
    WallOfBricks[4].isBrick = true;
    WallOfBricks[4].posX = 1e30f;
    WallOfBricks[4].bonusID = 30000;
    PickFirstBrick();
    PutAt(0, 300, 200, 350, 250, 12);
    WallOfBricks[0].bonusID = 1;
    FillBackBufferRect(0, 0, 800, 600, 10, 20, 30);
    LevelEdition_DrawBonuses();
    // The label's dot lies on the brick's centre (dot centre at +5, +9 in the label).
    EXPECT_EQ(BackPixel(325 - 4 + 5, 225 - 6 + 9), Vex_MapColor(255, 255, 255));
    // "R x 12 " in pink on black at (302, 202).
    bool pink = false, black = false;
    for (int y = 202; y < 216; y++)
        for (int x = 302; x < 340; x++) {
            pink |= BackPixel(x, y) == Vex_MapColor(255, 200, 250);
            black |= BackPixel(x, y) == 0;
        }
    EXPECT_TRUE(pink);
    EXPECT_TRUE(black);
    // No background picture: the edit view draws nothing.
    FillBackBufferRect(0, 0, 800, 600, 10, 20, 30);
    MainGame_BlitGameForEdition();
    EXPECT_EQ(BackPixel(325, 225), Vex_MapColor(10, 20, 30));
}

// ---- commands: load, save, clear ------------------------------------------------------------------

TEST_F(EditorLogic, SaveAndLoadThroughTheEditor)
{
    ed->SetCheck(EDID_EDITMODE, true);
    PickFirstBrick();
    ClickAt(233, 77);
    WallOfBricks[0].Resistance = 999;
    WallOfBricks[0].bonusID = 3;
    ed->TakeEditFrame(EDGESTURE_NONE);
    ed->SelectListEntry(EDID_ISLANDS, 1);    // beach.png
    ed->SelectListEntry(EDID_MUSICS, 1);     // monkey3.ogg
    ed->SelectListEntry(EDID_BRICKSET, 1);   // metal
    ed->SliderMoved(EDID_GRAVITY, 25);
    ed->SliderMoved(EDID_MAXSPEED, 700);
    ed->SliderMoved(EDID_SPEEDINC, 25);
    std::string path = dir.file("mine.shi");
    EXPECT_TRUE(ed->SaveMapFile(path.c_str()));
    EXPECT_STREQ(ed->title, path.c_str());
    std::string bytes = dir.read("mine.shi");
    ASSERT_EQ(bytes.size(), (size_t)LEVEL_MAP_FILE_SIZE);
    sLevel lv;
    ASSERT_TRUE(Level_DecodeMap((const unsigned char*)bytes.data(), bytes.size(), lv));
    EXPECT_FLOAT_EQ(lv.Gravity, 0.05f);
    EXPECT_FLOAT_EQ(lv.MaxBallSpeed, 7.0f);
    EXPECT_FLOAT_EQ(lv.SpeedIncrementAfterEachBat, 0.25f);
    EXPECT_STREQ(lv.islandName, "beach.png");
    EXPECT_STREQ(lv.musicName, "monkey3.ogg");
    EXPECT_STREQ(lv.brickName, "metal");
    EXPECT_EQ(lv.WallOfBricks[0].Resistance, 999);
    EXPECT_EQ(lv.WallOfBricks[0].bonusID, 3);
    EXPECT_FLOAT_EQ(lv.WallOfBricks[0].posX, 228);

    // Loading puts the names and values back into the controls.
    std::memset(WallOfBricks, 0, sizeof WallOfBricks);
    ed->SelectListEntry(EDID_ISLANDS, 0);
    ed->SliderMoved(EDID_GRAVITY, 500);
    EXPECT_TRUE(ed->LoadMapFile(path.c_str()));
    EXPECT_STREQ(ed->GetItemText(EDID_ISLANDS), "beach.png");
    EXPECT_STREQ(ed->GetItemText(EDID_BRICKSET), "metal");
    EXPECT_EQ(ed->sliderPos[0], 25);
    EXPECT_TRUE(WallOfBricks[0].isBrick);
    EXPECT_EQ(WallOfBricks[0].bonusID, 3);

    // Failures are boxes; the editor goes on.
    EXPECT_FALSE(ed->LoadMapFile(dir.file("missing.shi").c_str()));
    EXPECT_NE(Headless_MessageLog().find("Load Error|A problem occured while loading map"), std::string::npos);
    EXPECT_FALSE(ed->SaveMapFile(dir.file("no/such/folder/x.shi").c_str()));
    EXPECT_NE(Headless_MessageLog().find("Save Error|A problem occured while saving map"), std::string::npos);
    EXPECT_TRUE(WallOfBricks[0].isBrick);
}

TEST_F(EditorLogic, ClearAsksFirst)
{
    // A saved level with a wall that play has changed: the plain confirmation.
    PickFirstBrick();
    ed->SetCheck(EDID_EDITMODE, true);
    PutAt(0, 228, 50, 278, 100);
    ed->TakeEditFrame(EDGESTURE_NONE);
    ed->savedDesign = ed->design;
    ed->DesignChanged();
    ed->SetCheck(EDID_EDITMODE, false);
    WallOfBricks[0].alive = false;
    Headless_SetOption("yesno", "no");
    ed->Command(EDCMD_CLEAR);
    EXPECT_NE(Headless_MessageLog().find("Please Confirm|Are you sure you want to clear the level"), std::string::npos);
    EXPECT_TRUE(WallOfBricks[0].isBrick);
    EXPECT_TRUE(WallOfBricks[0].alive);   // restored either way
    EXPECT_EQ(playerInfo.timer, 2);
    Headless_SetOption("yesno", "yes");
    ed->Command(EDCMD_CLEAR);
    EXPECT_EQ(BrickCount(), 0);
    EXPECT_EQ(playerInfo.timer, 0);
    EXPECT_TRUE(ed->changed);
    // With unsaved changes it is Save / Discard / Cancel: Cancel keeps the wall.
    ASSERT_TRUE(ed->Undo());
    EXPECT_EQ(BrickCount(), 1);
    ed->SetCheck(EDID_EDITMODE, true);
    PutAt(1, 328, 50, 378, 100);
    ed->TakeEditFrame(EDGESTURE_NONE);
    answer = EDITOR_ANSWER_CANCEL;
    ed->answerUnsaved = Answer;
    ed->Command(EDCMD_CLEAR);
    EXPECT_EQ(BrickCount(), 2);
    EXPECT_EQ(asked, "clearing the level");
    answer = EDITOR_ANSWER_DISCARD;
    ed->Command(EDCMD_CLEAR);
    EXPECT_EQ(BrickCount(), 0);
}

TEST_F(EditorLogic, CheckBoxesAndTheGameWindowHooks)
{
    ed->SetCheck(EDID_EDITMODE, true);
    EXPECT_TRUE(editActive);
    EXPECT_TRUE(MainGame_EditorEditActive());
    ed->SetCheck(EDID_ANIMATE, true);
    EXPECT_TRUE(gAnimateInBack);
    EXPECT_TRUE(gVexEditorAnimateInBackHook && gVexEditorAnimateInBackHook());
    // The paint hook redraws the edit view only while an editor exists.
    EXPECT_TRUE(gVexEditorPaintHook && gVexEditorPaintHook());
    // A new editor starts with both boxes clear.
    Stop();
    Start();
    EXPECT_FALSE(editActive);
    EXPECT_FALSE(gAnimateInBack);
    Editor_ConnectHooks(false);
    EXPECT_EQ(gVexEditorPaintHook, nullptr);
}

// ---- the design, kept apart from play -------------------------------------------------------------

std::vector<std::string> ShippedMaps()
{
    std::vector<std::string> maps;
    for (const auto& e : std::filesystem::directory_iterator(TAMZO_SOURCE_DIR "/data/levels/maps"))
        if (e.path().extension() == ".shi") maps.push_back(e.path().string());
    std::sort(maps.begin(), maps.end());
    return maps;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST_F(EditorLogic, EveryShippedMapSavesUntouchedWithTheSameBytes)
{
    std::vector<std::string> maps = ShippedMaps();
    ASSERT_FALSE(maps.empty());
    for (const std::string& map : maps) {
        ASSERT_TRUE(ed->LoadMapFile(map.c_str())) << map;
        EXPECT_FALSE(ed->changed) << map;
        // Looking at it in edit mode and back changes nothing either.
        ed->SetCheck(EDID_EDITMODE, true);
        Headless_SetPointer(700, 300);
        MainGame_EditorEditFrame();
        MainGame_EditorEditFrame();
        ed->SetCheck(EDID_EDITMODE, false);
        MainGame_EditorReadPhysics();
        EXPECT_FALSE(ed->changed) << map;
        std::string out = dir.file("untouched.shi");
        ASSERT_TRUE(ed->SaveMapFile(out.c_str())) << map;
        EXPECT_TRUE(ReadBytes(out) == ReadBytes(map)) << map << " changed on saving";
    }
}

TEST_F(EditorLogic, SavingAfterAPlayWritesTheDesignedWall)
{
    std::string map = ShippedMaps().front();
    ASSERT_TRUE(ed->LoadMapFile(map.c_str()));
    std::vector<long> bricks;
    for (long i = 0; i < MAX_BRICKS; i++)
        if (WallOfBricks[i].isBrick) bricks.push_back(i);
    ASSERT_GE(bricks.size(), 3u);
    float designY = WallOfBricks[bricks[0]].posY;
    // Play: the wall-descends bonus caught and run to its end, three bricks broken.
    Bonus_MonkeyGotBonus(22, 400, 300);
    for (int f = 0; f < 60; f++) Level_CalculateExplosions();
    EXPECT_FLOAT_EQ(WallOfBricks[bricks[0]].posY, designY + 49);
    for (int k = 0; k < 3; k++) Level_BreakBrick(bricks[k]);
    EXPECT_FALSE(WallOfBricks[bricks[1]].alive);
    EXPECT_FALSE(ed->changed);   // play is no edit
    std::string out = dir.file("after-play.shi");
    ASSERT_TRUE(ed->SaveMapFile(out.c_str()));
    EXPECT_TRUE(ReadBytes(out) == ReadBytes(map));
    // Reset and Play start from the design again.
    for (long cmd : {(long)EDCMD_RESET, (long)EDCMD_PLAY}) {
        Bonus_MonkeyGotBonus(22, 400, 300);
        for (int f = 0; f < 60; f++) Level_CalculateExplosions();
        Level_BreakBrick(bricks[1]);
        ed->Command(cmd);
        EXPECT_FLOAT_EQ(WallOfBricks[bricks[0]].posY, designY) << cmd;
        EXPECT_TRUE(WallOfBricks[bricks[1]].alive) << cmd;
        EXPECT_EQ(WallOfBricks[bricks[1]].Hit, 0) << cmd;
    }
    // Edit mode shows the design, not the played wall.
    Bonus_MonkeyGotBonus(22, 400, 300);
    for (int f = 0; f < 60; f++) Level_CalculateExplosions();
    ed->SetCheck(EDID_EDITMODE, true);
    EXPECT_FLOAT_EQ(WallOfBricks[bricks[0]].posY, designY);
}

TEST_F(EditorLogic, TheWallStopsAtTheEdgeAndDropsOffTheFieldAreRefused)
{
    ed->SetCheck(EDID_EDITMODE, true);
    PickFirstBrick();
    // Wall moves: a brick at each edge holds the whole wall back on that side only.
    struct Move { float x1, y1, x2, y2; int key; int freeKey; } moves[] = {
        {1, 200, 51, 250, VK_LEFT_, VK_DOWN_},
        {747, 200, 797, 250, VK_RIGHT_, VK_UP_},
        {300, 0, 350, 50, VK_UP_, VK_RIGHT_},
        {300, 547, 350, 597, VK_DOWN_, VK_LEFT_},
    };
    for (const Move& m : moves) {
        std::memset(WallOfBricks, 0, sizeof WallOfBricks);
        PutAt(0, m.x1, m.y1, m.x2, m.y2);
        PutAt(1, 400, 300, 450, 350);
        ed->TakeEditFrame(EDGESTURE_NONE);
        sBrique before[MAX_BRICKS];
        std::memcpy(before, WallOfBricks, sizeof before);
        ed->SetStatus("");
        Headless_SetKey(VK_SHIFT_, true);
        Headless_SetKey(m.key, true);
        Edit_MoveBricks();
        Headless_SetKey(m.key, false);
        EXPECT_EQ(std::memcmp(before, WallOfBricks, sizeof before), 0) << m.key;
        EXPECT_NE(std::string(ed->status).find("edge"), std::string::npos) << m.key;
        // Together with a free direction only the free part is done.
        Headless_SetKey(m.key, true);
        Headless_SetKey(m.freeKey, true);
        Edit_MoveBricks();
        Headless_SetKey(m.key, false);
        Headless_SetKey(m.freeKey, false);
        Headless_SetKey(VK_SHIFT_, false);
        float dx = WallOfBricks[1].posX - before[1].posX, dy = WallOfBricks[1].posY - before[1].posY;
        EXPECT_EQ(std::fabs(dx) + std::fabs(dy), 1.0f) << m.key;
        EXPECT_TRUE(WallOfBricks[0].isBrick && WallOfBricks[1].isBrick) << m.key;
    }
    // Pushed against the edge for many frames, nothing is ever lost.
    std::memset(WallOfBricks, 0, sizeof WallOfBricks);
    PutAt(0, 180, 100, 230, 150);
    Headless_SetKey(VK_SHIFT_, true);
    Headless_SetKey(VK_LEFT_, true);
    for (int f = 0; f < 200; f++) MainGame_EditorEditFrame();
    Headless_SetKey(VK_LEFT_, false);
    Headless_SetKey(VK_SHIFT_, false);
    MainGame_EditorEditFrame();
    EXPECT_TRUE(WallOfBricks[0].isBrick);
    EXPECT_FLOAT_EQ(WallOfBricks[0].posX, 1);
    ed->SetCheck(EDID_EDITMODE, false);   // the game's cleaning keeps it too
    EXPECT_TRUE(WallOfBricks[0].alive);
    ed->SetCheck(EDID_EDITMODE, true);

    // Drops: the bottom grid row (y 550 + 50 = 600) and beyond the right edge are refused.
    struct Drop { long mx, my; bool alt; bool placed; } drops[] = {
        {233, 560, false, false},   // snaps to y 550
        {233, 540, true, true},     // 540..590 fits
        {790, 100, true, false},    // 790..840
        {233, 500, false, true},
    };
    for (const Drop& d : drops) {
        std::memset(WallOfBricks, 0, sizeof WallOfBricks);
        ed->TakeEditFrame(EDGESTURE_NONE);
        ed->SetStatus("");
        ClickAt(d.mx, d.my, d.alt ? std::initializer_list<int>{VK_MENU_} : std::initializer_list<int>{});
        EXPECT_EQ(BrickCount(), d.placed ? 1 : 0) << d.mx << "," << d.my;
        EXPECT_EQ(ed->status[0] == 0, d.placed) << d.mx << "," << d.my;
        MainGame_EditorEditFrame();   // and the next frame keeps what was placed
        EXPECT_EQ(BrickCount(), d.placed ? 1 : 0) << d.mx << "," << d.my;
    }
}

TEST_F(EditorLogic, UndoAndRedoCoverEveryKindOfEdit)
{
    std::vector<std::string> maps = ShippedMaps();
    ASSERT_GE(maps.size(), 2u);
    ASSERT_TRUE(ed->LoadMapFile(maps[0].c_str()));
    ed->undoSteps.clear();
    const sLevel loaded = ed->design;
    ed->SetCheck(EDID_EDITMODE, true);
    PickFirstBrick();
    // One frame with the button held through it (true) or not, and the given keys held.
    auto frame = [&](long x, long y, bool button, std::initializer_list<int> keys) {
        Headless_SetPointer(x, y);
        for (int k : keys) Headless_SetKey(k, true);
        Headless_SetButton(button);
        MainGame_EditorEditFrame();
        Headless_SetButton(false);
        for (int k : keys) Headless_SetKey(k, false);
    };
    // A click: pressed and let go before the frame reads it.
    auto click = [&](long x, long y, std::initializer_list<int> keys) {
        Headless_SetPointer(x, y);
        for (int k : keys) Headless_SetKey(k, true);
        Headless_SetButton(true);
        Headless_SetButton(false);
        MainGame_EditorEditFrame();
        for (int k : keys) Headless_SetKey(k, false);
    };
    std::vector<sLevel> states{ed->design};
    auto step = [&](const char* what) {
        EXPECT_TRUE(std::memcmp(&states.back(), &ed->design, sizeof(sLevel)) != 0) << what << " changed nothing";
        states.push_back(ed->design);
        EXPECT_EQ(ed->undoSteps.size(), states.size() - 1) << what;
        EXPECT_TRUE(ed->changed) << what;
        EXPECT_EQ(ed->title[0], '*') << what;
    };
    click(233, 500, {VK_MENU_});
    step("a brick placed");
    for (long x : {180, 240, 290, 340, 390}) frame(x, 20, true, {VK_SHIFT_});   // one stroke
    frame(390, 20, false, {});
    step("a Shift-paint stroke");
    frame(250, 25, true, {VK_CONTROL_});
    frame(250, 25, false, {});
    step("a brick deleted");
    ed->selectedTab = 1;
    ed->PreparePalette();
    ed->PaletteClick(10, 45);   // bonus 2
    frame(300, 25, true, {});
    frame(300, 25, false, {});
    step("a bonus given");
    frame(300, 25, false, {VK_F5_});
    step("hits set");
    ed->selectedTab = 0;
    ed->PreparePalette();
    for (int f = 0; f < 5; f++) frame(700, 300, false, {VK_SHIFT_, VK_DOWN_});
    frame(700, 300, false, {});
    step("the wall moved");
    ed->SliderMoved(EDID_MAXSPEED, 600);
    ed->SliderMoved(EDID_MAXSPEED, 650);   // one drag
    ed->EndGesture();
    step("a slider drag");
    ed->SelectListEntry(EDID_ISLANDS, 2);
    step("the background");
    ed->SelectListEntry(EDID_BRICKSET, 1);
    step("the brick set");
    ed->SelectListEntry(EDID_MUSICS, 1);
    step("the music");
    Headless_SetOption("yesno", "no");   // the prompt's "discard"
    ed->Command(EDCMD_CLEAR);
    step("Clear");
    ASSERT_TRUE(ed->LoadMapFile(maps[1].c_str()));
    EXPECT_FALSE(ed->changed);   // a loaded map is saved as it stands
    states.push_back(ed->design);
    EXPECT_EQ(ed->undoSteps.size(), states.size() - 1);
    const sLevel end = ed->design;

    // Undone to the start: the loaded level exactly, no changed mark; the live wall follows.
    for (size_t k = states.size() - 1; k > 0; k--) {
        ASSERT_TRUE(ed->Undo());
        EXPECT_TRUE(std::memcmp(&states[k - 1], &ed->design, sizeof(sLevel)) == 0) << "undo to " << k - 1;
    }
    EXPECT_FALSE(ed->Undo());
    EXPECT_TRUE(std::memcmp(&loaded, &ed->design, sizeof loaded) == 0);
    EXPECT_TRUE(std::memcmp(WallOfBricks, loaded.WallOfBricks, sizeof WallOfBricks) == 0);
    EXPECT_STREQ(ed->GetItemText(EDID_ISLANDS), loaded.islandName);
    EXPECT_EQ((float)ed->GetValue(EDID_MAXSPEED), loaded.MaxBallSpeed);
    // Redone: the end state exactly.
    while (ed->Redo()) {
    }
    EXPECT_TRUE(std::memcmp(&end, &ed->design, sizeof end) == 0);
    EXPECT_FALSE(ed->changed);

    // Ctrl+Z / Ctrl+Y in the game window; Z alone there is still "one hit less".
    ed->SliderMoved(EDID_GRAVITY, 40);
    EXPECT_TRUE(ed->changed);
    frame(700, 300, false, {VK_CONTROL_, 'Z'});
    EXPECT_FALSE(ed->changed);
    frame(700, 300, false, {VK_CONTROL_, 'Y'});
    EXPECT_TRUE(ed->changed);
    frame(700, 300, false, {});
    frame(700, 300, false, {VK_CONTROL_, 'Z'});
    frame(700, 300, false, {});
    frame(700, 300, false, {VK_CONTROL_, VK_SHIFT_, 'Z'});
    EXPECT_TRUE(ed->changed);

    // At least 100 steps are kept.
    const sLevel before = ed->design;
    for (long k = 0; k < 150; k++) {
        ed->SliderMoved(EDID_SPEEDINC, 2 + k);
        ed->EndGesture();
    }
    for (long k = 0; k < 150; k++) ASSERT_TRUE(ed->Undo()) << k;
    EXPECT_TRUE(std::memcmp(&before, &ed->design, sizeof before) == 0);
}

TEST_F(EditorLogic, UnsavedChangesAreAskedAboutBeforeTheyAreLost)
{
    ed->answerUnsaved = Answer;
    asked.clear();
    // Nothing changed: no question.
    EXPECT_TRUE(MainGame_EditorEscape(true));
    EXPECT_TRUE(asked.empty());
    MainGame_EditorEscape(false);
    ed->SliderMoved(EDID_GRAVITY, 40);
    // Cancel keeps the game; the held key asks once; a new press asks again.
    answer = EDITOR_ANSWER_CANCEL;
    EXPECT_FALSE(MainGame_EditorEscape(true));
    EXPECT_EQ(asked, "leaving the game");
    asked.clear();
    EXPECT_FALSE(MainGame_EditorEscape(true));
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(MainGame_EditorEscape(false));
    EXPECT_FALSE(MainGame_EditorEscape(true));
    EXPECT_EQ(asked, "leaving the game");
    MainGame_EditorEscape(false);
    EXPECT_TRUE(ed->changed);
    EXPECT_FALSE(MainGame_EditorMayLeave());
    answer = EDITOR_ANSWER_DISCARD;
    EXPECT_TRUE(MainGame_EditorMayLeave());
    // Load: Cancel keeps everything, the dialog is not even shown.
    answer = EDITOR_ANSWER_CANCEL;
    std::string saveAs = dir.file("mytest");
    setenv("TAMZO_EDITOR_OPEN", dir.file("none.shi").c_str(), 1);
    EXPECT_EQ(ed->GetOpenMapFile(), nullptr);
    EXPECT_TRUE(ed->changed);
    // Save writes the file (".shi" added to a name without one) and then lets go.
    answer = EDITOR_ANSWER_SAVE;
    setenv("TAMZO_EDITOR_SAVE_AS", saveAs.c_str(), 1);
    EXPECT_TRUE(MainGame_EditorMayLeave());
    unsetenv("TAMZO_EDITOR_SAVE_AS");
    unsetenv("TAMZO_EDITOR_OPEN");
    EXPECT_EQ(ReadBytes(saveAs + ".shi").size(), (size_t)LEVEL_MAP_FILE_SIZE);
    EXPECT_FALSE(ed->changed);
    EXPECT_STREQ(ed->title, (saveAs + ".shi").c_str());
    // A save that fails (or is cancelled) keeps the game.
    ed->SliderMoved(EDID_GRAVITY, 41);
    EXPECT_EQ(ed->title[0], '*');
    setenv("TAMZO_EDITOR_SAVE_AS", dir.file("no/such/dir/x").c_str(), 1);
    EXPECT_FALSE(MainGame_EditorMayLeave());
    unsetenv("TAMZO_EDITOR_SAVE_AS");
    // Closing the editor window: Discard goes back to the saved level, and undo brings it back.
    answer = EDITOR_ANSWER_DISCARD;
    EXPECT_TRUE(ed->MayHide());
    EXPECT_FALSE(ed->changed);
    EXPECT_EQ(ed->sliderPos[0], 40);
    ASSERT_TRUE(ed->Undo());
    EXPECT_EQ(ed->sliderPos[0], 41);

    struct Name { const char* typed; const char* saved; } names[] = {
        {"/a/mytest", "/a/mytest.shi"}, {"/a/mytest.shi", "/a/mytest.shi"}, {"/a/my.map", "/a/my.map"},
        {"/a.b/mytest", "/a.b/mytest.shi"}, {"/a/.hidden", "/a/.hidden.shi"}, {"/a/mytest.", "/a/mytest..shi"},
    };
    for (const Name& n : names) {
        char out[256];
        Editor_MapFileName(n.typed, out, sizeof out);
        EXPECT_STREQ(out, n.saved) << n.typed;
    }
}

TEST_F(EditorLogic, ListChangesAndReloadGraphicsShowAtOnce)
{
    const std::string islands = TAMZO_SOURCE_DIR "/data/levels/islands/";
    dir.write("data/levels/islands/island1.png", ReadBytes(islands + "beach.png"));
    dir.write("data/levels/islands/jungle.png", ReadBytes(islands + "volcano.png"));
    dir.write("data/levels/islands/herbe.png", ReadBytes(islands + "herbe.png"));
    ed->Command(EDCMD_RELOADGFX);
    ASSERT_NE(surf_island, nullptr);
    uint32_t beach = (uint32_t)GetDDrawPixelColor(surf_island, 400, 100);
    // Choosing another background loads it at once.
    ed->SelectListEntry(EDID_ISLANDS, 2);   // jungle.png
    ASSERT_NE(surf_island, nullptr);
    EXPECT_NE(std::string(surf_island->FileName).find("jungle.png"), std::string::npos);
    uint32_t volcano = (uint32_t)GetDDrawPixelColor(surf_island, 400, 100);
    EXPECT_NE(beach, volcano);
    // Reload graphics reads the file as it is now.
    dir.write("data/levels/islands/jungle.png", ReadBytes(islands + "beach.png"));
    ed->Command(EDCMD_RELOADGFX);
    ASSERT_NE(surf_island, nullptr);
    EXPECT_EQ((uint32_t)GetDDrawPixelColor(surf_island, 400, 100), beach);
    // Undo goes back to the first background, at once too.
    dir.write("data/levels/islands/jungle.png", ReadBytes(islands + "volcano.png"));
    ASSERT_TRUE(ed->Undo());
    EXPECT_NE(std::string(surf_island->FileName).find("island1.png"), std::string::npos);
}

} // namespace
