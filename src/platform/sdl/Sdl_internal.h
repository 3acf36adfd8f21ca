#pragma once
// The SDL2 back end's own: what its window, input and dialog files share. Included only by the
// files of platform/sdl.
struct SDL_Window;

namespace SdlBack {

// ---- Window_sdl.cpp
extern SDL_Window* gWindow;   // the game window; null before it is made and after it is gone
// The window's output size in pixels (0 x 0 without a window).
void OutputSize(int* w, int* h);
// Writes the window's mode and sizes to the trace.
void TraceMode();
// Switches between window and full screen (Alt+Enter, F11).
void ToggleFullScreen();
// The window was uncovered or changed size: the last frame again, whatever the game is doing.
void RepaintLast();

// ---- Input_sdl.cpp
// When the video system starts and stops: the key watch and the game controllers.
void StartInput();
void StopInput();
// A frame was presented: the next read of input takes the window system's events.
void PumpAfterPresent();

// ---- Dialogs_sdl.cpp
// One line to the trace file (TAMZO_TRACE), when one was asked for.
void Trace(const char* fmt, ...);
// A trace may be written (it is open, or not yet looked for).
bool TraceMayBeOn();

} // namespace SdlBack
