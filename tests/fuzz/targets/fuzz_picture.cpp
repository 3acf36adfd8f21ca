// The picture loader's front door, as the game calls it: the first byte picks the file name's
// ending (and so the decoder), the rest is the file. A picture that loads is drawn, keyed,
// read back and freed.
#include "FuzzSupport.h"

#include "display/Vex_Surfaces.h"
#include "display/imageDecoder.h"

FUZZ_DECLARE(Picture)
{
    if (!Fuzz_Display() || size == 0) return 0;
    static const char* const kNames[] = {
        "fuzz.png", "fuzz.PNG", "fuzz.jpg", "fuzz.bmp", "fuzz.pcx", "fuzz.gif", "fuzz.jpeg", "fuzz.tga",
    };
    const char* name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
    Fuzz_WriteFile(name, data + 1, size - 1);
    std::string path = Fuzz_Path(name);
    sVxSurface* s = CreateSurfaceFromFile(path.c_str());
    if (s) {
        FUZZ_CHECK(s->width > 0 && s->height > 0 && s->width <= VEX_MAX_PICTURE_SIZE &&
                   s->height <= VEX_MAX_PICTURE_SIZE);
        SetTransparentColor(s, 0, 0);
        BlitTransparentSurface(s, 0, 0, s->width, s->height, 10, 10);
        BlitSurface(s, -5, -5, s->width + 5, s->height + 5, 790, 590);
        GetDDrawPixelColor(s, (short)(s->width - 1), (short)(s->height - 1));
        FreeSurface(s);
        FUZZ_CHECK(s == nullptr);
    }
    Fuzz_ForgetMessages();
    return 0;
}
