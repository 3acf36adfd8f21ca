#pragma once
// Shared set-up of the game's tests (wall, map files, bonuses, balls, bat, gun, flow): a game
// folder of the test's own, a back buffer without a window, the records at their start values,
// an empty wall, a medium bat 80 pixels wide, the monkeys' sequences, a known random state and
// no input; helpers to place bricks and balls and to write map files by hand.
#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "game/GameRecords.h"
#include "game/Level_Bonus.h"
#include "game/MainGame.h"
#include "game/Player.h"
#include "game/levels.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

// The game's generator written out independently, to compute what a draw gives.
struct RefRand {
    uint32_t state;
    explicit RefRand(uint32_t s) : state(s) {}
    int next()
    {
        state = state * 214013u + 2531011u;
        return (int)((state >> 16) & 0x7FFF);
    }
};

class GameTest : public GameFolderTest {
protected:
    static constexpr uint32_t kSeed = 12345;
    void SetUp() override
    {
        GameFolderTest::SetUp();
        gQuit = false;
        gActive = true;
        // A back buffer without a window: the frames flipped go to the headless back end.
        ASSERT_TRUE(Vex_InitOffscreenDisplay(32));
        gTransparentColor = Vex_MapColor(0, 0, 255);
        Level_FreeBricks();
        GameRecords_ResetAll();
        Bonus_ResetBonus();
        bParentalLock = false;
        std::memset(&monkeys, 0, sizeof monkeys);
        const int32_t starts[4] = {45, 55, 36, 0}, ends[4] = {54, 64, 44, 35};
        for (int i = 0; i < 4; i++) {
            monkeys.startIndex[i] = starts[i];
            monkeys.endIndex[i] = ends[i];
        }
        monkeys.MaxAnimIndex = 34;
        const float widths[4] = {60, 80, 100, 80};
        for (int i = 0; i < 4; i++) {
            batWidth[i] = widths[i];
            batHeight[i] = 20;
        }
        gSelfRunningDemo = false;
        gGravity = 0.05f;
        Vex_SeedRandForTests(kSeed);
    }
    void TearDown() override
    {
        Level_FreeBricks();
        GameFolderTest::TearDown();
    }

public:
    // A live normal ball in slot i, as the game starts one.
    static sballe& Ball(int i, float x, float y, float sx, float sy)
    {
        InitBall((short)i, x, y, sx, sy, BALL_NORMAL);
        return allBalls[i];
    }
    // The replays' fixture folder copied into the test's folder, without the files named.
    void UseFixtureFolder(std::initializer_list<const char*> without)
    {
        std::error_code ec;
        std::filesystem::copy(std::string(TAMZO_SOURCE_DIR) + "/tests/fixtures/game2/root", dir.path,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << ec.message();
        for (const char* f : without) std::remove(dir.file(f).c_str());
        Paths_SetRootOverride(dir.path.c_str());
        Vex_InitErrors();
    }
    // A present design brick with the rectangle (x, y)-(x2, y2).
    static sBrique& PutBrick(int i, float x, float y, float x2, float y2, int16_t resistance = 1, int16_t bonus = -1)
    {
        sBrique& b = WallOfBricks[i];
        std::memset(&b, 0, sizeof b);
        b.posX = x;
        b.posY = y;
        b.posX2 = x2;
        b.posY2 = y2;
        b.BrickWidth = x2 - x;
        b.BrickHeight = y2 - y;
        b.HalfBrickWidth = b.BrickWidth / 2;
        b.HalfBrickHeight = b.BrickHeight / 2;
        b.sourceX = 0;
        b.sourceY = 0;
        b.sourceX2 = 50;
        b.sourceY2 = 25;
        b.alive = b.isBrick = true;
        b.Resistance = resistance;
        b.bonusID = bonus;
        return b;
    }
    // A live ball whose top-left corner is (x, y), 20 x 20 (27 x 26 when evil).
    static sballe& PutBall(int i, float x, float y, float sx, float sy, EballType type = BALL_NORMAL)
    {
        sballe& b = allBalls[i];
        std::memset(&b, 0, sizeof b);
        bool evil = type == BALL_EVIL;
        b.width = evil ? 27 : 20;
        b.height = evil ? 26 : 20;
        b.HalfWidth = b.HalfHeight = evil ? 13 : 10;
        b.posX = x;
        b.posY = y;
        b.speedX = sx;
        b.speedY = sy;
        b.alive = true;
        b.ballType = type;
        return b;
    }
};


// A valid 2 x 2 PNG, for the pictures a level load asks for.
inline std::string TinyPng()
{
    static const char png[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02"
        "\x08\x02\x00\x00\x00\xfd\xd4\x9a\x73\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\x60\x60\xf8\x0f"
        "\x46\x60\x0a\x00\x17\xf6\x03\xfd\x7e\xeb\x37\xf3\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    return std::string(png, sizeof png - 1);
}

// Raw map-file bytes written at explicit offsets, independent of the game's encoder.
struct RawMap {
    std::string bytes = std::string(LEVEL_MAP_FILE_SIZE, '\0');
    void u8(size_t off, unsigned v) { bytes[off] = (char)v; }
    void i16(size_t off, int v)
    {
        bytes[off] = (char)(v & 0xFF);
        bytes[off + 1] = (char)((v >> 8) & 0xFF);
    }
    void f32(size_t off, float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        for (int k = 0; k < 4; k++) bytes[off + k] = (char)((u >> (8 * k)) & 0xFF);
    }
    void str(size_t off, const char* s) { std::memcpy(&bytes[off], s, std::strlen(s) + 1); }
    static size_t cell(int i) { return 1052 + 60 * (size_t)i; }
    // A well-formed design brick in cell i.
    void brick(int i, float x, float y, float w, float h, int resistance, int bonus)
    {
        size_t c = cell(i);
        i16(c + 2, 0);
        i16(c + 4, 50);
        i16(c + 6, 0);
        i16(c + 8, 25);
        f32(c + 12, x);
        f32(c + 16, y);
        f32(c + 20, x + w);
        f32(c + 24, y + h);
        u8(c + 28, 1);
        u8(c + 29, 1);
        f32(c + 32, w / 2);
        f32(c + 36, h / 2);
        f32(c + 40, w);
        f32(c + 44, h);
        i16(c + 48, bonus);
        i16(c + 52, resistance);
    }
    void header(float g, float maxs, float inc, const char* island, const char* bricks, const char* music)
    {
        f32(0, g);
        f32(4, maxs);
        f32(8, inc);
        str(12, island);
        str(272, bricks);
        str(532, music);
        str(792, "herbe.png");
    }
};
