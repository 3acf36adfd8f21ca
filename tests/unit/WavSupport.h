#pragma once
// Small WAV files made by the tests: mono, 16-bit, 44100 Hz.
#include <cmath>
#include <string>

namespace wavfixture {

inline void Put16(std::string& s, unsigned v) { s += (char)(v & 0xFF); s += (char)((v >> 8) & 0xFF); }
inline void Put32(std::string& s, unsigned long v) { Put16(s, v & 0xFFFF); Put16(s, (v >> 16) & 0xFFFF); }

// A 440 Hz tone of the given amplitude (0: silence).
inline std::string MonoWav(double seconds, double amplitude)
{
    unsigned long frames = (unsigned long)(seconds * 44100);
    std::string s = "RIFF";
    Put32(s, 36 + frames * 2);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, 44100);
    Put32(s, 88200);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, frames * 2);
    for (unsigned long i = 0; i < frames; ++i)
        Put16(s, (unsigned)(short)(amplitude * std::sin(i * 2 * M_PI * 440 / 44100)));
    return s;
}

} // namespace wavfixture
