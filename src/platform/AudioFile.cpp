#include "platform/AudioFile.h"

#include "platform/Platform.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

uint32_t Get32(const unsigned char* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
unsigned Get16(const unsigned char* p) { return (unsigned)p[0] | ((unsigned)p[1] << 8); }

void Put32(unsigned char* p, uint32_t v)
{
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

bool IsWav(const std::vector<unsigned char>& b)
{
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

// Cuts every size the RIFF header and its chunks claim to the bytes that follow them, and checks
// the format and the decoded size of a sound effect.
bool CheckWav(std::vector<unsigned char>& b, AudioFileKind kind)
{
    unsigned char* d = b.data();
    const size_t n = b.size();
    if (Get32(d + 4) > n - 8) Put32(d + 4, (uint32_t)(n - 8));
    unsigned channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFmt = false, haveData = false;
    uint64_t dataBytes = 0;
    size_t p = 12;
    while (p + 8 <= n) {
        uint32_t size = Get32(d + p + 4);
        size_t left = n - (p + 8);
        if (size > left) {
            size = (uint32_t)left;
            Put32(d + p + 4, size);
        }
        const unsigned char* c = d + p + 8;
        if (std::memcmp(d + p, "fmt ", 4) == 0) {
            // One format, whole: the library's music reader takes the last one it meets, so a
            // second (or short) one would reach the mixer unchecked (no channels divides by zero).
            if (haveFmt || size < 16) return false;
            haveFmt = true;
            channels = Get16(c + 2);
            rate = Get32(c + 4);
            bits = Get16(c + 14);
        } else if (std::memcmp(d + p, "data", 4) == 0) {
            if (haveData) return false;   // likewise, one block of samples, the one measured
            haveData = true;
            dataBytes = size;
        }
        p += 8 + (size_t)size + (size & 1);   // chunks are padded to an even length
    }
    // Rates and layouts of real sound files: a tiny rate would be stretched enormously by the
    // conversion to the mixer's 44100 Hz, a huge one overflows the library's resampler.
    if (!haveFmt || !haveData || channels < 1 || channels > 8 || rate < 4000 || rate > 192000 || bits < 4 || bits > 64)
        return false;
    if (kind == AUDIO_MUSIC) return true;   // streamed: the library decodes it as it plays
    double frames = (double)dataBytes * 8.0 / ((double)bits * channels);
    double decoded = frames * (44100.0 / rate) * 4.0;
    return decoded <= (double)AUDIO_MAX_SAMPLE_DECODED;
}

}  // namespace

bool AudioFile_Check(std::vector<unsigned char>& bytes, AudioFileKind kind)
{
    size_t limit = kind == AUDIO_SAMPLE ? AUDIO_MAX_SAMPLE_FILE : AUDIO_MAX_MUSIC_FILE;
    if (bytes.empty() || bytes.size() > limit) return false;
    if (IsWav(bytes)) return CheckWav(bytes, kind);
    // Sound effects are WAV files: other formats would be decoded whole, whatever they expand to.
    return kind == AUDIO_MUSIC;
}

bool AudioFile_Read(const char* path, AudioFileKind kind, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    // Never a device or a FIFO (a link to /dev/zero would be read forever).
    std::FILE* f = File_OpenRegular(path);
    if (!f) return false;
    struct stat st;
    size_t limit = kind == AUDIO_SAMPLE ? AUDIO_MAX_SAMPLE_FILE : AUDIO_MAX_MUSIC_FILE;
    bool ok = fstat(fileno(f), &st) == 0 && st.st_size > 0 && (uint64_t)st.st_size <= limit;
    if (ok) {
        bytes.resize((size_t)st.st_size);
        // A file that grows meanwhile is read only as far as it was; one that shrank fails.
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    if (ok) ok = AudioFile_Check(bytes, kind);
    if (!ok) bytes.clear();
    return ok;
}
