// An audio device that disappears while the game plays: SDL's file-writing driver aimed at
// /dev/full fails its first write, which SDL reports as the device being removed. Nothing of
// the audio layer may block or fail from then on, and the next start gets sound again.
#include "platform/Audio.h"

#include "TestSupport.h"
#include "WavSupport.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string SilentWav(double seconds) { return wavfixture::MonoWav(seconds, 0); }

bool AnyPlaying()
{
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) return true;
    return false;
}

// Waits (pumping events, as the game does every frame) until the device is reported lost.
bool WaitForRemoval(int ms)
{
    for (int t = 0; t < ms; t += 5) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_AUDIODEVICEREMOVED && !e.adevice.iscapture) return true;
        SDL_Delay(5);
    }
    return false;
}

TEST(AudioDeviceLoss, TheGameKeepsPlayingSilentlyAndTheNextOpenWorks)
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/full", 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
    Audio_SetBackend(nullptr);
    Audio_UseNullBackend(false);
    TempDir dir;
    dir.write("short.wav", SilentWav(0.2));
    dir.write("long.wav", SilentWav(2.0));
    if (!Audio_Open(44100)) {
        unsetenv("SDL_DISKAUDIOFILE");
        GTEST_SKIP() << "SDL has no file-writing audio driver here: " << SDL_GetError();
    }
    ASSERT_TRUE(Audio_DeviceOpen());
    AudioHandle shortSample = Audio_SampleLoad(dir.file("short.wav").c_str(), 2, false);
    AudioHandle music = Audio_StreamCreateFile(dir.file("long.wav").c_str());
    ASSERT_NE(shortSample, 0u);
    ASSERT_NE(music, 0u);
    Audio_StreamPlay(music);
    AudioHandle ch = Audio_SamplePlay(shortSample);
    EXPECT_NE(ch, 0u);
    ASSERT_TRUE(WaitForRemoval(3000)) << "the failing device was never reported";

    // The mixer still runs on SDL's timing: a sound started before or after the loss ends on
    // time, so the limits of simultaneous playbacks never fill up with sounds that never end.
    Uint32 start = SDL_GetTicks();
    while (AnyPlaying() && SDL_GetTicks() - start < 3000) SDL_Delay(10);
    EXPECT_FALSE(AnyPlaying()) << "a sound never ended after the device was lost";
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(Audio_SamplePlay(shortSample), 0u) << "play " << i << " after the loss";
        Uint32 t = SDL_GetTicks();
        while (AnyPlaying() && SDL_GetTicks() - t < 3000) SDL_Delay(10);
    }
    EXPECT_TRUE(Mix_PlayingMusic()) << "the music stopped with the device";
    Audio_SetGlobalVolumes(50, 50, 50);
    Audio_Pause();
    Audio_Resume();
    Audio_StreamFree(music);
    Audio_SampleFree(shortSample);
    Uint32 closing = SDL_GetTicks();
    Audio_Close();
    EXPECT_LT(SDL_GetTicks() - closing, 2000u) << "closing a lost device waited";

    // The next start (the game's next run, or a reopen) gets a device again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_TRUE(Audio_Open(44100));
    EXPECT_TRUE(Audio_DeviceOpen());
    Audio_Close();
}

} // namespace
