// Whole numbers drawn with the bitmap digits of the sprite sheet, right-aligned.
#include "display/Numbers.h"
#include "display/Vex_Surfaces.h"
#include "display/SpriteSheet.h"

// Extents relative to column 155 of the sheet; every glyph spans rows 189 to 202.
const sChiffre characters[11] = {
    { '0', 92, 105 }, { '1', 1, 8 },   { '2', 8, 16 },  { '3', 16, 27 }, { '4', 27, 37 }, { '5', 38, 47 },
    { '6', 47, 57 },  { '7', 58, 68 }, { '8', 68, 81 }, { '9', 81, 92 }, { ':', 106, 112 },
};

static int16_t NB_GetCharIndexInTable(char zechar)
{
    for (int16_t i = 0; i < 11; i++)
        if (characters[i].chiffre == zechar) return i;
    return 0;
}

void NB_DisplayNumber(long value, long x, long y)
{
    // The game's numbers are 32-bit, written as "%d" writes them (four of them every frame, so
    // without the library's formatting).
    const int v = (int)value;
    long long rest = v < 0 ? -(long long)v : v;
    char text[16];
    int n = 0;
    do {
        text[n++] = (char)('0' + rest % 10);
        rest /= 10;
    } while (rest);
    if (v < 0) text[n++] = '-';
    for (int i = 0; i < n; i++) {   // from the last digit, drawn rightmost
        const sChiffre& g = characters[NB_GetCharIndexInTable(text[i])];
        x -= g.x2 - g.x1;
        BlitTransparentSurface(surf_SpriteCollection, (short)(155 + g.x1), 189, (short)(155 + g.x2), 202, (short)x, (short)y);
    }
}
