#pragma once
// Fault injection for the save paths: a write that fails (the temporary file is the full
// device) and a rename that fails (the test program's own rename, in crash_safe_faults.cpp).
#include "CrashSafeFaults.h"

#include <string>
#include <unistd.h>

extern bool gFrontendFailRename;

// While it lives, writing `target` through its temporary file hits a full disk (a link planted
// at the temporary name would no longer do: the save removes it and makes its own file).
struct FailingWrite {
    std::string tmp;
    explicit FailingWrite(const std::string& target) : tmp(target + ".tmp") { CrashFault_FullDisk(tmp, true); }
    ~FailingWrite() { CrashFault_FullDisk(tmp, false); }
};

// While it lives, every rename fails as if the process were killed before it.
struct FailingRename {
    FailingRename() { gFrontendFailRename = true; }
    ~FailingRename() { gFrontendFailRename = false; }
};
