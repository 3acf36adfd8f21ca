#pragma once
// Shared ground of the fuzz targets: one private game folder per process (its own Tamzo.ini and
// a small data folder), the off-screen display, and the check that stops a run on a broken rule.
// The same entry functions serve libFuzzer (fuzz_main.cpp) and the replay of the corpora.
#include <cstddef>
#include <cstdint>
#include <string>

// One entry per target: takes any bytes, must never crash, and aborts through FUZZ_CHECK when a
// rule the game promises is broken.
typedef int (*FuzzEntry)(const uint8_t* data, size_t size);
struct FuzzTarget {
    const char* name;
    FuzzEntry entry;
};
// Every target linked into this program; ends with {nullptr, nullptr}.
extern const FuzzTarget kFuzzTargets[];
const FuzzTarget* Fuzz_FindTarget(const char* name);

// Creates the game folder (once) and points the game at it; idempotent.
void Fuzz_SetUp();
// Points the game at the folder over the small fixture pictures (true) or the game's data.
void Fuzz_UseFixtureData(bool fixture);
// The off-screen display (once); false if it cannot be made.
bool Fuzz_Display();
// Path of a file inside the game folder.
std::string Fuzz_Path(const char* name);
// Writes bytes as a file of the game folder (replacing it).
void Fuzz_WriteFile(const char* name, const uint8_t* data, size_t size);
// Forgets the message boxes of the last run (the headless log would otherwise only grow).
void Fuzz_ForgetMessages();

[[noreturn]] void Fuzz_Fail(const char* file, int line, const char* what);
#define FUZZ_CHECK(cond) \
    do { \
        if (!(cond)) Fuzz_Fail(__FILE__, __LINE__, #cond); \
    } while (0)

#define FUZZ_DECLARE(name) int Fuzz_##name(const uint8_t* data, size_t size)
