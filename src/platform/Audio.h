#pragma once
// The audio layer: samples with a limit of simultaneous playbacks, channels, one looping music
// stream, three global volumes and a pause of all output. Every handle is a 32-bit value and 0
// means none; a 0 or stale handle given to any call is ignored, so a sound that failed to load
// simply stays silent. Back ends: SDL2_mixer, a null one (when no device opens, or for the
// headless program), and any table of functions a test installs.
#include <cstdint>

typedef uint32_t AudioHandle;

// Opens the output at rate Hz and starts it. False when no device opened: the null back end
// then serves every call until Audio_Close.
bool Audio_Open(int rate);
void Audio_Close();

// Loads a WAV (or any format the back end decodes). At most maxPlaybacks playbacks of it run at
// once; a play beyond that is dropped. A looping sample plays until stopped or freed.
AudioHandle Audio_SampleLoad(const char* path, int maxPlaybacks, bool loop);
// Starts a playback at full channel volume; returns its channel, 0 when dropped.
AudioHandle Audio_SamplePlay(AudioHandle sample);
// Releases the sample and stops its playbacks.
void Audio_SampleFree(AudioHandle sample);

// Volume of one playback, 0..100 (scaled by the global sample level).
void Audio_ChannelSetVolume(AudioHandle channel, int volume);
void Audio_ChannelStop(AudioHandle channel);

// Opens a music stream on a file, for looping play; 0 when the file cannot be opened.
AudioHandle Audio_StreamCreateFile(const char* path);
// Plays the stream from its beginning, endlessly; it replaces whatever music was playing.
void Audio_StreamPlay(AudioHandle stream);
// Stops and releases the stream.
void Audio_StreamFree(AudioHandle stream);

// The three global levels, 0..100; -1 leaves a level unchanged. The sample level scales every
// sample playback (looping ones included); the stream level governs the music stream; the
// music level is kept for completeness (the game always moves it with the stream level).
void Audio_SetGlobalVolumes(int music, int sample, int stream);

// Pauses and resumes all output (samples and music); what starts while paused waits too.
void Audio_Pause();
void Audio_Resume();

// ---- Back ends ----------------------------------------------------------------------------
struct AudioBackend {
    bool (*open)(int rate);
    void (*close)();
    AudioHandle (*sampleLoad)(const char* path, int maxPlaybacks, bool loop);
    AudioHandle (*samplePlay)(AudioHandle sample);
    void (*sampleFree)(AudioHandle sample);
    void (*channelSetVolume)(AudioHandle channel, int volume);
    void (*channelStop)(AudioHandle channel);
    AudioHandle (*streamCreateFile)(const char* path);
    void (*streamPlay)(AudioHandle stream);
    void (*streamFree)(AudioHandle stream);
    void (*setGlobalVolumes)(int music, int sample, int stream);
    void (*pause)();
    void (*resume)();
};

// Routes every call to the given table (a test's recording fake); null restores the normal
// choice (SDL2_mixer, or null when no device opens).
void Audio_SetBackend(const AudioBackend* backend);
// The headless program calls this before start-up: no device is ever opened (until it is
// called with false; tests do that).
void Audio_UseNullBackend(bool useNull = true);
// The two built-in back ends, for tests that wrap one.
const AudioBackend* Audio_NullBackend();
const AudioBackend* Audio_SdlBackend();
// True while the SDL2_mixer back end has the output open.
bool Audio_DeviceOpen();
