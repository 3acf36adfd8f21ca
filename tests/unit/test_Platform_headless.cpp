// The headless back end's own rules: its virtual clock moves only when time passes, never on a
// read; a run ends after its frames with nothing held; typed characters are dropped from the queue.
#include "app/Vex_Utils.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void PresentBlankFrame()
{
    static const std::vector<uint32_t> pixels(8 * 8, 0);
    Display_Present(DisplayFrame{pixels.data(), 8 * 4, 8, 8, 32, nullptr});
}

TEST(HeadlessClock, MovesOnlyWhenTimePasses)
{
    const struct { const char* what; void (*step)(); uint32_t ms; } cases[] = {
        {"read", [] { Clock_Ticks(); }, 0},
        {"zero sleep", [] { Clock_Sleep(0); }, 0},
        {"sleep", [] { Clock_Sleep(7); }, 7},
        {"nap", [] { Clock_Nap(); }, HEADLESS_NAP_MS},
        {"present", [] { PresentBlankFrame(); }, HEADLESS_PRESENT_MS},
    };
    for (const auto& c : cases) {
        Headless_Reset();
        const uint32_t before = Clock_Ticks();
        for (int i = 0; i < 3; ++i) c.step();
        EXPECT_EQ(Clock_Ticks() - before, 3 * c.ms) << c.what;
    }
}

TEST(HeadlessClock, APacedFrameLastsElevenMilliseconds)
{
    // The length frames have always had here: the replays' timed screens keep their frame counts.
    Headless_Reset();
    uint32_t last = Clock_Ticks();
    for (int frame = 1; frame <= 3; ++frame) {
        PresentBlankFrame();
        Clock_WaitSince(&last, DISPLAY_FRAME_MS);
        EXPECT_EQ(last, 11u * frame);
    }
}

TEST(HeadlessClock, APollingLoopThatNeverSleepsStillEnds)
{
    // Every HEADLESS_READS_PER_STALL_MS-th read in a row moves the clock 1 ms.
    const int n = HEADLESS_READS_PER_STALL_MS;
    Headless_Reset();
    for (int i = 1; i < n; ++i) ASSERT_EQ(Clock_Ticks(), 0u);
    Clock_Sleep(0);   // a yield lets no time pass: the run of reads goes on
    EXPECT_EQ(Clock_Ticks(), 1u);

    // Time passing starts a new run.
    Clock_Sleep(1);
    for (int i = 1; i < n; ++i) ASSERT_EQ(Clock_Ticks(), 2u);

    // A wait on the clock alone ends.
    Headless_Reset();
    const uint32_t start = Clock_Ticks();
    long reads = 1;
    for (;;) {
        ++reads;
        if (Clock_Ticks() - start >= 5) break;
    }
    EXPECT_EQ(reads, 5L * n);
}

TEST(HeadlessFrames, TheRunEndsAfterItsFramesWithNothingHeld)
{
    // A click on the last frame used to stay held: a screen that waits for the release without
    // presenting frames (the game over's WaitForMouseButton) then waited forever.
    Headless_Reset();
    HeadlessConfig cfg;
    cfg.maxFrames = 2;
    cfg.scriptText = "1 key Left\n2 click 10 10\n2 down\n";
    Headless_Configure(cfg);
    std::vector<uint32_t> pixels(800 * 600);
    DisplayFrame f{pixels.data(), 800 * 4, 800, 600, 32, nullptr};
    Display_Present(f);
    Display_Present(f);
    gActive = true;
    ASSERT_FALSE(GetLeftMouseButton());   // (held, the wait below would never end)
    EXPECT_FALSE(Input_KeyDown(VK_LEFT_));
    WaitForMouseButton();
    PlatformMessage msg;
    bool closed = false;
    while (Window_PollMessage(&msg)) closed = closed || msg.kind == PM_DESTROY;
    EXPECT_TRUE(closed);
    Headless_Reset();
}

TEST(HeadlessMessages, DroppingTypedCharactersKeepsEveryOtherMessage)
{
    // The name entry starts clean: Space and P typed during play or the shutter, still queued,
    // must not become the first letters of the name.
    Headless_Reset();
    Headless_PushMessage(PM_CHAR, ' ');
    Headless_PushMessage(PM_ACTIVATE, 1);
    Headless_PushMessage(PM_CHAR, 'P');
    Headless_PushMessage(PM_PAINT, 0);
    Window_DropTypedCharacters();
    std::vector<int> kinds;
    PlatformMessage msg;
    while (Window_PollMessage(&msg)) kinds.push_back(msg.kind);
    EXPECT_EQ(kinds, (std::vector<int>{PM_ACTIVATE, PM_PAINT}));
    Headless_Reset();
}

} // namespace
