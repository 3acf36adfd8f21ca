// The SDL2 back end's message boxes, the shell's opener, and the trace (TAMZO_TRACE=file): what
// the game was told, for the tests of the real program.
#include "platform/Platform.h"
#include "platform/sdl/Sdl_internal.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#ifdef _WIN32
#include "platform/WinSystem.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

using namespace SdlBack;

namespace {

FILE* gTrace = nullptr;
bool gTraceChecked = false;

} // namespace

// ---- trace (TAMZO_TRACE=file): what the game was told, for the tests of the real program ------

void SdlBack::Trace(const char* fmt, ...)
{
    if (!gTraceChecked) {
        gTraceChecked = true;
        const char* path = std::getenv("TAMZO_TRACE");
        if (path && *path) gTrace = std::fopen(path, "a");
    }
    if (!gTrace) return;
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(gTrace, fmt, ap);
    va_end(ap);
    std::fputc('\n', gTrace);
    std::fflush(gTrace);
}

bool SdlBack::TraceMayBeOn()
{
    return gTrace || !gTraceChecked;
}

// ---- boxes and the shell ----------------------------------------------------------------------

void Dialogs_Message(const char* text, const char* caption)
{
    Trace("box %s|%s", caption ? caption : "", text ? text : "");
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption ? caption : "", text ? text : "", nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}

bool Dialogs_YesNo(const char* text, const char* caption, const char* yes, const char* no)
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no ? no : "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes ? yes : "Yes"},
    };
    SDL_MessageBoxData data;
    SDL_zero(data);
    data.flags = SDL_MESSAGEBOX_WARNING;
    data.title = caption ? caption : "";
    data.message = text ? text : "";
    data.numbuttons = 2;
    data.buttons = buttons;
    int hit = 0;
    if (SDL_ShowMessageBox(&data, &hit) != 0) return false;
    return hit == 1;
}

bool Shell_OpenDocument(const char* path)
{
    if (!path || !*path) return false;
#ifdef _WIN32
    return Win_OpenDocument(path);
#else
    // Reap openers started earlier; they end on their own once the viewer is running.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    // An argument vector, never a shell: the path is one argument whatever it contains.
    char* argv[] = {(char*)"xdg-open", (char*)path, nullptr};
    pid_t pid;
    return posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0;
#endif
}

// ---- options ----------------------------------------------------------------------------------

const char* Platform_Option(const char*)
{
    return nullptr;
}

// Progress lines and screen names are dropped unless a trace was asked for.
void Platform_Log(const char* text)
{
    Trace("log %s", text ? text : "");
}
