// The score panel's numbers: drawn right-aligned with the digit glyphs of the sprite sheet.
#include "DisplaySupport.h"
#include "display/Numbers.h"
#include "frontend/Menu.h"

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

TEST(DigitTable, CharacterLookup)
{
    struct { char c; int index; } cases[] = { { '0', 0 }, { '1', 1 }, { '9', 9 }, { ':', 10 }, { '-', 0 }, { 'a', 0 }, { 0, 0 } };
    for (const auto& c : cases) EXPECT_EQ(NB_GetCharIndexInTable(c.c), c.index) << (int)c.c;
    int widths[11];
    for (int i = 0; i < 11; i++) widths[i] = (int)(characters[i].x2 - characters[i].x1);
    const int want[11] = { 13, 7, 8, 11, 10, 9, 10, 10, 13, 11, 6 };
    for (int i = 0; i < 11; i++) EXPECT_EQ(widths[i], want[i]) << i;
}

} // namespace
