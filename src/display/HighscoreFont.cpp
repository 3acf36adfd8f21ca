// The lettering of the high-score pictures (policeoff/policeon): the glyph table, the layout of
// a line, and the plate label the game's pause shows in it.
#include "display/HighscoreFont.h"

#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "platform/Platform.h"

// One glyph of the high-score font: its source rectangle in the font pictures (x2, y2 exclusive).
struct sLettre {
    char Lettre;
    long x1, y1, x2, y2;
};

static const sLettre alphabet[HIGHSCORE_GLYPHS] = {
    {'A', 9, 8, 21, 28},    {'B', 28, 8, 40, 28},   {'C', 48, 8, 58, 28},   {'D', 65, 8, 77, 28},
    {'E', 85, 8, 95, 28},   {'F', 102, 8, 113, 28}, {'G', 120, 8, 131, 28}, {'H', 139, 8, 150, 28},
    {'I', 157, 8, 168, 28}, {'J', 174, 8, 180, 28}, {'K', 188, 8, 200, 28}, {'L', 207, 8, 216, 28},
    {'M', 223, 8, 238, 28}, {'N', 245, 8, 256, 28}, {'O', 264, 8, 278, 28}, {'P', 9, 38, 22, 56},
    {'Q', 27, 38, 43, 56},  {'R', 51, 38, 62, 56},  {'S', 71, 38, 84, 56},  {'T', 91, 38, 102, 56},
    {'U', 109, 38, 120, 56}, {'V', 128, 38, 140, 56}, {'W', 147, 38, 161, 56}, {'X', 168, 38, 180, 56},
    {'Y', 187, 38, 198, 56}, {'Z', 204, 38, 216, 56}, {' ', 223, 38, 233, 56}, {'0', 182, 69, 197, 88},
    {'1', 8, 69, 16, 88},   {'2', 23, 69, 34, 88},  {'3', 41, 69, 53, 88},  {'4', 60, 69, 73, 88},
    {'5', 80, 69, 91, 88},  {'6', 98, 69, 112, 88}, {'7', 119, 69, 131, 88}, {'8', 138, 69, 153, 88},
    {'9', 161, 69, 174, 88}, {',', 204, 69, 209, 88}, {'.', 217, 69, 223, 88}, {'@', 228, 69, 237, 88},
};

long Highscores_FindGlyph(char c)
{
    for (long i = 0; i < HIGHSCORE_GLYPHS; ++i)
        if (alphabet[i].Lettre == c) return i;
    return -1;
}

long GetCharIndexInTable(char c)
{
    long i = Highscores_FindGlyph(c);
    // Characters the font lacks are drawn as the space.
    return i < 0 ? (long)HIGHSCORE_SPACE_GLYPH : i;
}

long Highscores_LayoutText(const char* txt, short x, bool fixedAdvance, long* glyphs, long* xs, long max)
{
    if (!txt) return 0;
    long n = 0;
    long px = x;
    for (; txt[n]; ++n) {
        long g = GetCharIndexInTable(txt[n]);
        if (n < max) {
            if (glyphs) glyphs[n] = g;
            if (xs) xs[n] = px;
        }
        px += fixedAdvance ? 16 : alphabet[g].x2 - alphabet[g].x1;
    }
    return n;
}

void Highscores_DrawText(sVxSurface* font, const char* txt, short x, short y, bool fixedAdvance)
{
    if (!font || !txt) return;
    long glyphs[256], xs[256];
    long n = Highscores_LayoutText(txt, x, fixedAdvance, glyphs, xs, 256);
    if (n > 256) n = 256;
    for (long i = 0; i < n; ++i) {
        // Glyphs pushed off the right of the screen are not drawn (the blit coordinates are 16-bit).
        if (xs[i] >= SCREEN_WIDTH) break;
        const sLettre& l = alphabet[glyphs[i]];
        BlitSurface(font, (short)l.x1, (short)l.y1, (short)l.x2, (short)l.y2, (short)xs[i], y);
    }
}

void Highscores_LabelRect(const char* txt, short cx, short cy, short rect[4])
{
    long glyphs[64], xs[64];
    long n = Highscores_LayoutText(txt, 0, false, glyphs, xs, 64);
    if (n > 64) n = 64;
    long w = n > 0 ? xs[n - 1] + alphabet[glyphs[n - 1]].x2 - alphabet[glyphs[n - 1]].x1 : 0;
    const long padX = 18, padY = 12, lineH = 20;
    rect[0] = (short)(cx - w / 2 - padX);
    rect[1] = (short)(cy - lineH / 2 - padY);
    rect[2] = (short)(rect[0] + w + 2 * padX);
    rect[3] = (short)(rect[1] + lineH + 2 * padY);
}

void Highscores_DrawLabel(const char* txt, short cx, short cy)
{
    sVxSurface* font = CreateSurfaceFromFile(Vex_MakeFilePath("data\\sprites\\policeon.png"));
    if (!font) return;
    short r[4];
    Highscores_LabelRect(txt, cx, cy, r);
    // A dark rim, then a plate of the font's own ground, so the glyph boxes vanish into it.
    FillBackBufferRect(r[0], r[1], r[2], r[3], 0x12, 0x0a, 0x04);
    FillBackBufferRect((short)(r[0] + 3), (short)(r[1] + 3), (short)(r[2] - 3), (short)(r[3] - 3), 0x2e, 0x1e, 0x12);
    Highscores_DrawText(font, txt, (short)(r[0] + 18), (short)(r[1] + 12), false);
    FreeSurface(font);
}

