#pragma once
// Sound and music files, read and checked before the audio library sees any of them: only a
// regular file of a sane size for its kind is read, and a WAV's sizes are bounded by the bytes
// really there (its header may claim 4 GiB), so that no file can make the library reserve, read
// or decode far more than the file holds.
#include <cstddef>
#include <vector>

enum AudioFileKind {
    AUDIO_SAMPLE,   // a sound effect, decoded whole into memory: WAV only
    AUDIO_MUSIC,    // a music stream, decoded while it plays: any format the library knows
};

// Largest files read: a sound effect of several seconds, a music of several minutes.
enum : size_t {
    AUDIO_MAX_SAMPLE_FILE = 16u << 20,
    AUDIO_MAX_MUSIC_FILE = 64u << 20,
    // What a sound effect may take once decoded and converted for the mixer (16-bit stereo at
    // 44100 Hz): about three minutes.
    AUDIO_MAX_SAMPLE_DECODED = 32u << 20,
};

// Reads path whole into bytes and checks them (AudioFile_Check); false when refused.
bool AudioFile_Read(const char* path, AudioFileKind kind, std::vector<unsigned char>& bytes);
// The checks on bytes in memory; a WAV's chunk sizes beyond the data are cut to what is there
// (the bytes are changed in place). False when the file must not reach the library.
bool AudioFile_Check(std::vector<unsigned char>& bytes, AudioFileKind kind);
