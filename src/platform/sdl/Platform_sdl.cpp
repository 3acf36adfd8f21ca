// The SDL2 back end of the platform layer: the game window, presenting, input, clock, boxes.
//
// The 800 x 600 frame fills a window of any size, or the whole screen, keeping its shape: drawn
// by our own code into the window surface (whole game pixels at whole multiples, sharp bilinear
// in between), only where the frame changed, never waiting for the vertical blank. The pointer
// is mapped back to game coordinates exactly. Alt+Enter and F11 switch between window and full
// screen here, before the game sees the key. Game controllers act as the arrow keys, Space and P.
// Letter and digit keys are read by their labels on the player's keyboard layout.
#include "platform/Platform.h"
#include "platform/FrameConvert.h"
#include "platform/Scale.h"
#include "platform/ScaleBlit.h"
#include "platform/Text.h"
#include "resources/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <FL/Fl.H>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>
#ifdef _WIN32
#include "platform/WinSystem.h"
#else
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace {

SDL_Window* gWindow = nullptr;
bool gFullScreen = false;    // what the window shows now (the game's own mode flag is not changed)
int gWindowedW = 800, gWindowedH = 600;   // the window's size out of full screen
int gStartW = 800, gStartH = 600;         // the size it was given at start
const char* gIconName = nullptr;
bool gAutoLargest = true;

// Presenting: the frame shown last (XRGB8888), what it was drawn into, and how.
std::vector<uint32_t> gKept;
bool gKeptValid = false;
bool gWholeNext = true;              // the next present draws and sends the whole window
SDL_Surface* gLastSurface = nullptr;
FrameScaler gScaler;
std::vector<uint32_t> gStage;        // the output in XRGB8888 when the window's own format differs
// A line shown over the first frames (a window scale asked for that does not fit the screen).
std::string gNotice;
std::string gNoticeText = "A window at scale {scale} ({size}) does not fit this screen: shown at {shown}.";
Uint32 gNoticeUntil = 0;
bool gNoticeShown = false;
// Events are read from the window system at most once a frame (after each present, else every
// frame period); the queue is handed out one message per poll in between.
bool gPumpDue = true;
Uint32 gLastPump = 0;
unsigned long gPresents = 0;   // frames presented so far (in the trace, for the frame-rate benchmark)
unsigned long long gDrawnPixels = 0;   // output pixels drawn and sent so far (likewise)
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
    // Frames go to the window surface in system memory (under X11 shared-memory images); without
    // this SDL makes it an OpenGL texture. Should SDL still need a renderer for it, that renderer
    // must not wait for the vertical blank: the game's 10 ms frame is its clock.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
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

// A small text file of the player's (scale.cfg, window.cfg); false when it cannot be read.
bool ReadPlayerFile(const char* name, char* text, size_t size)
{
    char folder[1024];
    if (!Paths_PlayerFileFolder(folder, sizeof folder)) return false;
    std::string path = std::string(folder) + name;
    FILE* f = File_OpenRegular(path.c_str());   // never a FIFO or a device: start-up must not block
    if (!f) return false;
    size_t n = std::fread(text, 1, size - 1, f);
    std::fclose(f);
    text[n] = 0;
    return true;
}

// The window's size out of full screen, for the next start; only when the player changed it.
void RememberWindowSize()
{
    if (gWindow && !gFullScreen) SDL_GetWindowSize(gWindow, &gWindowedW, &gWindowedH);
    if (gWindowedW == gStartW && gWindowedH == gStartH) return;
    char folder[1024];
    if (!Paths_PlayerFileFolder(folder, sizeof folder)) return;
    std::string path = std::string(folder) + "window.cfg";
    // Written whole and renamed over the old one, as the game's other files.
    char text[32];
    int n = std::snprintf(text, sizeof text, "%dx%d\n", gWindowedW, gWindowedH);
    if (n > 0 && n < (int)sizeof text) File_WriteWhole(path.c_str(), text, (size_t)n);
}

// The window scale setting: TAMZO_SCALE, else scale.cfg in the player-file folder, else "auto".
// *fromEnv: it came from the environment (a remembered size then does not count).
int ScaleSetting(bool* fromEnv)
{
    *fromEnv = false;
    const char* env = std::getenv("TAMZO_SCALE");
    if (env && *env) {
        *fromEnv = true;
        int s = Scale_Parse(env);
        if (s >= 0) return s;
        std::fprintf(stderr, "tamzo: TAMZO_SCALE=%s is not 1 to 8 or auto; using auto\n", env);
        return 0;
    }
    char text[64];
    if (!ReadPlayerFile("scale.cfg", text, sizeof text)) return 0;
    int s = Scale_Parse(text);
    if (s < 0) {
        std::fprintf(stderr, "tamzo: scale.cfg does not hold 1 to 8 or auto; using auto\n");
        return 0;
    }
    return s;
}

// The window's client size: the scale asked for when it fits the screen's free area, else the
// size the player last gave the window (auto only), else the largest that fits.
// The notice's text with its fields filled in (plain replacement: the text comes from a file).
std::string FillNotice(std::string text, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    for (const auto& f : fields) {
        const std::string key = f.first;
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + std::strlen(f.second)))
            text.replace(at, key.size(), f.second);
    }
    return text;
}

void ChooseWindowSize(int displayIndex, bool announce, int* w, int* h)
{
    bool fromEnv;
    int setting = ScaleSetting(&fromEnv);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(displayIndex < 0 ? 0 : displayIndex, &usable) != 0) {
        *w = 800 * (setting > 0 ? setting : 1);
        *h = 600 * (setting > 0 ? setting : 1);
        return;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    int extraW = 16, extraH = 48;   // a guess at the frame until the window manager tells
    // Zero borders mostly mean "not framed yet", so the guess stays.
    if (gWindow && SDL_GetWindowBordersSize(gWindow, &top, &left, &bottom, &right) == 0 &&
        top + left + bottom + right > 0) {
        extraW = left + right;
        extraH = top + bottom;
    }
    auto fits = [&](int cw, int ch) { return cw + extraW <= usable.w && ch + extraH <= usable.h; };
    Scale_AutoWindow(usable.w, usable.h, extraW, extraH, w, h);
    if (!gAutoLargest) {
        *w = 800;
        *h = 600;
    }
    if (setting > 0) {
        if (fits(800 * setting, 600 * setting)) {
            *w = 800 * setting;
            *h = 600 * setting;
        } else if (announce) {
            char scale[16], size[32], shown[32];
            std::snprintf(scale, sizeof scale, "%d", setting);
            std::snprintf(size, sizeof size, "%dx%d", 800 * setting, 600 * setting);
            std::snprintf(shown, sizeof shown, "%dx%d", *w, *h);
            std::fprintf(stderr, "tamzo: A window at scale %s (%s) does not fit this screen: shown at %s.\n", scale,
                         size, shown);
            gNotice = FillNotice(gNoticeText, {{"{scale}", scale}, {"{size}", size}, {"{shown}", shown}});
        }
        return;
    }
    char text[64];
    int rw, rh;
    if (!fromEnv && ReadPlayerFile("window.cfg", text, sizeof text) && Scale_ParseSize(text, &rw, &rh) &&
        fits(rw, rh)) {
        *w = rw;
        *h = rh;
    }
}

void OutputSize(int* w, int* h)
{
    *w = *h = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    if (gWindow) SDL_GetWindowSizeInPixels(gWindow, w, h);
#else
    if (gWindow) SDL_GetWindowSize(gWindow, w, h);
#endif
}

void TraceMode()
{
    int w = 0, h = 0, ow = 0, oh = 0;
    if (gWindow) SDL_GetWindowSize(gWindow, &w, &h);
    OutputSize(&ow, &oh);
    ScaleView v = Scale_FrameView(ow, oh, true);
    Trace("mode %s %dx%d pixels %dx%d view %dx%d%s", gFullScreen ? "fullscreen" : "window", w, h, ow, oh, v.w, v.h,
          Scale_IsWhole(v) ? " whole" : "");
}

void ToggleFullScreen()
{
    if (!gWindow) return;
    if (!gFullScreen) {
        SDL_GetWindowSize(gWindow, &gWindowedW, &gWindowedH);
        if (SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
        gFullScreen = true;
    } else {
        if (SDL_SetWindowFullscreen(gWindow, 0) != 0) return;
        gFullScreen = false;
        SDL_SetWindowSize(gWindow, gWindowedW, gWindowedH);
        SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    gWholeNext = true;
    Trace("switch %s", gFullScreen ? "fullscreen" : "window");
    TraceMode();
}

// ---- keys and controllers ---------------------------------------------------------------------

// Where each letter and digit sits on the player's layout: the key labelled P pauses under
// Dvorak and AZERTY as under QWERTY. Built when first needed and again when the layout changes.
SDL_Scancode gLabelScan[36];
bool gLabelsKnown = false;

void LearnKeyLabels()
{
    for (int i = 0; i < 36; i++) {
        SDL_Keycode k = i < 26 ? (SDL_Keycode)(SDLK_a + i) : (SDL_Keycode)(SDLK_0 + (i - 26));
        SDL_Scancode us = i < 26 ? (SDL_Scancode)(SDL_SCANCODE_A + i)
                        : i == 26 ? SDL_SCANCODE_0 : (SDL_Scancode)(SDL_SCANCODE_1 + (i - 27));
        SDL_Scancode sc = SDL_GetScancodeFromKey(k);
        // A layout without that label (Cyrillic, Greek...): its place on a US keyboard.
        gLabelScan[i] = sc == SDL_SCANCODE_UNKNOWN ? us : sc;
    }
    gLabelsKnown = true;
}

SDL_Scancode ScancodeOf(int vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        if (!gLabelsKnown) LearnKeyLabels();
        return gLabelScan[vk >= 'A' ? vk - 'A' : 26 + (vk - '0')];
    }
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

// ---- presenting -------------------------------------------------------------------------------

// The notice line over the picture's top-left corner, white on black.
void DrawNotice(uint32_t* out, int pitch, int outW, int outH, SDL_Rect* area)
{
    *area = SDL_Rect{0, 0, 0, 0};
    TextBitmap bmp;
    if (gNotice.empty() || !Text_Render(gNotice.c_str(), 2000, &bmp) || !bmp.coverage) return;
    const ScaleView& v = gScaler.View();
    const int pad = 6;
    int x0 = v.x + 8, y0 = v.y + 8;
    int w = bmp.width + 2 * pad, h = bmp.height + 2 * pad;
    if (x0 + w > outW) w = outW - x0;
    if (y0 + h > outH) h = outH - y0;
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < h; y++) {
        uint32_t* row = (uint32_t*)((unsigned char*)out + (size_t)(y0 + y) * pitch) + x0;
        for (int x = 0; x < w; x++) {
            int tx = x - pad, ty = y - pad;
            uint32_t c = 0;
            if (tx >= 0 && ty >= 0 && tx < bmp.width && ty < bmp.height) c = bmp.coverage[ty * bmp.width + tx];
            row[x] = c * 0x010101u;
        }
    }
    *area = SDL_Rect{x0, y0, w, h};
}

// Draws the kept frame into the window surface (the whole window, or the output rows of the
// changed bands) and sends what was drawn. No wait for the vertical blank: the window system
// shows it at its next refresh.
void ShowKept(const FrameBand* bands, int n, bool whole)
{
    SDL_Surface* s = SDL_GetWindowSurface(gWindow);
    if (!s || s->w <= 0 || s->h <= 0) {
        gWholeNext = true;
        return;
    }
    if (s != gLastSurface || s->w != gScaler.OutW() || s->h != gScaler.OutH()) whole = true;
    if (gWholeNext) whole = true;
    const Uint32 now = SDL_GetTicks();
    bool notice = !gNotice.empty() && (!gNoticeShown || (Sint32)(gNoticeUntil - now) > 0);
    if (!gNotice.empty() && gNoticeShown && !notice) {
        gNotice.clear();   // its time is over: the whole picture once more, without it
        whole = true;
    }
    if (notice) whole = true;
    if (!whole && n == 0) return;
    const bool direct = (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    uint32_t* out;
    int pitch;
    if (direct) {
        out = (uint32_t*)s->pixels;
        pitch = s->pitch;
    } else {
        // Another format (a 16-bit desktop...): drawn in XRGB8888, then converted by SDL.
        gStage.resize((size_t)s->w * s->h);
        out = gStage.data();
        pitch = s->w * 4;
    }
    gScaler.Configure(s->w, s->h);
    SDL_Rect rects[FRAME_MAX_BANDS];
    int nr = 0;
    if (whole) {
        FrameScaler::Rect r;
        gScaler.ClearBorders(out, pitch);
        gScaler.Draw(gKept.data(), 800 * 4, 0, 0, 800, 600, out, pitch, &r);
        rects[nr++] = SDL_Rect{0, 0, s->w, s->h};
        if (notice) {
            SDL_Rect r;
            DrawNotice(out, pitch, s->w, s->h, &r);
            if (!gNoticeShown) {
                gNoticeShown = true;
                gNoticeUntil = now + 6000;
            }
        }
    } else {
        for (int i = 0; i < n; i++) {
            FrameScaler::Rect r;
            gScaler.Draw(gKept.data(), 800 * 4, bands[i].x0, bands[i].y0, bands[i].x1, bands[i].y1, out, pitch, &r);
            if (r.w > 0 && r.h > 0) rects[nr++] = SDL_Rect{r.x, r.y, r.w, r.h};
        }
    }
    if (!direct) {
        for (int i = 0; i < nr; i++) {
            const SDL_Rect& r = rects[i];
            SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, (const unsigned char*)out + (size_t)r.y * pitch + r.x * 4,
                              pitch, s->format->format,
                              (unsigned char*)s->pixels + (size_t)r.y * s->pitch + r.x * s->format->BytesPerPixel,
                              s->pitch);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    for (int i = 0; i < nr; i++) gDrawnPixels += (unsigned long long)rects[i].w * rects[i].h;
    if (whole) SDL_UpdateWindowSurface(gWindow);
    else if (nr > 0) SDL_UpdateWindowSurfaceRects(gWindow, rects, nr);
    gLastSurface = s;
    gWholeNext = false;
}

// The window was uncovered or changed size: the last frame again, whatever the game is doing.
void RepaintLast()
{
    if (!gWindow) return;
    if (gKeptValid) ShowKept(nullptr, 0, true);
    else gWholeNext = true;
}

// Reads the window system's events: after each present, or when a frame's time has gone by
// without one (screens that wait).
void PumpOncePerFrame()
{
    const Uint32 now = SDL_GetTicks();
    if (!gPumpDue && now - gLastPump < 10) return;
    SDL_PumpEvents();
    gLastPump = now;
    gPumpDue = false;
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
            RepaintLast();
            msg->kind = PM_PAINT;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RepaintLast();
            TraceMode();
            return false;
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
    case SDL_KEYMAPCHANGED:
        gLabelsKnown = false;
        Trace("keymap changed");
        return false;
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

// The window icon from the pictures built into the program (the desktop's own icon).
static void SetWindowIcon()
{
    const TamzoResource* res = Resource_Find(gIconName ? gIconName : "icons/tamzo-64.png");
    if (!res) return;
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(res->data, (int)res->size), 1);
    if (!icon) return;
    SDL_SetWindowIcon(gWindow, icon);
    SDL_FreeSurface(icon);
}

void Window_SetAutomaticLargest(bool largest)
{
    gAutoLargest = largest;
}

void Window_SetScaleNotice(const char* text)
{
    if (text && *text) gNoticeText = text;
}

void Window_SetIcon(const char* resourceName)
{
    gIconName = resourceName;
    if (gWindow) SetWindowIcon();
}

bool Window_Create(int width, int height, bool windowed, const char* title)
{
    if (!EnsureVideo()) return false;
    gFullScreen = !windowed;
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The game draws an 800 x 600 frame (width x height); the window shows it at any size.
    (void)width;
    (void)height;
    gNotice.clear();
    gNoticeShown = false;
    ChooseWindowSize(0, true, &gWindowedW, &gWindowedH);
    gWindow = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, gWindowedW,
                               gWindowedH, flags);
    if (!gWindow) return false;
    SDL_SetWindowMinimumSize(gWindow, 400, 300);
    SetWindowIcon();
    // Once the window manager has framed the window, the size can use the real frame instead of
    // the guess: its size arrives as an event, soon after the window is shown (at once here
    // with openbox; 20 ms at most, for a desktop without a window manager).
    if (windowed) {
        int t = 0, l = 0, b = 0, r = 0;
        for (int i = 0; i < 4; i++) {
            SDL_PumpEvents();
            if (SDL_GetWindowBordersSize(gWindow, &t, &l, &b, &r) == 0 && t + l + b + r > 0) {
                break;
            }
            if (SDL_GetWindowBordersSize(gWindow, &t, &l, &b, &r) != 0) break;   // not supported here
            SDL_Delay(5);
        }
    }
    int w, h;
    ChooseWindowSize(SDL_GetWindowDisplayIndex(gWindow), false, &w, &h);
    if (w != gWindowedW || h != gWindowedH) {
        gWindowedW = w;
        gWindowedH = h;
        if (windowed) {
            SDL_SetWindowSize(gWindow, w, h);
            SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    gStartW = gWindowedW;
    gStartH = gWindowedH;
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);   // the pointer is polled, never queued
    SDL_StartTextInput();
    SDL_RaiseWindow(gWindow);
    TraceMode();
    return true;
}

void Window_Destroy()
{
    Display_Close();
    if (gWindow) RememberWindowSize();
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
    PumpOncePerFrame();
    SDL_Event e;
    // Events that are not messages for the game (button and key releases, controllers, audio
    // devices coming and going...) are handled or dropped here, so the queue never grows while
    // the game takes one message per call.
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (Translate(e, msg)) {
            if (msg->kind == PM_DESTROY && gWindow) SDL_HideWindow(gWindow);
            Trace("msg %d %d", (int)msg->kind, msg->value);
            return true;
        }
    }
    return false;
}

void Window_DropTypedCharacters()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_TEXTINPUT);
    // Backspace, Return and Escape reach the game as characters from their key presses.
    SDL_Event e[64];
    int n = SDL_PeepEvents(e, 64, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
    for (int i = 0; i < n; ++i) {
        SDL_Keycode k = e[i].key.keysym.sym;
        if (k != SDLK_BACKSPACE && k != SDLK_RETURN && k != SDLK_ESCAPE) SDL_PushEvent(&e[i]);
    }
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

void Window_Show()
{
    if (!gWindow) return;
    SDL_ShowWindow(gWindow);
    SDL_RaiseWindow(gWindow);
}

// ---- display ----------------------------------------------------------------------------------

bool Display_Open(bool windowed, int bpp)
{
    if (!gWindow) return false;
    gKept.assign((size_t)800 * 600, 0);
    gKeptValid = false;
    gWholeNext = true;
    gLastSurface = nullptr;
    if (!SDL_GetWindowSurface(gWindow)) {
        std::fprintf(stderr, "tamzo: the window cannot show pictures: %s\n", SDL_GetError());
        return false;
    }
    TraceMode();
    return true;
}

void Display_Close()
{
    gKeptValid = false;
    gLastSurface = nullptr;
    gStage.clear();
    gStage.shrink_to_fit();
}

void Display_Present(const DisplayFrame& frame)
{
    gPumpDue = true;
    ++gPresents;
    if (!gWindow || !frame.pixels || frame.width != 800 || frame.height != 600 || gKept.empty()) return;
    FrameBand bands[FRAME_MAX_BANDS];
    int n = 0;
    bool whole = !gKeptValid;
    if (whole) {
        Frame_ToXRGB8888(frame, 0, 600, gKept.data(), 800 * 4);
        gKeptValid = true;
    } else {
        n = Frame_UpdateChangedBands(frame, gKept.data(), 800 * 4, bands, FRAME_MAX_BANDS);
    }
    ShowKept(bands, n, whole);
}

DisplayPathInfo Display_PathInfo()
{
    DisplayPathInfo info = {};
    info.name = "none";
    if (!gWindow) return info;
    SDL_Surface* s = SDL_GetWindowSurface(gWindow);
    if (s) {
        info.name = s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888
                        ? "window surface"
                        : "window surface, converted";
        info.outW = s->w;
        info.outH = s->h;
    }
    // SDL keeps the window surface in a texture of a renderer of its own when the video driver
    // has no surface of its own: that renderer must not wait either.
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_VSYNC);
    info.waitsForVblank = !hint || SDL_atoi(hint) != 0;
    if (SDL_Renderer* r = SDL_GetRenderer(gWindow)) {
        SDL_RendererInfo ri;
        if (SDL_GetRendererInfo(r, &ri) == 0 && (ri.flags & SDL_RENDERER_PRESENTVSYNC)) info.waitsForVblank = true;
    }
    ScaleView v = Scale_FrameView(info.outW, info.outH, true);
    info.whole = Scale_IsWhole(v);
    info.viewW = v.w;
    info.viewH = v.h;
    info.frameMs = DISPLAY_FRAME_MS;
    return info;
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
    PumpOncePerFrame();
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
    PumpOncePerFrame();
    bool down = (MouseButtons() & SDL_BUTTON_LMASK) != 0;
    bool pressed = gLeftLatch;
    gLeftLatch = false;
    return down || pressed;
}

void Input_GetPointer(long* x, long* y)
{
    *x = *y = 0;
    if (!gWindow) return;
    PumpOncePerFrame();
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
    Scale_WindowToGame(Scale_FrameView(ow, oh, true), ww, wh, ow, oh, px, py, x, y);
}

void Input_WarpPointer(long x, long y)
{
    if (!gWindow) return;
    int ww, wh, ow, oh, wx, wy;
    SDL_GetWindowSize(gWindow, &ww, &wh);
    OutputSize(&ow, &oh);
    Scale_GameToWindow(Scale_FrameView(ow, oh, true), ww, wh, ow, oh, x, y, &wx, &wy);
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
#ifndef _WIN32
    // A zero sleep gives the rest of the time slice away, as the platform means it.
    if (ms == 0) {
        sched_yield();
        return;
    }
#endif
    SDL_Delay(ms);
}

void Clock_Nap()
{
#ifdef _WIN32
    SDL_Delay(0);
#else
    struct timespec ts = {0, 100000};   // 0.1 ms: the frame ends at most that late
    nanosleep(&ts, nullptr);
#endif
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
    Trace("screen %s presents %lu ticks %u drawn %llu", name ? name : "", gPresents, (unsigned)SDL_GetTicks(),
          gDrawnPixels);
}
