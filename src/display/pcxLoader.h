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
};
