// The welcome and password dialogs on the headless back end: the back end's options play the
// player's part (see docs/headless.md), pressing the controls through the same dialog procedure.
#include "platform/ui/WelcomeUI.h"
#include "platform/Platform.h"

#include <cstdio>
#include <cstring>

static bool OptionIs(const char* name, const char* value)
{
    const char* v = Platform_Option(name);
    return v && std::strcmp(v, value) == 0;
}

// "0" or "1" for a check box; -1 when the option is absent or says something else.
static int OptionFlag(const char* name)
{
    if (OptionIs(name, "1")) return 1;
    if (OptionIs(name, "0")) return 0;
    return -1;
}

int WelcomeUI_RunWelcome(WelcomeView* view, WelcomeUIProc proc)
{
    if (OptionIs("welcome", "fail")) return -1;
    proc(view, WUI_MSG_INIT, 0, 0);
    int r = WUI_STAY;

    if (const char* lang = Platform_Option("lang")) {
        int found = -1;
        for (int i = 0; i < view->itemCount; ++i)
            if (std::strcmp(view->items[i], lang) == 0) { found = i; break; }
        if (found < 0) {
            std::fprintf(stderr, "headless: lang=%s is not in the language list\n", lang);
        } else {
            view->selection = found;
            r = proc(view, WUI_MSG_COMMAND, WUI_ID_LIST, WUI_NOTIFY_SELCHANGE);
            if (r != WUI_STAY) return r;
        }
    }
    int fullscreen = OptionFlag("fullscreen");
    if (fullscreen >= 0 && (fullscreen == 1) != view->fullscreenChecked) {
        view->fullscreenChecked = fullscreen == 1;
        r = proc(view, WUI_MSG_COMMAND, WUI_ID_FULLSCREEN, WUI_NOTIFY_CLICKED);
        if (r != WUI_STAY) return r;
    }
    int plock = OptionFlag("plock");
    if (plock >= 0 && (plock == 1) != view->plockChecked) {
        view->plockChecked = plock == 1;
        r = proc(view, WUI_MSG_COMMAND, WUI_ID_PLOCK, WUI_NOTIFY_CLICKED);
        if (r != WUI_STAY) return r;
    }
    if (OptionFlag("help") == 1) {
        r = proc(view, WUI_MSG_COMMAND, WUI_ID_HELP, WUI_NOTIFY_CLICKED);
        if (r != WUI_STAY) return r;
    }
    int last = OptionIs("welcome", "quit") ? WUI_ID_QUIT : WUI_ID_OK;
    r = proc(view, WUI_MSG_COMMAND, last, WUI_NOTIFY_CLICKED);
    return r == WUI_STAY ? -1 : r;
}

int WelcomeUI_RunPassword(PasswordView* view, PasswordUIProc proc)
{
    if (OptionIs("passdialog", "fail")) return -1;
    proc(view, WUI_MSG_INIT, 0);
    if (const char* typed = Platform_Option("password")) {
        std::snprintf(view->typed, sizeof view->typed, "%s", typed);
        int r = proc(view, WUI_MSG_COMMAND, WUI_ID_OK);
        if (r != WUI_STAY) return r;
    }
    // No password, or a refused one: the player gives up.
    int r = proc(view, WUI_MSG_COMMAND, WUI_ID_QUIT);
    return r == WUI_STAY ? 0 : r;
}
