// The frame recorder draws only what changed from one frame to the next; the frames must come out
// byte for byte as when every operation is drawn at once. Random scenes in the game's shape (a
// background, a wall that sometimes changes, moving sprites) are played twice, once drawn at once
// and once recorded, with the events that force the recorder's hand thrown in: reads of the back
// buffer, copies inside it, pictures changed, re-keyed or freed after the frame drew them, grabs
// of the frame shown, frames without a background.
#include "DisplaySupport.h"
#include "display/FrameRecorder.h"

#include <cstring>
#include <random>
#include <vector>

using namespace disp;

namespace {

std::vector<uint8_t> BackBytes()
{
    Vex_FinishFrame();
    SDL_Surface* b = (SDL_Surface*)Vex_BackBuffer()->surfacePtr;
    const uint8_t* p = (const uint8_t*)b->pixels;
    return std::vector<uint8_t>(p, p + (size_t)b->pitch * b->h);
}

std::vector<uint8_t> Bytes(sVxSurface* s)
{
    SDL_Surface* b = (SDL_Surface*)s->surfacePtr;
    const uint8_t* p = (const uint8_t*)b->pixels;
    return std::vector<uint8_t>(p, p + (size_t)b->pitch * b->h);
}

// A keyed sheet of 8 x 4 sprites of 40 x 30: a coloured blob in each cell, the rest key.
sVxSurface* Sheet(int seed)
{
    sVxSurface* s = CreateDDrawSurface(320, 120);
    Vex_FillSurfaceRect(s, 0, 0, 320, 120, 0, 0, 255);
    for (int cy = 0; cy < 4; cy++)
        for (int cx = 0; cx < 8; cx++)
            for (int k = 0; k < 6; k++) {
                const int x = cx * 40 + 4 + k * 3, y = cy * 30 + 3 + (k * 7 + seed) % 11;
                Vex_FillSurfaceRect(s, (short)x, (short)y, (short)(x + 12 + (k + cx) % 9), (short)(y + 9 + cy),
                                    (uint8_t)(40 * cx + seed), (uint8_t)(50 * cy + k * 20), (uint8_t)(k * 30));
            }
    SetTransparentColor(s, 0, 0);
    return s;
}

sVxSurface* Background()
{
    sVxSurface* s = CreateDDrawSurface(800, 600);
    for (int y = 0; y < 600; y += 20)
        for (int x = 0; x < 800; x += 25)
            Vex_FillSurfaceRect(s, (short)x, (short)y, (short)(x + 25), (short)(y + 20), (uint8_t)(x / 4),
                                (uint8_t)(y / 3), (uint8_t)((x + y) / 8));
    return s;
}

struct Sprite {
    int x, y, dx, dy, cell, sheet;
};

struct Outcome {
    std::vector<std::vector<uint8_t>> frames, grabs;
    std::vector<unsigned long> reads;
};

Outcome Play(long bpp, bool recorder, unsigned seed, int frameCount)
{
    Outcome out;
    Headless_Reset();
    EXPECT_TRUE(Vex_InitOffscreenDisplay(bpp));
    gTransparentColor = Vex_MapColor(0, 0, 255);
    FrameRec_SetEnabled(recorder);
    std::mt19937 rng(seed);
    auto roll = [&](int n) { return (int)(rng() % (unsigned)n); };

    sVxSurface* bg = Background();
    sVxSurface* sheets[3] = { Sheet(1), Sheet(2), Sheet(3) };
    bool wall[40];
    for (bool& b : wall) b = true;
    std::vector<Sprite> sprites;
    for (int i = 0; i < 10; i++)
        sprites.push_back(Sprite{ roll(800), roll(600), roll(9) - 4, roll(9) - 4, roll(32), roll(3) });

    for (int f = 0; f < frameCount; f++) {
        // Most frames start with the background; some with a fill or nothing at all.
        const int start = roll(20);
        if (start == 0) FillBackBufferRect(0, 0, 800, 600, 10, 20, (uint8_t)f);
        else if (start == 1) ClearBackBuffer();
        else if (start != 2) BlitSurface(bg, 0, 0, 800, 600, 0, 0);
        // A moving sprite under the wall, like the balls.
        const Sprite& under = sprites[0];
        BlitTransparentSurface(sheets[under.sheet], (short)(under.cell % 8 * 40), (short)(under.cell / 8 * 30),
                               (short)(under.cell % 8 * 40 + 40), (short)(under.cell / 8 * 30 + 30), (short)under.x,
                               (short)under.y);
        for (int i = 0; i < 40; i++) {
            if (roll(40) == 0) wall[i] = !wall[i];
            if (!wall[i]) continue;
            const int cell = (i * 5) % 32;
            BlitTransparentSurface(sheets[i % 3], (short)(cell % 8 * 40), (short)(cell / 8 * 30),
                                   (short)(cell % 8 * 40 + 40), (short)(cell / 8 * 30 + 30), (short)(60 + i % 10 * 70),
                                   (short)(80 + i / 10 * 45));
        }
        for (size_t i = 1; i < sprites.size(); i++) {
            Sprite& s = sprites[i];
            if (roll(3) == 0) {
                s.x += s.dx;
                s.y += s.dy;
            }
            if (roll(10) == 0) s.cell = roll(32);
            // Sprites reach past every edge (clipped) now and then.
            if (s.x < -60 || s.x > 840) s.dx = -s.dx;
            if (s.y < -60 || s.y > 640) s.dy = -s.dy;
            BlitTransparentSurface(sheets[s.sheet], (short)(s.cell % 8 * 40), (short)(s.cell / 8 * 30),
                                   (short)(s.cell % 8 * 40 + 40), (short)(s.cell / 8 * 30 + 30), (short)s.x, (short)s.y);
        }
        sprites[0].x += sprites[0].dx;
        sprites[0].y += sprites[0].dy;
        // A panel drawn opaquely and a fill, like the score board.
        BlitSurface(bg, 0, 0, 120, 40, 10, 550);
        FillBackBufferRect(300, 10, (short)(300 + f % 50), 20, 255, 255, 0);

        switch (roll(12)) {
        case 0:   // a read of the back buffer
            out.reads.push_back(Back(roll(800), roll(600)));
            BlitTransparentSurface(sheets[0], 0, 0, 40, 30, (short)roll(760), (short)roll(570));
            break;
        case 1:   // bands copied inside the back buffer (the interference effect)
            for (int y = 0; y < 500; y += 40) BlitFromBackToBack(170, (short)y, 786, (short)(y + 20), 170, (short)(y + 20));
            BlitTransparentSurface(sheets[1], 40, 0, 80, 30, (short)roll(760), (short)roll(570));
            break;
        case 2:   // a sheet the frame drew from changes
            Vex_FillSurfaceRect(sheets[f % 3], (short)roll(300), (short)roll(100), 320, 120, (uint8_t)f, 9, 99);
            break;
        case 3:   // ...or gets another key
            SetTransparentColor(sheets[f % 3], (short)roll(320), (short)roll(120));
            break;
        case 4:   // ...or is freed and loaded again
            FreeSurface(sheets[f % 3]);
            sheets[f % 3] = Sheet(f);
            break;
        case 5: {   // the frame shown, grabbed in the middle of this one
            sVxSurface* grab = GrabFrontBuffer();
            out.grabs.push_back(Bytes(grab));
            FreeSurface(grab);
            break;
        }
        case 6:   // the background itself changes
            Vex_FillSurfaceRect(bg, (short)roll(800), (short)roll(600), (short)(roll(800)), (short)(roll(600)), 1, 2, 3);
            break;
        default:
            break;
        }
        Flip_Screen();
        out.frames.push_back(BackBytes());
    }
    FreeSurface(bg);
    for (sVxSurface*& s : sheets) FreeSurface(s);
    FrameRec_SetEnabled(true);
    return out;
}

class Recorder : public Display, public ::testing::WithParamInterface<long> {
protected:
    void SetUp() override { Init(GetParam()); }
};

TEST_P(Recorder, FramesComeOutAsWhenEverythingIsDrawnAtOnce)
{
    for (unsigned seed : { 1u, 2u, 3u }) {
        const Outcome want = Play(GetParam(), false, seed, 150);
        const FrameRecStats before = FrameRec_Stats();
        const Outcome got = Play(GetParam(), true, seed, 150);
        const FrameRecStats after = FrameRec_Stats();
        ASSERT_EQ(got.frames.size(), want.frames.size());
        for (size_t f = 0; f < want.frames.size(); f++)
            ASSERT_TRUE(got.frames[f] == want.frames[f]) << "seed " << seed << ", frame " << f;
        EXPECT_TRUE(got.grabs == want.grabs) << "seed " << seed;
        EXPECT_EQ(got.reads, want.reads) << "seed " << seed;
        // The recorder really worked: most frames were drawn in part only.
        const uint64_t frames = after.frames - before.frames;
        EXPECT_GT(frames, 100u);
        EXPECT_LT(after.wholeFrames - before.wholeFrames, frames / 2);
        EXPECT_LT((double)(after.pixels - before.pixels) / (double)frames, 0.5 * 800 * 600);
    }
}

// A frame with nothing changed draws nothing; one sprite moved draws only around it.
TEST_P(Recorder, OnlyWhatChangedIsDrawnAgain)
{
    sVxSurface* bg = Background();
    sVxSurface* sheet = Sheet(5);
    auto frame = [&](int x) {
        BlitSurface(bg, 0, 0, 800, 600, 0, 0);
        BlitTransparentSurface(sheet, 0, 0, 40, 30, (short)x, 100);
        BlitTransparentSurface(sheet, 40, 0, 80, 30, 500, 300);
        Flip_Screen();
    };
    frame(100);
    frame(100);
    FrameRecStats a = FrameRec_Stats();
    frame(100);
    FrameRecStats b = FrameRec_Stats();
    EXPECT_EQ(b.frames - a.frames, 1u);
    EXPECT_EQ(b.pixels - a.pixels, 0u);
    frame(104);
    FrameRecStats c = FrameRec_Stats();
    EXPECT_GT(c.pixels - b.pixels, 0u);
    EXPECT_LE(c.pixels - b.pixels, 44u * 30u);   // the sprite where it was and where it is
    FreeSurface(bg);
    FreeSurface(sheet);
}

INSTANTIATE_TEST_SUITE_P(Depths, Recorder, ::testing::Values(16L, 32L),
                         [](const ::testing::TestParamInfo<long>& i) { return "bpp" + std::to_string(i.param); });

} // namespace
