/*
 * Command-line entry point: the first argument picks a sub-command, and its return value becomes
 * the exit code. Help and version are answered here on stdout. A missing or unknown command prints
 * the usage text on stderr and gives exit code 2, so a script can tell misuse from output.
 */
#include "tools/Tool.h"
#include "TamzoVersion.h"
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

static void print_usage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: tamzo-tool picture IN OUT.png   decode a picture with the game's decoders\n"
                 "       tamzo-tool prefs FILE           print a boot-preferences file\n"
                 "       tamzo-tool map dump FILE        print a map file as JSON\n"
                 "       tamzo-tool map build TEXT OUT   build a map file from a text level\n"
                 "       tamzo-tool scores FILE          print a high-score file\n"
                 "       tamzo-tool --help | --version\n");
}

static int usage()
{
    print_usage(stderr);
    return 2;
}

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Byte for byte the output of the Linux tool, with no carriage returns added.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc < 2) return usage();
    const char* cmd = argv[1];
    if (!std::strcmp(cmd, "--help") || !std::strcmp(cmd, "-h")) {
        print_usage(stdout);
        return 0;
    }
    if (!std::strcmp(cmd, "--version")) {
        std::printf("tamzo-tool " TAMZO_VERSION "\n");
        return 0;
    }
    // Dropping one argument makes the command name argv[0] of the sub-command: `tamzo-tool prefs
    // FILE` reaches Tool_Prefs with argc 2 and the file in argv[1].
    if (!std::strcmp(cmd, "picture")) return Tool_Picture(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "prefs")) return Tool_Prefs(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "map")) return Tool_Map(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "scores")) return Tool_Scores(argc - 1, argv + 1);
    return usage();
}
