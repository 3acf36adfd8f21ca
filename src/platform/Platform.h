#pragma once
// The platform layer: every service the game needs from the operating system, in the game's own
// terms. Two back ends implement it: SDL2/FLTK (the real programs) and headless (tests, replays,
// benchmarks). Game code includes only this header (and Audio.h); it never sees SDL or FLTK types.
#include <cstdint>
#include <cstddef>
#include <cstdio>

// ---- Game window and messages ------------------------------------------------------------------
enum PlatformMessageKind {
    PM_NONE = 0,
    PM_DESTROY,     // the window is being closed
    PM_ACTIVATE,    // value: 1 active, 0 inactive
    PM_CHAR,        // value: the typed character (one byte)
    PM_PAINT,       // the window needs repainting
    PM_KEYDOWN,     // value: virtual-key code (for the window procedure's own shortcuts)
};
struct PlatformMessage {
    PlatformMessageKind kind;
    int value;
};

// Creates the game window with a client area of width x height, centred on the screen.
bool Window_Create(int width, int height, bool windowed, const char* title);
void Window_Destroy();
bool Window_Exists();
// Takes at most one pending event and turns it into a message; false when nothing was pending.
// Pending events of the dialog toolkit are handled in the same call.
bool Window_PollMessage(PlatformMessage* msg);
// Drops the characters typed so far and not yet taken (a screen that reads typing starts clean).
void Window_DropTypedCharacters();
// Bits per pixel of the desktop (8, 16, 24 or 32).
int Window_DesktopBitsPerPixel();
// Asks for a repaint message.
void Window_Invalidate();
// Screen size in pixels and the client area's top-left corner in screen coordinates.
void Window_GetScreenSize(int* w, int* h);
void Window_GetClientOrigin(int* x, int* y);
// Size of the client area in screen coordinates (any size: the picture fills it, 4:3).
void Window_GetClientSize(int* w, int* h);
// Gives the game window the keyboard focus.
void Window_Raise();
// The window's icon: a picture built into the program ("icons/tamzo-64.png"); before or after
// the window is made.
void Window_SetIcon(const char* resourceName);
// The line shown over the first frames when the asked window scale does not fit, in the player's
// language: {scale}, {size} and {shown} are replaced by the scale, its size and the size used.
// Set before the window is created; without it the line is in English.
void Window_SetScaleNotice(const char* text);
// false: the automatic window size is 800 x 600 (the editor build, whose editor window needs the
// room beside the game's); true (the default): the largest that fits the screen.
void Window_SetAutomaticLargest(bool largest);
// Shows the game window again after a close request was taken back.
void Window_Show();
// The dialog toolkit has windows open: pump its events in Window_PollMessage too.
void Window_SetToolkitActive(bool active);

// ---- Display: presenting the 800 x 600 frame --------------------------------------------------
// The size of the frame every screen of the game draws, whatever the window shows it at.
enum { SCREEN_WIDTH = 800, SCREEN_HEIGHT = 600 };
struct DisplayFrame {
    const void* pixels;   // top-left pixel
    int pitch;            // bytes per row
    int width, height;
    int bpp;              // 16 (RGB565) or 32 (XRGB8888)
    // One byte per band of DISPLAY_HINT_ROWS rows: 0 where the frame is the same as the frame
    // presented before, nonzero where it may differ; null: it may differ anywhere.
    const unsigned char* bandHint;
};
enum { DISPLAY_HINT_ROWS = 16, DISPLAY_HINT_BANDS = (SCREEN_HEIGHT + DISPLAY_HINT_ROWS - 1) / DISPLAY_HINT_ROWS };
// Prepares presenting into the game window (full screen: desktop full screen, letterboxed).
bool Display_Open(bool windowed, int bpp);
void Display_Close();
// Shows the frame, at once: no present waits for the vertical blank. The game's speed is its
// frame pacing alone, DISPLAY_FRAME_MS between frames in every mode.
enum { DISPLAY_FRAME_MS = 10 };
void Display_Present(const DisplayFrame& frame);
// How frames reach the screen now (for the tests of that configuration).
struct DisplayPathInfo {
    const char* name;       // "window surface", "headless", ...
    bool waitsForVblank;    // some present on this path waits for the vertical blank
    int frameMs;            // the pacing the game keeps on it
    int outW, outH;         // output pixels
    int viewW, viewH;       // the picture inside it
    bool whole;             // every game pixel a whole square
};
DisplayPathInfo Display_PathInfo();
// Surfaces whose generation differs from this number have lost their pixels and must be rebuilt.
uint32_t Display_SurfaceGeneration();

// ---- Input ------------------------------------------------------------------------------------
// Virtual-key codes are the game's own key names (0x25 Left, 0x1B Escape, 'P', ' ', ...).
enum {
    VK_LBUTTON_ = 0x01, VK_BACK_ = 0x08, VK_TAB_ = 0x09, VK_RETURN_ = 0x0D, VK_SHIFT_ = 0x10,
    VK_CONTROL_ = 0x11, VK_MENU_ = 0x12, VK_PAUSE_ = 0x13, VK_ESCAPE_ = 0x1B, VK_SPACE_ = 0x20,
    VK_LEFT_ = 0x25, VK_UP_ = 0x26, VK_RIGHT_ = 0x27, VK_DOWN_ = 0x28, VK_DELETE_ = 0x2E,
    VK_F1_ = 0x70, VK_F2_ = 0x71, VK_F3_ = 0x72, VK_F4_ = 0x73, VK_F5_ = 0x74, VK_F11_ = 0x7A,
};
// The key is down at this moment (not gated by activation: the caller does that).
bool Input_KeyDown(int vk);
// Left button: down now, or pressed since the previous call (the latch is cleared by this call).
bool Input_LeftButtonQuery();
// Pointer position in the game window's client coordinates (may lie outside the window).
void Input_GetPointer(long* x, long* y);
// Moves the pointer to a client position.
void Input_WarpPointer(long x, long y);
// System cursor display counter: shown while >= 0. Returns the new count.
int Input_ShowCursor(bool show);
// Confines the pointer to the game window's client area (or releases it).
void Input_ConfinePointer(bool confine);

// ---- Clock ------------------------------------------------------------------------------------
uint32_t Clock_Ticks();         // milliseconds
// Sleeps ms milliseconds; 0 gives the rest of the time slice away (sched_yield).
void Clock_Sleep(uint32_t ms);
// A nap of a fraction of a millisecond: the frame wait's last millisecond, without spinning.
void Clock_Nap();
// Frame pacing: waits until at least min_ms have passed since the previous call's return.
// Sleeps until about 1 ms before the deadline, then waits out the rest in naps.
void Clock_WaitSince(uint32_t* last, uint32_t min_ms);

// ---- Message boxes ----------------------------------------------------------------------------
void Dialogs_Message(const char* text, const char* caption);
// The buttons read yes and no (null: "Yes" and "No"); true when the answer is yes.
bool Dialogs_YesNo(const char* text, const char* caption, const char* yes = nullptr, const char* no = nullptr);

// ---- Shell ------------------------------------------------------------------------------------
// Opens a document with the desktop's default application; false when that could not be started.
bool Shell_OpenDocument(const char* path);

// ---- Paths ------------------------------------------------------------------------------------
// Folder of the executable, ending with '/'; false when it cannot be found.
bool Paths_ExecutableFolder(char* out, size_t size);
// Overrides the folder (tests, the headless program's --root).
void Paths_SetRootOverride(const char* folder);
// The game's folder, holding Tamzo.ini and data/, ending with '/': the executable's folder for a
// portable copy; for an installed game, the shared data folder found relative to the programs
// (bin/../share/tamzo/). Falls back to the executable's folder when neither holds the game.
bool Paths_GameFolder(char* out, size_t size);
// The user's own folder for the game (XDG_DATA_HOME/tamzo/, or ~/.local/share/tamzo/), ending
// with '/'; created on first use. False when there is no home or it cannot be created.
bool Paths_UserFolder(char* out, size_t size);
// Where the player's files (boot preferences, allowed level, volumes, high scores, scale.cfg)
// are read and written: beside the executable when it holds the game and that folder is
// writable (a portable copy), otherwise the user's folder. Decided once per root.
bool Paths_PlayerFileFolder(char* out, size_t size);
// The folder offered first when the editor saves a map: data/levels/maps/ of the game's folder
// when writable, otherwise a maps/ folder in the user's folder (created).
bool Paths_MapSaveFolder(char* out, size_t size);

// ---- Files ------------------------------------------------------------------------------------
// What opening a file for reading found: it was opened; nothing is there; something is there
// that cannot be opened (no permission, a loop of links); or it is no regular file (a folder, a
// FIFO, a device).
enum FileOpenResult { FILE_OPENED = 0, FILE_MISSING, FILE_DENIED, FILE_NOT_REGULAR };
// Opens a file for reading ("rb") only when it is a regular file: a FIFO or a device under the
// name is refused without blocking and without reading from it. Null unless FILE_OPENED.
std::FILE* File_OpenRegular(const char* path, FileOpenResult* result = nullptr);
// Creates path as a new, empty file for writing ("wb"). Never follows a link and never reuses
// anything already there: a stale leftover of that name (of any type but a folder) is removed
// first (a folder there makes it fail). Null on failure.
std::FILE* File_CreateNew(const char* path);
// Removes whatever is under path without following it (a link goes, not its target; a folder
// only when empty); true when nothing is left.
bool File_RemoveEntry(const char* path);
// Saves size bytes as the whole of path, crash-safe: written and flushed to a new temporary
// beside the save target, then renamed over it, so a crash mid-write keeps the old file. The
// save target is path itself, or the file it links to when that is a regular file in a folder
// the player can write. False (and nothing left behind) on any failure.
bool File_WriteWhole(const char* path, const void* data, size_t size);

// ---- Screen name ------------------------------------------------------------------------------
// The screen that is running ("menu", "game", ...): the headless back end reports it in its state
// dump and frame log; the SDL back end ignores it.
void Platform_SetScreenName(const char* name);

// ---- Progress log ------------------------------------------------------------------------------
// Start-up and shutdown progress lines: discarded by the SDL back end, kept by the headless one.
void Platform_Log(const char* text);

// ---- Welcome dialog answers (headless: canned; SDL back end: unused) ----------------------------
// A named option of the back end ("welcome", "lang", "password", ...), or null.
const char* Platform_Option(const char* name);
