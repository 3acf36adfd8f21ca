// The table of fuzz targets: the libFuzzer programs take one entry each, the replay all.
#include "FuzzSupport.h"

FUZZ_DECLARE(Ini);
FUZZ_DECLARE(BootPrefs);
FUZZ_DECLARE(Pcx);
FUZZ_DECLARE(Picture);
#if TAMZO_FUZZ_HAVE_FRONTEND
FUZZ_DECLARE(Volumes);
FUZZ_DECLARE(AllowedLevel);
FUZZ_DECLARE(HighScores);
#endif
#if TAMZO_FUZZ_HAVE_LEVELS
FUZZ_DECLARE(MapFile);
FUZZ_DECLARE(TextLevel);
#endif

const FuzzTarget kFuzzTargets[] = {
    {"ini", Fuzz_Ini},
    {"bootprefs", Fuzz_BootPrefs},
    {"pcx", Fuzz_Pcx},
    {"picture", Fuzz_Picture},
#if TAMZO_FUZZ_HAVE_FRONTEND
    {"volumes", Fuzz_Volumes},
    {"allowedlevel", Fuzz_AllowedLevel},
    {"highscores", Fuzz_HighScores},
#endif
#if TAMZO_FUZZ_HAVE_LEVELS
    {"mapfile", Fuzz_MapFile},
    {"textlevel", Fuzz_TextLevel},
#endif
    {nullptr, nullptr},
};
