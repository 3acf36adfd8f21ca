// The test program's fopen, fdopen, fwrite, fflush, fsync and fclose: the real ones, except for
// the one file a crash-safety test points at, whose write can fail or end the process at a chosen
// step, and the files a test made a full disk of. Its rename, too: the real one, or a failure
// while a test asks for it.
#include "FaultSupport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <set>
#include <string>
#include <unistd.h>

CrashFault gCrashFault = {CRASH_STEP_NONE, false, ""};
bool gFailRename = false;

namespace {

FILE* gArmedFile = nullptr;

std::set<std::string>& FullDiskPaths()
{
    static std::set<std::string> s;
    return s;
}

template <typename F> F Real(const char* name)
{
    static_assert(sizeof(F) == sizeof(void*), "function pointer");
    void* p = dlsym(RTLD_NEXT, name);
    F f;
    std::memcpy(&f, &p, sizeof f);
    return f;
}

// At the armed step: false for a failure the caller sees, or the end of the process.
bool Hit(CrashStep step)
{
    if (gCrashFault.step != step) return false;
    if (gCrashFault.crash) _exit(kCrashExitCode);
    errno = EIO;
    return true;
}

bool IsArmedPath(const char* path)
{
    return gCrashFault.step != CRASH_STEP_NONE && path && gCrashFault.path[0] &&
           std::strcmp(path, gCrashFault.path) == 0;
}

FILE* OpenFile(FILE* (*real)(const char*, const char*), const char* path, const char* mode)
{
    bool armed = IsArmedPath(path);
    if (armed && Hit(CRASH_STEP_OPEN)) return nullptr;
    FILE* f = real(path, mode);
    if (armed) gArmedFile = f;
    return f;
}

}  // namespace

void CrashFault_FullDisk(const std::string& path, bool full)
{
    if (full)
        FullDiskPaths().insert(path);
    else
        FullDiskPaths().erase(path);
}

extern "C" FILE* fopen(const char* path, const char* mode)
{
    static auto real = Real<FILE* (*)(const char*, const char*)>("fopen");
    return OpenFile(real, path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode)
{
    static auto real = Real<FILE* (*)(const char*, const char*)>("fopen64");
    return OpenFile(real, path, mode);
}

// The game makes its temporary files with open and fdopen: the armed file is known by its path.
extern "C" FILE* fdopen(int fd, const char* mode)
{
    static auto real = Real<FILE* (*)(int, const char*)>("fdopen");
    char link[64], path[sizeof gCrashFault.path];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    bool watching = gCrashFault.step != CRASH_STEP_NONE || !FullDiskPaths().empty();
    ssize_t n = watching ? readlink(link, path, sizeof path - 1) : -1;
    if (n > 0) path[n] = 0;
    bool armed = n > 0 && IsArmedPath(path);
    if (armed && Hit(CRASH_STEP_OPEN)) return nullptr;
    if (n > 0 && FullDiskPaths().count(path)) {
        // The file stays where it is, but its bytes go to a device that is always full.
        int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full >= 0) {
            dup2(full, fd);
            close(full);
        }
    }
    FILE* f = real(fd, mode);
    if (armed) gArmedFile = f;
    return f;
}

extern "C" size_t fwrite(const void* data, size_t size, size_t count, FILE* f)
{
    static auto real = Real<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (gArmedFile && f == gArmedFile && gCrashFault.step == CRASH_STEP_WRITE) {
        // Half of it reaches the file, then the disk is full (or the power goes).
        size_t half = count / 2;
        size_t done = half ? real(data, size, half, f) : 0;
        if (gCrashFault.crash) {
            fflush(f);
            _exit(kCrashExitCode);
        }
        errno = ENOSPC;
        return done;
    }
    return real(data, size, count, f);
}

extern "C" int fflush(FILE* f)
{
    static auto real = Real<int (*)(FILE*)>("fflush");
    if (gArmedFile && f == gArmedFile && Hit(CRASH_STEP_FLUSH)) return EOF;
    return real(f);
}

extern "C" int fsync(int fd)
{
    static auto real = Real<int (*)(int)>("fsync");
    if (gArmedFile && fd == fileno(gArmedFile) && Hit(CRASH_STEP_SYNC)) return -1;
    return real(fd);
}

extern "C" int fclose(FILE* f)
{
    static auto real = Real<int (*)(FILE*)>("fclose");
    if (!gArmedFile || f != gArmedFile) return real(f);
    gArmedFile = nullptr;
    int r = real(f);
    // The file is whole and closed; what fails (or stops) here is everything up to the rename.
    if (Hit(CRASH_STEP_CLOSE)) return EOF;
    return r;
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (gFailRename) {
        errno = EIO;
        return -1;
    }
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
