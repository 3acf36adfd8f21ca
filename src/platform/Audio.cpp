// The audio layer's dispatch and its null back end.
#include "platform/Audio.h"

namespace {

// Audio_Open falls back to kNull without calling this; it runs there only when the null table
// itself is installed.
bool NullOpen(int) { return false; }
void NullVoid() {}
AudioHandle NullLoad(const char*, int, bool) { return 0; }
AudioHandle NullHandle(AudioHandle) { return 0; }
void NullOnHandle(AudioHandle) {}
void NullSetVolume(AudioHandle, int) {}
AudioHandle NullStream(const char*) { return 0; }
void NullGlobal(int, int, int) {}

// Entries must follow the field order of AudioBackend; NullOnHandle fills four of them because
// their signatures match.
const AudioBackend kNull = {
    NullOpen, NullVoid, NullLoad, NullHandle, NullOnHandle, NullSetVolume, NullOnHandle,
    NullStream, NullOnHandle, NullOnHandle, NullGlobal, NullVoid, NullVoid,
};

const AudioBackend* sInstalled = nullptr;   // a test's table, used for everything
const AudioBackend* sActive = nullptr;      // what Audio_Open chose
bool sForceNull = false;

const AudioBackend* Current()
{
    // An installed table wins over the chosen one. Before Audio_Open and after Audio_Close sActive
    // is null, so kNull answers and callers need no check.
    if (sInstalled) return sInstalled;
    return sActive ? sActive : &kNull;
}

} // namespace

const AudioBackend* Audio_NullBackend() { return &kNull; }

// Only the pointer is kept, so the table must outlive its use; sActive is untouched and serves
// again after null.
void Audio_SetBackend(const AudioBackend* backend) { sInstalled = backend; }

void Audio_UseNullBackend(bool useNull)
{
    // The device must be closed before sActive is cleared, as Audio_Close could no longer reach
    // it. Passing false opens nothing by itself.
    if (useNull && sActive && sActive != &kNull) sActive->close();
    if (useNull) sActive = nullptr;
    sForceNull = useNull;
}

bool Audio_DeviceOpen() { return !sInstalled && sActive == Audio_SdlBackend(); }

bool Audio_Open(int rate)
{
    if (sInstalled) return sInstalled->open(rate);
    // An open device is kept and the new rate ignored; after a fallback to kNull, the device is
    // tried again.
    if (sActive && sActive != &kNull) return true;
    const AudioBackend* sdl = Audio_SdlBackend();
    if (!sForceNull && sdl->open(rate)) {
        sActive = sdl;
        return true;
    }
    // No device: the game runs silently.
    sActive = &kNull;
    return false;
}

void Audio_Close()
{
    // Closing comes first because Current() finds the back end through sActive.
    Current()->close();
    if (!sInstalled) sActive = nullptr;
}

AudioHandle Audio_SampleLoad(const char* path, int maxPlaybacks, bool loop)
{
    if (!path) return 0;
    return Current()->sampleLoad(path, maxPlaybacks, loop);
}

AudioHandle Audio_SamplePlay(AudioHandle sample) { return Current()->samplePlay(sample); }
void Audio_SampleFree(AudioHandle sample) { Current()->sampleFree(sample); }
void Audio_ChannelSetVolume(AudioHandle channel, int volume) { Current()->channelSetVolume(channel, volume); }
void Audio_ChannelStop(AudioHandle channel) { Current()->channelStop(channel); }

AudioHandle Audio_StreamCreateFile(const char* path)
{
    if (!path) return 0;
    return Current()->streamCreateFile(path);
}

void Audio_StreamPlay(AudioHandle stream) { Current()->streamPlay(stream); }
void Audio_StreamFree(AudioHandle stream) { Current()->streamFree(stream); }
void Audio_SetGlobalVolumes(int music, int sample, int stream) { Current()->setGlobalVolumes(music, sample, stream); }
void Audio_Pause() { Current()->pause(); }
void Audio_Resume() { Current()->resume(); }
