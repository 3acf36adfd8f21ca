#pragma once
// Fault injection for the save paths: a write that fails (the temporary file is the full
// device) and a rename that fails (the test program's own rename, in crash_safe_faults.cpp).
#include <string>
#include <unistd.h>

extern bool gFrontendFailRename;

// While it lives, writing `target` through its temporary file hits a full disk.
struct FailingWrite {
    std::string tmp;
    explicit FailingWrite(const std::string& target) : tmp(target + ".tmp")
    {
        if (symlink("/dev/full", tmp.c_str()) != 0) tmp.clear();
    }
    ~FailingWrite()
    {
        if (!tmp.empty()) unlink(tmp.c_str());
    }
};

// While it lives, every rename fails as if the process were killed before it.
struct FailingRename {
    FailingRename() { gFrontendFailRename = true; }
    ~FailingRename() { gFrontendFailRename = false; }
};
