#pragma once
// The lettering of the high-score pictures: the high-score screen writes its table in it, and
// the game's pause shows its label in it.
struct sVxSurface;

enum { HIGHSCORE_GLYPHS = 40, HIGHSCORE_SPACE_GLYPH = 26 };

// The glyph of c, -1 when the font lacks it; GetCharIndexInTable gives the space instead.
long Highscores_FindGlyph(char c);
long GetCharIndexInTable(char c);
// Where the text drawers put each glyph: fills up to max entries of glyph indices and left
// edges, returns the number of characters of txt.
long Highscores_LayoutText(const char* txt, short x, bool fixedAdvance, long* glyphs, long* xs, long max);
// Draws txt with font's glyphs at (x, y): proportional, or 16 pixels per character.
void Highscores_DrawText(sVxSurface* font, const char* txt, short x, short y, bool fixedAdvance);
// A word in the highlighted high-score lettering on a plate, centred on (cx, cy) (the pause
// label); the font is loaded for the call. The rectangle it covers: x1, y1, x2, y2 (exclusive).
void Highscores_LabelRect(const char* txt, short cx, short cy, short rect[4]);
void Highscores_DrawLabel(const char* txt, short cx, short cy);
