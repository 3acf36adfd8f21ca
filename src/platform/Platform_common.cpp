// Parts of the platform layer shared by both back ends.
#include "platform/Platform.h"

void Clock_WaitSince(uint32_t* last, uint32_t min_ms)
{
    // Sleep until about 1 ms before the deadline, then wait out the rest in naps of a fraction
    // of a millisecond (yielding there would spin a core when nothing else wants it).
    for (;;) {
        uint32_t elapsed = Clock_Ticks() - *last;
        if (elapsed >= min_ms) break;
        uint32_t left = min_ms - elapsed;
        if (left > 1) Clock_Sleep(left - 1);
        else Clock_Nap();
    }
    *last = Clock_Ticks();
}

// ---- Files --------------------------------------------------------------------------------------

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include "platform/WinSystem.h"
#else
#include <unistd.h>
#endif

#ifndef O_BINARY
#define O_BINARY 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif

std::FILE* File_OpenRegular(const char* path, FileOpenResult* result)
{
    FileOpenResult dummy;
    FileOpenResult& r = result ? *result : dummy;
    r = FILE_MISSING;
    if (!path || !path[0]) return nullptr;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    int fd = open(path, O_RDONLY | O_BINARY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        r = (errno == ENOENT || errno == ENOTDIR) ? FILE_MISSING : FILE_DENIED;
        return nullptr;
    }
    struct stat st;
    r = FILE_NOT_REGULAR;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
#ifndef _WIN32
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
#endif
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
        return nullptr;
    }
    r = FILE_OPENED;
    return f;
}

bool File_RemoveEntry(const char* path)
{
    if (!path || !path[0]) return false;
    struct stat st;
#ifdef _WIN32
    if (stat(path, &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) return _rmdir(path) == 0;
    return std::remove(path) == 0;
#else
    if (lstat(path, &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) return rmdir(path) == 0;
    return unlink(path) == 0;   // a link itself, never what it points to
#endif
}

static bool IsFolderEntry(const char* path)
{
    struct stat st;
#ifdef _WIN32
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
#else
    return lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

std::FILE* File_CreateNew(const char* path)
{
    if (!path || !path[0]) return nullptr;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_BINARY | O_CLOEXEC;
    int fd = open(path, flags, 0666);
    // A leftover of a dead save (or something planted there) is removed, never opened.
    // A folder in the way is left alone (the save fails).
    if (fd < 0 && errno == EEXIST && !IsFolderEntry(path) && File_RemoveEntry(path)) fd = open(path, flags, 0666);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        File_RemoveEntry(path);
    }
    return f;
}

// Where a crash-safe save of path lands: when path is a link to a regular file in a folder the
// player can write, that file (written through the link); otherwise path itself (a dangling or
// odd link is replaced by a plain file).
static bool File_SaveTarget(const char* path, char* out, size_t size)
{
    if (!path || !out || size == 0) return false;
    std::string target = path;
#ifndef _WIN32
    struct stat st;
    char real[PATH_MAX];
    if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode) && realpath(path, real) &&
        stat(real, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string folder = real;
        size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1);
        if (access(folder.c_str(), W_OK | X_OK) == 0) target = real;
    }
#endif
    if (target.size() + 1 > size) return false;
    std::memcpy(out, target.c_str(), target.size() + 1);
    return true;
}

bool File_WriteWhole(const char* path, const void* data, size_t size)
{
    char target[2048];
    if (!path || !path[0] || !File_SaveTarget(path, target, sizeof target)) return false;
    std::string tmp = std::string(target) + ".tmp";
    std::FILE* f = File_CreateNew(tmp.c_str());
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = (std::fflush(f) == 0) && ok;
#ifdef _WIN32
    ok = Win_FlushFile(f) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = Win_ReplaceFile(tmp.c_str(), target);
#else
    ok = (fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), target) == 0;
#endif
    if (!ok) File_RemoveEntry(tmp.c_str());
    return ok;
}
