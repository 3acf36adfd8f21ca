// tamzo-tool prefs FILE: prints a boot-preferences file field by field.
#include "app/Vex_Utils.h"
#include "tools/Tool.h"

#include <cstdio>

// Fills a zeroed 12-byte record from the file and prints one JSON object whose members depend on
// how many bytes arrived.
int Tool_Prefs(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tamzo-tool prefs FILE\n");
        return 2;
    }
    unsigned char rec[12] = {0};
    char* buf = (char*)rec;
    size_t got = 0;
    if (!Vex_ReadFile(argv[1], buf, sizeof rec, &got)) {
        std::fprintf(stderr, "tamzo-tool: cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("{\"size\": %zu", got);
    // A field is printed only when its last byte was read: 9 bytes give windowed, languageIndex
    // and parental, but no reserved.
    if (got >= 4) std::printf(", \"windowed\": %d", (int)Vex_GetLE32(rec));
    if (got >= 8) std::printf(", \"languageIndex\": %d", (int)Vex_GetLE32(rec + 4));
    if (got >= 9) std::printf(", \"parental\": %d", rec[8]);
    if (got >= 12) std::printf(", \"reserved\": [%d, %d, %d]", rec[9], rec[10], rec[11]);
    std::printf("}\n");
    return 0;
}
