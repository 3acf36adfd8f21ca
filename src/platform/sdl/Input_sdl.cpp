// The SDL2 back end's input: keys, mouse, game controllers and the message pump. Alt+Enter and
// F11 switch between window and full screen here, before the game sees the key. Game controllers
// act as the arrow keys, Space and P. Letter and digit keys are read by their labels on the
// player's keyboard layout.
#include "platform/Platform.h"
#include "platform/Scale.h"
#include "platform/sdl/Sdl_internal.h"

#include <SDL.h>
#include <FL/Fl.H>

#include <cstring>

using namespace SdlBack;

namespace {

// Events are read from the window system at most once a frame (after each present, else every
// frame period); the queue is handed out one message per poll in between.
bool gPumpDue = true;
Uint32 gLastPump = 0;
bool gLeftLatch = false;     // a press seen since the last query
int gCursorCount = 0;        // system cursor shown while >= 0
bool gToolkitActive = false;

// Keys taken by the back end (the mode switch): they read as up until released.
bool gSwallowed[SDL_NUM_SCANCODES];

const int kMaxPads = 8;
SDL_GameController* gPads[kMaxPads];
const Sint16 kStickDeadZone = 8000;   // about a quarter of the stick's travel

bool gKeyReported[256];   // for the trace: the keys reported down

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

// ---- shared with the window file -------------------------------------------------------------

void SdlBack::StartInput()
{
    std::memset(gSwallowed, 0, sizeof gSwallowed);
    SDL_AddEventWatch(EventWatch, nullptr);
}

void SdlBack::StopInput()
{
    CloseAllPads();
    SDL_DelEventWatch(EventWatch, nullptr);
}

void SdlBack::PumpAfterPresent()
{
    gPumpDue = true;
}

// ---- messages ---------------------------------------------------------------------------------

void Window_SetToolkitActive(bool active)
{
    gToolkitActive = active;
}

bool Window_PollMessage(PlatformMessage* msg)
{
    msg->kind = PM_NONE;
    msg->value = 0;
    if (gToolkitActive) Fl::check();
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
    if (TraceMayBeOn()) {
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
