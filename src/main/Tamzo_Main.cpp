#include "main/Tamzo_Main.h"

#include "app/Vex_Utils.h"
#include "app/Welcome.h"
#include "display/VexCursors.h"
#include "display/Vex_Graphics.h"
#include "frontend/BHighscores.h"
#include "frontend/Menu.h"
#include "game/MainGame.h"
#include "sound/SoundEngine.h"
#if TAMZO_EDITOR
#include "editor/Editor.h"
#endif

// The lower layers never call upward: what they hand to a higher one is set here, once.
static void ConnectLayers()
{
    gMainGameHooks.showHighscores = LaunchHighscores;
#if TAMZO_EDITOR
    Editor_Install();
#endif
}

bool InitManagers()
{
    ConnectLayers();
    if (!Vex_InitErrors()) return false;
    if (!ShowWelcomeDialog()) {
        LogInfo("ShowWelcomeDialog FAILED c'est DINGUE !");
        return false;
    }
    LogInfo("ShowWelcomeDialog ok");
    if (!InitializeGraphicEngine(isWindowed)) {
        LogInfo("InitializeGraphicEngine FAILED ");
        return false;
    }
    LogInfo("InitializeGraphicEngine ok");
    if (!InitialiseCursors()) {
        LogInfo("InitialiseCursors FAILED");
        return false;
    }
    LogInfo("InitialiseCursors OK");
    // A machine without sound still plays.
    Sound_InitEngine();
    return true;
}

void FreeEverything()
{
    FreeCursors();
    Sound_FreeEngine();
    FreeGraphicEngine();
    LogInfo("FreeEverything done");
}

int Tamzo_Main()
{
    // Whatever fails during start-up has shown its own message; the steps that succeeded are
    // left to the end of the process. A failed start ends with status 1, so that a launcher can
    // tell it from a player's Quit.
    if (!InitManagers()) return WelcomeEndedWithQuit() ? 0 : 1;
    // The editor's controls need no library start-up here: the toolkit starts with its window.
    bool ok = Launch_GameMenu();
    FreeEverything();
    return ok ? 0 : 1;
}
