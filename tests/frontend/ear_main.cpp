// tamzo-headless with an ear: the same program (TamzoHeadlessMain), with an audio layer that
// records the music streams and the global volumes it is given, one line each, with the frame
// and the screen: "FRAME SCREEN stream PATH" / "FRAME SCREEN global M S ST", the changes of the
// magnet hum's volume ("FRAME SCREEN hum V", the only channel whose volume the game sets) and the
// closing of the output at shutdown ("FRAME SCREEN close").
// Usage: tamzo_headless_ear EARLOG [tamzo-headless options...]
#include "main/headless_program.h"
#include "platform/Audio.h"
#include "platform/Headless.h"

#include <cstdio>
#include <string>

namespace {

FILE* gEar = nullptr;
AudioHandle gNextStream = 1;

void Heard(const std::string& what)
{
    if (!gEar) return;
    std::fprintf(gEar, "%ld %s %s\n", Headless_FramesPresented(), Headless_Screen(), what.c_str());
    std::fflush(gEar);
}

std::string Relative(const char* path)
{
    // Paths inside the game folder are shown from the folder on, so runs compare across machines.
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\') c = '/';  // the Windows build keeps the game's backslashes
    size_t at = p.find("/data/");
    return at == std::string::npos ? p : p.substr(at + 1);
}

AudioHandle EarStream(const char* path)
{
    Heard("stream " + Relative(path));
    return gNextStream++;
}
void EarGlobal(int m, int s, int st)
{
    Heard("global " + std::to_string(m) + " " + std::to_string(s) + " " + std::to_string(st));
}

void EarChannelVolume(AudioHandle, int volume)
{
    // The magnet sets it every frame of play; only changes are worth a line.
    static int last = -1;
    if (volume == last) return;
    last = volume;
    Heard("hum " + std::to_string(volume));
}

void EarClose() { Heard("close"); }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tamzo_headless_ear EARLOG [tamzo-headless options...]\n");
        return 2;
    }
    gEar = std::fopen(argv[1], "w");
    if (!gEar) {
        std::fprintf(stderr, "tamzo_headless_ear: cannot write %s\n", argv[1]);
        return 2;
    }
    static AudioBackend ear = *Audio_NullBackend();
    ear.streamCreateFile = EarStream;
    ear.setGlobalVolumes = EarGlobal;
    ear.close = EarClose;
    ear.channelSetVolume = EarChannelVolume;
    Audio_SetBackend(&ear);
    argv[1] = argv[0];
    int rc = TamzoHeadlessMain(argc - 1, argv + 1);
    std::fclose(gEar);
    return rc;
}
