#pragma once
// The brick wall: collisions with the balls, breaking, explosions, fruits and bullets against
// bricks, and the level map files with the level's pictures.
#include <cstddef>
#include <cstdint>
#include "game/GameRecords.h"

// ---- the wall and its collisions ----------------------------------------------------------------
void Level_CalculateBallCollisionsOnbricks();
bool Level_BrickCollided_ChangeBallDirection(long ballid, long brickIndex);
void Level_DrawBrickWall();
bool Level_InitBrickWall(long levelNb);
bool Level_IsWallCleared();

// ---- breaking, explosions, fruits ---------------------------------------------------------------
void Level_BreakBrick(long brickIndex);
void Level_CalculateExplosions();
void Level_BlitExplosions();
void Level_ExplodeAllBricks();
void Level_MoveBrick(long i, long deplacementY);

// ---- level files and pictures -------------------------------------------------------------------
enum {
    LEVEL_MAP_FILE_SIZE = 13052,
    LEVEL_MAP_HEADER_SIZE = 1052,
    LEVEL_MAP_CELL_SIZE = 60,
};

extern bool bricksalreadyloaded;

bool Level_LoadLevelFromIndex(long lvindex);
// The map file's path of level number `lvindex`, as Level_LoadLevelFromIndex opens it.
void Level_MapPathOfIndex(long lvindex, char* path, size_t size);
bool Level_LoadLevel(const char* filename);
bool Level_LoadBricks(long levelnb);
void Level_FreeBricks();
bool Level_LoadIslands(long levelnb);
// The result of the last Level_LoadIslands, so that a caller after a level load need not load
// (and report) the same pictures again.
bool Level_IslandsLoaded();
// Why the last Level_LoadLevel failed: "MISSINGFILE" (no file to open) or "FILEISCORRUPT"
// (short, or physics values that are not finite numbers); null after a load that succeeded.
const char* Level_LastLoadError();
bool Level_PhysicsFinite(const sLevel& lv);
void Level_CleanLevel();
void Level_RestoreLevel();

// Map record <-> bytes, field by field at the file's offsets. Decoding fails (and leaves `out`
// untouched) when fewer than LEVEL_MAP_FILE_SIZE bytes are given; extra bytes are ignored.
bool Level_DecodeMap(const unsigned char* bytes, size_t size, sLevel& out);
void Level_EncodeMap(const sLevel& level, unsigned char out[LEVEL_MAP_FILE_SIZE]);
// Writes a record as a map file (temporary file + rename); true when the whole file was written.
bool Level_WriteMapFile(const char* filename, const sLevel& level);
// A name from a map file may be used to build a path only when it is a plain file name
// (no '/', '\\', drive prefix or "..", not empty).
bool Level_IsPlainFileName(const char* name);
// Plays the level's tune data/audio/NAME; a name that is not a plain file name is refused like a
// missing file (the old tune stops, nothing new plays).
void Level_PlayMusic(const char* name);

// Writes slot 0, with the live wall and the given physics values, as the map file `filename`
// (usable by tools and tests in both builds). Also sets gGravity & co. to those values.
bool Level_SaveLevelWithValues(const char* filename, const char* musicname, const char* brickname,
                               const char* islandname, float gravity, float maxBallSpeed,
                               float speedIncrement);

// Control ids of the editor window; a level load fills the lists and sliders among them.
enum {
    EDID_GRAVITY = 100,
    EDID_MAXSPEED = 101,
    EDID_SPEEDINC = 102,
    EDID_ANIMATE = 104,
    EDID_ISLANDS = 105,
    EDID_BRICKSET = 106,
    EDID_TABS = 108,
    EDID_EDITMODE = 109,
    EDID_MUSICS = 110,
    EDID_WIDTH = 111,
    EDID_HEIGHT = 112,
    EDID_INDEXX = 113,
    EDID_INDEXY = 114,     // the "Border" box carries the same id
    EDID_GRIDDECAL = 114,
    EDID_VALUEBOX = 200,   // value box of slider n is n + 200
};

// The editor's side of loading and saving. The editor fills these when it exists; every hook
// may be null (no editor window: nothing is shown, the current physics values are saved).
struct LevelEditorHooks {
    void (*setItemText)(long control, const char* text);   // EDID_ISLANDS, EDID_BRICKSET, EDID_MUSICS
    void (*setValue)(long control, float value);           // EDID_GRAVITY, EDID_MAXSPEED, EDID_SPEEDINC
    bool (*getValue)(long control, float* value);          // false: keep the current value
};
extern LevelEditorHooks gLevelEditorHooks;

// Editor build only.
bool Level_SaveLevel(const char* filename, const char* musicname, const char* brickname, const char* islandname);
void Level_SetLevelData(long levelnb, const char* brickName, const char* islandname, bool redraw);
void Level_ClearLevel();
void Level_RefreshWindow();
