#pragma once
// Small WAV files made by the tests: any header (a data size it may lie about), or a mono 16-bit
// 44100 Hz tone.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace wavfixture {

inline void Put(std::string& s, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) s += (char)((v >> (8 * i)) & 0xFF);
}

// The header of a PCM WAV file whose data chunk holds dataBytes, or claims `claimed` when given.
inline std::string WavHeader(unsigned channels, uint32_t rate, unsigned bits, uint32_t dataBytes, uint32_t claimed = 0)
{
    unsigned block = channels * bits / 8;
    std::string s = "RIFF";
    Put(s, 36 + dataBytes, 4);
    s += "WAVEfmt ";
    Put(s, 16, 4);
    Put(s, 1, 2);
    Put(s, channels, 2);
    Put(s, rate, 4);
    Put(s, rate * block, 4);
    Put(s, block, 2);
    Put(s, bits, 2);
    s += "data";
    Put(s, claimed ? claimed : dataBytes, 4);
    return s;
}

// A file of `frames` frames of the byte 0x40.
inline std::vector<unsigned char> Wav(unsigned channels, uint32_t rate, unsigned bits, size_t frames, uint32_t claimed = 0)
{
    uint32_t bytes = (uint32_t)(frames * (channels * bits / 8));
    std::string s = WavHeader(channels, rate, bits, bytes, claimed);
    s.append(bytes, (char)0x40);
    return std::vector<unsigned char>(s.begin(), s.end());
}

// A 440 Hz tone of the given amplitude (0: silence).
inline std::string MonoWav(double seconds, double amplitude)
{
    unsigned long frames = (unsigned long)(seconds * 44100);
    std::string s = WavHeader(1, 44100, 16, (uint32_t)(frames * 2));
    for (unsigned long i = 0; i < frames; ++i)
        Put(s, (uint16_t)(short)(amplitude * std::sin(i * 2 * M_PI * 440 / 44100)), 2);
    return s;
}

} // namespace wavfixture
