#pragma once
// The game window, the 800 x 600 back buffer and the frame flip.
extern long gBPP;

bool InitializeGraphicEngine(bool windowed);
void Flip_Screen();
void ClearBackBuffer();
// Draws what the frame recorded into the back buffer, as a flip does before showing it (for
// code that reads the back buffer's memory itself: benchmarks and tests).
void Vex_FinishFrame();
void VexarisWindowProc(int kind, int value);
bool FreeGraphicEngine();

struct sVxSurface;
// Makes the back buffer at bpp bits per pixel without any window (tests, tools, benchmarks);
// frees the previous one. Frames flipped afterwards go to Display_Present as in a window.
bool Vex_InitOffscreenDisplay(long bpp);
// The frame last presented (what GrabFrontBuffer copies); null before the display exists.
sVxSurface* Vex_FrontBuffer();
// Display modules only: to be called before anything is drawn into the back buffer; true when
// what follows paints every pixel of the screen opaquely (nothing of the old content shows).
void Vex_BackBufferWillChange(bool wholeScreenOpaque);
// Display modules only: rows y0..y1-1 of the back buffer were written (for presenting only the
// bands that may have changed).
void Vex_BackRowsTouched(int y0, int y1);

// Editor build: the editor module fills these in when it exists (null: no editor).
// Paint: redraws the game scene into the back buffer; true when an editor did so.
extern bool (*gVexEditorPaintHook)();
// The "e" key typed into the game window (the editor shows its window if it is ready).
extern void (*gVexEditorCharHook)(int ch);
// The game window's activation changed (the editor clears its foreground flag).
extern void (*gVexEditorActivateHook)(int active);
// True while the editor wants the game animated with the window inactive.
extern bool (*gVexEditorAnimateInBackHook)();
// Full screen, the release build passes the window's events once more after each presented
// frame, so that it keeps answering while the frame waits; the editor build, whose start-up
// clears this, does not.
extern bool gVexEventsAfterFullScreenFlip;
