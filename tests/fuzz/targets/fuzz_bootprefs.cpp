// The boot preferences (bprefs.raw) and the parental lock password (plock.txt), through the
// welcome dialog that uses both: the first byte says how many of the following bytes (0..31)
// form bprefs.raw, the rest is plock.txt.
#include "FuzzSupport.h"

#include "app/Vex_Utils.h"
#include "app/Welcome.h"
#include "platform/Headless.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

FUZZ_DECLARE(BootPrefs)
{
    Fuzz_SetUp();
    size_t prefsLen = size ? (size_t)(data[0] % 32) : 0;
    const uint8_t* prefs = data + (size ? 1 : 0);
    if (size == 0) prefsLen = 0;
    else if (prefsLen > size - 1) prefsLen = size - 1;
    const uint8_t* pass = prefs + prefsLen;
    size_t passLen = size ? size - 1 - prefsLen : 0;

    // Odd lengths leave one of the files out: a missing file is an input too.
    if (prefsLen % 7 == 3) unlink(Fuzz_Path("bprefs.raw").c_str());
    else Fuzz_WriteFile("bprefs.raw", prefs, prefsLen);
    if (passLen == 1) unlink(Fuzz_Path("plock.txt").c_str());
    else Fuzz_WriteFile("plock.txt", pass, passLen);

    Vex_LoadBootUpPrefs();
    bool windowed = isWindowed;
    long lang = languageIndex;
    bool lock = bParentalLock;
    Vex_WriteBootUpPrefs();
    Vex_LoadBootUpPrefs();
    // What was understood survives a write and a read.
    FUZZ_CHECK(isWindowed == windowed && languageIndex == lang && bParentalLock == lock);

    // The dialog: load the preferences into the controls, switch the lock off with the default
    // password, then Ok (which saves them again).
    Headless_SetOption("plock", "0");
    Headless_SetOption("password", "mivolt");
    Headless_SetOption("welcome", "ok");
    FUZZ_CHECK(ShowWelcomeDialog());
    // The language is one of the list whatever position the file held.
    FUZZ_CHECK(!std::strcmp(gLanguage, "ENGLISH") || !std::strcmp(gLanguage, "FRANCAIS"));
    Fuzz_ForgetMessages();
    return 0;
}
