// The SDL2 back end of the platform layer: the game window, presenting, input, clock, boxes.
//
// The 800 x 600 frame is shown in a window of a whole multiple of its size (the scale setting),
// or in full screen as large as the screen allows; the pointer is mapped back to game
// coordinates exactly. Alt+Enter and F11 switch between the two here, before the game sees the
// key. Game controllers act as the arrow keys, Space and P.
#include "platform/Platform.h"
#include "platform/FrameConvert.h"
#include "platform/Scale.h"

#include <SDL.h>
#include <FL/Fl.H>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef _WIN32
#include "platform/WinSystem.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace {

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gTexture = nullptr;
int gTextureBpp = 0;
SDL_Surface* gWinSurface = nullptr;   // the window surface the last frame went to (1:1 window)
bool gWholeNext = true;               // the next present through it sends the whole frame
bool gFullScreen = false;    // what the window shows now (the game's own mode flag is not changed)
int gWindowScale = 1;        // whole factor of the window when not in full screen
bool gLeftLatch = false;     // a press seen since the last query
int gCursorCount = 0;        // system cursor shown while >= 0
bool gToolkitActive = false;
bool gPendingDestroy = false;

// Keys taken by the back end (the mode switch): they read as up until released.
bool gSwallowed[SDL_NUM_SCANCODES];

const int kMaxPads = 8;
SDL_GameController* gPads[kMaxPads];
const Sint16 kStickDeadZone = 8000;   // about a quarter of the stick's travel

// ---- trace (TAMZO_TRACE=file): what the game was told, for the tests of the real program ------

FILE* gTrace = nullptr;
bool gTraceChecked = false;
bool gKeyReported[256];

void Trace(const char* fmt, ...)
{
    if (!gTraceChecked) {
        gTraceChecked = true;
        const char* path = std::getenv("TAMZO_TRACE");
        if (path && *path) gTrace = std::fopen(path, "a");
    }
    if (!gTrace) return;
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(gTrace, fmt, ap);
    va_end(ap);
    std::fputc('\n', gTrace);
    std::fflush(gTrace);
}

// ---- mode switch ------------------------------------------------------------------------------

bool IsModeSwitch(const SDL_KeyboardEvent& k)
{
    if (k.keysym.sym == SDLK_F11) return true;
    bool enter = k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER;
    return enter && (k.keysym.mod & KMOD_ALT) && !(k.keysym.mod & (KMOD_CTRL | KMOD_GUI));
}

int SDLCALL EventWatch(void*, SDL_Event* e)
{
    // Runs as events are queued, before any key state the game could read: the switch keys
    // are marked here so they never read as down, even before their event is taken.
    switch (e->type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e->button.button == SDL_BUTTON_LEFT) gLeftLatch = true;
        break;
    case SDL_KEYDOWN:
        if (IsModeSwitch(e->key)) gSwallowed[e->key.keysym.scancode] = true;
        break;
    case SDL_KEYUP:
        gSwallowed[e->key.keysym.scancode] = false;
        break;
    default:
        break;
    }
    return 1;
}

bool EnsureVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "tamzo: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    // Controllers are a bonus: without them the keyboard and mouse still play. As the keys,
    // they are not heard while another window has the focus (SDL's default).
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "tamzo: no game controller support: %s\n", SDL_GetError());
    std::memset(gSwallowed, 0, sizeof gSwallowed);
    SDL_AddEventWatch(EventWatch, nullptr);
    return true;
}

// The window scale setting: TAMZO_SCALE, else scale.cfg in the player-file folder, else "auto".
int ScaleSetting()
{
    const char* env = std::getenv("TAMZO_SCALE");
    if (env && *env) {
        int s = Scale_Parse(env);
        if (s >= 0) return s;
        std::fprintf(stderr, "tamzo: TAMZO_SCALE=%s is not 1 to 8 or auto; using auto\n", env);
        return 0;
    }
    char folder[1024];
    if (!Paths_PlayerFileFolder(folder, sizeof folder)) return 0;
    char path[1100];
    std::snprintf(path, sizeof path, "%sscale.cfg", folder);
    FILE* f = File_OpenRegular(path);   // never a FIFO or a device: start-up must not block
    if (!f) return 0;
    char text[64];
    size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = 0;
    int s = Scale_Parse(text);
    if (s < 0) {
        std::fprintf(stderr, "tamzo: %s does not hold 1 to 8 or auto; using auto\n", path);
        return 0;
    }
    return s;
}

// The factor that makes the window as big as asked, but never bigger than the screen's free area.
int ChooseWindowScale(int setting, int displayIndex)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(displayIndex < 0 ? 0 : displayIndex, &usable) != 0) return setting > 0 ? setting : 1;
    int top = 0, left = 0, bottom = 0, right = 0;
    int extraW = 16, extraH = 48;   // a guess at the frame until the window manager tells
    // Zero borders mostly mean "not framed yet", so the guess stays.
    if (gWindow && SDL_GetWindowBordersSize(gWindow, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
        extraW = left + right;
        extraH = top + bottom;
    }
    int fit = Scale_LargestFit(usable.w, usable.h, extraW, extraH);
    if (setting == 0) return fit;
    if (setting > fit) {
        std::fprintf(stderr, "tamzo: a window at scale %d does not fit the screen; using %d\n", setting, fit);
        return fit;
    }
    return setting;
}

void OutputSize(int* w, int* h)
{
    *w = *h = 0;
    if (gRenderer && SDL_GetRendererOutputSize(gRenderer, w, h) == 0 && *w > 0 && *h > 0) return;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    if (gWindow) SDL_GetWindowSizeInPixels(gWindow, w, h);
#else
    if (gWindow) SDL_GetWindowSize(gWindow, w, h);
#endif
}

ScaleView CurrentView()
{
    int ow, oh;
    OutputSize(&ow, &oh);
    return Scale_FrameView(ow, oh, gFullScreen);
}

void TraceMode()
{
    int w = 0, h = 0, ow = 0, oh = 0;
    if (gWindow) SDL_GetWindowSize(gWindow, &w, &h);
    OutputSize(&ow, &oh);
    Trace("mode %s %dx%d pixels %dx%d scale %d", gFullScreen ? "fullscreen" : "window", w, h, ow, oh,
          gWindowScale);
}

void ToggleFullScreen()
{
    if (!gWindow) return;
    if (!gFullScreen) {
        if (SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
        gFullScreen = true;
    } else {
        if (SDL_SetWindowFullscreen(gWindow, 0) != 0) return;
        gFullScreen = false;
        SDL_SetWindowSize(gWindow, 800 * gWindowScale, 600 * gWindowScale);
        SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    TraceMode();
}

// ---- keys and controllers ---------------------------------------------------------------------

SDL_Scancode ScancodeOf(int vk)
{
    if (vk >= 'A' && vk <= 'Z') return (SDL_Scancode)(SDL_SCANCODE_A + (vk - 'A'));
    if (vk >= '1' && vk <= '9') return (SDL_Scancode)(SDL_SCANCODE_1 + (vk - '1'));
    if (vk == '0') return SDL_SCANCODE_0;
    if (vk >= VK_F1_ && vk <= VK_F1_ + 11) return (SDL_Scancode)(SDL_SCANCODE_F1 + (vk - VK_F1_));
    switch (vk) {
    case VK_BACK_: return SDL_SCANCODE_BACKSPACE;
    case VK_TAB_: return SDL_SCANCODE_TAB;
    case VK_RETURN_: return SDL_SCANCODE_RETURN;
    case VK_ESCAPE_: return SDL_SCANCODE_ESCAPE;
    case VK_SPACE_: return SDL_SCANCODE_SPACE;
    case VK_LEFT_: return SDL_SCANCODE_LEFT;
    case VK_UP_: return SDL_SCANCODE_UP;
    case VK_RIGHT_: return SDL_SCANCODE_RIGHT;
    case VK_DOWN_: return SDL_SCANCODE_DOWN;
    case VK_DELETE_: return SDL_SCANCODE_DELETE;
    case VK_PAUSE_: return SDL_SCANCODE_PAUSE;
    default: return SDL_SCANCODE_UNKNOWN;
    }
}

int VirtualKeyOf(SDL_Keycode k)
{
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1_ + (k - SDLK_F1);
    switch (k) {
    case SDLK_BACKSPACE: return VK_BACK_;
    case SDLK_TAB: return VK_TAB_;
    case SDLK_RETURN: return VK_RETURN_;
    case SDLK_ESCAPE: return VK_ESCAPE_;
    case SDLK_SPACE: return VK_SPACE_;
    case SDLK_LEFT: return VK_LEFT_;
    case SDLK_UP: return VK_UP_;
    case SDLK_RIGHT: return VK_RIGHT_;
    case SDLK_DOWN: return VK_DOWN_;
    case SDLK_DELETE: return VK_DELETE_;
    default: return 0;
    }
}

void PadAdded(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    int freeSlot = -1;
    for (int i = 0; i < kMaxPads; ++i) {
        if (gPads[i] && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gPads[i])) == id) return;
        if (!gPads[i] && freeSlot < 0) freeSlot = i;
    }
    if (freeSlot < 0) return;
    gPads[freeSlot] = SDL_GameControllerOpen(deviceIndex);
    if (gPads[freeSlot]) Trace("pad added %s", SDL_GameControllerName(gPads[freeSlot]) ? SDL_GameControllerName(gPads[freeSlot]) : "?");
}

void PadRemoved(SDL_JoystickID id)
{
    for (int i = 0; i < kMaxPads; ++i) {
        if (gPads[i] && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gPads[i])) == id) {
            SDL_GameControllerClose(gPads[i]);
            gPads[i] = nullptr;
            Trace("pad removed");
        }
    }
}

void CloseAllPads()
{
    for (auto& p : gPads) {
        if (p) SDL_GameControllerClose(p);
        p = nullptr;
    }
}

// The stick and the d-pad are the arrows, the south button is Space, Start is P.
bool PadDown(int vk)
{
    for (SDL_GameController* p : gPads) {
        if (!p) continue;
        switch (vk) {
        case VK_LEFT_:
            if (SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_LEFT) ||
                SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX) < -kStickDeadZone)
                return true;
            break;
        case VK_RIGHT_:
            if (SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ||
                SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX) > kStickDeadZone)
                return true;
            break;
        case VK_SPACE_:
            if (SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_A)) return true;
            break;
        case 'P':
            if (SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_START)) return true;
            break;
        default:
            return false;
        }
    }
    return false;
}

// The buttons held now: from the window's own events while the pointer is over it (the
// desktop-wide state is not always kept up to date), from the desktop otherwise.
Uint32 MouseButtons()
{
    if (gWindow && SDL_GetMouseFocus() == gWindow) return SDL_GetMouseState(nullptr, nullptr);
    return SDL_GetGlobalMouseState(nullptr, nullptr);
}

// ---- events -----------------------------------------------------------------------------------

// Turns an SDL event into one game message; false for events the game does not see as messages.
bool Translate(const SDL_Event& e, PlatformMessage* msg)
{
    switch (e.type) {
    case SDL_QUIT:
        msg->kind = PM_DESTROY;
        return true;
    case SDL_WINDOWEVENT:
        if (!gWindow || e.window.windowID != SDL_GetWindowID(gWindow)) return false;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            msg->kind = PM_DESTROY;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            msg->kind = PM_ACTIVATE;
            msg->value = 1;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            msg->kind = PM_ACTIVATE;
            msg->value = 0;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            gWholeNext = true;   // the window surface's copy may no longer be on the screen
            msg->kind = PM_PAINT;
            return true;
        default:
            return false;
        }
    case SDL_TEXTINPUT: {
        // One byte per character, as the game stores it: ASCII, and Latin-1 from two-byte UTF-8.
        const unsigned char* t = (const unsigned char*)e.text.text;
        int c = t[0];
        if (c >= 0xC0 && c < 0xE0 && t[1]) c = ((c & 0x1F) << 6) | (t[1] & 0x3F);
        if (c > 0xFF || c == 0) return false;
        msg->kind = PM_CHAR;
        msg->value = c;
        return true;
    }
    case SDL_KEYDOWN: {
        // The mode switch belongs to the back end; a held key's repeats switch nothing.
        if (IsModeSwitch(e.key)) {
            if (!e.key.repeat) ToggleFullScreen();
            return false;
        }
        // Keys that produce control characters when translated.
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_BACKSPACE || k == SDLK_RETURN || k == SDLK_ESCAPE) {
            msg->kind = PM_CHAR;
            msg->value = k == SDLK_BACKSPACE ? 8 : k == SDLK_RETURN ? 13 : 27;
            return true;
        }
        int vk = VirtualKeyOf(k);
        if (!vk) return false;
        msg->kind = PM_KEYDOWN;
        msg->value = vk | ((e.key.keysym.mod & KMOD_ALT) ? 0x10000 : 0);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        PadAdded(e.cdevice.which);
        return false;
    case SDL_CONTROLLERDEVICEREMOVED:
        PadRemoved(e.cdevice.which);
        return false;
    default:
        return false;
    }
}

} // namespace

// ---- window -----------------------------------------------------------------------------------

bool Window_Create(int width, int height, bool windowed, const char* title)
{
    if (!EnsureVideo()) return false;
    gFullScreen = !windowed;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int setting = ScaleSetting();
    gWindowScale = ChooseWindowScale(setting, 0);
    int w = width, h = height;
    // The game asks for its 800 x 600 client area; a window shows it at the chosen whole factor.
    if (windowed) {
        w *= gWindowScale;
        h *= gWindowScale;
    }
    gWindow = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!gWindow) return false;
    // Once the window manager has framed the window, the automatic factor can use the real
    // frame instead of the guess.
    if (setting == 0) {
        int better = ChooseWindowScale(0, SDL_GetWindowDisplayIndex(gWindow));
        if (better != gWindowScale) {
            gWindowScale = better;
            if (windowed) {
                SDL_SetWindowSize(gWindow, width * gWindowScale, height * gWindowScale);
                SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            }
        }
    }
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);   // the pointer is polled, never queued
    SDL_StartTextInput();
    SDL_RaiseWindow(gWindow);
    TraceMode();
    return true;
}

void Window_Destroy()
{
    Display_Close();
    if (gWindow) SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        CloseAllPads();
        SDL_DelEventWatch(EventWatch, nullptr);
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool Window_Exists()
{
    return gWindow != nullptr;
}

void Window_SetToolkitActive(bool active)
{
    gToolkitActive = active;
}

bool Window_PollMessage(PlatformMessage* msg)
{
    msg->kind = PM_NONE;
    msg->value = 0;
    if (gToolkitActive) Fl::check();
    if (gPendingDestroy) {
        gPendingDestroy = false;
        msg->kind = PM_DESTROY;
        return true;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_Event e;
    // Events that are not messages for the game (button and key releases, controllers, audio
    // devices coming and going...) are handled or dropped here, so the queue never grows while
    // the game takes one message per call.
    while (SDL_PollEvent(&e)) {
        if (Translate(e, msg)) {
            if (msg->kind == PM_DESTROY && gWindow) SDL_HideWindow(gWindow);
            Trace("msg %d %d", (int)msg->kind, msg->value);
            return true;
        }
    }
    return false;
}

int Window_DesktopBitsPerPixel()
{
    if (!EnsureVideo()) return 32;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    int bpp = SDL_BITSPERPIXEL(mode.format);
    return bpp == 16 ? 16 : bpp == 8 ? 8 : bpp == 24 ? 24 : 32;
}

void Window_Invalidate()
{
    if (!gWindow) return;
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(gWindow);
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
}

void Window_GetScreenSize(int* w, int* h)
{
    SDL_DisplayMode mode;
    if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        *w = mode.w;
        *h = mode.h;
    } else {
        *w = 800;
        *h = 600;
    }
}

void Window_GetClientOrigin(int* x, int* y)
{
    *x = *y = 0;
    if (gWindow) SDL_GetWindowPosition(gWindow, x, y);
}

void Window_GetClientSize(int* w, int* h)
{
    *w = 800;
    *h = 600;
    if (gWindow) SDL_GetWindowSize(gWindow, w, h);
}

void Window_Raise()
{
    if (gWindow) SDL_RaiseWindow(gWindow);
}

// ---- display ----------------------------------------------------------------------------------

static SDL_Texture* MakeTexture(int bpp)
{
    SDL_Texture* t = SDL_CreateTexture(gRenderer, bpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888,
                                       SDL_TEXTUREACCESS_STREAMING, 800, 600);
    return t;
}

// Two ways of presenting, chosen by measurement (docs/performance.md). A window shown at 1:1
// copies the bands of the frame that changed into the window surface and sends only those (on
// X11, shared-memory images): a few percent of a core. Scaled windows and full screen go through
// the renderer, which scales; under X11 without a graphics card it draws with software OpenGL on
// several threads, several times the cost of the whole game.
static bool OpenRenderer(int bpp)
{
    gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!gRenderer) gRenderer = SDL_CreateRenderer(gWindow, -1, 0);
    if (!gRenderer) return false;
    gTextureBpp = bpp == 16 ? 16 : 32;
    gTexture = MakeTexture(gTextureBpp);
    if (!gTexture) return false;
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    return true;
}

static void CloseRenderer()
{
    if (gTexture) SDL_DestroyTexture(gTexture);
    if (gRenderer) SDL_DestroyRenderer(gRenderer);
    gTexture = nullptr;
    gRenderer = nullptr;
}

// The window shows the frame at 1:1 in a 32-bit window.
static bool OneToOne(int bpp)
{
    if (!gWindow || gFullScreen || bpp != 32) return false;
    int w = 0, h = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(gWindow, &w, &h);
#else
    SDL_GetWindowSize(gWindow, &w, &h);
#endif
    return w == 800 && h == 600;
}

// The window surface when it can take the frame's rows as they are (XRGB8888), else null.
static SDL_Surface* WindowSurface()
{
    SDL_Surface* s = SDL_GetWindowSurface(gWindow);
    if (!s || s->w != 800 || s->h != 600 || SDL_MUSTLOCK(s)) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_RGB888 && s->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    return s;
}

static void PresentToWindowSurface(SDL_Surface* s, const DisplayFrame& frame)
{
    if (gWholeNext || s != gWinSurface) {
        Frame_ToXRGB8888(frame, 0, 600, s->pixels, s->pitch);
        SDL_UpdateWindowSurface(gWindow);
        gWinSurface = s;
        gWholeNext = false;
        return;
    }
    // The window surface holds the frame before: it is the copy the bands are found against.
    FrameBand bands[FRAME_MAX_BANDS];
    SDL_Rect rects[FRAME_MAX_BANDS];
    int n = Frame_UpdateChangedBands(frame, s->pixels, s->pitch, bands, FRAME_MAX_BANDS);
    for (int i = 0; i < n; i++) rects[i] = SDL_Rect{0, bands[i].y0, 800, bands[i].y1 - bands[i].y0};
    if (n > 0) SDL_UpdateWindowSurfaceRects(gWindow, rects, n);
}

bool Display_Open(bool windowed, int bpp)
{
    if (!gWindow) return false;
    // Without this, SDL's window surface under X11 is itself an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    gWholeNext = true;
    gWinSurface = nullptr;
    if (OneToOne(bpp == 16 ? 16 : 32) && WindowSurface()) {
        TraceMode();
        return true;
    }
    if (!OpenRenderer(bpp)) return false;
    TraceMode();
    return true;
}

void Display_Close()
{
    CloseRenderer();
    gWinSurface = nullptr;
}

void Display_Present(const DisplayFrame& frame)
{
    if (!gWindow || !frame.pixels) return;
    if (OneToOne(frame.bpp) && frame.width == 800 && frame.height == 600) {
        // Back from full screen or a scaled view: the renderer gives the window up first.
        if (gRenderer) {
            CloseRenderer();
            gWholeNext = true;
        }
        if (SDL_Surface* s = WindowSurface()) {
            PresentToWindowSurface(s, frame);
            return;
        }
    }
    gWinSurface = nullptr;
    if (!gRenderer && !OpenRenderer(frame.bpp)) {
        CloseRenderer();
        return;
    }
    if (!gTexture || frame.bpp != gTextureBpp) {
        if (gTexture) SDL_DestroyTexture(gTexture);
        gTextureBpp = frame.bpp == 16 ? 16 : 32;
        gTexture = MakeTexture(gTextureBpp);
        if (!gTexture) return;
    }
    SDL_UpdateTexture(gTexture, nullptr, frame.pixels, frame.pitch);
    // The view follows the output size in pixels, so high-density screens and full screen get
    // whole game pixels wherever a whole factor is possible; only an in-between full-screen size
    // is smoothed.
    ScaleView v = CurrentView();
    SDL_SetTextureScaleMode(gTexture, Scale_IsWhole(v) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Rect dst = {v.x, v.y, v.w, v.h};
    SDL_RenderClear(gRenderer);
    SDL_RenderCopy(gRenderer, gTexture, nullptr, &dst);
    SDL_RenderPresent(gRenderer);
}

uint32_t Display_SurfaceGeneration()
{
    // Surfaces live in system memory here and are never taken away.
    return 0;
}

// ---- input ------------------------------------------------------------------------------------

bool Input_KeyDown(int vk)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_PumpEvents();
    bool down;
    if (vk == VK_SHIFT_) {
        down = (SDL_GetModState() & KMOD_SHIFT) != 0;
    } else if (vk == VK_CONTROL_) {
        down = (SDL_GetModState() & KMOD_CTRL) != 0;
    } else if (vk == VK_MENU_) {
        down = (SDL_GetModState() & KMOD_ALT) != 0;
    } else if (vk == VK_LBUTTON_) {
        down = (MouseButtons() & SDL_BUTTON_LMASK) != 0;
    } else {
        SDL_Scancode sc = ScancodeOf(vk);
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        down = sc != SDL_SCANCODE_UNKNOWN && keys[sc] != 0 && !gSwallowed[sc];
        if (!down) down = PadDown(vk);
    }
    if (gTrace || !gTraceChecked) {
        int i = vk & 0xFF;
        if (down && !gKeyReported[i]) Trace("key %d down", vk);
        gKeyReported[i] = down;
    }
    return down;
}

bool Input_LeftButtonQuery()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_PumpEvents();
    bool down = (MouseButtons() & SDL_BUTTON_LMASK) != 0;
    bool pressed = gLeftLatch;
    gLeftLatch = false;
    return down || pressed;
}

void Input_GetPointer(long* x, long* y)
{
    *x = *y = 0;
    if (!gWindow) return;
    SDL_PumpEvents();
    int px, py, ww, wh, ow, oh;
    if (SDL_GetMouseFocus() == gWindow) {
        // Over the window: the position its own events gave, in window units. The desktop-wide
        // position is not always kept up to date (some X servers, no such thing on Wayland).
        SDL_GetMouseState(&px, &py);
    } else {
        // Elsewhere the game still wants to know where the pointer is, outside its client area.
        int gx, gy, wx, wy;
        SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(gWindow, &wx, &wy);
        px = gx - wx;
        py = gy - wy;
    }
    SDL_GetWindowSize(gWindow, &ww, &wh);
    OutputSize(&ow, &oh);
    Scale_WindowToGame(Scale_FrameView(ow, oh, gFullScreen), ww, wh, ow, oh, px, py, x, y);
}

void Input_WarpPointer(long x, long y)
{
    if (!gWindow) return;
    int ww, wh, ow, oh, wx, wy;
    SDL_GetWindowSize(gWindow, &ww, &wh);
    OutputSize(&ow, &oh);
    Scale_GameToWindow(Scale_FrameView(ow, oh, gFullScreen), ww, wh, ow, oh, x, y, &wx, &wy);
    SDL_WarpMouseInWindow(gWindow, wx, wy);
}

int Input_ShowCursor(bool show)
{
    gCursorCount += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(gCursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return gCursorCount;
}

void Input_ConfinePointer(bool confine)
{
    if (gWindow) SDL_SetWindowGrab(gWindow, confine ? SDL_TRUE : SDL_FALSE);
}

// ---- clock ------------------------------------------------------------------------------------

uint32_t Clock_Ticks()
{
    return SDL_GetTicks();
}

void Clock_Sleep(uint32_t ms)
{
    SDL_Delay(ms);
}

// ---- boxes and the shell ----------------------------------------------------------------------

void Dialogs_Message(const char* text, const char* caption)
{
    Trace("box %s|%s", caption ? caption : "", text ? text : "");
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption ? caption : "", text ? text : "", nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}

bool Dialogs_YesNo(const char* text, const char* caption, const char* yes, const char* no)
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no ? no : "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes ? yes : "Yes"},
    };
    SDL_MessageBoxData data;
    SDL_zero(data);
    data.flags = SDL_MESSAGEBOX_WARNING;
    data.title = caption ? caption : "";
    data.message = text ? text : "";
    data.numbuttons = 2;
    data.buttons = buttons;
    int hit = 0;
    if (SDL_ShowMessageBox(&data, &hit) != 0) return false;
    return hit == 1;
}

bool Shell_OpenDocument(const char* path)
{
    if (!path || !*path) return false;
#ifdef _WIN32
    return Win_OpenDocument(path);
#else
    // Reap openers started earlier; they end on their own once the viewer is running.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    // An argument vector, never a shell: the path is one argument whatever it contains.
    char* argv[] = {(char*)"xdg-open", (char*)path, nullptr};
    pid_t pid;
    return posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0;
#endif
}

// ---- options ----------------------------------------------------------------------------------

const char* Platform_Option(const char*)
{
    return nullptr;
}

// Progress lines and screen names are dropped unless a trace was asked for.
void Platform_Log(const char* text)
{
    Trace("log %s", text ? text : "");
}

void Platform_SetScreenName(const char* name)
{
    Trace("screen %s", name ? name : "");
}
