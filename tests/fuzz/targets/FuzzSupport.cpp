#include "FuzzSupport.h"

#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "platform/Audio.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TAMZO_SOURCE_DIR
#error "TAMZO_SOURCE_DIR must name the source tree"
#endif

// The game's texts the targets may show; the rest takes the readers' defaults.
static const char kIni[] =
    "[DATA]\nwindowname=Tamzo fuzz\nlevelcount=3\n"
    "[LEVELS]\nL1=fuzz.shi\nL2=../../escape.shi\nL3=missing.shi\n"
    "[LANGUAGES]\nL1=ENGLISH\nL2=FRANCAIS\n"
    "[ENGLISH]\nMISSINGFILE=File missing:\nFILEISCORRUPT=File damaged:\nOUTOFMEMORY=No memory:\n"
    "[FRANCAIS]\nTITLE=Bienvenue\n";

// Two game folders: one over the game's own data, one over the small pictures of the game-loop
// fixture (quick to load at every run of the map target).
static std::string gRoots[2];
static int gCurrent = 0;
static bool gDisplay = false;

static void RemoveRoots()
{
    for (const std::string& r : gRoots) {
        if (r.empty()) continue;
        std::error_code ec;
        std::filesystem::remove_all(r.substr(0, r.size() - 1), ec);   // the folder, not through its links
    }
}

static std::string MakeRoot(const char* dataFolder)
{
    // Memory-backed when possible: every run writes its input as a file.
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string buf = std::string(base) + "/tamzo-fuzz-XXXXXX";
    if (!mkdtemp(&buf[0])) {
        std::fprintf(stderr, "fuzz: cannot make a folder under %s\n", base);
        std::abort();
    }
    std::string root = buf + "/";
    // Pictures and sounds are only read, from the source tree.
    if (symlink(dataFolder, (root + "data").c_str()) != 0) {
        std::fprintf(stderr, "fuzz: cannot link %s\n", dataFolder);
        std::abort();
    }
    FILE* f = std::fopen((root + "Tamzo.ini").c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(kIni, 1, sizeof kIni - 1, f);
    std::fclose(f);
    return root;
}

static void Apply()
{
    Paths_SetRootOverride(gRoots[gCurrent].c_str());
    Vex_InitErrors();
}

void Fuzz_SetUp()
{
    if (gRoots[0].empty()) {
        gRoots[0] = MakeRoot(TAMZO_SOURCE_DIR "/data");
        gRoots[1] = MakeRoot(TAMZO_SOURCE_DIR "/tests/fixtures/game2/root/data");
        std::atexit(RemoveRoots);
        Audio_UseNullBackend();
        // SDL keeps its error text in a buffer made at the first error; made here, it is not
        // taken for a leak of the first input that fails to decode.
        SDL_SetError("fuzz");
        SDL_ClearError();
    }
    gCurrent = 0;
    Apply();
    std::snprintf(gLanguage, sizeof gLanguage, "ENGLISH");
}

void Fuzz_UseFixtureData(bool fixture)
{
    Fuzz_SetUp();
    gCurrent = fixture ? 1 : 0;
    Apply();
}

bool Fuzz_Display()
{
    Fuzz_SetUp();
    if (!gDisplay) {
        gDisplay = Vex_InitOffscreenDisplay(32);
        if (!gDisplay) return false;
        gTransparentColor = Vex_MapColor(0, 0, 255);
    }
    gQuit = false;
    gActive = true;
    return true;
}

std::string Fuzz_Path(const char* name)
{
    if (gRoots[0].empty()) Fuzz_SetUp();
    return gRoots[gCurrent] + name;
}

void Fuzz_WriteFile(const char* name, const uint8_t* data, size_t size)
{
    std::string path = Fuzz_Path(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void Fuzz_ForgetMessages()
{
    // The headless back end keeps every box in memory; a long fuzzing run must not grow it.
    if (Headless_MessageLog().size() > 65536) Headless_Reset();
}

void Fuzz_Fail(const char* file, int line, const char* what)
{
    std::fprintf(stderr, "fuzz: broken rule at %s:%d: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

const FuzzTarget* Fuzz_FindTarget(const char* name)
{
    for (const FuzzTarget* t = kFuzzTargets; t->name; ++t)
        if (std::strcmp(t->name, name) == 0) return t;
    return nullptr;
}
