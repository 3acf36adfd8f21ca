#pragma once
// The records, fixed tables and scalars that every gameplay module works on. Tables are static
// and never reallocated; a record is addressed by its index, and the tables parallel to the wall
// (fruitswall, allBonuses, particles) use the same index as WallOfBricks.
#include <cstdint>

struct sVxSurface;

enum { MAX_BALLS = 10, MAX_BRICKS = 200, MAX_LEVELS = 10, MAX_BULLETS = 10, LEVEL_NAME_SIZE = 260 };

// Ball kind, stored in one byte (sballe.ballType).
enum EballType : char {
    BALL_START = 0,
    BALL_NORMAL = 1,
    BALL_GRAVITE = 2,
    BALL_REVERSEGRAVITE = 3,
    BALL_EVIL = 4,
};

struct sballe {
    sVxSurface* ballSurface;
    int16_t width, height;
    int16_t HalfWidth, HalfHeight;
    float posX, posY;
    float speedX, speedY;
    bool alive;
    int16_t animTimer;
    int16_t animPositionX, animPositionY;
    int16_t animMaxX, animMaxY;
    float generalSpeed;
    char ballType;          // an EballType value
    bool interference;
    int32_t intensity;
};

// One cell of the wall. The two reserved pairs are the unused bytes of the map file's cell,
// kept so that a file read and written again comes back unchanged.
struct sBrique {
    int16_t type;
    int16_t sourceX, sourceX2, sourceY, sourceY2;
    uint8_t reserved10[2];
    float posX, posY, posX2, posY2;
    bool alive;
    bool isBrick;
    uint8_t reserved30[2];
    float HalfBrickWidth, HalfBrickHeight;
    float BrickWidth, BrickHeight;
    int16_t bonusID;
    int16_t Hit;
    int16_t Resistance;
    int16_t explosion;
    int16_t expX, expY;
};

struct sLevel {
    float Gravity;
    float MaxBallSpeed;
    float SpeedIncrementAfterEachBat;
    char islandName[LEVEL_NAME_SIZE];
    char brickName[LEVEL_NAME_SIZE];
    char musicName[LEVEL_NAME_SIZE];
    char herbeOverlay[LEVEL_NAME_SIZE];
    sBrique WallOfBricks[MAX_BRICKS];
};

struct sBonus {
    bool alive;
    float x, y;
    float speedy;
    int16_t bonustype;
    int16_t sourceBrickCenterX, sourceBrickCenterY;
    int16_t bonusX, bonusY;
};

struct sFruit {
    bool alive;
    float x, y;
    float speedx, speedy;
    int16_t fruittype;
    int16_t sourcefruitX, sourcefruitY;
    int16_t sourcefruitWidth, sourcefruitHeight;
    int16_t sourcefruitMaxX2, sourcefruitMaxY2;
    int16_t sourceX, sourceY;
    int16_t timer;
    int16_t timermax;
};

struct sParticle {
    bool paquetAlive;
    float x[4], y[4];
    float speedx[4], speedy[4];
    bool alive[4];
};

struct sCartouche {
    float x, y;
    float speedX, speedY;
    bool alive;
};

struct sPlayerBonusInfo {
    bool stickyBat;
    bool reverseGravity;
    bool bigBat;
    bool lasers;
    bool underBat;
    bool gravity;
    bool freeze;
    bool google;
    bool reverse;
    bool spaceInvaders;
    int32_t timerReverse;
    int32_t timerGoogle;
    int32_t timerGravity;
    int32_t timerReverseGravity;
    int32_t timerFreeze;
    int32_t timerSpaceInvaders;
    int32_t lives;
    int32_t timer;
    int32_t score;
    int32_t level;
    bool nextLevel;
};

struct sMonkeyAnim {
    sVxSurface* surf_Monkey;
    sVxSurface* surf_Bat[5];
    int32_t startIndex[5];
    int32_t endIndex[5];
    int32_t curIndex;
    int32_t MaxAnimIndex;
};

// ---- tables -----------------------------------------------------------------------------------
extern sballe allBalls[MAX_BALLS];
extern sBrique WallOfBricks[MAX_BRICKS];
extern sLevel AllLevels[MAX_LEVELS];
extern sBonus allBonuses[MAX_BRICKS];
extern sFruit fruitswall[MAX_BRICKS];
extern sParticle particles[MAX_BRICKS];
extern sCartouche bullet[MAX_BULLETS];
extern sCartouche cartouche[MAX_BULLETS];
extern int32_t cartanimX[MAX_BULLETS];
extern int32_t cartanimY[MAX_BULLETS];
extern float batWidth[5];
extern float batHeight[5];
extern float batDisplayAdjustement[4];
extern int32_t adjustBatY[4];
extern sVxSurface* surf_Bricks[5];

extern sPlayerBonusInfo playerInfo;
extern sMonkeyAnim monkeys;

// ---- scalars ----------------------------------------------------------------------------------
extern float gGravity;
extern float gMaxBallSpeed;
extern float gSpeedIncrementAfterEachBat;
extern int32_t gCurrentLevel;
extern int32_t currentLevel;
extern int16_t curBat;
extern float batPosition;
extern float ropeIndex;
extern float singeAnim;
extern bool gWinLose;
extern bool gSelfRunningDemo;
extern bool gGameIsReallyOver;
extern int32_t inactivityTimer;
extern int32_t gunShootX;
extern int32_t gunShootY;
extern int32_t gunShootFrame;
extern int32_t gunShootWidth;
extern int32_t gunShootHeight;
extern int32_t gunShootMaxX;
extern int32_t gunShootMaxY;
extern int16_t curCartouche;

// The editor build's editor (defined in that build only).
class CEditor;
extern bool gEditor;
extern bool gEditionForeGround;
extern CEditor* minieditor;

// ---- pictures held by the gameplay modules (defined in MainGame; levels loads the first two) --
extern sVxSurface* surf_island;
extern sVxSurface* surf_Herbe;
extern sVxSurface* surf_Balle;
extern sVxSurface* surf_EvilBall;
extern sVxSurface* surf_Explosion;
extern sVxSurface* surf_singeWheel;
extern sVxSurface* surf_longRope;
extern sVxSurface* surf_LeftPanel;
extern sVxSurface* surf_MonkeyWin;
extern sVxSurface* surf_MonkeyLose;
extern sVxSurface* surf_MonkeyGun;

// Puts every table and scalar above back to its start value (tests; the game never needs it,
// the tables start that way).
void GameRecords_ResetAll();
