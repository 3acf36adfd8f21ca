// Stand-in until the menu exists: clears the frame, draws the pointer and flips until closed.
#include "frontend/Menu.h"
#include "frontend/BHighscores.h"
#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/VexCursors.h"

sVxSurface* surf_SpriteCollection = nullptr;
long gAllowLevel = 1;
long gCurrentlySelectedLevel = 1;
long gMaxLevel = 1;

// Stand-ins until the front end exists.
void MainGame_SaveAllowedLevel(long) {}
__attribute__((weak)) bool LaunchHighscores(long) { return false; }

bool Launch_GameMenu()
{
    while (!ProcessEvents()) {
        ClearBackBuffer();
        ShowPointer();
        Flip_Screen();
    }
    return true;
}
