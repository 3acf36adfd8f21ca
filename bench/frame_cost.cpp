// What one frame of play costs on the headless back end, at both pixel formats: the simulation
// (the step and the ball-brick pass), the drawing of the frame, and the conversion of the frame
// for the window (whole, and only its changed bands), each apart, against one memcpy of a frame
// measured in the same run. The scene is the fixture's wall of 200 crates drawn with the game's
// own art, with 10 balls (one evil), fruits, capsules and explosions running; it is put back
// every round so that it stays full.
//
// The display records the blits and fills of each frame and draws, when the frame is shown, only
// the rectangles where they differ from the frame before. The drawing is also measured without
// that (every blit drawn at once, as the game asks for them), and so with SDL's blits in place of
// the display's (keyed surfaces tested pixel by pixel, then with SDL's run-length encoding; the
// background by SDL's opaque blit), so that the run shows what each of these buys.
//
//   bench_frame_cost [FRAMES_PER_ROUND (200)] [ROUNDS (15)] [ours]
// Figures are medians over the rounds, in milliseconds per frame. Each format and blit path runs
// in a process of its own, so that one display set-up never sees another's surfaces.
#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "display/FrameRecorder.h"
#include "frontend/Menu.h"
#include "game/GameRecords.h"
#include "game/Level_Bonus.h"
#include "game/MainGame.h"
#include "game/Player.h"
#include "game/levels.h"
#include "main/Tamzo_Main.h"
#include "platform/Audio.h"
#include "platform/FrameConvert.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Result {
    int ok;
    double sim, draw, finish, convertAll, convertBands, memcpyFloor;
    double bricks, balls, fruits, capsules, explosions, bandRows;
    double recFrames, recWhole, recRects, recPixels, recOps, recParts, recPartPixels;
};

// The game folder: the game's own pictures with the fixture's levels and Tamzo.ini.
std::string MakeRoot()
{
    char tmpl[] = "/tmp/tamzo-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return "";
    std::string root = std::string(tmpl) + "/";
    namespace fs = std::filesystem;
    const fs::path src = TAMZO_SOURCE_DIR;
    const fs::path fixture = src / "tests/fixtures/game2/root";
    const fs::path data = fs::path(root) / "data";
    std::error_code ec;
    fs::create_directories(data / "levels", ec);
    if (!ec) fs::copy_file(fixture / "Tamzo.ini", fs::path(root) / "Tamzo.ini", ec);
    for (const char* d : { "fades", "general", "go", "sprites", "audio" })
        if (!ec) fs::create_directory_symlink(src / "data" / d, data / d, ec);
    for (const char* d : { "bricks", "islands" })
        if (!ec) fs::create_directory_symlink(src / "data/levels" / d, data / "levels" / d, ec);
    if (!ec) fs::create_directory_symlink(fixture / "data/levels/maps", data / "levels/maps", ec);
    if (ec) {
        fs::remove_all(tmpl, ec);
        return "";
    }
    return root;
}

// The records that a round changes, kept to put the scene back.
struct Snapshot {
    sballe balls[MAX_BALLS];
    sBrique wall[MAX_BRICKS];
    sFruit fruits[MAX_BRICKS];
    sParticle parts[MAX_BRICKS];
    sBonus bonuses[MAX_BRICKS];
    sCartouche bullets[MAX_BULLETS], shells[MAX_BULLETS];
    sPlayerBonusInfo player;
    float bat, rope, singe;
    int16_t bat_kind;
    void Take()
    {
        std::memcpy(balls, allBalls, sizeof balls);
        std::memcpy(wall, WallOfBricks, sizeof wall);
        std::memcpy(fruits, fruitswall, sizeof fruits);
        std::memcpy(parts, particles, sizeof parts);
        std::memcpy(bonuses, allBonuses, sizeof bonuses);
        std::memcpy(bullets, bullet, sizeof bullets);
        std::memcpy(shells, cartouche, sizeof shells);
        player = playerInfo;
        bat = batPosition;
        rope = ropeIndex;
        singe = singeAnim;
        bat_kind = curBat;
    }
    void Put() const
    {
        std::memcpy(allBalls, balls, sizeof balls);
        std::memcpy(WallOfBricks, wall, sizeof wall);
        std::memcpy(fruitswall, fruits, sizeof fruits);
        std::memcpy(particles, parts, sizeof parts);
        std::memcpy(allBonuses, bonuses, sizeof bonuses);
        std::memcpy(bullet, bullets, sizeof bullets);
        std::memcpy(cartouche, shells, sizeof shells);
        playerInfo = player;
        batPosition = bat;
        ropeIndex = rope;
        singeAnim = singe;
        curBat = bat_kind;
    }
};

// Ten balls below the wall, going up at different angles; the last one evil. A ball that was
// lost is thrown in again, so that ten are always in play.
void ThrowBalls(bool all)
{
    for (short i = 0; i < MAX_BALLS; i++) {
        if (!all && allBalls[i].alive) continue;
        float sx = -3.0f + 0.7f * i, sy = -3.5f - 0.15f * i;
        InitBall(i, 200.0f + 55.0f * i, 330.0f + 17.0f * (i % 5), sx, sy, i == 9 ? BALL_EVIL : BALL_NORMAL);
    }
}

void SetUpScene()
{
    ThrowBalls(true);
    // Explosions and fruits from bricks of the lowest rows, and falling capsules.
    long broken = 0;
    for (long i = MAX_BRICKS - 1; i >= 0 && broken < 14; i -= 7) {
        if (!WallOfBricks[i].alive) continue;
        Level_BreakBrick(i);
        broken++;
    }
    const short kinds[] = { 1, 2, 5, 6, 9, 11 };
    for (int k = 0; k < 6; k++) Bonus_SetActiveBonus(MAX_BRICKS - 3 - 9 * k, kinds[k]);
}

void Count(Result& r)
{
    for (const sBrique& b : WallOfBricks) {
        r.bricks += b.alive;
        r.explosions += b.explosion > 0;
    }
    for (const sballe& b : allBalls) r.balls += b.alive;
    for (const sFruit& f : fruitswall) r.fruits += f.alive;
    for (const sBonus& b : allBonuses) r.capsules += b.alive;
}

Result Measure(long bpp, int blits, bool recorder, int frames, int rounds, const std::string& root)
{
    Result r{};
    HeadlessConfig cfg;
    cfg.desktopBpp = (int)bpp;
    Headless_Configure(cfg);
    Audio_UseNullBackend();
    Paths_SetRootOverride(root.c_str());
    Vex_SetReferenceBlits(blits);
    FrameRec_SetEnabled(recorder);
    if (!InitManagers()) return r;
    surf_SpriteCollection = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\bigplanche.png"));
    gSelfRunningDemo = true;   // the demo driver moves the bat
    if (!surf_SpriteCollection || !MainGame_LoadGraphics() || !MainGame_LoadMonkeys()) return r;
    Player_ResetPlayer();
    gCurrentLevel = 4;
    if (!MainGame_LoadLevel(4)) return r;
    SetUpScene();
    Snapshot start;
    start.Take();

    SDL_Surface* back = (SDL_Surface*)Vex_BackBuffer()->surfacePtr;
    DisplayFrame frame{ back->pixels, back->pitch, back->w, back->h, back->format->BytesPerPixel == 2 ? 16 : 32 };
    std::vector<uint32_t> window(800 * 600), kept(800 * 600);
    std::vector<uint8_t> a((size_t)back->pitch * back->h, 1), b(a.size());
    FrameBand bands[FRAME_MAX_BANDS];
    std::vector<double> sim, draw, all, banded, floor, finish;
    long counted = 0, bandRows = 0;
    volatile uint32_t sink = 0;

    FrameRecStats rec0{};
    for (int round = -1; round < rounds; round++) {   // round -1 warms up
        if (round == 0) rec0 = FrameRec_Stats();
        start.Put();
        Clock::duration s{}, d{}, ca{}, cb{}, fin{};
        // The frames of a round back to back, as the game draws them...
        for (int f = 0; f < frames; f++) {
            if (curBat == 3 && Vex_Rand() % 150 == 5) MainGame_FireRequest();
            Clock::time_point t0 = Clock::now();
            MainGame_Calculate();
            Clock::time_point t1 = Clock::now();
            MainGame_BlitGame();
            Clock::time_point t1b = Clock::now();
            Vex_FinishFrame();
            Clock::time_point t2 = Clock::now();
            Level_CalculateBallCollisionsOnbricks();
            Clock::time_point t3 = Clock::now();
            ThrowBalls(false);
            s += (t1 - t0) + (t3 - t2);
            d += t2 - t1;
            fin += t2 - t1b;
            if (round >= 0 && f % 20 == 0) {
                Count(r);
                counted++;
            }
        }
        // ...then the same number again, each converted for the window: whole, and by bands.
        for (int f = 0; f < frames; f++) {
            MainGame_Calculate();
            MainGame_BlitGame();
            Vex_FinishFrame();
            Level_CalculateBallCollisionsOnbricks();
            ThrowBalls(false);
            Clock::time_point t3 = Clock::now();
            Frame_ToXRGB8888(frame, 0, 600, window.data(), 3200);
            Clock::time_point t4 = Clock::now();
            int n = Frame_UpdateChangedBands(frame, kept.data(), 3200, bands, FRAME_MAX_BANDS);
            Clock::time_point t5 = Clock::now();
            ca += t4 - t3;
            cb += t5 - t4;
            if (round >= 0)
                for (int k = 0; k < n; k++) bandRows += bands[k].y1 - bands[k].y0;
        }
        Clock::time_point m0 = Clock::now();
        for (int f = 0; f < frames; f++) {
            a[(size_t)f * 4099 % a.size()] = (uint8_t)f;
            std::memcpy(b.data(), a.data(), a.size());
            sink = sink + b[(size_t)f * 7 % b.size()];
        }
        Clock::time_point m1 = Clock::now();
        if (round < 0) continue;
        sim.push_back(Ms(s) / frames);
        draw.push_back(Ms(d) / frames);
        finish.push_back(Ms(fin) / frames);
        all.push_back(Ms(ca) / frames);
        banded.push_back(Ms(cb) / frames);
        floor.push_back(Ms(m1 - m0) / frames);
    }
    (void)sink;
    const FrameRecStats rec1 = FrameRec_Stats();
    r.recFrames = (double)(rec1.frames - rec0.frames);
    if (r.recFrames > 0) {
        r.recWhole = (double)(rec1.wholeFrames - rec0.wholeFrames) / r.recFrames;
        r.recRects = (double)(rec1.rects - rec0.rects) / r.recFrames;
        r.recPixels = (double)(rec1.pixels - rec0.pixels) / r.recFrames / (800.0 * 600.0);
        r.recOps = (double)(rec1.ops - rec0.ops) / r.recFrames;
        r.recParts = (double)(rec1.parts - rec0.parts) / r.recFrames;
        r.recPartPixels = (double)(rec1.partPixels - rec0.partPixels) / r.recFrames / (800.0 * 600.0);
    }
    r.ok = 1;
    r.sim = Median(sim);
    r.draw = Median(draw);
    r.finish = Median(finish);
    r.convertAll = Median(all);
    r.convertBands = Median(banded);
    r.memcpyFloor = Median(floor);
    if (counted) {
        r.bricks /= counted;
        r.balls /= counted;
        r.fruits /= counted;
        r.capsules /= counted;
        r.explosions /= counted;
    }
    r.bandRows = (double)bandRows / ((double)frames * rounds);
    return r;
}

// Runs one measurement in a child process and brings its result back through a pipe.
Result Isolated(long bpp, int blits, bool recorder, int frames, int rounds, const std::string& root)
{
    Result r{};
    int fd[2];
    if (pipe(fd) != 0) return r;
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        Result got = Measure(bpp, blits, recorder, frames, rounds, root);
        ssize_t w = write(fd[1], &got, sizeof got);
        _exit(w == (ssize_t)sizeof got ? 0 : 1);
    }
    close(fd[1]);
    if (pid > 0) {
        if (read(fd[0], &r, sizeof r) != (ssize_t)sizeof r) r.ok = 0;
        waitpid(pid, nullptr, 0);
    }
    close(fd[0]);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = argc > 1 ? std::atoi(argv[1]) : 200;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    if (frames < 1) frames = 200;
    if (rounds < 1) rounds = 15;
    std::string root = MakeRoot();
    if (root.empty()) {
        std::fprintf(stderr, "bench_frame_cost: cannot make the game folder\n");
        return 1;
    }
    std::printf("frame cost, headless: %d rounds of %d frames, medians in ms per frame\n", rounds, frames);
    int status = 0;
    for (long bpp : { 16L, 32L }) {
        Result ours = Isolated(bpp, 0, true, frames, rounds, root);
        // "ours" as a third argument skips the comparison with SDL's blits (for profiling).
        const bool oursOnly = argc > 3 && std::strcmp(argv[3], "ours") == 0;
        Result whole = oursOnly ? ours : Isolated(bpp, 0, false, frames, rounds, root);
        Result sdlKey = oursOnly ? ours : Isolated(bpp, 1, false, frames, rounds, root);
        Result sdlRle = oursOnly ? ours : Isolated(bpp, 2, false, frames, rounds, root);
        if (!ours.ok || !whole.ok || !sdlKey.ok || !sdlRle.ok) {
            std::fprintf(stderr, "bench_frame_cost: the scene did not load at %ld bits\n", bpp);
            status = 1;
            continue;
        }
        const double fl = ours.memcpyFloor;
        std::printf("\n%ld bits per pixel: memcpy of a frame %.4f ms (the floor)\n", bpp, fl);
        std::printf("  scene: %.0f bricks, %.1f balls, %.1f fruits, %.1f capsules, %.1f explosions on average\n",
                    ours.bricks, ours.balls, ours.fruits, ours.capsules, ours.explosions);
        std::printf("  recorded: %.0f operations a frame, %.1f changed rectangles holding %.1f %% of the screen, "
                    "%.1f %% of frames drawn whole\n",
                    ours.recOps, ours.recRects, 100 * ours.recPixels, 100 * ours.recWhole);
        std::printf("  drawn again: %.0f pieces of operations a frame, covering %.2f screens\n", ours.recParts,
                    ours.recPartPixels);
        std::printf("  simulation            %.4f ms  %5.2f x floor\n", ours.sim, ours.sim / fl);
        std::printf("  drawing               %.4f ms  %5.2f x floor\n", ours.draw, ours.draw / fl);
        std::printf("    of which the flip's drawing of what changed  %.4f ms\n", ours.finish);
        std::printf("  simulation + drawing  %.4f ms  %5.2f x floor  (goal: at most 1.5 x)\n", ours.sim + ours.draw,
                    (ours.sim + ours.draw) / fl);
        std::printf("  present conversion    %.4f ms  %5.2f x floor  (whole frame to XRGB8888)\n", ours.convertAll,
                    ours.convertAll / fl);
        std::printf("  changed bands         %.4f ms  %5.2f x floor  (compare and copy; %.0f of 600 rows changed)\n",
                    ours.convertBands, ours.convertBands / fl, ours.bandRows);
        // Each comparison against its own run's floor, so that runs on a busy machine compare.
        auto rel = [](const Result& a, const Result& b) { return (a.draw / a.memcpyFloor) / (b.draw / b.memcpyFloor); };
        std::printf("  every blit drawn at once     %.4f ms  (floor %.4f): drawing what changed takes %.2f x its time\n",
                    whole.draw, whole.memcpyFloor, rel(ours, whole));
        std::printf("    ...with SDL's key test     %.4f ms  (floor %.4f): the display's blits take %.2f x its time\n",
                    sdlKey.draw, sdlKey.memcpyFloor, rel(whole, sdlKey));
        std::printf("    ...with SDL's RLE          %.4f ms  (floor %.4f): the display's blits take %.2f x its time\n",
                    sdlRle.draw, sdlRle.memcpyFloor, rel(whole, sdlRle));
    }
    std::error_code ec;
    std::filesystem::remove_all(root.substr(0, root.size() - 1), ec);
    if (ec) status = 1;
    return status;
}
