/*
 * Hover testing that also draws the button and its tooltip.
 */
#pragma once
struct sVxSurface;
enum ENUMROLL { ROLL_MOUSEINSIDE_CANT_CLICK = 0, ROLL_MOUSEINSIDE = 1, ROLL_MOUSEOUTSIDE = 2 };
ENUMROLL IsMouseInRollOver(sVxSurface* button);
void SetToolTipSurface(sVxSurface* surface, const char* key);
