// The welcome and password dialogs with FLTK: modal windows shown before the game window exists.
// Controls sit where the dialog templates put them, in dialog units of the templates' font
// (8 pt, base units 6 x 13 pixels: x * 6 / 4, y * 13 / 8).
// With TAMZO_UI_TRACE=file in the environment, every state shown is appended to that file as
// "dialog.field=value" lines, so tests can read what the dialog displays.
#include "platform/ui/WelcomeUI.h"
#include "resources/Resources.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
#ifdef _WIN32
#include "platform/WinSystem.h"
#endif

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The caption height that the templates' sizing adds (in pixels, converted with the rest);
// the window manager draws its own title bar above our client area.
static const int kCaptionHeight = 18;
static const int kFontSize = 11;

// The game declares itself DPI-aware on Windows, so Windows no longer stretches the dialogs:
// every size grows with the screen's DPI there instead (from 96 dpi, 100 %).
static int Scaled(int v)
{
#ifdef _WIN32
    static const int dpi = Win_ScreenDpi();
    if (dpi > 96) return v * dpi / 96;
#endif
    return v;
}

static int DUX(int x) { return Scaled(x * 6 / 4); }
static int DUY(int y) { return Scaled(y * 13 / 8); }

// Ini texts may be UTF-8 or Latin-1 (Windows editors); FLTK wants UTF-8.
static void ToUtf8(const char* in, char* out, size_t size)
{
    unsigned len = (unsigned)std::strlen(in);
    if (fl_utf8test(in, len)) {
        std::snprintf(out, size, "%s", in);
    } else {
        unsigned n = fl_utf8froma(out, (unsigned)size, in, len);
        if (n >= size) out[size - 1] = '\0';
    }
}

// A label shows its text as it stands: '&' and '@' are FLTK's markup characters.
static void SetLabel(Fl_Widget* w, const char* text)
{
    char utf[WUI_TEXT_SIZE * 3];
    ToUtf8(text, utf, sizeof utf);
    char out[sizeof utf * 2];
    size_t o = 0;
    for (const char* p = utf; *p && o + 2 < sizeof out; ++p) {
        if (*p == '&' || *p == '@') out[o++] = *p;
        out[o++] = *p;
    }
    out[o] = '\0';
    if (!w->label() || std::strcmp(w->label(), out) != 0) w->copy_label(out);
}

static void SetTitle(Fl_Window* w, const char* text)
{
    char utf[WUI_TEXT_SIZE * 3];
    ToUtf8(text, utf, sizeof utf);
    if (!w->label() || std::strcmp(w->label(), utf) != 0) w->copy_label(utf);
}

static std::FILE* OpenTrace()
{
    const char* path = std::getenv("TAMZO_UI_TRACE");
    return path && *path ? std::fopen(path, "a") : nullptr;
}

static bool CanShowDialogs()
{
    // FLTK ends the program when it cannot reach a display; find out before it tries.
#ifdef _WIN32
    return true;  // the desktop is always there
#endif
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    std::fprintf(stderr, "tamzo: no display to show the welcome dialog on\n");
    return false;
}

static void Centre(Fl_Window* win, int w, int h)
{
    int sx, sy, sw, sh;
    Fl::screen_xywh(sx, sy, sw, sh, 0);
    win->resize(sx + (sw - w) / 2, sy + (sh - h) / 2, w, h);
}

// FLTK switches the character locale to the environment's when it opens the display; the rest
// of the program keeps the one it started with (under C.UTF-8, SDL would otherwise label the
// game window's title with an encoding that X clients cannot read back).
namespace {
struct LocaleKeeper {
    char saved[64] = "";
    LocaleKeeper()
    {
        if (const char* l = std::setlocale(LC_CTYPE, nullptr)) std::snprintf(saved, sizeof saved, "%s", l);
    }
    ~LocaleKeeper()
    {
        if (saved[0]) std::setlocale(LC_CTYPE, saved);
    }
};
}  // namespace

// Runs win until *done; false when the window went away by other means.
static bool RunModal(Fl_Double_Window* win, const bool* done)
{
    win->set_modal();
    win->show();
    while (!*done && win->shown()) Fl::wait();
    win->hide();
    Fl::check();
    return *done;
}

// ---- welcome dialog -----------------------------------------------------------------------------

namespace {
struct WelcomeDlg {
    Fl_Double_Window* win;
    Fl_Box* label;
    Fl_Box* url;
    Fl_Hold_Browser* list;
    Fl_Check_Button* fullscreen;
    Fl_Check_Button* plock;
    Fl_Return_Button* ok;
    Fl_Button* quit;
    Fl_Button* help;
    WelcomeView* view;
    WelcomeUIProc proc;
    bool done;
    int result;
};
}  // namespace

static void TraceWelcome(const WelcomeView* v)
{
    std::FILE* f = OpenTrace();
    if (!f) return;
    std::fprintf(f, "welcome.title=%s\nwelcome.label=%s\nwelcome.url=%s\nwelcome.ok=%s\n"
                    "welcome.quit=%s\nwelcome.fullscreen=%s\nwelcome.help=%s\nwelcome.plock=%s\n",
                 v->title, v->label, v->url, v->okText, v->quitText, v->fullscreenText,
                 v->helpText, v->plockText);
    std::fprintf(f, "welcome.items=");
    for (int i = 0; i < v->itemCount; ++i) std::fprintf(f, "%s%s", i ? "|" : "", v->items[i]);
    std::fprintf(f, "\nwelcome.selection=%d\nwelcome.fullscreen_checked=%d\nwelcome.plock_checked=%d\n",
                 v->selection, v->fullscreenChecked ? 1 : 0, v->plockChecked ? 1 : 0);
    std::fclose(f);
}

static void TraceEnd(const char* dialog, int result)
{
    if (std::FILE* f = OpenTrace()) {
        std::fprintf(f, "%s.end=%d\n", dialog, result);
        std::fclose(f);
    }
}

static void ShowWelcomeView(WelcomeDlg* d)
{
    const WelcomeView* v = d->view;
    SetTitle(d->win, v->title);
    SetLabel(d->label, v->label);
    SetLabel(d->url, v->url);
    SetLabel(d->ok, v->okText);
    SetLabel(d->quit, v->quitText);
    SetLabel(d->fullscreen, v->fullscreenText);
    // The template's boxes are narrow: a text cut at their edge is shown whole as a tooltip.
    d->fullscreen->copy_tooltip(d->fullscreen->label());
    SetLabel(d->help, v->helpText);
    SetLabel(d->plock, v->plockText);
    d->plock->copy_tooltip(d->plock->label());

    int count = v->itemCount < 0 ? 0 : (v->itemCount > WUI_MAX_ITEMS ? WUI_MAX_ITEMS : v->itemCount);
    bool same = d->list->size() == count;
    char utf[WUI_ITEM_SIZE * 3];
    for (int i = 0; same && i < count; ++i) {
        ToUtf8(v->items[i], utf, sizeof utf);
        same = std::strcmp(d->list->text(i + 1), utf) == 0;
    }
    if (!same) {
        d->list->clear();
        for (int i = 0; i < count; ++i) {
            ToUtf8(v->items[i], utf, sizeof utf);
            d->list->add(utf);
        }
    }
    if (v->selection >= 0 && v->selection < count) d->list->value(v->selection + 1);
    else d->list->deselect();

    d->fullscreen->value(v->fullscreenChecked ? 1 : 0);
    d->plock->value(v->plockChecked ? 1 : 0);
    d->win->redraw();
    TraceWelcome(v);
}

static void WelcomeCommand(WelcomeDlg* d, int id, int code)
{
    if (d->done) return;
    int r = d->proc(d->view, WUI_MSG_COMMAND, id, code);
    if (r != WUI_STAY) {
        d->done = true;
        d->result = r;
        return;
    }
    ShowWelcomeView(d);
}

static void OnWelcomeWidget(Fl_Widget* w, void* data)
{
    WelcomeDlg* d = (WelcomeDlg*)data;
    if (w == d->list) {
        int line = d->list->value();
        if (line == 0) {
            // A click below the last item keeps the selection, as a list box does.
            ShowWelcomeView(d);
            return;
        }
        d->view->selection = line - 1;
        WelcomeCommand(d, WUI_ID_LIST, WUI_NOTIFY_SELCHANGE);
    } else if (w == d->fullscreen) {
        d->view->fullscreenChecked = d->fullscreen->value() != 0;
        WelcomeCommand(d, WUI_ID_FULLSCREEN, WUI_NOTIFY_CLICKED);
    } else if (w == d->plock) {
        d->view->plockChecked = d->plock->value() != 0;
        WelcomeCommand(d, WUI_ID_PLOCK, WUI_NOTIFY_CLICKED);
    } else if (w == d->ok) {
        WelcomeCommand(d, WUI_ID_OK, WUI_NOTIFY_CLICKED);
    } else if (w == d->quit) {
        WelcomeCommand(d, WUI_ID_QUIT, WUI_NOTIFY_CLICKED);
    } else if (w == d->help) {
        WelcomeCommand(d, WUI_ID_HELP, WUI_NOTIFY_CLICKED);
    } else {
        // The window itself: Escape or the close box.
        WelcomeCommand(d, WUI_ID_CANCEL, WUI_NOTIFY_CLICKED);
    }
}

// Width of a check box whose label is the longest of these texts (Latin-1) at the dialog's font:
// the box, its margins and the text.
static int CheckBoxWidth(const char (*texts)[WUI_ITEM_SIZE], int count, const char* current)
{
    fl_open_display();
    fl_font(FL_HELVETICA, kFontSize);
    char utf[WUI_ITEM_SIZE * 3];
    int widest = 0;
    for (int i = -1; i < count && i < WUI_MAX_ITEMS; ++i) {
        ToUtf8(i < 0 ? current : texts[i], utf, sizeof utf);
        int tw = 0, th = 0;
        fl_measure(utf, tw, th, 0);
        widest = std::max(widest, tw);
    }
    // Fl_Check_Button: the box is about the font's height, with a few pixels around it.
    return widest + kFontSize + 12;
}

static void Style(Fl_Widget* w)
{
    w->labelsize(Scaled(kFontSize));
    w->labelfont(FL_HELVETICA);
}

int WelcomeUI_RunWelcome(WelcomeView* view, WelcomeUIProc proc)
{
    if (!CanShowDialogs()) return -1;
    LocaleKeeper keepLocale;
    WelcomeDlg d = {};
    d.view = view;
    d.proc = proc;

    // The procedure fills the view first: the web-address line's place comes with it.
    proc(view, WUI_MSG_INIT, 0, 0);
    int w = DUX(280), h = DUY(kCaptionHeight + 110) - Scaled(kCaptionHeight);
    d.win = new Fl_Double_Window(w, h);
    d.win->begin();

    Fl_PNG_Image* picture = nullptr;
    if (const TamzoResource* res = Resource_Find("welcome.png")) {
        picture = new Fl_PNG_Image("welcome.png", res->data, (int)res->size);
        if (picture->fail() || picture->w() <= 0) { delete picture; picture = nullptr; }
    }
    // A static picture takes the size of its bitmap (grown with the rest on a dense screen).
    Fl_Image* shown = picture;
    if (picture && Scaled(picture->w()) != picture->w())
        shown = picture->copy(Scaled(picture->w()), Scaled(picture->h()));
    Fl_Box* pictureBox = new Fl_Box(DUX(5), DUY(7), shown ? shown->w() : 1, shown ? shown->h() : 1);
    pictureBox->box(FL_NO_BOX);
    if (shown) pictureBox->image(shown);

    // Created in the templates' tab order; the list takes the focus first.
    d.list = new Fl_Hold_Browser(DUX(150), DUY(17), DUX(120), DUY(60));
    d.list->textsize(Scaled(kFontSize));
    d.list->format_char(0);
    d.list->when(FL_WHEN_CHANGED);
    // The two check boxes side by side, each as wide as its longest text in any language (the
    // template's 50 and 90 units cut "Play Fullscreen"); the dialog widens when they need it.
    const int boxX = DUX(150), gap = 8;
    const int fsW = std::max(DUX(50), CheckBoxWidth(view->sizingFullscreen, view->sizingCount, view->fullscreenText));
    const int plW = std::max(DUX(70), CheckBoxWidth(view->sizingPlock, view->sizingCount, view->plockText));
    if (boxX + fsW + gap + plW + gap > w) {
        w = boxX + fsW + gap + plW + gap;
        d.win->size(w, h);
    }
    d.fullscreen = new Fl_Check_Button(boxX, DUY(72), fsW, DUY(15));
    d.plock = new Fl_Check_Button(boxX + fsW + gap, DUY(72), plW, DUY(15));
    if (std::FILE* f = OpenTrace()) {
        std::fprintf(f, "welcome.layout=fullscreen %d %d plock %d %d window %d\n", boxX, fsW, boxX + fsW + gap, plW, w);
        std::fclose(f);
    }
    d.ok = new Fl_Return_Button(DUX(220), DUY(95), DUX(50), DUY(16));
    d.quit = new Fl_Button(DUX(160), DUY(95), DUX(50), DUY(16));
    d.help = new Fl_Button(DUX(5), DUY(95), DUX(50), DUY(16));
    d.label = new Fl_Box(DUX(150), DUY(7), DUX(100), DUY(20));
    // One line, as the template's font fits it; it may run past its box to the window's edge.
    d.label->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
    d.url = new Fl_Box(DUX(view->urlX), DUY(view->urlY), DUX(view->urlW), DUY(view->urlH));
    d.url->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP | FL_ALIGN_CLIP);
    Fl_Widget* controls[] = {d.list, d.fullscreen, d.plock, d.ok, d.quit, d.help, d.label, d.url};
    for (Fl_Widget* c : controls) {
        Style(c);
        c->callback(OnWelcomeWidget, &d);
    }
    d.fullscreen->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_CLIP);
    d.plock->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_CLIP);
    d.win->end();
    d.win->callback(OnWelcomeWidget, &d);

    ShowWelcomeView(&d);
    Centre(d.win, w, h);
    bool finished = RunModal(d.win, &d.done);
    int result = finished ? d.result : -1;
    TraceEnd("welcome", result);
    delete d.win;
    if (shown != picture) delete shown;
    delete picture;
    return result;
}

// ---- password dialog ----------------------------------------------------------------------------

namespace {
struct PasswordDlg {
    Fl_Double_Window* win;
    Fl_Box* label;
    Fl_Secret_Input* input;
    Fl_Return_Button* ok;
    Fl_Button* cancel;
    PasswordView* view;
    PasswordUIProc proc;
    bool done;
    int result;
};
}  // namespace

static void TracePassword(const PasswordView* v)
{
    std::FILE* f = OpenTrace();
    if (!f) return;
    // The typed text is not written: a trace must not give the password away.
    std::fprintf(f, "password.title=%s\npassword.label=%s\npassword.ok=%s\npassword.cancel=%s\n",
                 v->title, v->label, v->okText, v->cancelText);
    std::fclose(f);
}

static void OnPasswordWidget(Fl_Widget* w, void* data)
{
    PasswordDlg* d = (PasswordDlg*)data;
    if (d->done) return;
    int id = w == d->ok ? WUI_ID_OK : w == d->cancel ? WUI_ID_QUIT : WUI_ID_CANCEL;
    if (id == WUI_ID_OK) std::snprintf(d->view->typed, sizeof d->view->typed, "%s", d->input->value());
    int r = d->proc(d->view, WUI_MSG_COMMAND, id);
    std::memset(d->view->typed, 0, sizeof d->view->typed);
    if (r != WUI_STAY) {
        d->done = true;
        d->result = r;
    }
}

int WelcomeUI_RunPassword(PasswordView* view, PasswordUIProc proc)
{
    if (!CanShowDialogs()) return -1;
    LocaleKeeper keepLocale;
    PasswordDlg d = {};
    d.view = view;
    d.proc = proc;

    int w = DUX(220), h = DUY(kCaptionHeight + 60) - Scaled(kCaptionHeight);
    d.win = new Fl_Double_Window(w, h);
    d.win->begin();
    d.input = new Fl_Secret_Input(DUX(10), DUY(20), DUX(195), DUY(12));
    d.input->textsize(Scaled(kFontSize));
    d.input->maximum_size(WUI_PASS_SIZE - 1);
    d.ok = new Fl_Return_Button(DUX(160), DUY(40), DUX(50), DUY(16));
    d.cancel = new Fl_Button(DUX(100), DUY(40), DUX(50), DUY(16));
    d.label = new Fl_Box(DUX(10), DUY(7), DUX(210), DUY(15));
    d.label->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_CLIP);
    Fl_Widget* controls[] = {d.input, d.ok, d.cancel, d.label};
    for (Fl_Widget* c : controls) {
        Style(c);
        c->callback(OnPasswordWidget, &d);
    }
    // Typing must not end anything; only the buttons act.
    d.input->when(FL_WHEN_NEVER);
    d.win->end();
    d.win->callback(OnPasswordWidget, &d);

    proc(view, WUI_MSG_INIT, 0);
    SetTitle(d.win, view->title);
    SetLabel(d.label, view->label);
    SetLabel(d.ok, view->okText);
    SetLabel(d.cancel, view->cancelText);
    TracePassword(view);
    Centre(d.win, w, h);
    bool finished = RunModal(d.win, &d.done);
    int result = finished ? d.result : -1;
    TraceEnd("password", result);
    delete d.win;
    return result;
}
