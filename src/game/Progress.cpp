#include "game/Progress.h"

#include "app/Vex_Utils.h"

#include <cstdint>

long gAllowLevel = 1;
long gCurrentlySelectedLevel = 1;
long gMaxLevel = 5;

long Menu_ReadAllowedLevel()
{
    unsigned char rec[4];
    char* buf = (char*)rec;
    size_t got = 0;
    if (!Vex_ReadPlayerFile(Vex_MakePlayerFilePath("al.raw"), buf, sizeof rec, &got) || got < sizeof rec) return 1;
    long level = Vex_GetLE32(rec);
    // Nothing below the first level can be allowed.
    return level < 1 ? 1 : level;
}

bool Menu_WriteAllowedLevel(long level)
{
    unsigned char rec[4];
    Vex_PutLE32(rec, (int32_t)level);
    return Vex_SavePlayerFile(Vex_MakePlayerFilePath("al.raw"), (const char*)rec, sizeof rec);
}

void MainGame_SaveAllowedLevel(long levelnb)
{
    // The limit in memory stays: the menu reads the file again when it comes back.
    if (gAllowLevel < levelnb) Menu_WriteAllowedLevel(levelnb);
}

void Progress_ReadLevels()
{
    gAllowLevel = Menu_ReadAllowedLevel();
    gMaxLevel = Vex_GetLevelCount();
}
