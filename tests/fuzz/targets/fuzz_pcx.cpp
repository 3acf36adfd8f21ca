// The PCX decoder alone (every pixel read back inside the picture), then through the loader.
#include "FuzzSupport.h"

#include "display/Vex_Surfaces.h"
#include "display/imageDecoder.h"
#include "display/pcxLoader.h"

// Writes the input once as fuzz.pcx and decodes it twice from that path: PCXLoad directly, whose
// result, image pointer and size must agree, then LoadPictureFromFileOLE, whose surface is
// measured, drawn and freed.
FUZZ_DECLARE(Pcx)
{
    if (!Fuzz_Display()) return 0;
    Fuzz_WriteFile("fuzz.pcx", data, size);
    std::string path = Fuzz_Path("fuzz.pcx");
    {
        PCXLoad pcx;
        bool ok = pcx.Load8BitPCX(path.c_str());
        FUZZ_CHECK(ok == (pcx.pcxImage != nullptr));
        if (ok) {
            FUZZ_CHECK(pcx.Width > 0 && pcx.Height > 0);
            FUZZ_CHECK(pcx.Width <= VEX_MAX_PICTURE_SIZE && pcx.Height <= VEX_MAX_PICTURE_SIZE);
            sPcxRGB c;
            unsigned sum = 0;
            // Both loops go one step past each edge: a 2x2 picture is asked for x and y from -1 to
            // 2, so GetPixelColor also meets positions outside it.
            for (long y = -1; y <= pcx.Height; y++)
                for (long x = -1; x <= pcx.Width; x++) {
                    pcx.GetPixelColor(x, y, &c);
                    sum += c.r + c.g + c.b;
                }
            (void)sum;
        } else {
            FUZZ_CHECK(pcx.Width == 0 && pcx.Height == 0);
        }
        pcx.Free();
    }
    sVxSurface* s = LoadPictureFromFileOLE(path.c_str());
    // No surface is an accepted outcome here, even when PCXLoad took the file.
    if (s) {
        FUZZ_CHECK(s->width > 0 && s->height > 0 && s->width <= VEX_MAX_PICTURE_SIZE &&
                   s->height <= VEX_MAX_PICTURE_SIZE);
        BlitSurface(s, 0, 0, s->width, s->height, 0, 0);
        FreeSurface(s);
    }
    Fuzz_ForgetMessages();
    return 0;
}
