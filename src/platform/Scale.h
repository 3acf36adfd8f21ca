#pragma once
// Showing the 800 x 600 frame in a window or screen of any size, and mapping the pointer back to
// the game's coordinates. Plain arithmetic, shared by the SDL back end and its tests.

// The window scale setting: 0 = the largest whole factor that fits the screen, 1..8 a fixed
// factor. Accepts "auto", a number, or either after "scale=", with blanks around; -1 otherwise.
int Scale_Parse(const char* text);

// Largest whole factor s >= 1 with 800 s + extraW <= availW and 600 s + extraH <= availH (1 when
// even the frame itself does not fit).
int Scale_LargestFit(int availW, int availH, int extraW, int extraH);

// The automatic window's client size: the largest of the frame's shape that fits availW x availH
// with the window's frame (extraW x extraH) around it, or the largest whole multiple instead
// when that is at least 80 % as wide (sharp pixels are worth a slightly smaller window).
void Scale_AutoWindow(int availW, int availH, int extraW, int extraH, int* w, int* h);
// A remembered window size, "WIDTHxHEIGHT" with blanks around; false unless both lie in
// 200..16384.
bool Scale_ParseSize(const char* text, int* w, int* h);

// The rectangle, in output pixels, that shows the frame.
struct ScaleView {
    int x, y, w, h;
};
// fill false: the largest whole multiple of 800 x 600 that fits, centred (sharp pixels).
// fill true: as large as fits keeping the frame's shape (a whole multiple when that is exact).
// An output smaller than the frame shrinks it to fit either way.
ScaleView Scale_FrameView(int outW, int outH, bool fill);
// True when the view shows every game pixel as a whole square of output pixels.
bool Scale_IsWhole(const ScaleView& v);

// A pointer position in window coordinates (winW x winH, which may differ from the output's
// outW x outH pixels on high-density screens) to game coordinates; positions left of or above
// the frame come out negative (floor division).
void Scale_WindowToGame(const ScaleView& v, int winW, int winH, int outW, int outH, long wx, long wy,
                        long* gx, long* gy);
// A game position to window coordinates that map back to it (whenever a game pixel covers at
// least one window unit).
void Scale_GameToWindow(const ScaleView& v, int winW, int winH, int outW, int outH, long gx, long gy,
                        int* wx, int* wy);
