// The game window, the 800 x 600 back buffer, the frame flip and the window procedure.
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "display/FrameRecorder.h"
#include "app/Vex_Utils.h"
#include "platform/Platform.h"
#include "platform/Text.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <utility>

long gBPP = 16;

bool (*gVexEditorPaintHook)() = nullptr;
void (*gVexEditorCharHook)(int ch) = nullptr;
void (*gVexEditorActivateHook)(int active) = nullptr;
bool (*gVexEditorAnimateInBackHook)() = nullptr;
bool gVexEventsAfterFullScreenFlip = true;

static sVxSurface* sBackBuffer = nullptr;   // every screen draws here
static sVxSurface* sFrontBuffer = nullptr;  // copy of the frame last presented
// The frame last presented is still in the back buffer and the front buffer was not brought up
// to date: that copy is made only when something is about to change the back buffer (or asks for
// the front buffer), and when the change paints the whole screen anyway, the two buffers trade
// their pixels instead of copying them.
static bool sPresentedInBack = false;
static bool sWindowed = true;
// The bands of rows written since the frame last presented (see DisplayFrame::bandHint).
static unsigned char sBandsTouched[DISPLAY_HINT_BANDS];

void Vex_BackRowsTouched(int y0, int y1)
{
    if (y0 < 0) y0 = 0;
    if (y1 > SCREEN_HEIGHT) y1 = SCREEN_HEIGHT;
    for (int b = y0 / DISPLAY_HINT_ROWS; y0 < y1 && b <= (y1 - 1) / DISPLAY_HINT_ROWS; b++) sBandsTouched[b] = 1;
}

static void Vex_BackAllTouched()
{
    std::memset(sBandsTouched, 1, sizeof sBandsTouched);
}
static uint32_t sLastFlip = 0;

sVxSurface* Vex_BackBuffer() { return sBackBuffer; }

static void CopyBackToFront()
{
    SDL_Surface* back = (SDL_Surface*)sBackBuffer->surfacePtr;
    SDL_Surface* front = (SDL_Surface*)sFrontBuffer->surfacePtr;
    if (front->pitch == back->pitch && front->h == back->h)
        std::memcpy(front->pixels, back->pixels, (size_t)back->pitch * back->h);
}

void Vex_BackBufferWillChange(bool wholeScreenOpaque)
{
    if (!sPresentedInBack) return;
    sPresentedInBack = false;
    if (!sBackBuffer || !sFrontBuffer) return;
    if (wholeScreenOpaque) {
        std::swap(sBackBuffer->surfacePtr, sFrontBuffer->surfacePtr);
        Vex_BackAllTouched();
    } else {
        CopyBackToFront();
    }
}

sVxSurface* Vex_FrontBuffer()
{
    if (sPresentedInBack && sBackBuffer && sFrontBuffer) {
        CopyBackToFront();
        sPresentedInBack = false;
    }
    return sFrontBuffer;
}

// The display's own records are freed here, never through FreeSurface.
static void FreeOwnSurface(sVxSurface*& s)
{
    if (!s) return;
    Vex_ReleasePixels(s->surfacePtr);
    std::free(s);
    s = nullptr;
}

static void FreeMainSurfaces()
{
    FrameRec_Reset();
    sPresentedInBack = false;
    FreeOwnSurface(sBackBuffer);
    FreeOwnSurface(sFrontBuffer);
}

static bool MakeMainSurfaces()
{
    FreeMainSurfaces();
    sBackBuffer = CreateDDrawSurface(SCREEN_WIDTH, SCREEN_HEIGHT);
    sFrontBuffer = CreateDDrawSurface(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!sBackBuffer || !sFrontBuffer) {
        FreeMainSurfaces();
        return false;
    }
    SDL_FillRect((SDL_Surface*)sBackBuffer->surfacePtr, nullptr, 0);
    SDL_FillRect((SDL_Surface*)sFrontBuffer->surfacePtr, nullptr, 0);
    FrameRec_Reset();
    Vex_BackAllTouched();
    return true;
}

static bool CreateGameWindow(short width, short height, bool windowed)
{
    char title[256];
    Vex_GetMessageString("DATA", "windowname", title, sizeof title);
    return Window_Create(width, height, windowed, title);
}

static bool CreateMainSurfaces(bool windowed)
{
    (void)windowed;
    if (!MakeMainSurfaces()) {
        Vex_DisplayError(gLanguage, "NOBACKBUFFER", nullptr);
        return false;
    }
    InitSurfaces();
    return true;
}

static bool InitializeDirectX(bool windowed)
{
    // Full screen always draws at 16 bits; a window takes the desktop's depth.
    gBPP = windowed ? Window_DesktopBitsPerPixel() : 16;
    if (!Display_Open(windowed, gBPP == 16 ? 16 : 32)) {
        Vex_DisplayError(gLanguage, "DIRECTX", nullptr);
        return false;
    }
    return CreateMainSurfaces(windowed);
}

bool Vex_InitOffscreenDisplay(long bpp)
{
    Vex_SetWindowProc(VexarisWindowProc);
    gBPP = bpp;
    sWindowed = true;
    sLastFlip = 0;
    return MakeMainSurfaces();
}

static void InitializeFont()
{
    // The text layer opens its font on first use; measuring nothing makes it do so now.
    int w, h;
    Text_Measure("", 100, &w, &h);
}

static void FreeFont()
{
    Text_Shutdown();
}

bool InitializeGraphicEngine(bool windowed)
{
    Vex_SetWindowProc(VexarisWindowProc);
    sWindowed = windowed;
    Window_SetScaleNotice(Vex_LanguageText(
        "SCALENOTFIT", "A window at scale {scale} ({size}) does not fit this screen: shown at {shown}."));
    if (!CreateGameWindow(SCREEN_WIDTH, SCREEN_HEIGHT, windowed)) {
        Vex_DisplayError(gLanguage, "WINDOW", nullptr);
        return false;
    }
    InitializeFont();
    return InitializeDirectX(windowed);
}

void Vex_FinishFrame()
{
    FrameRec_Finish(false);
}

static void Present()
{
    if (!sBackBuffer) return;
    FrameRec_Finish(true);
    SDL_Surface* back = (SDL_Surface*)sBackBuffer->surfacePtr;
    DisplayFrame frame;
    frame.pixels = back->pixels;
    frame.pitch = back->pitch;
    frame.width = back->w;
    frame.height = back->h;
    frame.bpp = back->format->BytesPerPixel == 2 ? 16 : 32;
    frame.bandHint = sBandsTouched;
    Display_Present(frame);
    std::memset(sBandsTouched, 0, sizeof sBandsTouched);
    sPresentedInBack = true;
}

void Flip_Screen()
{
    if (gQuit) return;
    if (sWindowed && !gActive) {
        if (gVexEditorAnimateInBackHook && gVexEditorAnimateInBackHook()) {
            Present();
            Clock_WaitSince(&sLastFlip, DISPLAY_FRAME_MS);
            ProcessEvents();
            return;
        }
        ProcessEvents();
        Clock_Sleep(8);
        ProcessEvents();
        return;
    }
    Present();
    if (!sWindowed && gVexEventsAfterFullScreenFlip) ProcessEvents();
    // At least 10 ms between frames in both modes, so high-refresh displays keep the game's speed.
    Clock_WaitSince(&sLastFlip, DISPLAY_FRAME_MS);
}

void ClearBackBuffer()
{
    ClearBuffer(sBackBuffer);
}

void VexarisWindowProc(int kind, int value)
{
    switch (kind) {
    case PM_DESTROY:
        gQuit = true;
        break;
    case PM_ACTIVATE:
        gActive = value != 0;
        if (gVexEditorActivateHook) gVexEditorActivateHook(value);
        break;
    case PM_PAINT:
        // With an editor the scene is redrawn and shown at once; otherwise the next flip repaints.
        if (gVexEditorPaintHook && gVexEditorPaintHook()) Present();
        break;
    case PM_CHAR:
        if ((value & 0xFF) == 0x65 && gVexEditorCharHook) gVexEditorCharHook(value & 0xFF);
        charInBuffer = (char)(value & 0xFF);
        break;
    default:
        break;
    }
}

bool FreeGraphicEngine()
{
    FreeFont();
    ReleaseSurfaces();
    FreeMainSurfaces();
    Display_Close();
    Window_Destroy();
    return true;
}
