#include "platform/Platform.h"

#include <cstdio>
#include <cstring>
#include <string>
#ifdef _WIN32
#include "platform/WinSystem.h"
#else
#include <unistd.h>
#endif

static std::string gRootOverride;

void Paths_SetRootOverride(const char* folder)
{
    gRootOverride = folder ? folder : "";
    if (!gRootOverride.empty() && gRootOverride.back() != '/' && gRootOverride.back() != '\\') gRootOverride += '/';
}

bool Paths_ExecutableFolder(char* out, size_t size)
{
    if (!out || size == 0) return false;
    std::string folder = gRootOverride;
    if (folder.empty()) {
#ifdef _WIN32
        return Win_ExecutableFolder(out, size);
#else
        char exe[4096];
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0) {
            out[0] = 0;
            return false;
        }
        exe[n] = 0;
        folder = exe;
        size_t slash = folder.rfind('/');
        if (slash != std::string::npos) folder.resize(slash + 1);
#endif
    }
    if (folder.size() + 1 > size) {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return true;
}
