#pragma once
// Small helpers shared by the unit tests: a temporary game folder with its own files.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/Vex_Utils.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

// A folder of the test's own. Without one the test fails: it never falls back to a shared folder,
// which the destructor would then empty.
struct TempDir {
    std::string path;
    TempDir()
    {
        char tmpl[] = "/tmp/tamzo-test-XXXXXX";
        if (!mkdtemp(tmpl))
            throw std::runtime_error(std::string("cannot make a temporary folder: ") + std::strerror(errno));
        path = std::string(tmpl) + "/";
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path.substr(0, path.size() - 1), ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return path + name; }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::string full = path + name;
        for (size_t i = path.size(); i < full.size(); ++i)
            if (full[i] == '/') mkdir(full.substr(0, i).c_str(), 0755);
        FILE* f = std::fopen(full.c_str(), "wb");
        if (!f) return;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string read(const std::string& name) const
    {
        std::string out;
        FILE* f = std::fopen((path + name).c_str(), "rb");
        if (!f) return out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
        return out;
    }
    bool exists(const std::string& name) const { return access((path + name).c_str(), F_OK) == 0; }
};

// A test that runs the game in a game folder of its own: a fresh headless back end, the paths
// pointing at the temporary folder, and the folder override dropped afterwards.
class GameFolderTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override
    {
        Headless_Reset();
        Paths_SetRootOverride(dir.path.c_str());
        Vex_InitErrors();
    }
    void TearDown() override { Paths_SetRootOverride(nullptr); }
};
