#pragma once
// Fault injection for the crash-safety tests (crash_safe_faults.cpp): one file's write fails,
// or the process ends, at a chosen step.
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
// While on, the temporary file at path (the full path of a save's temporary file) takes its
// bytes like a full disk: every write fails with ENOSPC. Several paths can be full at once.
#include <string>
void CrashFault_FullDisk(const std::string& path, bool full);
enum { kCrashExitCode = 42 };
