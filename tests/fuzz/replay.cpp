// Feeds every corpus and regression file of every fuzz target to its entry, in the normal
// build: an input that once broke a parser keeps being tried.
#include "targets/FuzzSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> out;
    DIR* d = opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        std::string path = dir + "/" + e->d_name;
        struct stat st;
        if (e->d_name[0] != '.' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(path);
    }
    closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

class Replay : public ::testing::TestWithParam<const char*> {};

TEST_P(Replay, EveryCorpusAndRegressionFile)
{
    const FuzzTarget* t = Fuzz_FindTarget(GetParam());
    ASSERT_NE(t, nullptr);
    const std::string base = std::string(TAMZO_SOURCE_DIR) + "/tests/fuzz/";
    std::vector<std::string> files = FilesIn(base + "corpus/" + t->name);
    std::vector<std::string> regressions = FilesIn(base + "regressions/" + t->name);
    EXPECT_FALSE(files.empty()) << "no seed corpus for " << t->name;
    files.insert(files.end(), regressions.begin(), regressions.end());
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        std::vector<uint8_t> bytes = ReadBytes(f);
        // A broken rule aborts inside the entry; the file name is printed first.
        std::fprintf(stderr, "replay %s\n", f.c_str());
        t->entry(bytes.data(), bytes.size());
    }
    // The empty input is always tried.
    t->entry(nullptr, 0);
}

std::vector<const char*> Names()
{
    std::vector<const char*> n;
    for (const FuzzTarget* t = kFuzzTargets; t->name; ++t) n.push_back(t->name);
    return n;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(Names()),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
