// Buttons that light up under the mouse, accept a click where it began, and show a tooltip.
#include "display/RollOvers.h"
#include "display/Vex_Surfaces.h"
#include "display/VexCursors.h"
#include "app/Vex_Utils.h"

#include <cstring>

ENUMROLL IsMouseInRollOver(sVxSurface* button)
{
    long mx = GetMouseX(), my = GetMouseY();
    if (!button) return ROLL_MOUSEOUTSIDE;
    // Both edges count as inside: hx1 = 10 and hx2 = 20 accept 11 columns.
    if (mx < button->hx1 || mx > button->hx2 || my < button->hy1 || my > button->hy2) return ROLL_MOUSEOUTSIDE;
    sVxSurface* look = button;
    BlitSurface(look, 0, 0, button->width, button->height, button->left, button->top);
    HotPointer(HANDPOINTER);
    sToolTip& tip = button->tooltip;
    if (tip.tooltipstr[0]) {
        if (mx == tip.prevMouseX && my == tip.prevMouseY) {
            tip.timer++;
            // The timer counts calls, not milliseconds: the text appears on the 101st call in a
            // row that finds the mouse unmoved, and one pixel of movement starts the count again.
            if (tip.timer > 100) DrawTinyString(nullptr, tip.tooltipstr, (short)(mx + 22), (short)(my + 16));
        } else {
            tip.timer = 0;
        }
        tip.prevMouseX = (int16_t)mx;
        tip.prevMouseY = (int16_t)my;
    }
    // The match is exact: a pointer even one pixel from the click's start gets
    // ROLL_MOUSEINSIDE_CANT_CLICK, though the button is still lit.
    return (mx == startClickX && my == startClickY) ? ROLL_MOUSEINSIDE : ROLL_MOUSEINSIDE_CANT_CLICK;
}

void SetToolTipSurface(sVxSurface* surface, const char* key)
{
    if (!surface) return;
    // An empty text makes IsMouseInRollOver skip the tooltip entirely.
    if (!key) surface->tooltip.tooltipstr[0] = 0;
    else Vex_GetMessageString(gLanguage, key, surface->tooltip.tooltipstr, sizeof surface->tooltip.tooltipstr);
    surface->tooltip.timer = 0;
    surface->tooltip.prevMouseX = 0;
    surface->tooltip.prevMouseY = 0;
}
