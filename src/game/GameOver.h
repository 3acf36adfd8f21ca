#pragma once
// The game-over screen shown after a game whose score did not enter the high-score table.
struct sVxSurface;
extern sVxSurface* surf_gameof;
extern sVxSurface* surf_gameblink[6];

bool GameOv_LoadGfx();
void GameOv_Do();
void GameOv_FreeGfx();
