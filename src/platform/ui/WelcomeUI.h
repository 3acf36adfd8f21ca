#pragma once
// Widgets of the welcome dialog and of the password dialog. The game's logic (app/Welcome) owns
// what the dialogs show, in a WelcomeView or a PasswordView; a back end shows that view and hands
// every user action to the dialog procedure, which updates the view, and then shows it again.
// The SDL build shows real FLTK dialogs; the headless build answers from its options
// ("welcome", "lang", "fullscreen", "plock", "help", "password", "passdialog").

enum {
    WUI_TEXT_SIZE = 512,
    WUI_ITEM_SIZE = 256,
    WUI_MAX_ITEMS = 32,     // languages in the list; the rest are not offered
    WUI_PASS_SIZE = 256,    // the typed password holds at most 255 characters
};

// Control ids, as the dialog templates number them.
enum {
    WUI_ID_CANCEL = 2,      // Escape or the close box
    WUI_ID_LIST = 101,
    WUI_ID_OK = 102,
    WUI_ID_QUIT = 103,      // "Cancel" in the password dialog
    WUI_ID_LABEL = 104,
    WUI_ID_FULLSCREEN = 105,
    WUI_ID_HELP = 107,
    WUI_ID_PLOCK = 108,
    WUI_ID_PASSWORD = 109,
    WUI_ID_URL = 135,
};

enum { WUI_MSG_INIT = 1, WUI_MSG_COMMAND = 2 };
enum { WUI_NOTIFY_CLICKED = 0, WUI_NOTIFY_SELCHANGE = 1 };
// What a dialog procedure returns while its dialog stays open.
enum { WUI_STAY = -1 };

struct WelcomeView {
    char title[WUI_TEXT_SIZE];
    char label[WUI_TEXT_SIZE];          // "Please Select Your Language :"
    char url[WUI_TEXT_SIZE];            // the web-address line
    int urlX, urlY, urlW, urlH;         // its place, in dialog units
    char okText[WUI_TEXT_SIZE];
    char quitText[WUI_TEXT_SIZE];
    char fullscreenText[WUI_TEXT_SIZE];
    char helpText[WUI_TEXT_SIZE];
    char plockText[WUI_TEXT_SIZE];
    int itemCount;                      // the language list, already in display order
    char items[WUI_MAX_ITEMS][WUI_ITEM_SIZE];
    int selection;                      // -1: nothing selected
    bool fullscreenChecked;
    bool plockChecked;
    // The two check boxes' texts in every language of the list, so that the boxes can be made
    // wide enough for the longest before any language is chosen.
    int sizingCount;
    char sizingFullscreen[WUI_MAX_ITEMS][WUI_ITEM_SIZE];
    char sizingPlock[WUI_MAX_ITEMS][WUI_ITEM_SIZE];
};

struct PasswordView {
    char title[WUI_TEXT_SIZE];
    char label[WUI_TEXT_SIZE];
    char okText[WUI_TEXT_SIZE];
    char cancelText[WUI_TEXT_SIZE];
    char typed[WUI_PASS_SIZE];          // what the edit field holds when Ok is pressed
};

// On WUI_MSG_INIT the procedure fills the view; on WUI_MSG_COMMAND it handles control `id`
// (the view already shows the action: a toggled box, the new selection; `code` tells a list
// selection change). Returns the dialog's result when the command ends the dialog, else WUI_STAY.
typedef int (*WelcomeUIProc)(WelcomeView* view, int message, int id, int code);
typedef int (*PasswordUIProc)(PasswordView* view, int message, int id);

// Run the dialog modally until its procedure ends it, and return that result;
// -1 when the dialog cannot be shown.
int WelcomeUI_RunWelcome(WelcomeView* view, WelcomeUIProc proc);
int WelcomeUI_RunPassword(PasswordView* view, PasswordUIProc proc);
