// The test program's rename: the real one, or a failure while a test asks for it.
#include "FrontendFaults.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

bool gFrontendFailRename = false;

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (gFrontendFailRename) {
        errno = EIO;
        return -1;
    }
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}
