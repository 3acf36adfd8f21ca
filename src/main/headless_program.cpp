// tamzo-headless: the release game on the headless back end (see docs/headless.md). Its main is
// headless_main.cpp; the front-end replays' recording program calls it with its own audio layer.
#include "main/headless_program.h"
#include "app/Vex_Utils.h"
#include "game/GameDump.h"
#include "game/MainGame.h"
#include "main/Tamzo_Main.h"
#include "platform/Audio.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "TamzoVersion.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static void PrintUsage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: tamzo-headless [--root DIR] [--script FILE] [--frames N] [--pacing]\n"
                 "                      [--hash-log FILE] [--msg-log FILE] [--dump-exit FILE]\n"
                 "                      [--bpp 16|32] [--option NAME=VALUE]...\n"
                 "                      [--game LEVEL | --demo LEVEL]\n"
                 "       tamzo-headless --help | --version\n"
                 "Runs the game without display or sound device, for tests and replays: give it\n"
                 "a --script, a --frames limit, or a --game or --demo level to play.\n");
}

static int Usage()
{
    PrintUsage(stderr);
    return 2;
}

int TamzoHeadlessMain(int argc, char** argv)
{
    HeadlessConfig cfg;
    std::string dumpAtExit;
    long directLevel = 0;     // --game / --demo: start that level without the menu
    bool directDemo = false;
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("tamzo-headless " TAMZO_VERSION "\n");
            return 0;
        }
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--root" && (v = next())) {
            Paths_SetRootOverride(v);
        } else if (a == "--script" && (v = next())) {
            cfg.scriptPath = v;
        } else if (a == "--frames" && (v = next())) {
            cfg.maxFrames = std::atol(v);
            framesGiven = true;
        } else if (a == "--pacing") {
            cfg.pacing = true;
        } else if (a == "--hash-log" && (v = next())) {
            cfg.hashLog = v;
        } else if (a == "--msg-log" && (v = next())) {
            cfg.msgLog = v;
        } else if (a == "--dump-exit" && (v = next())) {
            dumpAtExit = v;
        } else if (a == "--bpp" && (v = next())) {
            cfg.desktopBpp = std::atoi(v) == 16 ? 16 : 32;
        } else if ((a == "--game" || a == "--demo") && (v = next())) {
            directLevel = std::atol(v);
            directDemo = a == "--demo";
            if (directLevel < 1 || directLevel > VEX_MAX_LEVEL_COUNT) return Usage();
        } else if (a == "--option" && (v = next())) {
            const char* eq = std::strchr(v, '=');
            if (!eq) return Usage();
            Headless_SetOption(std::string(v, eq).c_str(), eq + 1);
        } else {
            return Usage();
        }
    }
    // With nothing to do the game would wait forever for input that never comes (a double-click
    // on the program does just that): say how to use it instead.
    if (cfg.scriptPath.empty() && !framesGiven && directLevel == 0) return Usage();
    Headless_Configure(cfg);
    // No audio device is ever opened here.
    Audio_UseNullBackend();
    Headless_SetStateDumper(GameDump_Write);
    int rc = 0;
    if (directLevel > 0) {
        if (InitManagers()) {
            rc = MainGame_RunHeadless(directDemo, directLevel);
            FreeEverything();
        }
    } else {
        rc = Tamzo_Main();
    }
    if (!dumpAtExit.empty()) Headless_DumpState(dumpAtExit.c_str());
    return rc;
}
