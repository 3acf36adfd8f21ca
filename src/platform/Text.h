#pragma once
// Small text (tooltips, editor labels): the font that fontconfig matches for "Arial" at 12 px.
#include <cstdint>

struct TextBitmap {
    int width, height;
    const uint8_t* coverage;   // width * height bytes, 0..255, row after row; owned by the layer
};
// Measures message word-wrapped into a box boxWidth wide.
bool Text_Measure(const char* message, int boxWidth, int* w, int* h);
// Renders message word-wrapped into boxWidth; the bitmap stays valid until the next call.
bool Text_Render(const char* message, int boxWidth, TextBitmap* out);
void Text_Shutdown();
