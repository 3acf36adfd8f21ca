// The score panel's numbers: drawn right-aligned with the digit glyphs of the sprite sheet.
#include "DisplaySupport.h"
#include "display/Numbers.h"
#include "display/SpriteSheet.h"

#include <string>
#include <vector>

using namespace disp;

namespace {

class Digits : public Display {
protected:
    void SetUp() override
    {
        Init(32);
        // Each glyph of the sheet in its own colour (green 10 (i + 1)), the rest the key.
        surf_SpriteCollection = Solid(512, 512, 0, 0, 255);
        for (int i = 0; i < 11; i++)
            Vex_FillSurfaceRect(surf_SpriteCollection, (short)(155 + characters[i].x1), 189,
                                (short)(155 + characters[i].x2), 202, 0, (uint8_t)(10 * (i + 1)), 0);
        SetTransparentColor(surf_SpriteCollection, 0, 0);
        ClearBackBuffer();
    }
    void TearDown() override
    {
        FreeSurface(surf_SpriteCollection);
        Display::TearDown();
    }
    // The glyph index drawn at (x, y), or -1.
    int GlyphAt(int x, int y)
    {
        unsigned long v = Back(x, y);
        for (int i = 0; i < 11; i++)
            if (v == Vex_MapColor(0, (uint8_t)(10 * (i + 1)), 0)) return i;
        return -1;
    }
    // The glyphs along row y from x0 to x1 (exclusive), one entry per run.
    std::vector<std::pair<int, int>> Runs(int y, int x0, int x1)
    {
        std::vector<std::pair<int, int>> runs;   // (start x, glyph)
        int prev = -2;
        for (int x = x0; x < x1; x++) {
            int g = GlyphAt(x, y);
            if (g != prev) runs.push_back({ x, g });
            prev = g;
        }
        return runs;
    }
};

TEST_F(Digits, NumbersAreRightAligned)
{
    NB_DisplayNumber(1234, 300, 20);
    std::vector<std::pair<int, int>> want = { { 260, -1 }, { 264, 1 }, { 271, 2 }, { 279, 3 }, { 290, 4 }, { 300, -1 } };
    EXPECT_EQ(Runs(20, 260, 305), want);
    EXPECT_EQ(GlyphAt(264, 32), 1);    // 13 rows high
    EXPECT_EQ(GlyphAt(264, 33), -1);

    ClearBackBuffer();
    NB_DisplayNumber(0, 100, 10);
    want = { { 80, -1 }, { 87, 0 }, { 100, -1 } };
    EXPECT_EQ(Runs(10, 80, 105), want);

    // The minus sign is not in the table: it is drawn with the "0" glyph.
    ClearBackBuffer();
    NB_DisplayNumber(-5, 100, 10);
    want = { { 70, -1 }, { 78, 0 }, { 91, 5 }, { 100, -1 } };
    EXPECT_EQ(Runs(10, 70, 105), want);

    // Clipped at the screen's edge like any keyed blit.
    ClearBackBuffer();
    NB_DisplayNumber(88, 10, 590);
    EXPECT_EQ(GlyphAt(0, 595), 8);
    EXPECT_EQ(GlyphAt(9, 599), 8);
}

// ---- the shipped sheet ------------------------------------------------------------------------

// The sprite sheet the game ships, keyed as the menu keys it.
class SheetDigits : public Display {
protected:
    static constexpr int kRows = 13;
    void SetUp() override
    {
        Init(32);
        surf_SpriteCollection = CreateSurfaceFromFile(TAMZO_SOURCE_DIR "/data/sprites/bigplanche.png");
        ASSERT_NE(surf_SpriteCollection, nullptr);
        SetTransparentColor(surf_SpriteCollection, 0, 0);
        ClearBackBuffer();
    }
    void TearDown() override
    {
        FreeSurface(surf_SpriteCollection);
        Display::TearDown();
    }
    // Row y of the back buffer from column 0 to 159: '#' where something is drawn.
    static std::string Row(int y)
    {
        std::string seen;
        for (int x = 0; x < 160; x++) seen += Back(x, y) ? '#' : '.';
        return seen;
    }
};

TEST_F(SheetDigits, EachFigureAloneIsWhole)
{
    // The figures 0 to 9, each drawn on its own right-aligned at x = 16 (d + 1). On the sheet some
    // figures touch their neighbours: a figure cut short, or one that brings a column of its
    // neighbour, changes this picture.
    const char* const want[kRows] = {
        "........###.................##.............##...........#####..............##............######............##..........########.........###.............####....",
        "......#######..............####..........######........#######............####..........#######..........######.......##########......#######..........#######..",
        "......#######.............#####..........######.......#########...........####..........#######.........#######.......##########......#######.........#########.",
        ".....#########...........######.........#######.......#########..........#####..........######.........########........########......#########........#########.",
        ".....####.####...........######.........########......#########.........######..........######.........#######............####.......#########........###..####.",
        ".....###...###............#####..........######.........#######.........######..........#######........########...........####........#######.........####.####.",
        ".....###...###.............####............####.........#######........#######..........#######.......#########..........####........#########........#########.",
        ".....###...###.............####...........#####..........######........########.........##..####......####..####.........####........#########.........########.",
        ".....####.####.............####..........#####........###..####.......##########........##..####......####..####.........####........###...###.........########.",
        ".....#########............#####..........######.......#########........########........########........########..........###.........#########.........#######..",
        "......#######............#######........########......#########...........####.........########........########.........####.........#########........########..",
        "......#######............#######........########.......#######............####..........######..........######..........####..........#######..........######...",
        "........###...............#####..........######.........#####..............##.............###............####............##............#####............###.....",
    };
    for (int d = 0; d <= 9; d++) NB_DisplayNumber(d, 16 * (d + 1), 100);
    for (int row = 0; row < kRows; row++) EXPECT_EQ(Row(100 + row), want[row]) << "row " << row;
    // Nothing above or below the figures' 13 rows.
    const std::string none(160, '.');
    EXPECT_EQ(Row(99), none);
    EXPECT_EQ(Row(100 + kRows), none);
}

} // namespace
