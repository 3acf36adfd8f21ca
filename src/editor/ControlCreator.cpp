#include "editor/ControlCreator.h"

#include "editor/Editor.h"

// The toolbar, left to right: image of the strip, command, tooltip.
const EdToolButton kEditorToolbar[ED_TOOLBAR_BUTTONS] = {
    {2, EDCMD_CLEAR, "Clears  the level"},
    {0, EDCMD_RESET, "Resets the level"},
    {9, EDCMD_RELOADGFX, "Reloads the Graphics"},
    {14, EDCMD_RELOADSND, "Reloads the sounds"},
    {1, EDCMD_PLAY, "Play !"},
};
