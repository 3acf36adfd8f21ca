// The SDL2_mixer back end of the audio layer, on SDL's dummy audio driver. The mixer is asked
// directly what the layer set, so these tests see what would reach the speakers.
#include "platform/Audio.h"

#include "TestSupport.h"
#include "WavSupport.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Amplitude 2000 is quiet but not silence. What the tests rely on is the length: at 44100 frames a
// second, 0.25 s makes 11025 frames.
std::string ToneWav(double seconds) { return wavfixture::MonoWav(seconds, 2000); }

// Asks the mixer, not the layer's own handles. Mix_AllocateChannels(-1) returns the channel count
// without changing it. Mix_Playing stays true for a paused channel, so paused sounds count here
// too; music is not a channel and does not.
int PlayingChannels()
{
    int n = 0;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) n += Mix_Playing(ch) ? 1 : 0;
    return n;
}

// Gives -1 when nothing plays. With several channels playing, the highest number wins, so callers
// first make sure that just one sound is running.
int OnlyPlayingChannel()
{
    int found = -1;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) found = ch;
    return found;
}

// Polls every 5 ms, because a sound ends on the mixer's own time and not during a call from the
// test. False means something still played after about ms milliseconds.
bool WaitUntilSilent(int ms)
{
    for (int t = 0; t < ms; t += 5) {
        if (PlayingChannels() == 0) return true;
        SDL_Delay(5);
    }
    return false;
}

// Each test gets a newly opened device and its own sound files. Most tests leave their handles
// unfreed, so Audio_Close in TearDown runs with samples and streams still loaded.
class SdlAudio : public ::testing::Test {
protected:
    TempDir dir;
    std::string tone, blip, loopWav, garbage;
    void SetUp() override
    {
        // Must come before Audio_Open, since SDL reads the driver name when its audio starts. The
        // final 1 replaces a value that is already set, such as one from another test.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // These two calls clear a back end chosen earlier in the same process; otherwise the tests
        // might not reach SDL at all.
        Audio_SetBackend(nullptr);
        Audio_UseNullBackend(false);
        dir.write("tone.wav", ToneWav(3.0));
        dir.write("blip.wav", ToneWav(0.02));
        dir.write("loop.wav", ToneWav(0.25));
        dir.write("garbage.wav", "RIFF\x10\x00\x00\x00WAVEjunkjunkjunk");
        tone = dir.file("tone.wav");
        blip = dir.file("blip.wav");
        loopWav = dir.file("loop.wav");
        garbage = dir.file("garbage.wav");
        ASSERT_TRUE(Audio_Open(44100)) << SDL_GetError();
        ASSERT_TRUE(Audio_DeviceOpen());
        // The volume tests expect a new playback to read MIX_MAX_VOLUME, which holds only with the
        // sample level at 100.
        Audio_SetGlobalVolumes(100, 100, 100);
    }
    void TearDown() override { Audio_Close(); }
};

TEST_F(SdlAudio, PlaysBeyondTheLimitAreDropped)
{
    // The second argument is the limit of simultaneous playbacks: 1 and 2 here. The tone lasts 3
    // s, so no playback ends by itself and frees a place during the test.
    AudioHandle one = Audio_SampleLoad(tone.c_str(), 1, false);
    AudioHandle two = Audio_SampleLoad(tone.c_str(), 2, false);
    ASSERT_NE(one, 0u);
    ASSERT_NE(two, 0u);

    AudioHandle a = Audio_SamplePlay(one);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(Audio_SamplePlay(one), 0u);
    AudioHandle b = Audio_SamplePlay(two);
    AudioHandle c = Audio_SamplePlay(two);
    EXPECT_NE(b, 0u);
    EXPECT_NE(c, 0u);
    EXPECT_NE(b, c);
    EXPECT_EQ(Audio_SamplePlay(two), 0u);
    // 1 + 2 playbacks: the two refused plays took no channel.
    EXPECT_EQ(PlayingChannels(), 3);

    // A stopped playback frees its place.
    Audio_ChannelStop(a);
    EXPECT_NE(Audio_SamplePlay(one), 0u);
}

TEST_F(SdlAudio, AStaleChannelDoesNotReachTheNextPlayback)
{
    AudioHandle shortOne = Audio_SampleLoad(blip.c_str(), 1, false);
    AudioHandle longOne = Audio_SampleLoad(loopWav.c_str(), 1, true);
    AudioHandle old = Audio_SamplePlay(shortOne);
    ASSERT_NE(old, 0u);
    // The blip has to end by itself, so that its handle goes stale without any stop call.
    ASSERT_TRUE(WaitUntilSilent(2000));
    AudioHandle now = Audio_SamplePlay(longOne);   // takes the channel the blip had
    ASSERT_NE(now, 0u);
    // If a handle named only a mixer channel, these two calls would stop and mute the loop that
    // now plays there.
    Audio_ChannelStop(old);
    Audio_ChannelSetVolume(old, 0);
    int ch = OnlyPlayingChannel();
    ASSERT_GE(ch, 0);
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);

    // A looping sample outlives its length until it is stopped.
    SDL_Delay(400);
    // 400 ms is well past the 0.25 s file, so only looping can keep the channel busy.
    EXPECT_EQ(PlayingChannels(), 1);
    Audio_ChannelStop(now);
    EXPECT_EQ(PlayingChannels(), 0);
}

TEST_F(SdlAudio, ChannelVolumeIsScaledByTheSampleLevel)
{
    AudioHandle hum = Audio_SampleLoad(loopWav.c_str(), 1, true);
    AudioHandle ch = Audio_SamplePlay(hum);
    ASSERT_NE(ch, 0u);
    int mixCh = OnlyPlayingChannel();
    EXPECT_EQ(Mix_Volume(mixCh, -1), MIX_MAX_VOLUME);

    // -1 leaves a level as it is; the second argument is the sample level.
    Audio_SetGlobalVolumes(-1, 80, -1);
    Audio_ChannelSetVolume(ch, 50);
    // With MIX_MAX_VOLUME at 128 this is 50 * 80 * 128 / 10000 = 51, rounded down. Both sides must
    // round the same way.
    EXPECT_EQ(Mix_Volume(mixCh, -1), 50 * 80 * MIX_MAX_VOLUME / 10000);
    Audio_SetGlobalVolumes(30, -1, 30);   // the sample level stays
    EXPECT_EQ(Mix_Volume(mixCh, -1), 50 * 80 * MIX_MAX_VOLUME / 10000);
    Audio_SetGlobalVolumes(-1, 0, -1);
    EXPECT_EQ(Mix_Volume(mixCh, -1), 0);
    Audio_SetGlobalVolumes(-1, 100, -1);
    Audio_ChannelSetVolume(ch, 250);      // out of range: clamped
    EXPECT_EQ(Mix_Volume(mixCh, -1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudio, StreamLevelGovernsTheMusic)
{
    AudioHandle s = Audio_StreamCreateFile(tone.c_str());
    ASSERT_NE(s, 0u);
    // Set before the stream plays, so the level has to be remembered and applied at the start: 40
    // * 128 / 100 = 51.
    Audio_SetGlobalVolumes(40, -1, 40);
    Audio_StreamPlay(s);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 40 * MIX_MAX_VOLUME / 100);
    // Only the sample level moves here, and the music must not follow it.
    Audio_SetGlobalVolumes(-1, 10, -1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 40 * MIX_MAX_VOLUME / 100);
    Audio_SetGlobalVolumes(90, -1, 90);
    EXPECT_EQ(Mix_VolumeMusic(-1), 90 * MIX_MAX_VOLUME / 100);

    Audio_StreamFree(s);
    EXPECT_FALSE(Mix_PlayingMusic());
    Audio_StreamPlay(s);                  // freed: ignored
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudio, ANewStreamStartsFromItsBeginning)
{
    std::string tune = std::string(TAMZO_SOURCE_DIR) + "/data/audio/monkey2.ogg";
    AudioHandle first = Audio_StreamCreateFile(tune.c_str());
    ASSERT_NE(first, 0u) << Mix_GetError();
    Audio_StreamPlay(first);
    SDL_Delay(400);
    double pos = Mix_GetMusicPosition(nullptr);
    if (pos < 0) GTEST_SKIP() << "this SDL_mixer cannot report the music position";
    // Shows that the first stream really moved on; without this, a position near zero for the
    // second one would prove nothing.
    EXPECT_GT(pos, 0.1);
    Audio_StreamFree(first);
    AudioHandle second = Audio_StreamCreateFile(tune.c_str());
    Audio_StreamPlay(second);
    EXPECT_LT(Mix_GetMusicPosition(nullptr), 0.1);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(SdlAudio, PauseHoldsEverythingIncludingWhatStartsMeanwhile)
{
    AudioHandle hum = Audio_SampleLoad(loopWav.c_str(), 1, true);
    // A separate sample, because hum has a limit of 1 and is already playing: a second play of it
    // would be refused, pause or not.
    AudioHandle other = Audio_SampleLoad(tone.c_str(), 1, false);
    AudioHandle music = Audio_StreamCreateFile(tone.c_str());
    Audio_SamplePlay(hum);
    Audio_StreamPlay(music);
    Audio_Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    Audio_SamplePlay(other);
    // Mix_Paused(-1) counts paused channels, so 2 means that the late sound started in the paused
    // state too.
    EXPECT_EQ(Mix_Paused(-1), 2);
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
        if (Mix_Playing(ch)) {
            // The pause must hold the channels, not turn them down, or the sounds would run on
            // unheard.
            EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME);
        }
    }
    Audio_Resume();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(PlayingChannels(), 2);
}

TEST_F(SdlAudio, FreeingASampleStopsItsPlaybacks)
{
    // Both playbacks loop, so nothing but the free can end them.
    AudioHandle hum = Audio_SampleLoad(loopWav.c_str(), 2, true);
    AudioHandle ch = Audio_SamplePlay(hum);
    Audio_SamplePlay(hum);
    EXPECT_EQ(PlayingChannels(), 2);
    Audio_SampleFree(hum);
    EXPECT_EQ(PlayingChannels(), 0);
    EXPECT_EQ(Audio_SamplePlay(hum), 0u);
    Audio_ChannelSetVolume(ch, 10);
    Audio_SampleFree(hum);                // twice: harmless

    // A new sample may take the freed slot; the old handle still names nothing.
    AudioHandle next = Audio_SampleLoad(loopWav.c_str(), 1, true);
    ASSERT_NE(next, 0u);
    EXPECT_NE(next, hum);
    EXPECT_EQ(Audio_SamplePlay(hum), 0u);
}

TEST_F(SdlAudio, MissingOrBrokenFilesGiveZeroHandlesThatStaySilent)
{
    // The last entry is a folder, which may open for reading although no bytes can be read from
    // it.
    const std::string bad[] = {dir.file("missing.wav"), garbage, dir.path};
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        AudioHandle s = Audio_SampleLoad(path.c_str(), 1, false);
        EXPECT_EQ(s, 0u);
        EXPECT_EQ(Audio_SamplePlay(s), 0u);
        Audio_SampleFree(s);
        EXPECT_EQ(Audio_StreamCreateFile(dir.file("missing.ogg").c_str()), 0u);
    }
    EXPECT_EQ(Audio_SampleLoad(nullptr, 1, false), 0u);
    EXPECT_EQ(Audio_StreamCreateFile(nullptr), 0u);
    Audio_StreamPlay(0);
    Audio_StreamFree(0);
    Audio_ChannelStop(0);
    Audio_ChannelSetVolume(0, 50);
    // A nonzero handle that was never given out: no playback exists in this test, so it must match
    // nothing.
    Audio_ChannelStop(0x12345678);
    EXPECT_EQ(PlayingChannels(), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudio, EveryGameSoundAndTuneLoads)
{
    static const char* const kFiles[] = {
        "ballbat1.wav", "ballbat2.wav", "ballbat3.wav", "ballbatlow_2.wav", "ballbatlow_3.wav",
        "ballbatlow1.wav", "ballbatmedium1.wav", "ballbatmedium2.wav", "ballbatmedium3.wav",
        "ballbatheavy1.wav", "ballbatheavy2.wav", "ballbatheavy3.wav", "fruit_1.wav", "fruit_2.wav",
        "fruit_3.wav", "cassecaisse1.wav", "cassecaisse2.wav", "ballinaimant.wav", "shoot.wav",
        "larger.wav", "lower.wav", "extralife.wav", "cassecaissemetal1.wav", "cassecaissemetal2.wav",
        "cassecaissemetal3.wav", "caissewood1.wav", "caissewood2.wav", "caissewood3.wav",
        "spaceinv.wav", "wall.wav", "wall2.wav"};
    static const char* const kTunes[] = {"monkey2.ogg", "monkey5.ogg", "gov.ogg", "tamzog.ogg",
                                         "jungle1.ogg", "lagoon.ogg", "volcano.ogg", "temple.ogg"};
    std::string folder = std::string(TAMZO_SOURCE_DIR) + "/data/audio/";
    for (const char* f : kFiles) {
        AudioHandle s = Audio_SampleLoad((folder + f).c_str(), 1, false);
        // EXPECT rather than ASSERT, so one run names every file that fails to load.
        EXPECT_NE(s, 0u) << f << ": " << Mix_GetError();
        Audio_SampleFree(s);
    }
    for (const char* f : kTunes) {
        AudioHandle s = Audio_StreamCreateFile((folder + f).c_str());
        EXPECT_NE(s, 0u) << f << ": " << Mix_GetError();
        Audio_StreamFree(s);
    }
}

// A plain TEST, since the fixture would already have opened a device.
TEST(SdlAudioDevice, NoDeviceMeansTheNullBackEnd)
{
    Audio_SetBackend(nullptr);
    Audio_UseNullBackend(false);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio_Open(44100));
    EXPECT_FALSE(Audio_DeviceOpen());
    TempDir dir;
    dir.write("tone.wav", ToneWav(0.1));
    AudioHandle s = Audio_SampleLoad(dir.file("tone.wav").c_str(), 1, false);
    // The file is a valid WAV; the load gives 0 because there is no device to play it on.
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(Audio_SamplePlay(s), 0u);
    Audio_SetGlobalVolumes(10, 10, 10);
    Audio_Pause();
    Audio_Resume();
    Audio_Close();

    // The headless program's choice: no device is opened even when one exists.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_UseNullBackend();
    EXPECT_FALSE(Audio_Open(44100));
    EXPECT_FALSE(Audio_DeviceOpen());
    int freq = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 while the mixer is closed, so this checks SDL_mixer itself and not
    // just what the layer reports.
    EXPECT_EQ(Mix_QuerySpec(&freq, &format, &channels), 0);
    Audio_Close();
    // The null choice outlasts Audio_Close, so it is switched off here; the open that follows
    // shows that the earlier failure and the null choice leave nothing behind that blocks a real
    // device.
    Audio_UseNullBackend(false);
    EXPECT_TRUE(Audio_Open(44100));
    Audio_Close();
}

} // namespace
