#pragma once
// Shared set-up of the game-loop tests: start values, a medium bat 80 pixels wide, the monkeys'
// sequences, a known random state and no input.
#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "game/GameRecords.h"
#include "game/MainGame.h"
#include "platform/Headless.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// The game's generator, to compute what a draw gives.
struct RefRand {
    uint32_t state;
    explicit RefRand(uint32_t s) : state(s) {}
    int next()
    {
        state = state * 214013u + 2531011u;
        return (int)((state >> 16) & 0x7FFF);
    }
};

class GameTest : public ::testing::Test {
protected:
    static constexpr uint32_t kSeed = 12345;
    void SetUp() override
    {
        Headless_Reset();
        gQuit = false;
        gActive = true;
        // A back buffer without a window: the frames flipped go to the headless back end.
        ASSERT_TRUE(Vex_InitOffscreenDisplay(32));
        gTransparentColor = Vex_MapColor(0, 0, 255);
        GameRecords_ResetAll();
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
    // A live normal ball in slot i.
    static sballe& Ball(int i, float x, float y, float sx, float sy)
    {
        InitBall((short)i, x, y, sx, sy, BALL_NORMAL);
        return allBalls[i];
    }
};
