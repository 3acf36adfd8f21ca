#pragma once
// Turning the game's frame into what a window shows (XRGB8888), and finding which bands of rows
// changed since the frame before, so that presenting can copy and send only those.
#include "platform/Platform.h"

// Rows y0..y1-1 of the frame as XRGB8888 (spare byte 0) into dst, whose row y0 is at dst.
// RGB565 is widened by repeating its top bits, so that white stays white.
void Frame_ToXRGB8888(const DisplayFrame& frame, int y0, int y1, void* dst, int dstPitch);

enum { FRAME_BAND_ROWS = DISPLAY_HINT_ROWS, FRAME_MAX_BANDS = (SCREEN_HEIGHT + FRAME_BAND_ROWS - 1) / FRAME_BAND_ROWS };
struct FrameBand {
    int y0, y1;   // rows y0..y1-1
    int x0, x1;   // the columns x0..x1-1 hold every pixel of them that changed
};
// Compares the frame with the copy kept of the frame before (XRGB8888, keptPitch bytes a row),
// band of FRAME_BAND_ROWS rows by band, brings the changed bands of the copy up to date, and
// returns them with neighbours merged (at most maxBands; the last band takes in the rest). Bands
// that the frame's hint says are unchanged are not compared.
int Frame_UpdateChangedBands(const DisplayFrame& frame, void* kept, int keptPitch, FrameBand* bands, int maxBands);
