#pragma once
// Display modules only. The game draws every frame whole, from the background up; the recorder
// keeps what a frame draws into the back buffer as a list of blits and fills and, when the frame
// is shown, draws only the parts of the screen where that list differs from the list of the
// frame before. The pixels come out the same as drawing everything: each changed rectangle gets
// every operation of the frame that touches it, in order, from the background up.
//
// Recording starts with an operation that covers the whole screen opaquely (what came before it
// in the frame is hidden by it) and ends when the frame is shown. Whatever cannot be recorded (a
// read of the back buffer, a write that is not a blit or a fill, a change to a picture that the
// frame has drawn) first brings the back buffer up to date.
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

// Records a blit into the back buffer (rectangles already clipped); false when it must be drawn
// now by the caller. wholeScreen: the blit is opaque and covers the whole back buffer.
bool FrameRec_Blit(SDL_Surface* src, const SDL_Rect& sr, const SDL_Rect& dr, bool keyed, bool wholeScreen);
// The same for a fill of the back buffer with a display-format colour.
bool FrameRec_Fill(const SDL_Rect& r, uint32_t color, bool wholeScreen);
// Before the back buffer's pixels are read: draws what was recorded; recording goes on.
void FrameRec_BeforeBackRead();
// Before the back buffer is written other than through the two calls above, inside area (null:
// anywhere): draws what was recorded and stops recording until the next whole-screen operation.
void FrameRec_BeforeBackWrite(const SDL_Rect* area);
// Before a picture's pixels or key change, or it is freed: when the frame has drawn it, the
// recorded operations are drawn first (with the pixels they saw).
void FrameRec_SurfaceWillChange(SDL_Surface* surf);
// Draws what changed since the frame before and ends the recording. presenting: the frame is
// shown right after, so the frame shown before need not be kept for grabs.
void FrameRec_Finish(bool presenting);
// The back buffer was made again: nothing is known of its pixels.
void FrameRec_Reset();

// Benchmarks and tests: false draws every operation at once, as without the recorder.
void FrameRec_SetEnabled(bool on);
struct FrameRecStats {
    uint64_t frames;          // frames drawn from a recording
    uint64_t wholeFrames;     // of those, drawn whole (nothing to compare with)
    uint64_t rects;           // changed rectangles drawn
    uint64_t pixels;          // pixels drawn in them
    uint64_t ops;             // operations recorded
    uint64_t parts;           // pieces of operations drawn into them
    uint64_t partPixels;      // pixels those pieces cover
};
FrameRecStats FrameRec_Stats();


// From the surfaces module, for the recorder: the blit and the fill into the back buffer as
// they are drawn at once, and the stamp of a picture's pixels (a new stamp on every change, never
// reused, 0 when the picture cannot be followed) with the frame that last drew it.
// Vex_BackWillBeDrawn comes first, once for all the blits and fills that follow.
void Vex_BackWillBeDrawn();
// The source rectangle sr drawn at dr.
void Vex_DrawOnBack(SDL_Surface* src, const SDL_Rect& sr, const SDL_Rect& dr, bool keyed);
void Vex_FillOnBack(const SDL_Rect& r, uint32_t color);
uint64_t Vex_SurfaceStamp(SDL_Surface* surf);
// The stamp, with the picture marked as drawn by frame `serial` (when the stamp is not 0); the
// mark read back.
uint64_t Vex_SurfaceStampForFrame(SDL_Surface* surf, uint64_t serial);
uint64_t Vex_SurfaceUse(SDL_Surface* surf);
