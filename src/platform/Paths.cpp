#include "platform/Platform.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#ifdef _WIN32
#include "platform/WinSystem.h"
#else
#include <pwd.h>
#include <unistd.h>
#endif

// Where an installed game keeps its data, relative to the folder of the programs (the install
// rules pass the real relative path).
#ifndef TAMZO_DATA_FROM_BIN
#define TAMZO_DATA_FROM_BIN "../share/tamzo"
#endif

namespace {

std::string gRootOverride;

// Folders worked out once per root: a folder that turns read-only halfway through a run must not
// split the player's files between two places.
struct Resolved {
    bool done;
    std::string exe, game, user, player, maps;
    bool portable;
};
Resolved gResolved;

bool IsDir(const std::string& path)
{
#ifdef _WIN32
    return Win_IsFolder(path.c_str());  // the C runtime's stat refuses a trailing separator
#endif
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HoldsGame(const std::string& folder)
{
    struct stat st;
    return !folder.empty() && stat((folder + "Tamzo.ini").c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Writable(const std::string& folder)
{
#ifdef _WIN32
    return !folder.empty() && Win_FolderWritable(folder.c_str());
#else
    return !folder.empty() && access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

// Creates every missing folder of path (private to the user, as the desktop's data folders are).
bool MakeFolders(const std::string& path)
{
#ifdef _WIN32
    return Win_MakeFolders(path.c_str());
#endif
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
#ifndef _WIN32
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
#endif
    }
    return IsDir(path);
}

std::string WithSlash(std::string s)
{
    if (!s.empty() && s.back() != '/' && s.back() != '\\') s += '/';
    return s;
}

std::string ExeFolder()
{
    if (!gRootOverride.empty()) return gRootOverride;
#ifdef _WIN32
    char folder[4096];
    return Win_ExecutableFolder(folder, sizeof folder) ? std::string(folder) : std::string();
#else
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return std::string();
    exe[n] = 0;
    std::string folder = exe;
    size_t slash = folder.rfind('/');
    if (slash != std::string::npos) folder.resize(slash + 1);
    return folder;
#endif
}

// The user's folder for the game, not yet created.
std::string UserFolderPath()
{
#ifdef _WIN32
    char appData[4096];
    return Win_UserDataFolder(appData, sizeof appData) ? std::string(appData) + "Tamzo\\" : std::string();
#else
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The desktop's rules: a relative XDG_DATA_HOME is invalid and ignored.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::string h = (home && home[0] == '/') ? home : "";
        if (h.empty()) {
            struct passwd* pw = getpwuid(getuid());
            if (pw && pw->pw_dir && pw->pw_dir[0] == '/') h = pw->pw_dir;
        }
        if (h.empty()) return std::string();
        base = WithSlash(h) + ".local/share";
    }
    return WithSlash(base) + "tamzo/";
#endif
}

const Resolved& Resolve()
{
    Resolved& r = gResolved;
    if (r.done) return r;
    r = Resolved{};
    r.exe = ExeFolder();
    r.game = r.exe;
    r.portable = !gRootOverride.empty() || HoldsGame(r.exe);
    if (!r.portable && !r.exe.empty()) {
        std::string shared = r.exe + TAMZO_DATA_FROM_BIN;
#ifndef _WIN32
        char real[PATH_MAX];
        if (realpath(shared.c_str(), real)) shared = real;
#endif
        shared = WithSlash(shared);
        if (HoldsGame(shared)) r.game = shared;
    }
    r.user = UserFolderPath();
    // The player's files stay beside a portable copy that can keep them; an installed game (or
    // a copy on a read-only medium) keeps them in the user's folder, made only when needed.
    if (r.portable && Writable(r.exe))
        r.player = r.exe;
    else if (!r.user.empty() && MakeFolders(r.user))
        r.player = r.user;
    else
        r.player = r.exe;   // nowhere better: saving fails quietly as it would have anyway
    r.done = true;
    return r;
}

bool CopyOut(const std::string& folder, char* out, size_t size)
{
    if (!out || size == 0) return false;
    if (folder.empty() || folder.size() + 1 > size) {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return true;
}

} // namespace

void Paths_SetRootOverride(const char* folder)
{
    gRootOverride = WithSlash(folder ? folder : "");
    gResolved.done = false;
}

bool Paths_ExecutableFolder(char* out, size_t size)
{
    // Not cached: the executable's folder is what it is, and tests move the root around.
    return CopyOut(ExeFolder(), out, size);
}

bool Paths_GameFolder(char* out, size_t size) { return CopyOut(Resolve().game, out, size); }
bool Paths_PlayerFileFolder(char* out, size_t size) { return CopyOut(Resolve().player, out, size); }

bool Paths_UserFolder(char* out, size_t size)
{
    const std::string& user = Resolve().user;
    return !user.empty() && MakeFolders(user) && CopyOut(user, out, size);
}

bool Paths_MapSaveFolder(char* out, size_t size)
{
    Resolved& r = gResolved;
    Resolve();
    if (r.maps.empty()) {
        std::string maps = r.game + "data/levels/maps/";
        r.maps = maps;
        if (!(IsDir(maps) && Writable(maps)) && !r.user.empty() && MakeFolders(r.user + "maps/"))
            r.maps = r.user + "maps/";
    }
    return CopyOut(r.maps, out, size);
}
