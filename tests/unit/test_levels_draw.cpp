// Drawing the wall: the damage sheet of each brick, and source rectangles a map file may get wrong.
#include "GameSupport.h"
#include "display/Vex_Graphics.h"

namespace {

// Fixture with an offscreen display and five brick sheets, each filled with its own shade of red.
// One pixel read from the back buffer therefore tells which sheet a brick was drawn from, or that
// nothing was drawn.
class WallDrawing : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(Vex_InitOffscreenDisplay(32));
        gTransparentColor = Vex_MapColor(0, 0, 255);
        for (int k = 0; k < 5; k++) {
            surf_Bricks[k] = CreateDDrawSurface(64, 64);
            ASSERT_NE(surf_Bricks[k], nullptr);
            // Red runs 40, 80, 120, 160, 200 for sheets 0 to 4.
            Vex_FillSurfaceRect(surf_Bricks[k], 0, 0, 64, 64, (uint8_t)(40 * (k + 1)), 10, 10);
        }
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion stops SetUp, so some sheets may still be null.
        for (auto*& s : surf_Bricks)
            if (s) FreeSurface(s);
        GameTest::TearDown();
    }
    static unsigned long Back(int x, int y)
    {
        sVxSurface* b = Vex_BackBuffer();
        return GetDDrawPixelColor(b, (short)x, (short)y);
    }
};

TEST_F(WallDrawing, EachBrickIsDrawnFromItsDamageSheet)
{
    // The damage count picks the sheet and is held to 0 to 4: 7 gives sheet 4 with red 200, -3
    // gives sheet 0.
    struct Case { int16_t hit; int sheet; } cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {7, 4}, {-3, 0}, {32767, 4}};
    for (const Case& c : cases) {
        ClearBackBuffer();
        PutBrick(0, 300, 100, 350, 125, 99).Hit = c.hit;
        Level_DrawBrickWall();
        EXPECT_EQ(Back(310, 110), Vex_MapColor((uint8_t)(40 * (c.sheet + 1)), 10, 10)) << c.hit;
        EXPECT_EQ(Back(355, 110), Vex_MapColor(0, 0, 0)) << "only the source rectangle is drawn";
    }
    // Broken bricks are not drawn.
    ClearBackBuffer();
    WallOfBricks[0].alive = false;
    Level_DrawBrickWall();
    EXPECT_EQ(Back(310, 110), Vex_MapColor(0, 0, 0));
}

TEST_F(WallDrawing, SourceRectanglesOutsideTheSheetDrawNothing)
{
    // A rectangle that leaves the sheet is refused whole, not clipped: 40 to 90 has a visible part
    // on the 64-wide sheet, yet nothing may appear.
    struct Case { int16_t x1, y1, x2, y2; bool drawn; } cases[] = {
        {0, 0, 64, 64, true}, {40, 40, 90, 90, false}, {-10, 0, 20, 20, false},
        {20, 20, 10, 30, false}, {0, 0, 0, 0, false}, {-32768, -32768, 32767, 32767, false},
    };
    // An explosion picture all in the transparent colour: only the broken brick under it shows.
    surf_Explosion = CreateDDrawSurface(128, 144);
    ASSERT_NE(surf_Explosion, nullptr);
    Vex_FillSurfaceRect(surf_Explosion, 0, 0, 128, 144, 0, 0, 255);
    SetTransparentColor(surf_Explosion, 0, 0);
    for (const Case& c : cases) {
        ClearBackBuffer();
        sBrique& b = PutBrick(5, 300, 100, 350, 125, 1);
        b.sourceX = c.x1;
        b.sourceY = c.y1;
        b.sourceX2 = c.x2;
        b.sourceY2 = c.y2;
        b.explosion = 1;   // the explosion draws the brick's picture too
        Level_DrawBrickWall();
        Level_BlitExplosions();
        // With the brick broken and the screen cleared, the pixel tested can only come from
        // Level_BlitExplosions.
        b.alive = false;
        ClearBackBuffer();
        Level_BlitExplosions();
        EXPECT_EQ(Back(302, 102) != Vex_MapColor(0, 0, 0), c.drawn) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    // The fixture frees only the brick sheets.
    FreeSurface(surf_Explosion);
}

}  // namespace
