// The SDL2 back end of the platform layer: the game window, presenting, input, clock, boxes.
#include "platform/Platform.h"

#include <SDL.h>
#include <FL/Fl.H>

#include <cerrno>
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
bool gWindowed = true;
bool gLeftLatch = false;     // a press seen since the last query
int gCursorCount = 0;        // system cursor shown while >= 0
bool gToolkitActive = false;
bool gPendingDestroy = false;

int SDLCALL ButtonWatch(void*, SDL_Event* e)
{
    if (e->type == SDL_MOUSEBUTTONDOWN && e->button.button == SDL_BUTTON_LEFT) gLeftLatch = true;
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
    SDL_AddEventWatch(ButtonWatch, nullptr);
    return true;
}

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

// The part of the window where the 800 x 600 frame is shown (letterboxed when scaled).
void FrameViewport(float* scale, int* ox, int* oy)
{
    *scale = 1.0f;
    *ox = *oy = 0;
    if (!gWindow) return;
    int w, h;
    SDL_GetWindowSize(gWindow, &w, &h);
    if (w <= 0 || h <= 0) return;
    float sx = w / 800.0f, sy = h / 600.0f;
    float s = sx < sy ? sx : sy;
    if (s <= 0) s = 1;
    *scale = s;
    *ox = (int)((w - 800 * s) / 2);
    *oy = (int)((h - 600 * s) / 2);
}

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
    default:
        return false;
    }
}

} // namespace

// ---- window -----------------------------------------------------------------------------------

bool Window_Create(int width, int height, bool windowed, const char* title)
{
    if (!EnsureVideo()) return false;
    gWindowed = windowed;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    gWindow = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, flags);
    if (!gWindow) return false;
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);   // the pointer is polled, never queued
    SDL_StartTextInput();
    SDL_RaiseWindow(gWindow);
    return true;
}

void Window_Destroy()
{
    Display_Close();
    if (gWindow) SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DelEventWatch(ButtonWatch, nullptr);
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
    // Events that are not messages for the game (button and key releases...) are dropped here,
    // so the queue never grows while the game takes one message per call.
    while (SDL_PollEvent(&e)) {
        if (Translate(e, msg)) {
            if (msg->kind == PM_DESTROY && gWindow) SDL_HideWindow(gWindow);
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

void Window_Raise()
{
    if (gWindow) SDL_RaiseWindow(gWindow);
}

// ---- display ----------------------------------------------------------------------------------

bool Display_Open(bool windowed, int bpp)
{
    if (!gWindow) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!gRenderer) gRenderer = SDL_CreateRenderer(gWindow, -1, 0);
    if (!gRenderer) return false;
    SDL_RenderSetLogicalSize(gRenderer, 800, 600);
    gTextureBpp = bpp == 16 ? 16 : 32;
    gTexture = SDL_CreateTexture(gRenderer, gTextureBpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888,
                                 SDL_TEXTUREACCESS_STREAMING, 800, 600);
    if (!gTexture) return false;
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    return true;
}

void Display_Close()
{
    if (gTexture) SDL_DestroyTexture(gTexture);
    if (gRenderer) SDL_DestroyRenderer(gRenderer);
    gTexture = nullptr;
    gRenderer = nullptr;
}

void Display_Present(const DisplayFrame& frame)
{
    if (!gRenderer || !gTexture || !frame.pixels) return;
    if (frame.bpp != gTextureBpp) {
        SDL_DestroyTexture(gTexture);
        gTextureBpp = frame.bpp == 16 ? 16 : 32;
        gTexture = SDL_CreateTexture(gRenderer, gTextureBpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, 800, 600);
        if (!gTexture) return;
    }
    SDL_UpdateTexture(gTexture, nullptr, frame.pixels, frame.pitch);
    SDL_RenderClear(gRenderer);
    SDL_RenderCopy(gRenderer, gTexture, nullptr, nullptr);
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
    if (vk == VK_SHIFT_) return (SDL_GetModState() & KMOD_SHIFT) != 0;
    if (vk == VK_CONTROL_) return (SDL_GetModState() & KMOD_CTRL) != 0;
    if (vk == VK_MENU_) return (SDL_GetModState() & KMOD_ALT) != 0;
    if (vk == VK_LBUTTON_) return (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    SDL_Scancode sc = ScancodeOf(vk);
    if (sc == SDL_SCANCODE_UNKNOWN) return false;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    return keys[sc] != 0;
}

bool Input_LeftButtonQuery()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_PumpEvents();
    bool down = (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    bool pressed = gLeftLatch;
    gLeftLatch = false;
    return down || pressed;
}

void Input_GetPointer(long* x, long* y)
{
    *x = *y = 0;
    if (!gWindow) return;
    SDL_PumpEvents();
    int gx, gy, wx, wy;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(gWindow, &wx, &wy);
    float s;
    int ox, oy;
    FrameViewport(&s, &ox, &oy);
    // Floor division keeps positions left of or above the frame negative.
    float fx = (gx - wx - ox) / s, fy = (gy - wy - oy) / s;
    *x = (long)(fx < 0 ? fx - 0.999f : fx);
    *y = (long)(fy < 0 ? fy - 0.999f : fy);
}

void Input_WarpPointer(long x, long y)
{
    if (!gWindow) return;
    float s;
    int ox, oy;
    FrameViewport(&s, &ox, &oy);
    SDL_WarpMouseInWindow(gWindow, (int)(ox + x * s), (int)(oy + y * s));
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
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption ? caption : "", text ? text : "", nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}

bool Dialogs_YesNo(const char* text, const char* caption)
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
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

void Platform_Log(const char*) {}
void Platform_SetScreenName(const char*) {}

bool Platform_IsHeadless()
{
    return false;
}
