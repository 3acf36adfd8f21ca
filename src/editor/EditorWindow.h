#pragma once
// The editor window's widgets (Editor_fltk.cpp), seen from the editor's logic. Every call takes
// the window record that EditorWindow_Create returned; a null record is accepted and does nothing,
// so the logic runs the same with no window at all (tests).
class CEditor;
struct EditorWindow;

// Creates the window and its controls from the editor's state (not shown yet); null on failure.
EditorWindow* EditorWindow_Create(CEditor* editor);
void EditorWindow_Destroy(EditorWindow* w);
void EditorWindow_Show(EditorWindow* w);
void EditorWindow_Hide(EditorWindow* w);
// The widgets take the state again: slider n (0..2) with its value box, list n (0..2).
void EditorWindow_SyncSlider(EditorWindow* w, int n);
void EditorWindow_SyncList(EditorWindow* w, int n);
// Scroll bars and palette.
void EditorWindow_SyncScrollBars(EditorWindow* w);
void EditorWindow_RepaintPalette(EditorWindow* w, bool erase);
void EditorWindow_SetTitle(EditorWindow* w, const char* title);
// The tab control's shown tab.
long EditorWindow_SelectedTab(EditorWindow* w, long fallback);
void EditorWindow_ShowHelp(EditorWindow* w);
void EditorWindow_About(EditorWindow* w);
// The open or save dialog (filter "*.shi"), starting with `current` (a map's name or path, may be
// null); null when cancelled. The path stays valid until the next dialog.
const char* EditorWindow_AskMapFile(EditorWindow* w, bool save, const char* title, const char* current);
// Save / Discard / Cancel about unsaved changes (an EditorUnsavedAnswer). Without a window: a
// yes/no box, yes saving.
int EditorWindow_AskUnsaved(EditorWindow* w, const char* text);
// The undo and redo items, the status line and the speed flag follow the editor's state.
void EditorWindow_SyncEditState(EditorWindow* w);
// Boxes owned by the editor window.
void EditorWindow_Message(EditorWindow* w, const char* text, const char* caption);
bool EditorWindow_Confirm(EditorWindow* w, const char* text, const char* caption);
// Wait cursor on or off.
void EditorWindow_Busy(EditorWindow* w, bool busy);
