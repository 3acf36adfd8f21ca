// tamzo-tool picture IN OUT.png: decodes a picture with the game's own decoders, as the display
// holds it at 32 bits per pixel, and writes what it holds as a PNG file.
#include "tools/Tool.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "display/imageDecoder.h"
#include "app/Vex_Utils.h"
#include "platform/Headless.h"

#include <cstdio>

int Tool_Picture(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tamzo-tool picture IN OUT.png\n");
        return 2;
    }
    // The loader's error texts come from the Tamzo.ini beside the tool.
    Vex_InitErrors();
    if (!Vex_InitOffscreenDisplay(32)) {
        std::fprintf(stderr, "tamzo-tool: cannot make a 32-bit surface\n");
        return 1;
    }
    sVxSurface* pic = LoadPictureFromFileOLE(argv[1]);
    if (!pic) {
        const std::string& log = Headless_MessageLog();
        if (!log.empty()) std::fprintf(stderr, "%s", log.c_str());
        std::fprintf(stderr, "tamzo-tool: %s: not decoded\n", argv[1]);
        return 1;
    }
    bool ok = ImageDecoder_SavePNG(pic, argv[2]);
    std::printf("%s: %d x %d\n", argv[1], pic->width, pic->height);
    FreeSurface(pic);
    if (!ok) {
        std::fprintf(stderr, "tamzo-tool: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
