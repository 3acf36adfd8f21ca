// The allowed level (al.raw): any content gives a level of at least 1, and the chooser's clamp
// keeps the choice inside the level count whatever the file says.
#include "FuzzSupport.h"

#include "frontend/Menu.h"

FUZZ_DECLARE(AllowedLevel)
{
    Fuzz_SetUp();
    Fuzz_WriteFile("al.raw", data, size);
    long allowed = Menu_ReadAllowedLevel();
    FUZZ_CHECK(allowed >= 1);
    for (long maxLevel : {0L, 1L, 3L, 10L}) {
        long chosen = Menu_ClampLevel(allowed, maxLevel, allowed);
        FUZZ_CHECK(chosen <= (maxLevel < 1 ? 1 : maxLevel) && chosen <= allowed);
        FUZZ_CHECK(Menu_ClampLevel(allowed + 1, maxLevel, allowed) == chosen);
    }
    // A level won past it is written and read back as the new limit.
    gAllowLevel = allowed;
    if (allowed < 0x7FFFFFFF) {
        MainGame_SaveAllowedLevel(allowed + 1);
        FUZZ_CHECK(Menu_ReadAllowedLevel() == allowed + 1);
    }
    return 0;
}
