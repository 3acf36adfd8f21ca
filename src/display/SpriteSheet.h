#pragma once
// The big sprite sheet: the digits, the bonus captions, the bullets, the rope and the DEMO sign.
// The menu loads it for its whole run (the headless direct start for its one game); the game
// and the digits borrow it.
struct sVxSurface;

extern sVxSurface* surf_SpriteCollection;

// The sheet of the player's language (its captions carry words), else the shared one; null
// when neither loads.
sVxSurface* Vex_LoadSpriteSheet();
