#pragma once
// Writes the game's state as one JSON object (balls, wall, fruits, capsules, player, bat,
// physics, gun). Registered with the headless back end as its state dumper.
#include <cstdio>

void GameDump_Write(FILE* out, const char* screen);
