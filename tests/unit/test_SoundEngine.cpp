// The sound engine against a recording audio back end.
#include "app/Vex_Utils.h"
#include "platform/Audio.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Records every call as a line of text and hands out recognisable handles.
struct Recorder {
    std::vector<std::string> log;
    // FakeLoad adds an entry for each load that succeeds, and FakeFree leaves it in place, so a
    // free is still logged by file name.
    std::map<AudioHandle, std::string> sampleName;    // sample handle -> file name
    std::map<AudioHandle, std::string> channelName;   // channel -> file name of its sample
    // FakeLoad looks up the bare file name, but FakeStream looks up the path exactly as it was
    // passed. An entry for a sample is therefore "ballbat2.wav", and one for music is
    // "/music/missing.ogg".
    std::set<std::string> failingFiles;               // loads of these give 0
    std::string root;                                 // the game folder
    // While set, FakePlay still logs the call but returns 0, as if no channel had been free.
    bool dropPlays = false;
    // The three ranges start far apart, so a handle of the wrong kind shows up in the log. Tests
    // rely on the first values: the magnet loop is the first play and gets channel 1000, and the
    // first stream is 5000. 0 is left out because it means failure.
    AudioHandle nextSample = 100, nextChannel = 1000, nextStream = 5000;
} rec;

std::string Num(long v) { return std::to_string(v); }

// Strips the game folder from a path, so that expected lines don't depend on where the test runs.
// A path outside the folder gets a marker, which makes the comparison with the expected log fail
// visibly.
std::string Relative(const char* path)
{
    std::string p(path);
    if (p.compare(0, rec.root.size(), rec.root) != 0) return "OUTSIDE-GAME-FOLDER:" + p;
    return p.substr(rec.root.size());
}

// An unknown handle comes back as "?" and its number, for example "?0", so a play or free of a
// sample that was never loaded can be read in the log.
std::string NameOf(const std::map<AudioHandle, std::string>& names, AudioHandle h)
{
    auto it = names.find(h);
    return it == names.end() ? "?" + Num(h) : it->second;
}

bool FakeOpen(int rate)
{
    rec.log.push_back("open " + Num(rate));
    return true;
}
void FakeClose() { rec.log.push_back("close"); }
AudioHandle FakeLoad(const char* path, int maxPlaybacks, bool loop)
{
    std::string rel = Relative(path);
    rec.log.push_back("load " + rel + " max " + Num(maxPlaybacks) + (loop ? " loop" : ""));
    // With no slash in the path, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole
    // string.
    std::string name = rel.substr(rel.rfind('/') + 1);
    // The load is already logged here, so a failed attempt still counts in the expected order. It
    // uses up no handle.
    if (rec.failingFiles.count(name)) return 0;
    AudioHandle h = rec.nextSample++;
    rec.sampleName[h] = name;
    return h;
}
AudioHandle FakePlay(AudioHandle sample)
{
    rec.log.push_back("play " + NameOf(rec.sampleName, sample));
    if (rec.dropPlays) return 0;
    AudioHandle ch = rec.nextChannel++;
    rec.channelName[ch] = NameOf(rec.sampleName, sample);
    return ch;
}
void FakeFree(AudioHandle sample) { rec.log.push_back("free " + NameOf(rec.sampleName, sample)); }
void FakeVolume(AudioHandle ch, int v) { rec.log.push_back("volume " + Num(ch) + " " + Num(v)); }
void FakeStop(AudioHandle ch) { rec.log.push_back("stop " + Num(ch)); }
AudioHandle FakeStream(const char* path)
{
    // The path is logged as received, without going through Relative, so the music tests see
    // exactly the string given to PlayMusic.
    rec.log.push_back(std::string("stream ") + path);
    if (rec.failingFiles.count(path)) return 0;
    return rec.nextStream++;
}
void FakeStreamPlay(AudioHandle s) { rec.log.push_back("streamplay " + Num(s)); }
void FakeStreamFree(AudioHandle s) { rec.log.push_back("streamfree " + Num(s)); }
void FakeGlobal(int m, int s, int st) { rec.log.push_back("global " + Num(m) + " " + Num(s) + " " + Num(st)); }
void FakePause() { rec.log.push_back("pause"); }
void FakeResume() { rec.log.push_back("resume"); }

// The entries are matched by position. Several share a signature (FakeFree, FakeStop,
// FakeStreamPlay and FakeStreamFree, for instance), so swapping two of them would still compile
// and log the wrong call.
const AudioBackend kRecorder = {
    FakeOpen, FakeClose, FakeLoad, FakePlay, FakeFree, FakeVolume, FakeStop,
    FakeStream, FakeStreamPlay, FakeStreamFree, FakeGlobal, FakePause, FakeResume,
};

// Returns the lines logged since the previous call and empties the log, so each expectation covers
// just the steps after the last Take. Calling it without using the result discards setup noise.
std::vector<std::string> Take()
{
    std::vector<std::string> out;
    out.swap(rec.log);
    return out;
}

// The file names of the samples played by the recorded calls.
std::vector<std::string> Played(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const std::string& l : log)
        if (l.compare(0, 5, "play ") == 0) out.push_back(l.substr(5));
    return out;
}

struct SampleRow {
    const char* file;
    int max;
    bool loop;
};
// The loading order with each sample's playback limit.
const SampleRow kLoadOrder[] = {
    {"ballbat1.wav", 1, false}, {"ballbat2.wav", 1, false}, {"ballbat3.wav", 1, false},
    {"ballbatlow_2.wav", 1, false}, {"ballbatlow_3.wav", 1, false}, {"ballbatlow1.wav", 1, false},
    {"ballbatmedium1.wav", 1, false}, {"ballbatmedium2.wav", 1, false}, {"ballbatmedium3.wav", 1, false},
    {"ballbatheavy1.wav", 1, false}, {"ballbatheavy2.wav", 1, false}, {"ballbatheavy3.wav", 1, false},
    {"fruit_1.wav", 1, false}, {"fruit_2.wav", 1, false}, {"fruit_3.wav", 1, false},
    {"cassecaisse1.wav", 2, false}, {"cassecaisse2.wav", 2, false},
    {"ballinaimant.wav", 1, true}, {"shoot.wav", 1, false}, {"larger.wav", 1, false},
    {"lower.wav", 1, false}, {"extralife.wav", 1, false},
    {"cassecaissemetal1.wav", 2, false}, {"cassecaissemetal2.wav", 2, false}, {"cassecaissemetal3.wav", 2, false},
    {"caissewood1.wav", 2, false}, {"caissewood2.wav", 2, false}, {"caissewood3.wav", 2, false},
    {"spaceinv.wav", 1, false}, {"wall.wav", 1, false}, {"wall2.wav", 1, false},
};

// The same 31 samples as kLoadOrder, but in a different order: the wood boxes, for example, are
// freed before the plain ones, though they load after them. The two tables can't be merged, and a
// new sample needs a row in both.
const char* const kFreeOrder[] = {
    "ballbat1.wav", "ballbat2.wav", "ballbat3.wav", "ballbatlow_2.wav", "ballbatlow_3.wav",
    "ballbatlow1.wav", "ballbatmedium1.wav", "ballbatmedium2.wav", "ballbatmedium3.wav",
    "ballbatheavy1.wav", "ballbatheavy2.wav", "ballbatheavy3.wav",
    "caissewood1.wav", "caissewood2.wav", "caissewood3.wav", "cassecaisse1.wav", "cassecaisse2.wav",
    "cassecaissemetal1.wav", "cassecaissemetal2.wav", "cassecaissemetal3.wav",
    "ballinaimant.wav", "shoot.wav", "fruit_1.wav", "fruit_2.wav", "fruit_3.wav",
    "spaceinv.wav", "larger.wav", "lower.wav", "extralife.wav", "wall.wav", "wall2.wav",
};

// Builds the lines FakeLoad writes, such as "load data/audio/ballinaimant.wav max 1 loop".
std::vector<std::string> ExpectedLoads()
{
    std::vector<std::string> out;
    for (const SampleRow& r : kLoadOrder)
        out.push_back(std::string("load data/audio/") + r.file + " max " + Num(r.max) + (r.loop ? " loop" : ""));
    return out;
}

class SoundEngine : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        // A fresh recorder restarts the handle numbers, which the literal 1000 and 5000 in the
        // tests depend on. It also clears the root, so the root must be set after this line.
        rec = Recorder();
        rec.root = AppPath;
        Audio_SetBackend(&kRecorder);
    }
    // Starts the engine and drops the start-up log. Channel 1000 is already taken by the magnet
    // loop, so the first effect played gets 1001.
    void Start()
    {
        Sound_InitEngine();
        Take();
    }
    void TearDown() override
    {
        // The engine is shut down while the recorder is still installed, because its handles came
        // from there. In the shutdown test this is a second call, so Sound_FreeEngine has to cope
        // with being called twice.
        Sound_FreeEngine();
        Audio_SetBackend(nullptr);
        GameFolderTest::TearDown();
    }
};

TEST_F(SoundEngine, StartUpOpensLoadsEverySampleInOrderAndLeavesVolumesAt80)
{
    Sound_InitEngine();
    // Volumes are set to 0 before anything loads and raised to 80 as the very last step, after the
    // magnet loop has been started and silenced.
    std::vector<std::string> want = {"open 44100", "global 0 0 0"};
    for (const std::string& l : ExpectedLoads()) want.push_back(l);
    want.push_back("play ballinaimant.wav");
    want.push_back("volume 1000 0");    // the magnet loop runs silently
    want.push_back("global 80 80 80");
    EXPECT_EQ(Take(), want);
    EXPECT_EQ(HChan_Aimant, 1000u);
    EXPECT_EQ(module, 0u);
}

TEST_F(SoundEngine, GlobalVolumesMoveMusicWithStreamAndKeepMinusOne)
{
    // The first argument goes to both music and stream, the second to samples: (30, -1) becomes
    // "global 30 -1 30". A -1 is passed on as it is.
    Start();
    Sound_SetGlobalVolumes(-1, 50);
    Sound_SetGlobalVolumes(30, -1);
    Sound_SetGlobalVolumes(90, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"global -1 50 -1", "global 30 -1 30", "global 90 0 90"}));
}

TEST_F(SoundEngine, MagnetVolumeGoesToTheLoopChannel)
{
    // No new "play" may appear: the loop started at start-up keeps running, and just the volume of
    // its channel changes.
    Start();
    Sound_InField(37);
    Sound_InField(0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"volume 1000 37", "volume 1000 0"}));
}

struct CycleCase {
    const char* name;
    void (*effect)();
    std::vector<std::string> cycle;
};

TEST_F(SoundEngine, EffectsRotateThroughTheirSamples)
{
    const std::vector<std::string> bat9 = {
        "ballbat1.wav", "ballbat2.wav", "ballbat3.wav", "ballbatlow_2.wav", "ballbatlow_3.wav",
        "ballbatlow1.wav", "ballbatmedium1.wav", "ballbatmedium2.wav", "ballbatmedium3.wav"};
    // Ball on bat stops one short of the shared list and never reaches ballbatmedium3.wav, while
    // ball on ball runs through all nine and then the three heavy ones.
    std::vector<std::string> bat8(bat9.begin(), bat9.end() - 1);
    std::vector<std::string> ballOnBall = bat9;
    for (const char* h : {"ballbatheavy1.wav", "ballbatheavy2.wav", "ballbatheavy3.wav"}) ballOnBall.push_back(h);
    const CycleCase cases[] = {
        {"ball on bat", Sound_PlayBallOnBat, bat8},
        {"ball on ball", Sound_PlayBallOnBall, ballOnBall},
        {"evil ball on bat", Sound_PlayEvillBallOnBat, {"ballbatheavy1.wav", "ballbatheavy2.wav", "ballbatheavy3.wav"}},
        {"wall", Sound_PlayWall, {"wall.wav", "wall2.wav"}},
        {"fruit", Sound_PlayFruit, {"fruit_1.wav", "fruit_2.wav", "fruit_3.wav"}},
        {"metal resists", Sound_PlayCaisseMetalResist, {"cassecaissemetal1.wav", "cassecaissemetal2.wav", "cassecaissemetal3.wav"}},
        {"box breaks", Sound_PlayCasseBox, {"cassecaisse1.wav", "cassecaisse2.wav"}},
    };
    Start();
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters live for the whole run, so other tests may have moved them: find where
        // the cycle stands, then one full turn must follow in order and come back to the start.
        size_t n = c.cycle.size();
        // One call more than the cycle is long, so the wrap is tested too. For the two wall sounds
        // that is three calls, for example wall2, wall, wall2.
        for (size_t k = 0; k <= n; ++k) c.effect();
        std::vector<std::string> got = Played(Take());
        ASSERT_EQ(got.size(), n + 1);
        size_t start = 0;
        while (start < n && c.cycle[start] != got[0]) ++start;
        ASSERT_LT(start, n) << got[0] << " is not part of the cycle";
        for (size_t k = 0; k <= n; ++k) EXPECT_EQ(got[k], c.cycle[(start + k) % n]) << "call " << k + 1;
    }
}

TEST_F(SoundEngine, EachEffectKeepsItsOwnCounter)
{
    Start();
    Sound_PlayBallOnBat();
    std::string first = Played(Take())[0];
    // If the counter were shared, these five calls would shift the next bat sound away from the
    // direct successor of the first.
    for (int k = 0; k < 5; ++k) Sound_PlayBallOnBall();   // shares samples, not the counter
    Take();
    Sound_PlayBallOnBat();
    std::string second = Played(Take())[0];
    const std::vector<std::string> bat8 = {
        "ballbat1.wav", "ballbat2.wav", "ballbat3.wav", "ballbatlow_2.wav", "ballbatlow_3.wav",
        "ballbatlow1.wav", "ballbatmedium1.wav", "ballbatmedium2.wav"};
    size_t i = 0;
    while (i < bat8.size() && bat8[i] != first) ++i;
    ASSERT_LT(i, bat8.size());
    // The modulo covers a first sound at the end of the cycle: after ballbatmedium2.wav comes
    // ballbat1.wav.
    EXPECT_EQ(second, bat8[(i + 1) % 8]);
}

TEST_F(SoundEngine, SingleSoundsAlwaysPlayTheSameSample)
{
    struct Case {
        void (*effect)();
        const char* file;
    } cases[] = {
        {Sound_PlayABonus, "fruit_3.wav"}, {Sound_PlayBigger, "larger.wav"},
        {Sound_PlayExtra, "extralife.wav"}, {Sound_PlaySmaller, "lower.wav"},
        {Sound_PlayBallOnBatSimple, "ballbat2.wav"}, {SoundPlay_SpaceInvaders, "spaceinv.wav"},
    };
    Start();
    for (const Case& c : cases) {
        c.effect();
        c.effect();
        EXPECT_EQ(Played(Take()), (std::vector<std::string>{c.file, c.file}));
    }
}

TEST_F(SoundEngine, ANewShotCutsThePreviousOne)
{
    Start();
    Sound_PlayFire();
    Take();
    // FakePlay hands out channels in sequence, so the latest one is nextChannel - 1, here 1001.
    AudioHandle first = rec.nextChannel - 1;
    Sound_PlayFire();
    EXPECT_EQ(Take(), (std::vector<std::string>{"stop " + Num(first), "play shoot.wav"}));

    // A shot that found no channel leaves nothing to cut.
    rec.dropPlays = true;
    // This shot still stops the previous one, but gets 0 back. The next shot must therefore log a
    // play with no stop before it.
    Sound_PlayFire();
    Take();
    rec.dropPlays = false;
    Sound_PlayFire();
    EXPECT_EQ(Take(), (std::vector<std::string>{"play shoot.wav"}));
}

TEST_F(SoundEngine, MusicReplacesRestartsAndFrees)
{
    rec.failingFiles.insert("/music/missing.ogg");
    Start();
    PlayMusic("/music/a.ogg");
    EXPECT_EQ(Take(), (std::vector<std::string>{"stream /music/a.ogg", "streamplay 5000"}));
    EXPECT_EQ(module, 5000u);

    // The same tune again starts over on a new stream.
    PlayMusic("/music/a.ogg");
    // The old stream is freed before the new one is opened, so two tunes never overlap.
    EXPECT_EQ(Take(), (std::vector<std::string>{"streamfree 5000", "stream /music/a.ogg", "streamplay 5001"}));

    // A null name leaves the current tune playing and its handle unchanged.
    PlayMusic(nullptr);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(module, 5001u);

    PlayMusic("/music/missing.ogg");
    // The old tune is gone before the load fails, so nothing is playing afterwards and module is
    // 0. No "streamplay" follows.
    EXPECT_EQ(Take(), (std::vector<std::string>{"streamfree 5001", "stream /music/missing.ogg"}));
    EXPECT_EQ(module, 0u);

    FreeMusic();
    EXPECT_TRUE(Take().empty());
    PlayMusic("/music/b.ogg");
    Take();
    Sound_FreeMusic();
    // The failed load used up no handle, so b.ogg got 5002.
    EXPECT_EQ(Take(), (std::vector<std::string>{"streamfree 5002"}));
    EXPECT_EQ(module, 0u);
    FreeMusic();
    EXPECT_TRUE(Take().empty());
}

TEST_F(SoundEngine, FreeSkipsFailedLoadsAndReloadKeepsTheCycles)
{
    rec.failingFiles.insert("caissewood2.wav");
    rec.failingFiles.insert("ballbat2.wav");
    Start();

    // A sample that failed to load stays silent.
    Sound_PlayBallOnBatSimple();
    // Not even a "play" with handle 0 may reach the back end.
    EXPECT_TRUE(Take().empty());

    Sound_PlayWall();
    std::string before = Played(Take())[0];
    AudioHandle oldMagnet = HChan_Aimant;

    Sound_FreeSounds();
    std::vector<std::string> frees;
    for (const char* f : kFreeOrder)
        if (std::string(f) != "caissewood2.wav" && std::string(f) != "ballbat2.wav") frees.push_back(std::string("free ") + f);
    EXPECT_EQ(Take(), frees);

    rec.failingFiles.clear();
    Sound_LoadSamples();
    // Reloading logs neither "open" nor the volumes at 0, which belong to Sound_InitEngine.
    std::vector<std::string> want = ExpectedLoads();
    want.push_back("play ballinaimant.wav");
    // The loop took 1000 and the wall sound 1001, so the restarted loop is on 1002.
    want.push_back("volume " + Num(rec.nextChannel - 1) + " 0");
    want.push_back("global 80 80 80");
    EXPECT_EQ(Take(), want);
    EXPECT_NE(HChan_Aimant, oldMagnet);   // the loop runs again on its new channel

    Sound_PlayWall();
    // The wall counter survives the free and reload, so the other of the two sounds comes next.
    EXPECT_EQ(Played(Take())[0], before == "wall.wav" ? "wall2.wav" : "wall.wav");
}

TEST_F(SoundEngine, ShutdownFreesSamplesAndMusicThenCloses)
{
    Start();
    PlayMusic("/music/a.ogg");
    Take();
    Sound_FreeEngine();
    std::vector<std::string> want;
    for (const char* f : kFreeOrder) want.push_back(std::string("free ") + f);
    // Music is freed after the samples, and the output closes last, once no handle is left in use.
    want.push_back("streamfree 5000");
    want.push_back("close");
    EXPECT_EQ(Take(), want);
    EXPECT_EQ(module, 0u);
}

TEST_F(SoundEngine, PauseAndResumeReachTheOutput)
{
    Start();
    Sound_Pause();
    Sound_Resume();
    EXPECT_EQ(Take(), (std::vector<std::string>{"pause", "resume"}));
}

} // namespace
