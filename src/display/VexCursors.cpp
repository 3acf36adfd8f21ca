// The game's own animated mouse pointer, and the system cursor around it.
#include "display/VexCursors.h"
#include "display/Vex_Surfaces.h"
#include "app/Vex_Utils.h"
#include "platform/Platform.h"

#include <cstdio>

sVxSurface* mousePointer = nullptr;
sVxSurface* currentPointer = nullptr;

// The pointer's state lives for the whole run; screens never reset it.
static bool cursorvis = false;   // the system cursor was shown because the mouse left the game area
static long curpx = 0;           // x of the animation frame in the strip: 0, 21, 42, 63, 84
static long longtimer = 0;       // calls since the animation last came back to its first frame
static long pointertimer = 0;    // calls since the last frame step

static const int kFrameW = 21;
static const int kFrameH = 34;

bool InitialiseCursors()
{
    char path[VEX_MAX_PATH];
    std::snprintf(path, sizeof path, "%s", Vex_MakeFilePath("data\\general\\curseur.PNG"));
    mousePointer = CreateSurfaceFromFile(path);
    if (!mousePointer) return false;
    currentPointer = mousePointer;
    SetTransparentColor(currentPointer, 0, 0);
    Input_ShowCursor(false);
    return true;
}

void ShowPointer()
{
    long mx = GetMouseX(), my = GetMouseY();
    if (!currentPointer) return;
    if (mx < 0 || mx > SCREEN_WIDTH || my < 0 || my > SCREEN_HEIGHT) {
        if (!cursorvis) {
            Input_ShowCursor(true);
            cursorvis = true;
        }
        return;
    }
    if (cursorvis) {
        Input_ShowCursor(false);
        cursorvis = false;
    }
    longtimer++;
    if (longtimer > 200) {
        pointertimer++;
        if (pointertimer > 5) {
            pointertimer = 0;
            curpx += kFrameW;
            if (curpx >= 5 * kFrameW) {
                curpx = 0;
                longtimer = 0;
            }
        }
    }
    BlitTransparentSurface(currentPointer, (short)curpx, 0, (short)(curpx + kFrameW), kFrameH, (short)mx, (short)my);
}

void HotPointer(ENUMPOINTERTYPE kind)
{
    (void)kind;   // one picture serves every kind
    currentPointer = mousePointer;
}

// Bounded, in case a back end never lets the count change.
static const int kMaxCursorCalls = 1000;

void HideTheCursor()
{
    for (int i = 0; i < kMaxCursorCalls && Input_ShowCursor(false) >= 0; i++) {}
}

void ShowTheCursor()
{
    for (int i = 0; i < kMaxCursorCalls && Input_ShowCursor(true) < 0; i++) {}
}

void FreeCursors()
{
    Input_ShowCursor(true);
    if (currentPointer == mousePointer) currentPointer = nullptr;
    FreeSurface(mousePointer);
}

void VexCursors_ResetForTests()
{
    cursorvis = false;
    curpx = longtimer = pointertimer = 0;
}
