#pragma once
// Controls of the headless back end, used by tamzo-headless and the tests. See docs/headless.md.
#include <cstdio>
#include <cstdint>
#include <string>

struct HeadlessConfig {
    std::string scriptPath;     // input script (may be empty)
    std::string scriptText;     // or the script itself
    long maxFrames = -1;        // close the window after that many presented frames (-1: never)
    bool pacing = false;        // honour sleeps in real time
    std::string hashLog;        // write "frame hash" of every presented frame here
    std::string msgLog;         // message-box log file (also kept in memory)
    int desktopBpp = 32;        // what the "desktop" reports
};
void Headless_Configure(const HeadlessConfig& cfg);
// Options answered for the platform (welcome dialog answers etc.): name=value.
void Headless_SetOption(const char* name, const char* value);
// Number of frames presented so far.
long Headless_FramesPresented();
// Copy of the last presented frame as XRGB8888 (800*600 words), for captures; null before any.
const uint32_t* Headless_LastFrame();
bool Headless_WritePng(const char* path);
// Every message box shown so far, one per line: "caption|text".
const std::string& Headless_MessageLog();
// Something that writes the game's state as a JSON object (registered by the program).
void Headless_SetStateDumper(void (*dumper)(FILE* out, const char* screen));
// The current screen name, set by the game's loops ("menu", "game", "highscores", ...) through
// Platform_SetScreenName.
const char* Headless_Screen();
// Counts of calls for the tests.
long Headless_SleepCalls();
// The virtual clock (docs/headless.md, "Clock") moves only when time passes: a sleep by its
// length, a nap and a present by these (a paced frame lasts 11 ms, as it always has here).
// Reading it moves nothing, except that every this-many-th read in a row moves it 1 ms.
enum { HEADLESS_NAP_MS = 2, HEADLESS_PRESENT_MS = 1, HEADLESS_READS_PER_STALL_MS = 1000 };
// Injects input directly (tests without a script).
void Headless_SetPointer(long x, long y);
void Headless_SetButton(bool down);
void Headless_SetKey(int vk, bool down);
void Headless_PushMessage(int kind, int value);
void Headless_LoseSurfaces();
// Writes the state dump (JSON) to a file, or to standard output for "" or "-".
void Headless_DumpState(const char* path);
void Headless_Reset();
