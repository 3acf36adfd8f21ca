#pragma once
#include <cstdio>

struct sPcxRGB { unsigned char r, g, b; };

class PCXLoad {
public:
    unsigned char palette[768];
    unsigned char* pcxImage;
    long Width;
    long Height;

    PCXLoad();
    ~PCXLoad();
    bool Load8BitPCX(const char* path);
    unsigned char* readpcx(FILE* f, long* width, long* height);
    void readpcximage(FILE* f, unsigned char* buffer, int size);
    void GetPixelColor(long x, long y, sPcxRGB* out);
    void Free();

    // Bytes of encoded stream left between the header and the palette, and whether the stream
    // held the whole picture; set by readpcx, used by readpcximage.
    long streamLeft = 0;
    bool streamOk = false;

    PCXLoad(const PCXLoad&) = delete;
    PCXLoad& operator=(const PCXLoad&) = delete;
};
