#pragma once
// Float positions as drawing positions, truncated toward zero as the game always drew. Positions
// can come from map files and be anything (NaN, huge), so neither form converts blindly.

// True, with the truncated value, when v lies strictly inside (-limit, limit); false for anything
// else (NaN included), which the caller then does not draw or places off screen itself.
inline bool Vex_PixelFits(float v, short* out, float limit = 32768.0f)
{
    if (!(v > -limit && v < limit)) return false;
    *out = (short)v;
    return true;
}

// The truncated value pinned to the 16-bit drawing range; NaN gives ifNaN (by default the low
// end, which lies outside the screen).
inline long Vex_PixelTrunc(float v, long ifNaN = -32768)
{
    if (v != v) return ifNaN;
    if (v <= -32768.0f) return -32768;
    if (!(v < 32768.0f)) return 32767;
    return (long)v;
}
