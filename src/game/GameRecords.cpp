#include "game/GameRecords.h"
#include <cstring>

sballe allBalls[MAX_BALLS];
sBrique WallOfBricks[MAX_BRICKS];
// Slot 0 starts with the default names of a new level; the other slots stay empty.
sLevel AllLevels[MAX_LEVELS] = {{0.0f, 0.0f, 0.0f, "island1.png", "briks1.png", "", "herbe.png", {}}};
sBonus allBonuses[MAX_BRICKS];
sFruit fruitswall[MAX_BRICKS];
sParticle particles[MAX_BRICKS];
sCartouche bullet[MAX_BULLETS];
sCartouche cartouche[MAX_BULLETS];
int32_t cartanimX[MAX_BULLETS];
int32_t cartanimY[MAX_BULLETS];
float batWidth[5];
float batHeight[5];
float batDisplayAdjustement[4] = {3.0f, 0.0f, -5.0f, 0.0f};
int32_t adjustBatY[4] = {2, 1, 0, 1};
sVxSurface* surf_Bricks[5];

sPlayerBonusInfo playerInfo;
sMonkeyAnim monkeys;

float gGravity = -0.05f;
float gMaxBallSpeed = 5.0f;
float gSpeedIncrementAfterEachBat = 0.5f;
int32_t gCurrentLevel = 1;
int32_t currentLevel = 0;
int16_t curBat = 1;
int16_t curMonkeyState = 1;
float batPosition = 400.0f;
float ropeIndex = 0.0f;
float singeAnim = 0.0f;
bool gWinLose = true;
bool gSelfRunningDemo = true;
bool gGameIsReallyOver = false;
int32_t inactivityTimer = 0;
int32_t gunShootX = -1;
int32_t gunShootY = 0;
int32_t gunShootFrame = 0;
int32_t gunShootWidth = 0;
int32_t gunShootHeight = 0;
int32_t gunShootMaxX = 0;
int32_t gunShootMaxY = 0;
int16_t curCartouche = 0;

#if TAMZO_EDITOR
bool gEditor = true;
bool gEditionForeGround = false;
CEditor* minieditor = nullptr;
#endif

// The pictures declared beside the records are defined by the game loop module, which loads them.

static void SetLevelSlotZeroDefaults()
{
    std::strcpy(AllLevels[0].islandName, "island1.png");
    std::strcpy(AllLevels[0].brickName, "briks1.png");
    std::strcpy(AllLevels[0].herbeOverlay, "herbe.png");
}

void GameRecords_ResetAll()
{
    std::memset(allBalls, 0, sizeof allBalls);
    std::memset(WallOfBricks, 0, sizeof WallOfBricks);
    std::memset(AllLevels, 0, sizeof AllLevels);
    SetLevelSlotZeroDefaults();
    std::memset(allBonuses, 0, sizeof allBonuses);
    std::memset(fruitswall, 0, sizeof fruitswall);
    std::memset(particles, 0, sizeof particles);
    std::memset(bullet, 0, sizeof bullet);
    std::memset(cartouche, 0, sizeof cartouche);
    std::memset(cartanimX, 0, sizeof cartanimX);
    std::memset(cartanimY, 0, sizeof cartanimY);
    for (int i = 0; i < 5; i++) { batWidth[i] = 0.0f; batHeight[i] = 0.0f; }
    const float adj[4] = {3.0f, 0.0f, -5.0f, 0.0f};
    const int32_t adjY[4] = {2, 1, 0, 1};
    for (int i = 0; i < 4; i++) { batDisplayAdjustement[i] = adj[i]; adjustBatY[i] = adjY[i]; }
    std::memset(&playerInfo, 0, sizeof playerInfo);
    // Pictures are owned by their loaders; the pointers are left to them.
    gGravity = -0.05f;
    gMaxBallSpeed = 5.0f;
    gSpeedIncrementAfterEachBat = 0.5f;
    gCurrentLevel = 1;
    currentLevel = 0;
    curBat = 1;
    curMonkeyState = 1;
    batPosition = 400.0f;
    ropeIndex = 0.0f;
    singeAnim = 0.0f;
    gWinLose = true;
    gSelfRunningDemo = true;
    gGameIsReallyOver = false;
    inactivityTimer = 0;
    gunShootX = -1;
    gunShootY = gunShootFrame = gunShootWidth = gunShootHeight = gunShootMaxX = gunShootMaxY = 0;
    curCartouche = 0;
#if TAMZO_EDITOR
    gEditor = true;
    gEditionForeGround = false;
#endif
}
