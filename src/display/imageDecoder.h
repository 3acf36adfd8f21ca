#pragma once
#include "display/Vex_Surfaces.h"

// Picks the decoder from the last characters of the name: PCX, PNG, JPEG, everything else.
enum ImageDecoderKind { DECODER_PCX, DECODER_PNG, DECODER_JPG, DECODER_OTHER };
ImageDecoderKind ImageDecoder_Choose(const char* path);
sVxSurface* LoadPictureFromFileOLE(const char* path);
