// The audio layer on SDL2_mixer.
//
// Handles carry a slot number in their low 8 bits and a serial number above it. A channel handle
// names one playback, not a mixer channel: once the playback has ended and the mixer channel
// plays something else, the old handle no longer reaches it (stopping the last gun shot must
// never cut an unrelated sound). Sample and stream handles likewise die with what they named.
#include "platform/Audio.h"
#include "platform/AudioFile.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

namespace {

const int kMixChannels = 32;
const int kMaxSamples = 128;
const int kMaxStreams = 8;

struct SampleSlot {
    Mix_Chunk* chunk;
    uint32_t serial;      // 0: free
    int maxPlaybacks;
    bool loop;
};

struct ChannelSlot {
    uint32_t serial;      // of the playback last started here, 0 before any
    int sample;           // its sample slot
    int volume;           // 0..100, before the global sample level
};

struct StreamSlot {
    Mix_Music* music;
    uint32_t serial;
    std::vector<unsigned char>* file;   // the music's bytes, read while it plays
};

bool sOpen = false;
bool sPaused = false;
void PauseChannels(int which);
int sMusicLevel = 100, sSampleLevel = 100, sStreamLevel = 100;
SampleSlot sSamples[kMaxSamples];
ChannelSlot sChannels[kMixChannels];
StreamSlot sStreams[kMaxStreams];
int sPlayingStream = -1;
// Serials only grow (24 bits, wrapping past 0), even across close and reopen, so no handle
// given out earlier can ever match a later object.
uint32_t sNextSerial = 1;

uint32_t NewSerial()
{
    uint32_t s = sNextSerial;
    sNextSerial = (sNextSerial + 1) & 0xFFFFFF;
    if (sNextSerial == 0) sNextSerial = 1;
    return s;
}

AudioHandle MakeHandle(uint32_t serial, int slot) { return (serial << 8) | (uint32_t)(slot + 1); }

int Clamp100(int v) { return v < 0 ? 0 : (v > 100 ? 100 : v); }

int SampleSlotOf(AudioHandle h)
{
    int slot = (int)(h & 0xFF) - 1;
    if (!sOpen || slot < 0 || slot >= kMaxSamples) return -1;
    const SampleSlot& s = sSamples[slot];
    return (s.serial != 0 && s.serial == (h >> 8)) ? slot : -1;
}

// The mixer channel still playing (or paused in) the playback h, or -1.
int ChannelOf(AudioHandle h)
{
    int ch = (int)(h & 0xFF) - 1;
    if (!sOpen || ch < 0 || ch >= kMixChannels) return -1;
    if (sChannels[ch].serial == 0 || sChannels[ch].serial != (h >> 8)) return -1;
    return Mix_Playing(ch) ? ch : -1;
}

int StreamSlotOf(AudioHandle h)
{
    int slot = (int)(h & 0xFF) - 1;
    if (!sOpen || slot < 0 || slot >= kMaxStreams) return -1;
    const StreamSlot& s = sStreams[slot];
    return (s.serial != 0 && s.serial == (h >> 8)) ? slot : -1;
}

int MixVolume(int volume0to100, int level0to100)
{
    return volume0to100 * level0to100 * MIX_MAX_VOLUME / 10000;
}

void ApplyChannelVolume(int ch)
{
    Mix_Volume(ch, MixVolume(sChannels[ch].volume, sSampleLevel));
}

bool SdlOpen(int rate)
{
    if (sOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG);   // WAV needs no decoder library; without OGG only music is lost
    if (Mix_OpenAudio(rate, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    for (auto& s : sSamples) s = SampleSlot{nullptr, 0, 1, false};
    for (auto& c : sChannels) c = ChannelSlot{0, -1, 100};
    for (auto& s : sStreams) s = StreamSlot{nullptr, 0, nullptr};
    sPlayingStream = -1;
    sPaused = false;
    Mix_Volume(-1, MixVolume(100, sSampleLevel));
    Mix_VolumeMusic(MixVolume(100, sStreamLevel));
    sOpen = true;
    return true;
}

void SdlClose()
{
    if (!sOpen) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& s : sSamples) {
        if (s.chunk) Mix_FreeChunk(s.chunk);
        s = SampleSlot{nullptr, 0, 1, false};
    }
    for (auto& s : sStreams) {
        if (s.music) Mix_FreeMusic(s.music);
        delete s.file;
        s = StreamSlot{nullptr, 0, nullptr};
    }
    for (auto& c : sChannels) c = ChannelSlot{0, -1, 100};
    sPlayingStream = -1;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sOpen = false;
    sPaused = false;
}

AudioHandle SdlSampleLoad(const char* path, int maxPlaybacks, bool loop)
{
    if (!sOpen) return 0;
    int slot = -1;
    for (int i = 0; i < kMaxSamples; ++i) {
        if (sSamples[i].serial == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return 0;
    // The library sees only the checked bytes, never the file itself.
    std::vector<unsigned char> bytes;
    if (!AudioFile_Read(path, AUDIO_SAMPLE, bytes)) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return 0;
    uint32_t serial = NewSerial();
    sSamples[slot] = SampleSlot{chunk, serial, maxPlaybacks < 1 ? 1 : maxPlaybacks, loop};
    return MakeHandle(serial, slot);
}

AudioHandle SdlSamplePlay(AudioHandle sample)
{
    int s = SampleSlotOf(sample);
    if (s < 0) return 0;
    int running = 0;
    int freeCh = -1;
    for (int ch = 0; ch < kMixChannels; ++ch) {
        if (Mix_Playing(ch)) {
            if (sChannels[ch].sample == s && sChannels[ch].serial != 0) ++running;
        } else if (freeCh < 0) {
            freeCh = ch;
        }
    }
    if (running >= sSamples[s].maxPlaybacks || freeCh < 0) return 0;
    ChannelSlot& c = sChannels[freeCh];
    c.serial = NewSerial();
    c.sample = s;
    c.volume = 100;
    // While paused the new playback must wait silently; it is held at volume 0 until paused.
    Mix_Volume(freeCh, sPaused ? 0 : MixVolume(100, sSampleLevel));
    if (Mix_PlayChannel(freeCh, sSamples[s].chunk, sSamples[s].loop ? -1 : 0) < 0) {
        c.serial = 0;
        c.sample = -1;
        return 0;
    }
    if (sPaused) {
        PauseChannels(freeCh);
        ApplyChannelVolume(freeCh);
    }
    return MakeHandle(c.serial, freeCh);
}

void SdlSampleFree(AudioHandle sample)
{
    int s = SampleSlotOf(sample);
    if (s < 0) return;
    for (int ch = 0; ch < kMixChannels; ++ch) {
        if (sChannels[ch].sample == s) {
            if (sChannels[ch].serial != 0) Mix_HaltChannel(ch);
            sChannels[ch].serial = 0;
            sChannels[ch].sample = -1;
        }
    }
    Mix_FreeChunk(sSamples[s].chunk);
    sSamples[s] = SampleSlot{nullptr, 0, 1, false};
}

void SdlChannelSetVolume(AudioHandle channel, int volume)
{
    int ch = ChannelOf(channel);
    if (ch < 0) return;
    sChannels[ch].volume = Clamp100(volume);
    ApplyChannelVolume(ch);
}

void SdlChannelStop(AudioHandle channel)
{
    int ch = ChannelOf(channel);
    if (ch >= 0) Mix_HaltChannel(ch);
}

AudioHandle SdlStreamCreateFile(const char* path)
{
    if (!sOpen) return 0;
    int slot = -1;
    for (int i = 0; i < kMaxStreams; ++i) {
        if (sStreams[i].serial == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0) return 0;
    std::vector<unsigned char>* file = new std::vector<unsigned char>;
    Mix_Music* music = nullptr;
    if (AudioFile_Read(path, AUDIO_MUSIC, *file)) {
        SDL_RWops* rw = SDL_RWFromConstMem(file->data(), (int)file->size());
        if (rw) music = Mix_LoadMUS_RW(rw, 1);
    }
    if (!music) {
        delete file;
        return 0;
    }
    uint32_t serial = NewSerial();
    sStreams[slot] = StreamSlot{music, serial, file};
    return MakeHandle(serial, slot);
}

void SdlStreamPlay(AudioHandle stream)
{
    int s = StreamSlotOf(stream);
    if (s < 0) return;
    Mix_VolumeMusic(sPaused ? 0 : MixVolume(100, sStreamLevel));
    if (Mix_PlayMusic(sStreams[s].music, -1) != 0) {
        sPlayingStream = -1;
        return;
    }
    sPlayingStream = s;
    if (sPaused) {
        Mix_PauseMusic();
        Mix_VolumeMusic(MixVolume(100, sStreamLevel));
    }
}

void SdlStreamFree(AudioHandle stream)
{
    int s = StreamSlotOf(stream);
    if (s < 0) return;
    if (sPlayingStream == s) {
        Mix_HaltMusic();
        sPlayingStream = -1;
    }
    Mix_FreeMusic(sStreams[s].music);
    delete sStreams[s].file;
    sStreams[s] = StreamSlot{nullptr, 0, nullptr};
}

void SdlSetGlobalVolumes(int music, int sample, int stream)
{
    if (music >= 0) sMusicLevel = Clamp100(music);
    if (stream >= 0) sStreamLevel = Clamp100(stream);
    if (sample >= 0) sSampleLevel = Clamp100(sample);
    if (!sOpen) return;
    if (sample >= 0) {
        for (int ch = 0; ch < kMixChannels; ++ch) {
            if (sChannels[ch].serial != 0) ApplyChannelVolume(ch);
        }
    }
    if (stream >= 0) Mix_VolumeMusic(MixVolume(100, sStreamLevel));
}

// SDL_mixer marks a paused channel with the tick of the pause, so a pause at tick 0 (in the
// first millisecond after SDL started) would not count; wait for the clock to move first.
void PauseChannels(int which)
{
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(which);
}

void SdlPause()
{
    if (!sOpen) return;
    sPaused = true;
    PauseChannels(-1);
    Mix_PauseMusic();
}

void SdlResume()
{
    if (!sOpen) return;
    sPaused = false;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

const AudioBackend kSdl = {
    SdlOpen, SdlClose, SdlSampleLoad, SdlSamplePlay, SdlSampleFree, SdlChannelSetVolume,
    SdlChannelStop, SdlStreamCreateFile, SdlStreamPlay, SdlStreamFree, SdlSetGlobalVolumes,
    SdlPause, SdlResume,
};

} // namespace

const AudioBackend* Audio_SdlBackend() { return &kSdl; }
