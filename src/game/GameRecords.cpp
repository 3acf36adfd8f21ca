/*
 * Holds the state that the gameplay modules share: fixed tables, the player and monkey records,
 * and scalars listed once in a macro. Static initialisers give the start values, and
 * GameRecords_ResetAll writes them again at run time from the same macros, so a changed start
 * value reaches both places. The reset neither frees nor reloads a picture.
 */
#include "game/GameRecords.h"
#include <cstring>

sballe allBalls[MAX_BALLS];
sBrique WallOfBricks[MAX_BRICKS];
// Slot 0 starts with the default names of a new level; the other slots stay empty.
#define START_ISLAND_NAME "island1.png"
#define START_BRICK_NAME "briks1.png"
#define START_HERBE_OVERLAY "herbe.png"
// The three leading zeros are this level's own physics values; the working scalars such as
// gGravity start from the list below instead. Slots 1 to 9 are zero-filled because the initialiser
// stops after the first.
sLevel AllLevels[MAX_LEVELS] = {{0.0f, 0.0f, 0.0f, START_ISLAND_NAME, START_BRICK_NAME, "", START_HERBE_OVERLAY, {}}};
sBonus allBonuses[MAX_BRICKS];
sFruit fruitswall[MAX_BRICKS];
sParticle particles[MAX_BRICKS];
sCartouche bullet[MAX_BULLETS];
sCartouche cartouche[MAX_BULLETS];
int32_t cartanimX[MAX_BULLETS];
int32_t cartanimY[MAX_BULLETS];
float batWidth[5];
float batHeight[5];
#define START_BAT_DISPLAY_ADJUSTEMENT {3.0f, 0.0f, -5.0f, 0.0f}
#define START_ADJUST_BAT_Y {2, 1, 0, 1}
// Four entries here and in adjustBatY, against five in batWidth and batHeight, so index 4 is valid
// only for the sizes.
float batDisplayAdjustement[4] = START_BAT_DISPLAY_ADJUSTEMENT;
int32_t adjustBatY[4] = START_ADJUST_BAT_Y;
sVxSurface* surf_Bricks[5];

sPlayerBonusInfo playerInfo;
sMonkeyAnim monkeys;

// The scalars with their start values, listed once: the list defines them, and
// GameRecords_ResetAll puts the same values back.
#define GAME_SCALARS(X)                         \
    X(float, gGravity, -0.05f)                  \
    X(float, gMaxBallSpeed, 5.0f)               \
    X(float, gSpeedIncrementAfterEachBat, 0.5f) \
    X(int32_t, gCurrentLevel, 1)                \
    X(int32_t, currentLevel, 0)                 \
    X(int16_t, curBat, 1)                       \
    X(float, batPosition, 400.0f)               \
    X(float, ropeIndex, 0.0f)                   \
    X(float, singeAnim, 0.0f)                   \
    X(bool, gWinLose, true)                     \
    X(bool, gSelfRunningDemo, true)             \
    X(bool, gGameIsReallyOver, false)           \
    X(int32_t, inactivityTimer, 0)              \
    X(int32_t, gunShootX, -1)                   \
    X(int32_t, gunShootY, 0)                    \
    X(int32_t, gunShootFrame, 0)                \
    X(int32_t, gunShootWidth, 0)                \
    X(int32_t, gunShootHeight, 0)               \
    X(int32_t, gunShootMaxX, 0)                 \
    X(int32_t, gunShootMaxY, 0)                 \
    X(int16_t, curCartouche, 0)
// Defined only when TAMZO_EDITOR is set, so their reset has to sit behind the same condition or
// the program would not link.
#define EDITOR_SCALARS(X)                       \
    X(bool, gEditor, true)                      \
    X(bool, gEditionForeGround, false)

// The same row serves both macros: X(float, batPosition, 400.0f) becomes a definition with that
// value here, and a plain assignment of 400.0f in the reset, where the type is ignored.
#define DEFINE_SCALAR(type, name, start) type name = start;
#define RESET_SCALAR(type, name, start) name = start;

GAME_SCALARS(DEFINE_SCALAR)

#if TAMZO_EDITOR
EDITOR_SCALARS(DEFINE_SCALAR)
CEditor* minieditor = nullptr;
#endif

// The pictures declared beside the records are defined by the game loop module, which loads them.

static void SetLevelSlotZeroDefaults()
{
    std::strcpy(AllLevels[0].islandName, START_ISLAND_NAME);
    std::strcpy(AllLevels[0].brickName, START_BRICK_NAME);
    std::strcpy(AllLevels[0].herbeOverlay, START_HERBE_OVERLAY);
}

void GameRecords_ResetAll()
{
    // This also clears each ball's ballSurface pointer, without freeing the picture behind it.
    std::memset(allBalls, 0, sizeof allBalls);
    std::memset(WallOfBricks, 0, sizeof WallOfBricks);
    std::memset(AllLevels, 0, sizeof AllLevels);
    // Has to follow the memset above, which wipes the names.
    SetLevelSlotZeroDefaults();
    std::memset(allBonuses, 0, sizeof allBonuses);
    std::memset(fruitswall, 0, sizeof fruitswall);
    std::memset(particles, 0, sizeof particles);
    std::memset(bullet, 0, sizeof bullet);
    std::memset(cartouche, 0, sizeof cartouche);
    std::memset(cartanimX, 0, sizeof cartanimX);
    std::memset(cartanimY, 0, sizeof cartanimY);
    for (int i = 0; i < 5; i++) { batWidth[i] = 0.0f; batHeight[i] = 0.0f; }
    // An array cannot be assigned from a braced list, so the macros fill local arrays that are
    // then copied element by element.
    const float adj[4] = START_BAT_DISPLAY_ADJUSTEMENT;
    const int32_t adjY[4] = START_ADJUST_BAT_Y;
    for (int i = 0; i < 4; i++) { batDisplayAdjustement[i] = adj[i]; adjustBatY[i] = adjY[i]; }
    std::memset(&playerInfo, 0, sizeof playerInfo);
    // Pictures are owned by their loaders; the pointers are left to them.
    GAME_SCALARS(RESET_SCALAR)
#if TAMZO_EDITOR
    EDITOR_SCALARS(RESET_SCALAR)
#endif
}
