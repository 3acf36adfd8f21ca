// The ini reader: every lookup the game makes, on any file content, with buffers of every size.
#include "FuzzSupport.h"

#include "app/Vex_Utils.h"
#include "app/Welcome.h"
#include "platform/IniFile.h"

#include <cstring>

namespace {

struct Lookup {
    const char* section;
    const char* key;
};
// The game's own sections and keys, including the count key with its trailing blank.
const Lookup kLookups[] = {
    {"DATA", "levelcount"},     {"DATA", "windowname"},         {"DATA", "urlsponsor"},
    {"LEVELS", "L1"},           {"LEVELS", "L10"},              {"LANGUAGES", "L1"},
    {"ENGLISH", "MISSINGFILE"}, {"ENGLISH", "HELPFILE"},        {"BRICKSET", "bricksetcount "},
    {"ISLANDS", "islandcount"}, {"MUSICS", "mus1"},             {"BONUSES", "bon3"},
    {"", ""},                   {"[DATA]", "levelcount"},       {"DATA", "=levelcount"},
};

void CheckString(const char* path, const char* section, const char* key, size_t size)
{
    char out[600];
    std::memset(out, 'Z', sizeof out);
    size_t n = Ini_GetString(path, section, key, "def", out, size);
    if (size == 0) {
        FUZZ_CHECK(n == 0 && out[0] == 'Z');
        return;
    }
    FUZZ_CHECK(n < size);
    FUZZ_CHECK(out[n] == 0);
    FUZZ_CHECK(out[size] == 'Z');   // nothing written past the buffer
}

}  // namespace

FUZZ_DECLARE(Ini)
{
    Fuzz_WriteFile("fuzz.ini", data, size);
    std::string path = Fuzz_Path("fuzz.ini");
    static const size_t kSizes[] = {0, 1, 2, 16, 260, 512};
    for (const Lookup& l : kLookups) {
        for (size_t s : kSizes) CheckString(path.c_str(), l.section, l.key, s);
        Ini_GetInt(path.c_str(), l.section, l.key, -7);
    }

    // The game's own readers on that file as the configuration file.
    char saved[sizeof IniPath];
    std::memcpy(saved, IniPath, sizeof IniPath);
    std::snprintf(IniPath, sizeof IniPath, "%s", path.c_str());
    char msg[16];
    Vex_GetMessageString("ENGLISH", "FILEISCORRUPT", msg, sizeof msg);
    FUZZ_CHECK(std::strlen(msg) < sizeof msg);
    Vex_GetIniValue("levelcount");
    Vex_GetIniValueFromSection("bricksetcount ", "BRICKSET");
    Vex_DisplayError("ENGLISH", "OUTOFMEMORY", "extra");
    // The language list ends at the first missing number, however many the file names.
    for (short n = -1; n < 40; ++n) {
        const char* lang = ReadLanguage(n);
        if (lang) FUZZ_CHECK(std::strlen(lang) < 256);
        else if (n > 0) break;
    }
    std::memcpy(IniPath, saved, sizeof IniPath);
    Fuzz_ForgetMessages();
    return 0;
}
