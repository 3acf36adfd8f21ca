// Stand-in until the menu exists: clears the frame, draws the pointer and flips until closed.
#include "frontend/Menu.h"
#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/VexCursors.h"

sVxSurface* surf_SpriteCollection = nullptr;

bool Launch_GameMenu()
{
    while (!ProcessEvents()) {
        ClearBackBuffer();
        ShowPointer();
        Flip_Screen();
    }
    return true;
}
