#pragma once
#include "display/Vex_Surfaces.h"

// Picks the decoder from the last characters of the name: PCX, PNG, JPEG, everything else.
enum ImageDecoderKind { DECODER_PCX, DECODER_PNG, DECODER_JPG, DECODER_OTHER };
ImageDecoderKind ImageDecoder_Choose(const char* path);
sVxSurface* LoadPictureFromFileOLE(const char* path);
// Writes a surface as a PNG file (through a temporary file beside it); false on failure.
bool ImageDecoder_SavePNG(sVxSurface* image, const char* path);
