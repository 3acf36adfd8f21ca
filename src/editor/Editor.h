#pragma once
// The level editor of the editor build: the "Mini Editor" window beside the game window, the
// values its controls hold, its commands, and the palette from which bricks and bonuses are
// picked. The state of every control lives here, so the editing rules work (and are tested)
// without a display; the widgets that show it are in Editor_fltk.cpp behind EditorWindow.h.
#include <cstdint>

#include "game/GameRecords.h"

struct sVxSurface;
struct EditorWindow;   // the toolkit's widgets, opaque here

// Control and command ids of the editor window.
enum {
    EDID_GRAVITY = 100,
    EDID_MAXSPEED = 101,
    EDID_SPEEDINC = 102,
    EDID_ANIMATE = 104,
    EDID_ISLANDS = 105,
    EDID_BRICKSET = 106,
    EDID_TABS = 108,
    EDID_EDITMODE = 109,
    EDID_MUSICS = 110,
    EDID_WIDTH = 111,
    EDID_HEIGHT = 112,
    EDID_INDEXX = 113,
    EDID_INDEXY = 114,     // the "Border" box carries the same id
    EDID_GRIDDECAL = 114,
    EDID_VALUEBOX = 200,   // value box of slider n is n + 200
    EDCMD_LOAD = 354,
    EDCMD_SAVE = 355,
    EDCMD_HIDE = 356,
    EDCMD_HELP = 357,
    EDCMD_ABOUT = 358,
    EDCMD_RESET = 600,
    EDCMD_RELOADGFX = 601,
    EDCMD_PLAY = 602,
    EDCMD_RELOADSND = 603,
    EDCMD_CLEAR = 604,
};

// Scroll requests of the palette's bars (the usual scroll-bar request codes).
enum {
    EDSB_LINEUP = 0,
    EDSB_LINEDOWN = 1,
    EDSB_PAGEUP = 2,
    EDSB_PAGEDOWN = 3,
    EDSB_THUMBPOSITION = 4,
    EDSB_THUMBTRACK = 5,
    EDSB_TOP = 6,
    EDSB_BOTTOM = 7,
    EDSB_ENDSCROLL = 8,
};

enum {
    EDITOR_LIST_MAX = 256,        // entries kept per list; an ini asking for more is cut there
    EDITOR_TEXT_SIZE = 256,       // one list entry or bonus name
    EDITOR_BONUS_MAX = 200,       // rows of the bonus label picture (20 px each)
    EDITOR_BONUS_ROW = 20,
    EDITOR_BONUS_WIDTH = 240,
    EDITOR_PALETTE_W = 505,       // the palette window, outside size
    EDITOR_PALETTE_H = 194,
    EDITOR_PALETTE_CLIENT_W = 484,   // inside its sunken edge and scroll bars
    EDITOR_PALETTE_CLIENT_H = 173,
    EDITOR_NUMBOX_SIZE = 16,
};

// One drop-down list of the editor: entries and the selection (-1: none).
struct EditorList {
    char entries[EDITOR_LIST_MAX][EDITOR_TEXT_SIZE];
    long count;
    long selected;
};

// One scroll bar of the palette.
struct EditorScrollBar {
    long pos;
    long min, max;
    long page;
};

// Editor-wide state (editor build).
extern bool EditorReady;
extern bool gAnimateInBack;
extern bool editActive;
extern long EditMode;
extern long bonusCount;

class CEditor {
public:
    // ---- fields the game's rules name ------------------------------------------------------------
    sVxSurface* sourceSurfaceForBlocs;   // what the palette shows (not owned)
    sVxSurface* surfaceForBonuses;       // bonus label picture (owned)
    sBrique selectedBrick;               // the piece picked in the palette
    EditorWindow* hwndMain;              // the window and its widgets (null until Initialize)

    // ---- what the controls hold ---------------------------------------------------------------------
    long sliderPos[3];                   // trackbars 100..102, 1..10000
    char valueText[3][32];               // value boxes 300..302
    EditorList lists[3];                 // 105 islands, 106 brick sets, 110 musics
    char numberText[5][EDITOR_NUMBOX_SIZE];   // width, height, index X, index Y, border
    long selectedTab;                    // 0 "Bricks", 1 "Bonuses"
    EditorScrollBar scroll[2];           // 0 horizontal, 1 vertical
    long paletteClientW, paletteClientH;
    char bonusNames[EDITOR_BONUS_MAX][EDITOR_TEXT_SIZE];
    char title[1024];

    CEditor();
    ~CEditor();

    bool Initialize();
    // Initialize without the window: the lists, the bonus picture and the palette's bars.
    void InitializeContents();
    void Show();
    void SetValue(float value, short IDCTRL);
    double GetValue(short IDCTRL);
    void SetItemText(short IDITEM, const char* newtext);
    const char* GetItemText(short IDITEM);
    void ReloadGraphics();
    void RestoreLevel();
    void FillComboFromIni(EditorList& combo, const char* countINIVar, const char* section, const char* readFrom);
    void CreateBonusList();
    void ShowHelp();
    const char* GetOpenMapFile();
    bool GetSaveMapFile();
    // Loads or saves the map file `path` as the Load and Save commands do after their dialog.
    bool LoadMapFile(const char* path);
    bool SaveMapFile(const char* path);

    // A command of the menu, the toolbar or a control (after the widget updated the state).
    void Command(long id);
    // A slider moved: its value box follows.
    void SliderMoved(short IDCTRL, long position);
    // The "Animate in background" / "Edit Mode" boxes.
    void SetCheck(short IDCTRL, bool checked);
    // A number box changed (the widget filters anything but digits).
    void SetNumberText(short IDCTRL, long boxIndex, const char* text);
    void SelectTab(long tab);
    void SelectListEntry(short IDITEM, long index);

    // ---- palette --------------------------------------------------------------------------------------
    long GetBlockWidth();
    long GetBlockHeight();
    long GetBlockIndexX();
    long GetBlockIndexY();
    long GetGridDecal();
    // Step 1 of painting the palette: the shown tab decides the picture and the edit mode.
    void PreparePalette();
    // The left button released at (x, y) of the palette's client area.
    void PaletteClick(long x, long y);
    long GetScrollBarPosition(int bar);
    void MoveScrollBar(unsigned short type, unsigned short request, unsigned short thumbPosition);
    void AdjustScrollBars(bool repaint);
    void RepaintPalette(bool erase);

private:
    EditorList* ListOf(short IDITEM);
};

// Slider scales: trackbar position for a value (truncated, kept in 1..10000) and the value of a
// position, for controls 100 (gravity, x500) and 101, 102 (speeds, x100).
long Editor_SliderPosition(short IDCTRL, double value);
double Editor_SliderValue(short IDCTRL, long position);
// A number box's text as an integer: only digits count; anything else (or nothing) is 0.
long Editor_ParseNumber(const char* text);
// The palette picture as 8-bit RGB rows (3 bytes a pixel); false when there is none. The buffer
// must hold width * height * 3 bytes.
bool Editor_SurfaceToRGB(sVxSurface* surface, unsigned char* rgb, long width, long height);
// Writes text (the small UI font) into a surface in hard pixels, optionally on a black box.
void Editor_DrawText(sVxSurface* target, const char* text, long x, long y, unsigned char r, unsigned char g,
                     unsigned char b, bool blackBackground);

// The editor's start-up and end in the game loop (the game loop's seams, editor build).
void Editor_ConnectHooks(bool connect);
