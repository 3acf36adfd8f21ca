#pragma once
// Makes the editor window's controls, one call per control. A control is a toolkit widget that
// stays opaque outside ControlCreator_fltk.cpp and Editor_fltk.cpp. Positions are relative to the
// parent control, as the editor's layout gives them.

struct EdControl;   // a toolkit widget

// Command callback of a control: the editor gets (id, the control).
typedef void (*EdControlCallback)(long id, EdControl* control, void* data);

// One button of the editor's toolbar.
struct EdToolButton {
    int image;             // index in the toolbar strip
    long command;
    const char* tooltip;
};
enum { ED_TOOLBAR_BUTTONS = 5, ED_TOOLBAR_IMAGE = 24 };
extern const EdToolButton kEditorToolbar[ED_TOOLBAR_BUTTONS];

class ControlCreator {
public:
    // Once at start-up (both builds): the toolkit's look for the editor and the dialogs.
    static void InitControlCreator();
    static EdControl* CreateCombo(EdControl* parent, long x1, long y1, long width, long height, long ID);
    static void AddStringToCombo(EdControl* combo, const char* item);
    static EdControl* CreateGroupBox(EdControl* parent, long x1, long y1, long w, long h, const char* title);
    // A label at (x1, y1), (w - 50) x h, then the slider below it, w x h, range 1..10000.
    static EdControl* CreateSlider(EdControl* parent, long x1, long y1, long w, long h, long ID, const char* title);
    // The part of 1..10000 the slider's track covers, and the positions an arrow key moves.
    static void SetSliderRange(EdControl* slider, long maximum, int keyStep);
    static EdControl* CreateTabs(EdControl* parent, long x1, long y1, long w, long h, long ID);
    // Adds a tab; the index grows by one per call over the whole run.
    static long InsertTab(EdControl* tabs, const char* text);
    static EdControl* CreateStaticText(EdControl* parent, long x1, long y1, long w, long h, const char* title, long style);
    static EdControl* CreateNumberEdit(EdControl* parent, long x1, long y1, long w, long h, const char* defaulttext, long ID);
    // The value box of a slider, taking typed values; its id is ID + 200.
    static EdControl* CreateEDIT(EdControl* parent, long x1, long y1, long w, long h, long ID);
    static EdControl* CreateCheckButton(EdControl* parent, const char* text, long x1, long y1, long w, long h, long ID);
    static EdControl* CreateToolBar(EdControl* parent, long ID);
    // Frees the toolbar's pictures once no toolbar uses them.
    static void FreeToolBarImages();

    // Where controls report: set before creating them.
    static void SetCallback(EdControlCallback callback, void* data);
    static long ControlId(EdControl* control);
};
