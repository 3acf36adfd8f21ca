#pragma once
struct sVxSurface;
// The big sprite sheet, loaded by the menu for its whole run and borrowed by the game.
extern sVxSurface* surf_SpriteCollection;
bool Launch_GameMenu();
