// How frames reach the screen, on the SDL back end with the dummy video driver: in every mode
// (1:1 and scaled windows, a window of any size, full screen; 16- and 32-bit frames) no present
// waits for the vertical blank, and every path keeps the same frame pacing. The configuration is
// tested, not the wall clock.
#include "platform/Platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Mode {
    const char* what;
    bool windowed;
    int resizeW, resizeH;   // 0: the size chosen at start
    int bpp;
};

void PresentOnce(int bpp)
{
    std::vector<uint32_t> pixels(800 * 600, 0x00336699u);
    DisplayFrame f = {};
    f.pixels = pixels.data();
    f.pitch = bpp == 16 ? 1600 : 3200;
    f.width = 800;
    f.height = 600;
    f.bpp = bpp;
    Display_Present(f);
    Display_Present(f);   // a second frame goes the changed-bands way
}

TEST(PresentConfig, NoPathWaitsForTheVerticalBlankAndAllKeepOnePace)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TAMZO_SCALE", "1", 1);
    const Mode modes[] = {
        { "window 1:1, 32 bits", true, 0, 0, 32 },
        { "window 1:1, 16 bits", true, 0, 0, 16 },
        { "window at twice the size", true, 1600, 1200, 32 },
        { "window of an in-between size", true, 1000, 700, 16 },
        { "full screen, 16 bits", false, 0, 0, 16 },
        { "full screen, 32 bits", false, 0, 0, 32 },
    };
    int pace = -1;
    for (const Mode& m : modes) {
        ASSERT_TRUE(Window_Create(800, 600, m.windowed, "present test")) << m.what << ": " << SDL_GetError();
        ASSERT_TRUE(Display_Open(m.windowed, m.bpp)) << m.what;
        if (m.resizeW) {
            SDL_Window* w = SDL_GetWindowFromID(1);
            for (Uint32 id = 1; !w && id < 64; id++) w = SDL_GetWindowFromID(id);
            ASSERT_NE(w, nullptr);
            SDL_SetWindowSize(w, m.resizeW, m.resizeH);
        }
        PresentOnce(m.bpp);
        DisplayPathInfo info = Display_PathInfo();
        EXPECT_FALSE(info.waitsForVblank) << m.what << " (" << info.name << ")";
        // SDL's own renderers take their vertical-blank wait from this hint.
        const char* hint = SDL_GetHint(SDL_HINT_RENDER_VSYNC);
        EXPECT_TRUE(hint && std::strcmp(hint, "0") == 0) << m.what;
        EXPECT_GT(info.outW, 0) << m.what;
        if (m.resizeW) {
            EXPECT_EQ(info.outW, m.resizeW) << m.what;
            EXPECT_EQ(info.whole, m.resizeW == 1600) << m.what;
        }
        if (pace < 0) pace = info.frameMs;
        EXPECT_EQ(info.frameMs, pace) << m.what << ": every path keeps the same pacing";
        Window_Destroy();
    }
    EXPECT_EQ(pace, (int)DISPLAY_FRAME_MS);
}

} // namespace
