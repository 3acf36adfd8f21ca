// The table of fuzz targets: the libFuzzer programs take one entry each, the replay all.
#include "FuzzSupport.h"

FUZZ_DECLARE(Ini);
FUZZ_DECLARE(BootPrefs);
FUZZ_DECLARE(Pcx);
FUZZ_DECLARE(Picture);
FUZZ_DECLARE(Volumes);
FUZZ_DECLARE(AllowedLevel);
FUZZ_DECLARE(HighScores);
FUZZ_DECLARE(MapFile);
FUZZ_DECLARE(TextLevel);
FUZZ_DECLARE(MapDecode);
FUZZ_DECLARE(Audio);

const FuzzTarget kFuzzTargets[] = {
    {"ini", Fuzz_Ini},
    {"bootprefs", Fuzz_BootPrefs},
    {"pcx", Fuzz_Pcx},
    {"picture", Fuzz_Picture},
    {"volumes", Fuzz_Volumes},
    {"allowedlevel", Fuzz_AllowedLevel},
    {"highscores", Fuzz_HighScores},
    {"mapfile", Fuzz_MapFile},
    {"textlevel", Fuzz_TextLevel},
    {"mapdecode", Fuzz_MapDecode},
    {"audio", Fuzz_Audio},
    {nullptr, nullptr},
};
