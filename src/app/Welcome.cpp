// Stand-in until the welcome dialog exists: keeps the stored preferences and starts.
#include "app/Welcome.h"
#include "app/Vex_Utils.h"

bool ShowWelcomeDialog()
{
    Vex_LoadBootUpPrefs();
    return true;
}

void ShowTamzoHelp() {}
void RestaureResolution() {}
