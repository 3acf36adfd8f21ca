// Our own decoder for 8-bit run-length PCX pictures, bounded by what the file holds.
#include "display/pcxLoader.h"
#include "display/Vex_Surfaces.h"
#include "platform/Platform.h"

#include <cstdlib>
#include <cstring>

PCXLoad::PCXLoad() : pcxImage(nullptr), Width(0), Height(0)
{
    std::memset(palette, 0, sizeof palette);
}

// Freeing here too costs nothing and closes the leak of a caller that forgets Free.
PCXLoad::~PCXLoad() { Free(); }

void PCXLoad::Free()
{
    if (pcxImage) std::free(pcxImage);
    pcxImage = nullptr;
}

bool PCXLoad::Load8BitPCX(const char* path)
{
    Free();
    Width = Height = 0;
    if (!path) return false;
    FILE* f = File_OpenRegular(path);
    if (!f) return false;
    pcxImage = readpcx(f, &Width, &Height);
    std::fclose(f);
    if (!pcxImage) Width = Height = 0;
    return pcxImage != nullptr;
}

unsigned char* PCXLoad::readpcx(FILE* f, long* width, long* height)
{
    unsigned char hdr[128];
    if (!f || std::fseek(f, 0, SEEK_SET) != 0 || std::fread(hdr, 1, sizeof hdr, f) != sizeof hdr) return nullptr;
    if (hdr[0] != 10 || hdr[1] != 5) return nullptr;
    long xmin = hdr[4] | (hdr[5] << 8), ymin = hdr[6] | (hdr[7] << 8);
    long xmax = hdr[8] | (hdr[9] << 8), ymax = hdr[10] | (hdr[11] << 8);
    long w = xmax - xmin + 1, h = ymax - ymin + 1;
    if (w <= 0 || h <= 0 || w > VEX_MAX_PICTURE_SIZE || h > VEX_MAX_PICTURE_SIZE) return nullptr;

    // The encoded pixels lie between the header and the 768-byte palette at the end.
    if (std::fseek(f, 0, SEEK_END) != 0) return nullptr;
    long fileSize = std::ftell(f);
    if (fileSize < 128 + 768) return nullptr;
    streamLeft = fileSize - 768 - 128;
    if (std::fseek(f, 128, SEEK_SET) != 0) return nullptr;

    unsigned char* buffer = (unsigned char*)std::malloc((size_t)w * (size_t)h);
    if (!buffer) return nullptr;
    readpcximage(f, buffer, (int)(w * h));
    if (!streamOk || std::fseek(f, fileSize - 768, SEEK_SET) != 0 ||
        std::fread(palette, 1, sizeof palette, f) != sizeof palette) {
        std::free(buffer);
        return nullptr;
    }
    *width = w;
    *height = h;
    return buffer;
}

void PCXLoad::readpcximage(FILE* f, unsigned char* buffer, int size)
{
    // A stream that ends before the picture is complete, or a run that passes its end, makes
    // the picture unusable (streamOk stays false).
    streamOk = false;
    int done = 0;
    while (done < size) {
        if (streamLeft <= 0) return;
        int c = std::fgetc(f);
        streamLeft--;
        if (c == EOF) return;
        if ((c & 0xC0) == 0xC0) {
            int count = c & 0x3F;
            if (streamLeft <= 0) return;
            int value = std::fgetc(f);
            streamLeft--;
            if (value == EOF) return;
            if (count > size - done) return;
            std::memset(buffer + done, value, (size_t)count);
            done += count;
        } else {
            buffer[done++] = (unsigned char)c;
        }
    }
    streamOk = true;
}

void PCXLoad::GetPixelColor(long x, long y, sPcxRGB* out)
{
    if (!out) return;
    if (!pcxImage || x < 0 || y < 0 || x >= Width || y >= Height) {
        out->r = out->g = out->b = 0;
        return;
    }
    unsigned i = pcxImage[(size_t)y * (size_t)Width + (size_t)x];
    out->r = palette[3 * i];
    out->g = palette[3 * i + 1];
    out->b = palette[3 * i + 2];
}
