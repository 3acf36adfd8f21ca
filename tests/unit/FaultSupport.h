#pragma once
// Fault injection for the save path (FaultSupport.cpp wraps the test program's fopen, fdopen,
// fwrite, fflush, fsync, fclose and rename): one file's write fails, or the process ends, at a
// chosen step; a temporary file takes its bytes like a full disk; every rename fails.
#include <string>

enum CrashStep {
    CRASH_STEP_NONE,
    CRASH_STEP_OPEN,    // the temporary file cannot be made
    CRASH_STEP_WRITE,   // half the bytes are written, then the disk is full
    CRASH_STEP_FLUSH,   // the buffered bytes do not reach the file
    CRASH_STEP_SYNC,    // the file does not reach the disk
    CRASH_STEP_CLOSE,   // closing reports an error (or the process ends right before the rename)
};
struct CrashFault {
    CrashStep step;
    bool crash;          // true: the process ends at that step instead of seeing a failure
    char path[1100];     // the temporary file's full path
};
extern CrashFault gCrashFault;
enum { kCrashExitCode = 42 };

// While on, the temporary file at path (the full path of a save's temporary file) takes its
// bytes like a full disk: every write fails with ENOSPC. Several paths can be full at once.
void CrashFault_FullDisk(const std::string& path, bool full);

// While on, every rename fails as if the process were killed before it.
extern bool gFailRename;

// While it lives, writing `target` through its temporary file hits a full disk (a link planted
// at the temporary name would no longer do: the save removes it and makes its own file).
struct FailingWrite {
    std::string tmp;
    explicit FailingWrite(const std::string& target) : tmp(target + ".tmp") { CrashFault_FullDisk(tmp, true); }
    ~FailingWrite() { CrashFault_FullDisk(tmp, false); }
};

// While it lives, every rename fails.
struct FailingRename {
    FailingRename() { gFailRename = true; }
    ~FailingRename() { gFailRename = false; }
};
