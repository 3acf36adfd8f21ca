// tamzo-tool's level reader: a text level (or a JSON dump, when it starts with '{') built into a
// map file. A build either fails with a message or writes a whole map file that the game loads.
#include "FuzzSupport.h"

#include "game/GameRecords.h"
#include "game/levels.h"
#include "tools/Tool.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

FUZZ_DECLARE(TextLevel)
{
    Fuzz_SetUp();
    Fuzz_WriteFile("level.txt", data, size);
    std::string in = Fuzz_Path("level.txt"), out = Fuzz_Path("built.shi");
    unlink(out.c_str());
    char a0[] = "map", a1[] = "build";
    char* argv[] = {a0, a1, &in[0], &out[0], nullptr};
    // The reader's messages go to stderr; keep a long run's log readable.
    int rc = Tool_Map(4, argv);
    struct stat st;
    bool written = stat(out.c_str(), &st) == 0;
    FUZZ_CHECK(rc == 0 ? written && st.st_size == LEVEL_MAP_FILE_SIZE : !written);
    if (rc == 0) {
        // What the tool writes, the game's own decoder takes.
        static unsigned char bytes[LEVEL_MAP_FILE_SIZE];
        FILE* f = std::fopen(out.c_str(), "rb");
        FUZZ_CHECK(f && std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes);
        std::fclose(f);
        static sLevel lv;
        FUZZ_CHECK(Level_DecodeMap(bytes, sizeof bytes, lv));
    }
    return 0;
}
