/*
 * Settles the command line before the game starts. With no argument, control goes straight to
 * Tamzo_Main and its result becomes the exit status; any argument ends the program here, with 0
 * after help or version and 2 after an error.
 */
#include "main/Tamzo_Main.h"
#include "TamzoVersion.h"

#include <cstdio>
#include <cstring>

#if TAMZO_EDITOR
#define TAMZO_PROGRAM "tamzo"
#define TAMZO_WHAT "the Tamzo brick-breaker with the Mini Editor attached"
#else
#define TAMZO_PROGRAM "tamzo-release"
#define TAMZO_WHAT "the Tamzo brick-breaker"
#endif

#ifdef _WIN32
// A windowed program has no console of its own: --help and --version write to the one it was
// started from, when there is one.
extern "C" __declspec(dllimport) int __stdcall AttachConsole(unsigned long process);
static void UseParentConsole()
{
    // The value -1 asks Windows for the parent process's console; without one the call fails and
    // both streams stay as they were.
    if (AttachConsole((unsigned long)-1)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
}
#else
static void UseParentConsole() {}
#endif

static void PrintUsage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: " TAMZO_PROGRAM " [--help | --version]\n"
                 "Starts " TAMZO_WHAT ".\n"
                 "It takes no other options; the manual page " TAMZO_PROGRAM "(6) tells its controls\n"
                 "and the files it writes.\n");
}

int main(int argc, char** argv)
{
    if (argc > 1) {
        UseParentConsole();
        // An option counts only when it stands alone: two arguments, such as --version --help,
        // fall through to the error and status 2.
        if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
            PrintUsage(stdout);
            return 0;
        }
        if (argc == 2 && !std::strcmp(argv[1], "--version")) {
            std::printf(TAMZO_PROGRAM " " TAMZO_VERSION "\n");
            return 0;
        }
        std::fprintf(stderr, TAMZO_PROGRAM ": unknown argument %s\n", argv[1]);
        PrintUsage(stderr);
        return 2;
    }
    return Tamzo_Main();
}
