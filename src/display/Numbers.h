/*
 * Draws a number leftwards from x, its exclusive right edge.
 */
#pragma once
#include <cstdint>
struct sChiffre { char chiffre; long x1; long x2; };
extern const sChiffre characters[11];
void NB_DisplayNumber(long value, long x, long y);
