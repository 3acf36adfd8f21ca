// The SDL2 back end's game window and display: the window, its size and full screen, presenting.
//
// The 800 x 600 frame fills a window of any size, or the whole screen, keeping its shape: drawn
// by our own code into the window surface (whole game pixels at whole multiples, sharp bilinear
// in between), only where the frame changed, never waiting for the vertical blank.
#include "platform/Platform.h"
#include "platform/FrameConvert.h"
#include "platform/Scale.h"
#include "platform/ScaleBlit.h"
#include "platform/Text.h"
#include "platform/sdl/Sdl_internal.h"
#include "resources/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using namespace SdlBack;

SDL_Window* SdlBack::gWindow = nullptr;

namespace {

bool gFullScreen = false;    // what the window shows now (the game's own mode flag is not changed)
int gWindowedW = SCREEN_WIDTH, gWindowedH = SCREEN_HEIGHT;   // the window's size out of full screen
int gStartW = SCREEN_WIDTH, gStartH = SCREEN_HEIGHT;         // the size it was given at start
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
unsigned long gPresents = 0;   // frames presented so far (in the trace, for the frame-rate benchmark)
unsigned long long gDrawnPixels = 0;   // output pixels drawn and sent so far (likewise)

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
    StartInput();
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

// The window's client size: the scale asked for when it fits the screen's free area, else the
// size the player last gave the window (auto only), else the largest that fits.
void ChooseWindowSize(int displayIndex, bool announce, int* w, int* h)
{
    bool fromEnv;
    int setting = ScaleSetting(&fromEnv);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(displayIndex < 0 ? 0 : displayIndex, &usable) != 0) {
        *w = SCREEN_WIDTH * (setting > 0 ? setting : 1);
        *h = SCREEN_HEIGHT * (setting > 0 ? setting : 1);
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
        *w = SCREEN_WIDTH;
        *h = SCREEN_HEIGHT;
    }
    if (setting > 0) {
        if (fits(SCREEN_WIDTH * setting, SCREEN_HEIGHT * setting)) {
            *w = SCREEN_WIDTH * setting;
            *h = SCREEN_HEIGHT * setting;
        } else if (announce) {
            char scale[16], size[32], shown[32];
            std::snprintf(scale, sizeof scale, "%d", setting);
            std::snprintf(size, sizeof size, "%dx%d", SCREEN_WIDTH * setting, SCREEN_HEIGHT * setting);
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
        gScaler.Draw(gKept.data(), SCREEN_WIDTH * 4, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, out, pitch, &r);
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
            gScaler.Draw(gKept.data(), SCREEN_WIDTH * 4, bands[i].x0, bands[i].y0, bands[i].x1, bands[i].y1, out, pitch,
                         &r);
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

} // namespace

// ---- shared with the input file --------------------------------------------------------------

void SdlBack::OutputSize(int* w, int* h)
{
    *w = *h = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    if (gWindow) SDL_GetWindowSizeInPixels(gWindow, w, h);
#else
    if (gWindow) SDL_GetWindowSize(gWindow, w, h);
#endif
}

void SdlBack::TraceMode()
{
    int w = 0, h = 0, ow = 0, oh = 0;
    if (gWindow) SDL_GetWindowSize(gWindow, &w, &h);
    OutputSize(&ow, &oh);
    ScaleView v = Scale_FrameView(ow, oh, true);
    Trace("mode %s %dx%d pixels %dx%d view %dx%d%s", gFullScreen ? "fullscreen" : "window", w, h, ow, oh, v.w, v.h,
          Scale_IsWhole(v) ? " whole" : "");
}

void SdlBack::ToggleFullScreen()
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

// The window was uncovered or changed size: the last frame again, whatever the game is doing.
void SdlBack::RepaintLast()
{
    if (!gWindow) return;
    if (gKeptValid) ShowKept(nullptr, 0, true);
    else gWholeNext = true;
}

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
        StopInput();
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool Window_Exists()
{
    return gWindow != nullptr;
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
        *w = SCREEN_WIDTH;
        *h = SCREEN_HEIGHT;
    }
}

void Window_GetClientOrigin(int* x, int* y)
{
    *x = *y = 0;
    if (gWindow) SDL_GetWindowPosition(gWindow, x, y);
}

void Window_GetClientSize(int* w, int* h)
{
    *w = SCREEN_WIDTH;
    *h = SCREEN_HEIGHT;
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
    gKept.assign((size_t)SCREEN_WIDTH * SCREEN_HEIGHT, 0);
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
    PumpAfterPresent();
    ++gPresents;
    if (!gWindow || !frame.pixels || frame.width != SCREEN_WIDTH || frame.height != SCREEN_HEIGHT || gKept.empty())
        return;
    FrameBand bands[FRAME_MAX_BANDS];
    int n = 0;
    bool whole = !gKeptValid;
    if (whole) {
        Frame_ToXRGB8888(frame, 0, SCREEN_HEIGHT, gKept.data(), SCREEN_WIDTH * 4);
        gKeptValid = true;
    } else {
        n = Frame_UpdateChangedBands(frame, gKept.data(), SCREEN_WIDTH * 4, bands, FRAME_MAX_BANDS);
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

void Platform_SetScreenName(const char* name)
{
    Trace("screen %s presents %lu ticks %u drawn %llu", name ? name : "", gPresents, (unsigned)SDL_GetTicks(),
          gDrawnPixels);
}
