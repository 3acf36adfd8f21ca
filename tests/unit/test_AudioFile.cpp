// Sound files as the audio layer reads them: WAV headers that lie about their sizes or ask the
// mixer for the impossible, files beyond a sane size, and the game's own sounds.
#include "platform/AudioFile.h"

#include "TestSupport.h"
#include "WavSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using wavfixture::Wav;

TEST(HostileSounds, WavSizesAreBoundedByTheFileAndItsDecodedSize)
{
    // A header claiming almost 4 GiB: cut to the bytes that are there, for both kinds.
    for (AudioFileKind kind : {AUDIO_SAMPLE, AUDIO_MUSIC}) {
        std::vector<unsigned char> w = Wav(1, 44100, 16, 100, 0xFFFFFFF0u);
        ASSERT_TRUE(AudioFile_Check(w, kind));
        uint32_t data = (uint32_t)w[40] | ((uint32_t)w[41] << 8) | ((uint32_t)w[42] << 16) | ((uint32_t)w[43] << 24);
        EXPECT_EQ(data, 200u);
    }
    struct Case {
        std::vector<unsigned char> file;
        AudioFileKind kind;
        bool ok;
    };
    std::vector<unsigned char> ogg = {'O', 'g', 'g', 'S', 0, 2};
    // A good file followed by the chunks of another: a second format (here with no channels,
    // which the music reader would take and divide by) or a second block of samples.
    auto withChunksOf = [](std::vector<unsigned char> first, const std::vector<unsigned char>& second) {
        first.insert(first.end(), second.begin() + 12, second.end());
        return first;
    };
    std::vector<unsigned char> twoFormats = withChunksOf(Wav(1, 44100, 16, 100), Wav(0, 44100, 16, 100));
    const Case cases[] = {
        {Wav(2, 22050, 8, 1000), AUDIO_SAMPLE, true},
        {Wav(1, 1, 16, 2000), AUDIO_SAMPLE, false},          // stretched 44100 times for the mixer
        {Wav(1, 1, 16, 2000), AUDIO_MUSIC, false},
        {Wav(1, 6204484, 16, 200), AUDIO_MUSIC, false},      // overflowed the library's resampler
        {Wav(2, 44100, 16, 1u << 20), AUDIO_MUSIC, true},    // streamed: any length
        {Wav(9, 44100, 16, 10), AUDIO_SAMPLE, false},
        {Wav(1, 4000, 8, 1u << 20), AUDIO_SAMPLE, false},    // 4 min once converted
        {ogg, AUDIO_SAMPLE, false},                          // sound effects are WAV files
        {ogg, AUDIO_MUSIC, true},
        {{}, AUDIO_MUSIC, false},
        {twoFormats, AUDIO_MUSIC, false},
        {twoFormats, AUDIO_SAMPLE, false},
        {withChunksOf(Wav(1, 44100, 16, 100), Wav(1, 44100, 16, 100)), AUDIO_SAMPLE, false},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> b = c.file;
        EXPECT_EQ(AudioFile_Check(b, c.kind), c.ok) << &c - cases;
    }
}

TEST(HostileSounds, SoundFilesBeyondASaneSizeAreNotRead)
{
    TempDir dir;
    // Sparse: the size is what counts, before anything is read.
    for (auto kc : {std::make_pair(AUDIO_SAMPLE, (off_t)AUDIO_MAX_SAMPLE_FILE), std::make_pair(AUDIO_MUSIC, (off_t)AUDIO_MAX_MUSIC_FILE)}) {
        std::vector<unsigned char> w = Wav(1, 44100, 16, 10);
        dir.write("big.wav", std::string(w.begin(), w.end()));
        ASSERT_EQ(truncate(dir.file("big.wav").c_str(), kc.second + 1), 0);
        std::vector<unsigned char> bytes;
        EXPECT_FALSE(AudioFile_Read(dir.file("big.wav").c_str(), kc.first, bytes));
        ASSERT_EQ(truncate(dir.file("big.wav").c_str(), (off_t)w.size()), 0);
        EXPECT_TRUE(AudioFile_Read(dir.file("big.wav").c_str(), kc.first, bytes));
    }
    // Every music and sound of the game passes.
    int musics = 0, sounds = 0;
    for (const auto& e : std::filesystem::directory_iterator(TAMZO_SOURCE_DIR "/data/audio")) {
        std::string ext = e.path().extension().string();
        if (ext != ".ogg" && ext != ".wav") continue;
        std::vector<unsigned char> bytes;
        bool music = ext == ".ogg";
        EXPECT_TRUE(AudioFile_Read(e.path().c_str(), music ? AUDIO_MUSIC : AUDIO_SAMPLE, bytes)) << e.path();
        ++(music ? musics : sounds);
    }
    EXPECT_GT(musics, 0);
    EXPECT_GT(sounds, 0);
}

}  // namespace
