// The welcome dialog and the parental-lock password dialog: their logic. The widgets live in
// platform/ui and only show the views filled here.
#include "app/Welcome.h"
#include "app/Vex_Utils.h"
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

static const char kLanguagesSection[] = "LANGUAGES";
static const char kLanguageLabel[] = "Please Select Your Language :";
static const char kPasswordFile[] = "plock.txt";
// The parental password when plock.txt does not exist: a setting of the ini file.
static const char kPasswordSection[] = "DATA";
static const char kPasswordKey[] = "parentalpassword";
static const char kPasswordDefault[] = "mivolt";

#if TAMZO_EDITOR
static const char kWebAddress[] = "https://tamzo.example/";
#else
static const char kSponsorDefault[] = "https://tamzo.example/";
#endif

static void CopyText(char* dst, size_t size, const char* src)
{
    std::snprintf(dst, size, "%s", src ? src : "");
}

// The profile reader compares without regard to case, as the list box sorts.
static int CompareNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char ca = (unsigned char)*a, cb = (unsigned char)*b;
        if (ca >= 'A' && ca <= 'Z') ca = (unsigned char)(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = (unsigned char)(cb - 'A' + 'a');
        if (ca != cb || ca == 0) return (int)ca - (int)cb;
    }
}

// Adds name at its sorted place (after equal names); false when the list is full.
static bool AddSorted(WelcomeView* dlg, const char* name)
{
    if (dlg->itemCount >= WUI_MAX_ITEMS) return false;
    int at = dlg->itemCount;
    while (at > 0 && CompareNoCase(dlg->items[at - 1], name) > 0) --at;
    for (int i = dlg->itemCount; i > at; --i)
        std::memcpy(dlg->items[i], dlg->items[i - 1], WUI_ITEM_SIZE);
    CopyText(dlg->items[at], WUI_ITEM_SIZE, name);
    dlg->itemCount++;
    return true;
}

const char* ReadLanguage(short n)
{
    static char name[256];
    if (n < 1) n = 1;
    char key[16];
    std::snprintf(key, sizeof key, "L%d", (int)n);
    Ini_GetString(IniPath, kLanguagesSection, key, "", name, sizeof name);
    return name[0] ? name : nullptr;
}

static void SetUpLanguages(WelcomeView* dlg)
{
    dlg->itemCount = 0;
    for (short n = 1;; ++n) {
        const char* name = ReadLanguage(n);
        if (!name || !AddSorted(dlg, name)) break;
    }
    dlg->selection = dlg->itemCount > 0 ? 0 : -1;
}

static void AdjustControlsFromPrefs(WelcomeView* dlg)
{
    Vex_LoadBootUpPrefs();
    dlg->fullscreenChecked = !isWindowed;
    dlg->plockChecked = bParentalLock;
    if (languageIndex >= 0) {
        // A stored position past the end of the list selects nothing.
        dlg->selection = languageIndex < dlg->itemCount ? (int)languageIndex : -1;
    }
}

static void AdjustLanguage(WelcomeView* dlg)
{
    if (dlg->selection >= 0 && dlg->selection < dlg->itemCount) {
        languageIndex = dlg->selection;
        CopyText(gLanguage, sizeof gLanguage, dlg->items[dlg->selection]);
    }
    static const struct {
        const char* key;
        const char* def;
        size_t offset;
    } kTexts[] = {
        {"TITLE", "Welcome to TamzoFrelly !", offsetof(WelcomeView, title)},
        {"PLAY", "Play", offsetof(WelcomeView, okText)},
        {"QUIT", "Quit", offsetof(WelcomeView, quitText)},
        {"FULLSCREEN", "Play Fullscreen", offsetof(WelcomeView, fullscreenText)},
        {"HELP", "Help", offsetof(WelcomeView, helpText)},
        {"PLOCK", "Parental Lock", offsetof(WelcomeView, plockText)},
    };
    for (const auto& t : kTexts)
        Ini_GetString(IniPath, gLanguage, t.key, t.def, (char*)dlg + t.offset, WUI_TEXT_SIZE);
    // The prompt follows the language too, so that a French player reads French throughout.
    CopyText(dlg->label, sizeof dlg->label, Vex_LanguageText("LANGUAGELABEL", kLanguageLabel));
#if !TAMZO_EDITOR
    Ini_GetString(IniPath, "DATA", "urlsponsor", kSponsorDefault, dlg->url, sizeof dlg->url);
#endif
}

static void InitWelcomeView(WelcomeView* dlg)
{
    std::memset(dlg, 0, sizeof *dlg);
    CopyText(dlg->title, sizeof dlg->title, "Welcome to TamzoFrelly !");
    CopyText(dlg->label, sizeof dlg->label, kLanguageLabel);
    CopyText(dlg->okText, sizeof dlg->okText, "Ok");
    CopyText(dlg->quitText, sizeof dlg->quitText, "Quit");
    CopyText(dlg->fullscreenText, sizeof dlg->fullscreenText, "Play Fullscreen");
    CopyText(dlg->helpText, sizeof dlg->helpText, "Help");
    CopyText(dlg->plockText, sizeof dlg->plockText, "Parental Lock");
#if TAMZO_EDITOR
    CopyText(dlg->url, sizeof dlg->url, kWebAddress);
    dlg->urlX = 35; dlg->urlY = 100; dlg->urlW = 135; dlg->urlH = 15;
#else
    dlg->urlX = 55; dlg->urlY = 100; dlg->urlW = 100; dlg->urlH = 15;
#endif
    dlg->selection = -1;
}

static void ShowTamzoHelp();

int DialogProc(WelcomeView* dlg, int message, int id, int code)
{
    if (message == WUI_MSG_INIT) {
        InitWelcomeView(dlg);
        SetUpLanguages(dlg);
        // The check boxes' texts of every language, for the widgets' sizes.
        dlg->sizingCount = dlg->itemCount;
        for (int i = 0; i < dlg->itemCount; ++i) {
            Ini_GetString(IniPath, dlg->items[i], "FULLSCREEN", "Play Fullscreen", dlg->sizingFullscreen[i], WUI_ITEM_SIZE);
            Ini_GetString(IniPath, dlg->items[i], "PLOCK", "Parental Lock", dlg->sizingPlock[i], WUI_ITEM_SIZE);
        }
        AdjustControlsFromPrefs(dlg);
        AdjustLanguage(dlg);
        return WUI_STAY;
    }
    if (message != WUI_MSG_COMMAND) return WUI_STAY;

    if (code == WUI_NOTIFY_SELCHANGE) AdjustLanguage(dlg);
    switch (id) {
    case WUI_ID_OK:
        bParentalLock = dlg->plockChecked;
        isWindowed = !dlg->fullscreenChecked;
        Vex_WriteBootUpPrefs();
        return 0;
    case WUI_ID_QUIT:
        return 1;
    case WUI_ID_HELP:
        ShowTamzoHelp();
        return WUI_STAY;
    case WUI_ID_PLOCK:
        if (!dlg->plockChecked) {
            static PasswordView pass;
            // Only an accepted password turns the lock off: a dialog that could not be shown
            // keeps it on as well as Cancel does.
            if (WelcomeUI_RunPassword(&pass, EnterPassProc) != 1) dlg->plockChecked = true;
        }
        return WUI_STAY;
    default:
        // The full-screen box, the list, Escape and the close box: only Ok or Quit leave.
        return WUI_STAY;
    }
}

static bool sQuitChosen = false;

bool ShowWelcomeDialog()
{
    // The game window, made after this dialog, shows the program's own icon.
    Window_SetIcon(TAMZO_EDITOR ? "icons/tamzo-editor-64.png" : "icons/tamzo-64.png");
    // The editor's window goes beside the game's: its game window starts at 1:1 unless asked.
    Window_SetAutomaticLargest(!TAMZO_EDITOR);
    static WelcomeView view;
    int r = WelcomeUI_RunWelcome(&view, DialogProc);
    sQuitChosen = r == 1;
    return r == 0;
}

bool WelcomeEndedWithQuit()
{
    return sQuitChosen;
}

// Opens the current language's help document with the desktop's viewer; when no viewer can be
// started, a message box gives the document's path.
static void ShowTamzoHelp()
{
    char helpFile[VEX_MAX_PATH];
    Vex_GetMessageString(gLanguage, "HELPFILE", helpFile, sizeof helpFile);
    char path[VEX_MAX_PATH];
    std::snprintf(path, sizeof path, "%s", Vex_MakeFilePath(helpFile));
    if (Shell_OpenDocument(path)) return;
    // No viewer could be started (no xdg-open...): at least say where the help is.
    char caption[WUI_TEXT_SIZE];
    Ini_GetString(IniPath, gLanguage, "HELP", "Help", caption, sizeof caption);
    Dialogs_Message(path, caption);
}

// The password that unlocks: the first 255 bytes of plock.txt, without a single line end at the
// end of the file (so a file saved by any text editor works), or the configured password when
// the file does not exist or cannot be read. False when no typed text can match: a NUL byte in
// the file is part of its password, and no one can type it.
static bool ReadGoodPassword(char* out, size_t size)
{
    std::memset(out, 0, size);
    std::FILE* f = File_OpenRegular(Vex_MakeFilePath(kPasswordFile));
    if (f) {
        // Two more bytes than fit: a line end right after a full-length password is still seen.
        char buf[WUI_PASS_SIZE + 2];
        size_t n = std::fread(buf, 1, sizeof buf, f);
        bool whole = n < sizeof buf || std::fgetc(f) == EOF;
        bool failed = std::ferror(f) != 0;
        std::fclose(f);
        if (!failed) {
            if (whole && n >= 1 && buf[n - 1] == '\n') {
                --n;
                if (n >= 1 && buf[n - 1] == '\r') --n;
            }
            bool typable = std::memchr(buf, 0, n) == nullptr;
            if (n > size - 1) n = size - 1;
            std::memcpy(out, buf, n);
            return typable;
        }
    }
    Ini_GetString(IniPath, kPasswordSection, kPasswordKey, kPasswordDefault, out, size);
    return true;
}

int EnterPassProc(PasswordView* dlg, int message, int id)
{
    static char goodpass[WUI_PASS_SIZE];
    static bool typable = true;
    if (message == WUI_MSG_INIT) {
        std::memset(dlg, 0, sizeof *dlg);
        CopyText(dlg->title, sizeof dlg->title, Vex_LanguageText("PASSTITLE", "Enter Password."));
        CopyText(dlg->label, sizeof dlg->label,
                 Vex_LanguageText("PASSLABEL", "Please Enter Password to disable parental lock  :"));
        CopyText(dlg->okText, sizeof dlg->okText, Vex_LanguageText("OK", "Ok"));
        CopyText(dlg->cancelText, sizeof dlg->cancelText, Vex_LanguageText("CANCEL", "Cancel"));
        typable = ReadGoodPassword(goodpass, sizeof goodpass);
        return WUI_STAY;
    }
    if (message != WUI_MSG_COMMAND) return WUI_STAY;
    switch (id) {
    case WUI_ID_OK:
        dlg->typed[sizeof dlg->typed - 1] = '\0';
        // The whole typed text must be the password: a longer text that merely starts with it
        // does not unlock.
        if (typable && std::strcmp(dlg->typed, goodpass) == 0) return 1;
        Dialogs_Message(Vex_LanguageText("BADPASSWORD", "Invalid password"), Vex_LanguageText("ERROR", "Error"));
        return WUI_STAY;
    case WUI_ID_QUIT:
        return 0;
    default:
        return WUI_STAY;
    }
}
