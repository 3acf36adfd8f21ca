#include "FuzzSupport.h"

#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "platform/Audio.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

static std::string gRoot;
static bool gDisplay = false;

static void RemoveRoot()
{
    if (gRoot.empty()) return;
    std::string cmd = "rm -rf '" + gRoot + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
}

void Fuzz_SetUp()
{
    if (gRoot.empty()) {
        // Memory-backed when possible: every run writes its input as a file.
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string tmpl = std::string(base) + "/tamzo-fuzz-XXXXXX";
        std::string buf = tmpl;
        if (!mkdtemp(&buf[0])) {
            std::fprintf(stderr, "fuzz: cannot make a folder under %s\n", base);
            std::abort();
        }
        gRoot = buf + "/";
        std::atexit(RemoveRoot);
        // Pictures and sounds come from the game's own data folder, read only.
        if (symlink(TAMZO_SOURCE_DIR "/data", (gRoot + "data").c_str()) != 0) {
            std::fprintf(stderr, "fuzz: cannot link the data folder\n");
            std::abort();
        }
        FILE* f = std::fopen((gRoot + "Tamzo.ini").c_str(), "wb");
        if (!f) std::abort();
        std::fwrite(kIni, 1, sizeof kIni - 1, f);
        std::fclose(f);
        Audio_UseNullBackend();
    }
    Paths_SetRootOverride(gRoot.c_str());
    Vex_InitErrors();
    std::snprintf(gLanguage, sizeof gLanguage, "ENGLISH");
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
    Fuzz_SetUp();
    return gRoot + name;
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
