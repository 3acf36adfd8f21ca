// The sound engine: the game's named sound operations over the audio layer.
#include "sound/SoundEngine.h"

#include "app/Vex_Utils.h"
#include "platform/Audio.h"
#include "platform/Platform.h"

// Handle of the music stream now open, 0 when there is none. Whatever replaces or clears it frees
// the old stream first, so one stream at most is held.
uint32_t module = 0;
// Channel of the looping magnet sound, set by Sound_LoadSamples when it starts the loop;
// Sound_InField needs it to change that sound's volume. It is 0 when the sample did not load.
uint32_t HChan_Aimant = 0;
long vol_music = 8;
long vol_sample = 5;

// The sizes of these tables are repeated as plain numbers where the sounds are played, so a
// changed size must be changed there too.
static AudioHandle Snd_BatSound[9];
static AudioHandle Snd_EvillBallBatSound[3];
static AudioHandle Snd_GetFruit[3];
static AudioHandle Snd_CasseBox[2];
static AudioHandle Snd_CaisseResist[3];
static AudioHandle Snd_CaisseWoodResist[3];   // loaded and freed; no effect plays them
static AudioHandle Snd_Wall[2];
static AudioHandle Snd_BallInMagnet, Snd_Fire, Snd_Bigger, Snd_Smaller, Snd_extralife, Snd_SpaceInvaders;

namespace {

// One row of the load table: the file, the variable that receives its handle, and the playback
// limit and loop flag handed to Audio_SampleLoad.
struct SampleFile {
    const char* path;
    AudioHandle* handle;
    int maxPlaybacks;
    bool loop;
};

// Loading order.
const SampleFile kSamples[] = {
    {"data\\audio\\ballbat1.wav", &Snd_BatSound[0], 1, false},
    {"data\\audio\\ballbat2.wav", &Snd_BatSound[1], 1, false},
    {"data\\audio\\ballbat3.wav", &Snd_BatSound[2], 1, false},
    {"data\\audio\\ballbatlow_2.wav", &Snd_BatSound[3], 1, false},
    {"data\\audio\\ballbatlow_3.wav", &Snd_BatSound[4], 1, false},
    {"data\\audio\\ballbatlow1.wav", &Snd_BatSound[5], 1, false},
    {"data\\audio\\ballbatmedium1.wav", &Snd_BatSound[6], 1, false},
    {"data\\audio\\ballbatmedium2.wav", &Snd_BatSound[7], 1, false},
    {"data\\audio\\ballbatmedium3.wav", &Snd_BatSound[8], 1, false},
    {"data\\audio\\ballbatheavy1.wav", &Snd_EvillBallBatSound[0], 1, false},
    {"data\\audio\\ballbatheavy2.wav", &Snd_EvillBallBatSound[1], 1, false},
    {"data\\audio\\ballbatheavy3.wav", &Snd_EvillBallBatSound[2], 1, false},
    {"data\\audio\\fruit_1.wav", &Snd_GetFruit[0], 1, false},
    {"data\\audio\\fruit_2.wav", &Snd_GetFruit[1], 1, false},
    {"data\\audio\\fruit_3.wav", &Snd_GetFruit[2], 1, false},
    {"data\\audio\\cassecaisse1.wav", &Snd_CasseBox[0], 2, false},
    {"data\\audio\\cassecaisse2.wav", &Snd_CasseBox[1], 2, false},
    {"data\\audio\\ballinaimant.wav", &Snd_BallInMagnet, 1, true},
    {"data\\audio\\shoot.wav", &Snd_Fire, 1, false},
    {"data\\audio\\larger.wav", &Snd_Bigger, 1, false},
    {"data\\audio\\lower.wav", &Snd_Smaller, 1, false},
    {"data\\audio\\extralife.wav", &Snd_extralife, 1, false},
    {"data\\audio\\cassecaissemetal1.wav", &Snd_CaisseResist[0], 2, false},
    {"data\\audio\\cassecaissemetal2.wav", &Snd_CaisseResist[1], 2, false},
    {"data\\audio\\cassecaissemetal3.wav", &Snd_CaisseResist[2], 2, false},
    {"data\\audio\\caissewood1.wav", &Snd_CaisseWoodResist[0], 2, false},
    {"data\\audio\\caissewood2.wav", &Snd_CaisseWoodResist[1], 2, false},
    {"data\\audio\\caissewood3.wav", &Snd_CaisseWoodResist[2], 2, false},
    {"data\\audio\\spaceinv.wav", &Snd_SpaceInvaders, 1, false},
    {"data\\audio\\wall.wav", &Snd_Wall[0], 1, false},
    {"data\\audio\\wall2.wav", &Snd_Wall[1], 1, false},
};

// Release order.
AudioHandle* const kFreeOrder[] = {
    &Snd_BatSound[0], &Snd_BatSound[1], &Snd_BatSound[2], &Snd_BatSound[3], &Snd_BatSound[4],
    &Snd_BatSound[5], &Snd_BatSound[6], &Snd_BatSound[7], &Snd_BatSound[8],
    &Snd_EvillBallBatSound[0], &Snd_EvillBallBatSound[1], &Snd_EvillBallBatSound[2],
    &Snd_CaisseWoodResist[0], &Snd_CaisseWoodResist[1], &Snd_CaisseWoodResist[2],
    &Snd_CasseBox[0], &Snd_CasseBox[1],
    &Snd_CaisseResist[0], &Snd_CaisseResist[1], &Snd_CaisseResist[2],
    &Snd_BallInMagnet, &Snd_Fire,
    &Snd_GetFruit[0], &Snd_GetFruit[1], &Snd_GetFruit[2],
    &Snd_SpaceInvaders, &Snd_Bigger, &Snd_Smaller, &Snd_extralife,
    &Snd_Wall[0], &Snd_Wall[1],
};

// A failed load left 0: such a sound just stays silent.
AudioHandle Play(AudioHandle sample) { return sample != 0 ? Audio_SamplePlay(sample) : 0; }

// Plays entry counter of the table and moves the counter on, wrapping at length.
void PlayCycle(const AudioHandle* table, int length, int& counter)
{
    // Plays before it steps, so a counter starting at 0 with length 3 gives entries 0, 1, 2, then
    // 0 again. The counter belongs to the caller and must stay below length; an entry that failed
    // to load still takes its turn, silently.
    Play(table[counter]);
    if (++counter >= length) counter = 0;
}

} // namespace

void Sound_InitEngine()
{
    Audio_Open(44100);   // without a device the null back end answers and the game runs silently
    // Silent while loading: Sound_LoadSamples starts the magnet loop at once, and raises the
    // volumes only after it has muted that channel.
    Sound_SetGlobalVolumes(0, 0);
    Sound_LoadSamples();
}

// Samples and music are released while the audio layer is still open; closing it comes last.
void Sound_FreeEngine()
{
    Sound_FreeSounds();
    if (module != 0) {
        Audio_StreamFree(module);
        // Cleared (unlike the handles of the samples) so that a later start-up cannot free a
        // stale stream.
        module = 0;
    }
    Audio_Close();
}

void Sound_LoadSamples()
{
    for (const SampleFile& s : kSamples)
        *s.handle = Audio_SampleLoad(Vex_MakeFilePath(s.path), s.maxPlaybacks, s.loop);
    // The only looping sample is started once here and left running. The next call needs this
    // channel to mute it, so the order matters.
    HChan_Aimant = Play(Snd_BallInMagnet);
    Sound_InField(0);
    Clock_Sleep(1);
    Sound_SetGlobalVolumes(80, 80);
}

void Sound_FreeSounds()
{
    // The handles keep their values; the layer ignores them once freed.
    for (AudioHandle* h : kFreeOrder) {
        if (*h != 0) Audio_SampleFree(*h);
    }
}

void Sound_SetGlobalVolumes(short music, short sample)
{
    // The music volume is passed twice, as first and third argument; the sample volume goes
    // between them.
    Audio_SetGlobalVolumes(music, sample, music);
}

void PlayMusic(const char* filename)
{
    // A null name leaves the current music playing. With any other name the old stream is freed
    // before the new one opens, so a file that fails to open leaves module at 0 and no music.
    if (!filename) return;
    if (module != 0) Audio_StreamFree(module);
    module = Audio_StreamCreateFile(filename);
    if (module != 0) Audio_StreamPlay(module);
}

void FreeMusic()
{
    if (module != 0) Audio_StreamFree(module);
    // Cleared so that a second call, or Sound_FreeEngine later, does not free the same stream
    // again.
    module = 0;
}

void Sound_FreeMusic() { FreeMusic(); }

// Volume 0 mutes the magnet loop without stopping it, so a later call can bring it back without
// starting the sample again.
void Sound_InField(short volume) { Audio_ChannelSetVolume(HChan_Aimant, volume); }

void Sound_Pause() { Audio_Pause(); }
void Sound_Resume() { Audio_Resume(); }

void Sound_PlayWall()
{
    static int counter = 0;
    PlayCycle(Snd_Wall, 2, counter);
}

// Always the third fruit sample; the turn kept by Sound_PlayFruit does not move.
void Sound_PlayABonus() { Play(Snd_GetFruit[2]); }

void Sound_PlayFruit()
{
    static int counter = 0;
    PlayCycle(Snd_GetFruit, 3, counter);
}

void Sound_PlayBigger() { Play(Snd_Bigger); }
void Sound_PlayExtra() { Play(Snd_extralife); }
void Sound_PlaySmaller() { Play(Snd_Smaller); }

void Sound_PlayBallOnBall()
{
    // The nine bat samples, then the three heavy ones.
    static int counter = 0;
    // Counter 8 plays the last bat sample, 9 to 11 play heavy samples 0 to 2, and then the count
    // returns to 0.
    if (counter < 9)
        Play(Snd_BatSound[counter]);
    else
        Play(Snd_EvillBallBatSound[counter - 9]);
    if (++counter >= 12) counter = 0;
}

// A fixed sample, which leaves the Sound_PlayBallOnBat cycle where it was.
void Sound_PlayBallOnBatSimple() { Play(Snd_BatSound[1]); }
void SoundPlay_SpaceInvaders() { Play(Snd_SpaceInvaders); }

void Sound_PlayCaisseMetalResist()
{
    static int counter = 0;
    PlayCycle(Snd_CaisseResist, 3, counter);
}

void Sound_PlayFire()
{
    static AudioHandle lastShot = 0;
    // The previous shot is cut off before the next starts, so shots do not overlap. lastShot is 0
    // before the first shot or when the last one could not play, and then there is nothing to
    // stop.
    if (lastShot != 0) Audio_ChannelStop(lastShot);
    lastShot = Play(Snd_Fire);
}

void Sound_PlayBallOnBat()
{
    // Entry 8 belongs to the ball-on-ball cycle only.
    static int counter = 0;
    PlayCycle(Snd_BatSound, 8, counter);
}

void Sound_PlayEvillBallOnBat()
{
    static int counter = 0;
    PlayCycle(Snd_EvillBallBatSound, 3, counter);
}

void Sound_PlayCasseBox()
{
    static int counter = 0;
    PlayCycle(Snd_CasseBox, 2, counter);
}
