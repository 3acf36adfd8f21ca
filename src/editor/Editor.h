#pragma once
// The level editor of the editor build: the "Mini Editor" window beside the game window, the
// values its controls hold, its commands, and the palette from which bricks and bonuses are
// picked. The state of every control lives here, so the editing rules work (and are tested)
// without a display; the widgets that show it are in Editor_fltk.cpp behind EditorWindow.h.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/GameRecords.h"
#include "game/levels.h"

struct sVxSurface;
struct EditorWindow;   // the toolkit's widgets, opaque here

// Command ids of the editor window (its control ids, EDID_*, are in game/levels.h: loading a
// level fills some of those controls).
enum {
    EDCMD_LOAD = 354,
    EDCMD_SAVE = 355,
    EDCMD_HIDE = 356,
    EDCMD_HELP = 357,
    EDCMD_ABOUT = 358,
    EDCMD_UNDO = 359,
    EDCMD_REDO = 360,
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
    EDITOR_UNDO_MAX = 200,        // undo steps kept (the oldest go first)
    EDITOR_STATUS_SIZE = 160,
};

// Answers of the unsaved-changes prompt.
enum EditorUnsavedAnswer { EDITOR_ANSWER_SAVE = 0, EDITOR_ANSWER_DISCARD = 1, EDITOR_ANSWER_CANCEL = 2 };

// Held gestures that make one undo step however many frames they last (0: none).
enum {
    EDGESTURE_NONE = 0,
    EDGESTURE_BUTTON = 1,      // a press held in the game window: a Shift-paint stroke, a drag
    EDGESTURE_MOVE = 2,        // Shift+arrows held
    EDGESTURE_SLIDER = 10,     // + slider index: one drag of that slider
};

// Widget ranges of the physics sliders (positions of the scales above): narrower than 1..10000
// so that a drag has a usable resolution; a value outside is kept exactly and shown at the end.
extern const long kEditorSliderWidgetMax[3];
// Top speeds above this let the ball slip through the bat.
const float EDITOR_SAFE_MAX_SPEED = 8.0f;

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
    char title[1024 + 8];      // shown title: a leading '*' while there are unsaved changes
    char fileName[1024];       // the map's file (empty until loaded from or saved to a file)
    char mapName[1024];        // what the save dialog offers first (the level's own file name)

    // ---- the level as designed ------------------------------------------------------------------------
    // Play changes the live wall (WallOfBricks) only; the design is what Save writes and what Reset
    // and Play start from. In edit mode the live wall is the design, edited in place, and each
    // frame's change is taken back into the design as an undo step.
    sLevel design;
    sLevel savedDesign;        // as last loaded or saved: the changed mark compares with it
    bool changed;
    std::vector<sLevel> undoSteps, redoSteps;
    long openGesture;          // the held gesture the newest undo step belongs to
    char status[EDITOR_STATUS_SIZE];   // why the last edit was refused ("" when none)
    uint32_t statusTime;
    // Answers the unsaved-changes prompt instead of a dialog (tests); null: ask the designer.
    int (*answerUnsaved)(CEditor* editor, const char* action);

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
    // A value typed into a slider's value box; false (and nothing changed) when it is no number.
    bool TypeValue(short IDCTRL, const char* text);
    // The top speed is above the safe limit (the box flags it).
    bool SpeedUnsafe() const;

    // ---- design, undo, unsaved changes -----------------------------------------------------------
    // The level just loaded (slot 0) becomes the design; `undoable` keeps the old one as a step.
    void TakeDesignFromLevel(bool undoable);
    // The live wall starts again from the design (all bricks present, hit counters cleared).
    void StartFromDesign();
    // Edit mode: the live wall becomes the design itself.
    void ShowDesignForEditing();
    // After an edit-step frame: a changed live wall is taken into the design; `gesture` is what
    // is still held (a stroke or a move stays one step).
    void TakeEditFrame(long gesture);
    // Records the design as it is now, before a change, as an undo step.
    void PushUndo(long gesture);
    void EndGesture();
    bool Undo();
    bool Redo();
    // Work may be thrown away (`action` names it): with unsaved changes, asks Save / Discard /
    // Cancel; true to go on.
    bool MayDiscardChanges(const char* action);
    // The editor window's close box: with unsaved changes Save, Discard (back to the saved level)
    // or Cancel; true when the window may hide.
    bool MayHide();
    void SetStatus(const char* text);
    // Re-reads the changed mark and the title after the design changed.
    void DesignChanged();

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
    // Shows a design that replaced `before`: sliders, lists, pictures, music and the live wall.
    void ApplyDesign(const sLevel& before);
    void ShowPhysics();
};

// The name a typed save name gets: ".shi" added when it has no extension.
void Editor_MapFileName(const char* typed, char* out, size_t size);

// A number box's text as an integer: only digits count; anything else (or nothing) is 0.
long Editor_ParseNumber(const char* text);
// The palette picture as 8-bit RGB rows (3 bytes a pixel); false when there is none. The buffer
// must hold width * height * 3 bytes. With keyToBlack the shared key colour comes out black.
bool Editor_SurfaceToRGB(sVxSurface* surface, unsigned char* rgb, long width, long height, bool keyToBlack = false);
// Writes text (the small UI font) into a surface in hard pixels, optionally on a black box.
void Editor_DrawText(sVxSurface* target, const char* text, long x, long y, unsigned char r, unsigned char g,
                     unsigned char b, bool blackBackground);

// The editor's start-up and end in the game loop (the game loop's seams, editor build).
void Editor_ConnectHooks(bool connect);
// The editor build's program start: fills in the game's editor seams (gMainGameHooks) and sets
// what the display does differently when the editor is there (called once, before the game).
void Editor_Install();
// The game loop's seams (see MainGameHooks in game/MainGame.h).
void MainGame_EditorReadPhysics();
bool MainGame_EditorEditActive();
void MainGame_EditorEditFrame();
bool MainGame_EditorEscape(bool down);
bool MainGame_EditorMayLeave();
