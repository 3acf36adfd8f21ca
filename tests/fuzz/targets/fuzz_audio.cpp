// A sound or music file through the game's own loading: the first byte picks a sound effect or
// a music, the rest is the file. It goes through the checks (AudioFile) and then, when they pass,
// to SDL_mixer on the dummy output, exactly as the game hands it over. What the checks let
// through must never make the library take far more than the file holds.
#include "FuzzSupport.h"

#include "platform/Audio.h"
#include "platform/AudioFile.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace {

const AudioBackend* Mixer()
{
    static const AudioBackend* sdl = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // No sound card is needed: the dummy output mixes into nothing.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (Audio_SdlBackend()->open(44100)) sdl = Audio_SdlBackend();
    }
    return sdl;
}

}  // namespace

FUZZ_DECLARE(Audio)
{
    Fuzz_SetUp();
    if (size == 0) return 0;
    bool music = data[0] & 1;
    const char* name = music ? "fuzz.ogg" : "fuzz.wav";
    Fuzz_WriteFile(name, data + 1, size - 1);
    std::string path = Fuzz_Path(name);

    std::vector<unsigned char> bytes;
    bool accepted = AudioFile_Read(path.c_str(), music ? AUDIO_MUSIC : AUDIO_SAMPLE, bytes);
    FUZZ_CHECK(accepted == !bytes.empty());
    FUZZ_CHECK(bytes.size() <= size - 1);
    if (accepted && !music && bytes.size() >= 12) {
        // What SDL makes of an accepted sound effect is a few times the file at most (4-bit
        // ADPCM becomes 16-bit samples), never what a header claims.
        SDL_AudioSpec spec;
        Uint8* pcm = nullptr;
        Uint32 len = 0;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
        if (rw && SDL_LoadWAV_RW(rw, 1, &spec, &pcm, &len)) {
            FUZZ_CHECK(len <= 8 * bytes.size() + 4096);
            SDL_FreeWAV(pcm);
        }
    }
    if (const AudioBackend* mixer = Mixer()) {
        if (music) {
            AudioHandle h = mixer->streamCreateFile(path.c_str());
            if (h) mixer->streamFree(h);
        } else {
            AudioHandle h = mixer->sampleLoad(path.c_str(), 1, false);
            if (h) mixer->sampleFree(h);
        }
    }
    Fuzz_ForgetMessages();
    return 0;
}
