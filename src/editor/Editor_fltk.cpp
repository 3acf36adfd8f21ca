// The "Mini Editor" window in FLTK: menu, toolbar, sliders, lists, check boxes, the tabbed
// palette with its scroll bars, the number boxes, the help window, the About box and the map
// file dialogs. Every widget reports to the CEditor, which holds the state; the widgets only
// show it.
#include "editor/EditorWindow.h"
#include "TamzoVersion.h"

#if TAMZO_EDITOR

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hor_Slider.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/Vex_Utils.h"
#include "display/Vex_Surfaces.h"
#include "editor/ControlCreator.h"
#include "editor/Editor.h"
#include "platform/Platform.h"
#include "resources/Resources.h"

namespace {

const int kMenuH = 25;
const int kClientW = 530;
const int kClientH = 530;
const int kTabRow = 22;   // height of the row of tab labels
const int kTabsY = 252;   // the tab control, in the client area
const int kKeyStep[3] = {5, 10, 5};   // arrow-key steps of the sliders (Shift: one position)

// Width of a text in the controls' font.
int TextWidth(const char* text)
{
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    return (int)(fl_width(text) + 0.5);
}

Fl_Widget* W(EdControl* c)
{
    return reinterpret_cast<Fl_Widget*>(c);
}

EdControl* C(Fl_Widget* w)
{
    return reinterpret_cast<EdControl*>(w);
}

class PaletteView;

// Activating the editor window in any way gives the next press in the game window back to it.
class EditorMainWindow : public Fl_Double_Window {
public:
    EditorMainWindow(int x, int y, int w, int h, const char* t) : Fl_Double_Window(x, y, w, h, t) {}
    int handle(int e) override
    {
        if (e == FL_PUSH || e == FL_FOCUS) gEditionForeGround = false;
        // Ctrl+Shift+Z redoes as Ctrl+Y does (the menu shows one shortcut per item).
        if (e == FL_SHORTCUT && (Fl::event_state() & FL_CTRL) && (Fl::event_state() & FL_SHIFT) &&
            (Fl::event_key() == 'z' || Fl::event_key() == 'Z') && minieditor) {
            minieditor->Command(EDCMD_REDO);
            return 1;
        }
        return Fl_Double_Window::handle(e);
    }
};

struct PaletteCache {
    const sVxSurface* surface = nullptr;
    long width = 0, height = 0;
    bool dirty = true;
    std::vector<unsigned char> rgb;
};

} // namespace

struct EditorWindow {
    CEditor* ed = nullptr;
    EditorMainWindow* win = nullptr;
    Fl_Group* client = nullptr;
    Fl_Menu_Bar* menu = nullptr;
    Fl_Hor_Slider* sliders[3] = {};
    Fl_Input* boxes[3] = {};
    Fl_Box* speedWarning = nullptr;
    Fl_Box* status = nullptr;
    Fl_Choice* lists[3] = {};
    Fl_Tabs* tabs = nullptr;
    Fl_Group* pages[2] = {};
    Fl_Group* shared = nullptr;
    PaletteView* palette = nullptr;
    Fl_Scrollbar* bars[2] = {};
    Fl_Input* numbers[5] = {};
    std::vector<Fl_Window*> helps;
    Fl_RGB_Image* helpPicture = nullptr;
    Fl_RGB_Image* icon = nullptr;
    PaletteCache cache[2];
};

namespace {

// The palette: the brick sheet or the bonus labels, scrolled, with the pick grid on the bricks.
class PaletteView : public Fl_Widget {
public:
    PaletteView(EditorWindow* owner, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), o(owner) {}

    void draw() override
    {
        CEditor* ed = o->ed;
        ed->PreparePalette();
        fl_push_clip(x(), y(), w(), h());
        fl_rectf(x(), y(), w(), h(), FL_BLACK);
        sVxSurface* s = ed->sourceSurfaceForBlocs;
        long tab = ed->selectedTab == 1 ? 1 : 0;
        PaletteCache& c = o->cache[tab];
        if (s && (c.dirty || c.surface != s || c.width != s->width || c.height != s->height)) {
            c.surface = s;
            c.width = s->width;
            c.height = s->height;
            c.rgb.assign((size_t)c.width * c.height * 3, 0);
            // The key colour shows the palette's black, as it is left out on the wall.
            if (!Editor_SurfaceToRGB(s, c.rgb.data(), c.width, c.height, true)) c.rgb.clear();
            c.dirty = false;
        }
        if (s && !c.rgb.empty()) {
            long hs = ed->GetScrollBarPosition(0), vs = ed->GetScrollBarPosition(1);
            // A 510 x 190 piece of the picture from the scroll position.
            long cw = 510, ch = 190;
            if (hs + cw > c.width) cw = c.width - hs;
            if (vs + ch > c.height) ch = c.height - vs;
            if (cw > 0 && ch > 0 && hs >= 0 && vs >= 0)
                fl_draw_image(c.rgb.data() + ((size_t)vs * c.width + hs) * 3, x(), y(), (int)cw, (int)ch, 3,
                              (int)(c.width * 3));
            if (tab == 0) DrawGrid(ed, c.width, c.height, hs, vs);
            DrawPick(ed, tab, hs, vs);
        }
        fl_pop_clip();
    }

    int handle(int e) override
    {
        CEditor* ed = o->ed;
        switch (e) {
        case FL_PUSH:
            return Fl::event_button() == FL_LEFT_MOUSE ? 1 : 0;
        case FL_RELEASE:
            // As a release outside the palette would not reach it, only releases over it pick.
            if (Fl::event_button() == FL_LEFT_MOUSE && Fl::event_inside(this)) {
                ed->PaletteClick(Fl::event_x() - x(), Fl::event_y() - y());
                redraw();   // the new pick's frame
            }
            return 1;
        case FL_MOUSEWHEEL: {
            int bar = Fl::event_dy() ? 1 : 0;
            int d = bar ? Fl::event_dy() : Fl::event_dx();
            long pos = ed->GetScrollBarPosition(bar) + d * 16;
            if (pos < 0) pos = 0;
            if (pos > 65535) pos = 65535;
            ed->MoveScrollBar((unsigned short)bar, EDSB_THUMBPOSITION, (unsigned short)pos);
            redraw();
            return 1;
        }
        default:
            return Fl_Widget::handle(e);
        }
    }

private:
    EditorWindow* o;

    // The picked piece in a yellow frame.
    void DrawPick(CEditor* ed, long tab, long hs, long vs)
    {
        const sBrique& p = ed->selectedBrick;
        long x1, y1, x2, y2;
        if (tab == 0) {
            if (p.sourceX2 <= p.sourceX || p.sourceY2 <= p.sourceY) return;
            x1 = p.sourceX - hs;
            y1 = p.sourceY - vs;
            x2 = p.sourceX2 - hs;
            y2 = p.sourceY2 - vs;
        } else {
            if (p.bonusID < 0) return;
            x1 = 0 - hs;
            y1 = (long)p.bonusID * EDITOR_BONUS_ROW - vs;
            x2 = EDITOR_BONUS_WIDTH - hs;
            y2 = y1 + EDITOR_BONUS_ROW;
        }
        fl_color(FL_YELLOW);
        for (int k = 0; k < 2; k++)
            fl_rect(x() + (int)x1 + k, y() + (int)y1 + k, (int)(x2 - x1) - 2 * k, (int)(y2 - y1) - 2 * k);
    }

    void DrawGrid(CEditor* ed, long picW, long picH, long hs, long vs)
    {
        long bw = ed->GetBlockWidth(), bh = ed->GetBlockHeight();
        long ix = ed->GetBlockIndexX(), iy = ed->GetBlockIndexY();
        fl_color(FL_WHITE);
        for (long gx = 0; gx < picW; gx += bw) {
            for (long gy = 0; gy < picH; gy += bh) {
                long rx = ix - hs + gx, ry = iy - vs + gy;
                // Compared in palette coordinates, as the frames are drawn.
                if (rx + bw > picW || ry + bh > picH) continue;
                if (rx > w() || ry > h() || rx + bw < 0 || ry + bh < 0) continue;
                fl_rect(x() + (int)rx, y() + (int)ry, (int)bw, (int)bh);
            }
        }
    }
};

long NumberIndex(EditorWindow* w, Fl_Widget* widget)
{
    for (int k = 0; k < 5; k++)
        if (w->numbers[k] == widget) return k;
    return -1;
}

void OnControl(long id, EdControl* control, void* data)
{
    EditorWindow* w = static_cast<EditorWindow*>(data);
    if (!w || !w->ed) return;
    CEditor* ed = w->ed;
    Fl_Widget* widget = W(control);
    switch (id) {
    case EDID_GRAVITY:
    case EDID_MAXSPEED:
    case EDID_SPEEDINC:
        ed->SliderMoved((short)id, (long)static_cast<Fl_Hor_Slider*>(widget)->value());
        // A drag is one undo step; it ends when the button is let go (a key press is one).
        if (Fl::event() != FL_DRAG && Fl::event() != FL_PUSH) ed->EndGesture();
        break;
    case EDID_GRAVITY + EDID_VALUEBOX:
    case EDID_MAXSPEED + EDID_VALUEBOX:
    case EDID_SPEEDINC + EDID_VALUEBOX:
        ed->TypeValue((short)(id - EDID_VALUEBOX), static_cast<Fl_Input*>(widget)->value());
        break;
    case EDID_ANIMATE:
    case EDID_EDITMODE:
        ed->SetCheck((short)id, static_cast<Fl_Check_Button*>(widget)->value() != 0);
        break;
    case EDID_ISLANDS:
    case EDID_BRICKSET:
    case EDID_MUSICS:
        ed->SelectListEntry((short)id, static_cast<Fl_Choice*>(widget)->value());
        break;
    case EDID_TABS: {
        long tab = w->tabs->value() == w->pages[1] ? 1 : 0;
        w->pages[tab]->add(w->shared);
        w->shared->show();
        w->tabs->redraw();
        ed->SelectTab(tab);
        break;
    }
    case EDID_WIDTH:
    case EDID_HEIGHT:
    case EDID_INDEXX:
    case EDID_INDEXY: {
        long k = NumberIndex(w, widget);
        if (k >= 0) ed->SetNumberText((short)id, k, static_cast<Fl_Input*>(widget)->value());
        break;
    }
    default:
        ed->Command(id);
        break;
    }
}

void OnMenu(Fl_Widget*, void* id)
{
    if (minieditor) minieditor->Command((long)(intptr_t)id);
}

void OnScroll(Fl_Widget* widget, void* data)
{
    EditorWindow* w = static_cast<EditorWindow*>(data);
    int bar = widget == w->bars[1] ? 1 : 0;
    long v = static_cast<Fl_Scrollbar*>(widget)->value();
    if (v < 0) v = 0;
    if (v > 65535) v = 65535;
    w->ed->MoveScrollBar((unsigned short)bar, EDSB_THUMBPOSITION, (unsigned short)v);
    w->palette->redraw();
}

void OnClose(Fl_Widget* widget, void*)
{
    // Escape is no close request here; the close box hides the window, the editor lives on
    // (unsaved changes are asked about first).
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    if (minieditor && !minieditor->MayHide()) return;
    widget->hide();
}

Fl_RGB_Image* PictureResource(const char* name)
{
    const TamzoResource* res = Resource_Find(name);
    if (!res || !res->data || res->size == 0 || res->size > (1u << 26)) return nullptr;
    Fl_PNG_Image* png = new Fl_PNG_Image(name, res->data, (int)res->size);
    if (png->fail() || png->w() <= 0 || png->h() <= 0) {
        delete png;
        return nullptr;
    }
    return png;
}

// Places the editor beside the game window: right of it, else left of it, else at the screen's
// right edge.
void PlaceBesideGame(int* x, int* y, int w)
{
    int gx = 0, gy = 0, gw = SCREEN_WIDTH, gh = SCREEN_HEIGHT, sw = 0, sh = 0;
    Window_GetClientOrigin(&gx, &gy);
    Window_GetClientSize(&gw, &gh);   // wider than 800 when the game window is scaled
    Window_GetScreenSize(&sw, &sh);
    const int gap = 10;
    if (gx + gw + gap + w <= sw) *x = gx + gw + gap;
    else if (gx - gap - w >= 0) *x = gx - gap - w;
    else *x = sw - w > 0 ? sw - w : 0;
    *y = gy > 0 ? gy : 50;
}

} // namespace

EditorWindow* EditorWindow_Create(CEditor* editor)
{
#ifdef _WIN32
    if (!editor) return nullptr;  // the Windows desktop is always there
#else
    const char* display = std::getenv("DISPLAY");
    // Without a display the toolkit would end the program; the editor then runs without window.
    if (!editor || !display || !*display) return nullptr;
    fl_open_display();
    if (!fl_display) return nullptr;
#endif

    EditorWindow* w = new EditorWindow;
    w->ed = editor;
    int wx = 50, wy = 50;
    PlaceBesideGame(&wx, &wy, kClientW);
    Fl_Group::current(nullptr);
    w->win = new EditorMainWindow(wx, wy, kClientW, kMenuH + kClientH, "Mini Editor");
    w->win->callback(OnClose);
    w->win->copy_label(editor->title);
    w->win->begin();
    Fl_Menu_Bar* menu = new Fl_Menu_Bar(0, 0, kClientW, kMenuH);
    w->menu = menu;
    menu->textsize(FL_NORMAL_SIZE);
    menu->add("&File/&Load Map", 0, OnMenu, (void*)(intptr_t)EDCMD_LOAD);
    menu->add("&File/&Save Map", 0, OnMenu, (void*)(intptr_t)EDCMD_SAVE, FL_MENU_DIVIDER);
    menu->add("&File/&Hide", 0, OnMenu, (void*)(intptr_t)EDCMD_HIDE);
    menu->add("&Edit/&Undo", FL_CTRL + 'z', OnMenu, (void*)(intptr_t)EDCMD_UNDO);
    menu->add("&Edit/&Redo", FL_CTRL + 'y', OnMenu, (void*)(intptr_t)EDCMD_REDO);
    menu->add("&Help/&Help", 0, OnMenu, (void*)(intptr_t)EDCMD_HELP, FL_MENU_DIVIDER);
    menu->add("&Help/&About", 0, OnMenu, (void*)(intptr_t)EDCMD_ABOUT);
    w->client = new Fl_Group(0, kMenuH, kClientW, kClientH);
    w->client->end();
    w->win->end();

    ControlCreator::SetCallback(OnControl, w);
    EdControl* client = C(w->client);
    ControlCreator::CreateToolBar(client, 0);

    // Ball parameters: label, slider with its track, and the value box beside the slider.
    ControlCreator::CreateGroupBox(client, 5, 40, 255, 172, "Ball Parameters");
    static const char* const sliderTitles[3] = {"Gravity", "Max Ball Speed", "Speed Increment"};
    const int boxW = TextWidth("-00000.000") + 10;
    const int sliderW = 255 - 10 - 8 - boxW - 8;
    for (int k = 0; k < 3; k++) {
        long rowY = 58 + 50 * k;
        EdControl* slider = ControlCreator::CreateSlider(client, 12, rowY, sliderW, 20, EDID_GRAVITY + k, sliderTitles[k]);
        ControlCreator::SetSliderRange(slider, kEditorSliderWidgetMax[k], kKeyStep[k]);
        w->sliders[k] = static_cast<Fl_Hor_Slider*>(W(slider));
        w->boxes[k] = static_cast<Fl_Input*>(W(ControlCreator::CreateEDIT(client, 12 + sliderW + 8, rowY + 18, boxW, 22,
                                                                          EDID_GRAVITY + k)));
    }
    {
        // Beside the speed's label: shown while the top speed is unsafe.
        const char* warn = "above 8: the ball slips through the bat";
        int lw = TextWidth("Max Ball Speed");
        EdControl* c = ControlCreator::CreateStaticText(client, 12 + lw + 8, 108, TextWidth(warn) + 4, 18, warn, 0);
        w->speedWarning = static_cast<Fl_Box*>(W(c));
        w->speedWarning->labelcolor(FL_RED);
        w->speedWarning->hide();
    }

    ControlCreator::CreateGroupBox(client, 268, 40, 257, 172, "Level");
    static const char* const listTitles[3] = {"Background Theme", "Brick Set", "Music"};
    static const long listIds[3] = {EDID_ISLANDS, EDID_BRICKSET, EDID_MUSICS};
    for (int k = 0; k < 3; k++) {
        long rowY = 58 + 50 * k;
        ControlCreator::CreateStaticText(client, 276, rowY, 240, 18, listTitles[k], 0);
        EdControl* combo = ControlCreator::CreateCombo(client, 276, rowY + 18, 240, 150, listIds[k]);
        w->lists[k] = static_cast<Fl_Choice*>(W(combo));
        for (long i = 0; i < editor->lists[k].count; i++) ControlCreator::AddStringToCombo(combo, editor->lists[k].entries[i]);
        EditorWindow_SyncList(w, k);
    }

    // Misc: the two boxes side by side, each as wide as its text.
    ControlCreator::CreateGroupBox(client, 5, 214, 520, 36, "Misc");
    int checkW[2] = {TextWidth("Animate in background") + 30, TextWidth("Edit Mode") + 30};
    Fl_Check_Button* animate = static_cast<Fl_Check_Button*>(
        W(ControlCreator::CreateCheckButton(client, "Animate in background", 12, 226, checkW[0], 22, EDID_ANIMATE)));
    Fl_Check_Button* edit = static_cast<Fl_Check_Button*>(
        W(ControlCreator::CreateCheckButton(client, "Edit Mode", 12 + checkW[0] + 24, 226, checkW[1], 22, EDID_EDITMODE)));
    animate->value(gAnimateInBack ? 1 : 0);
    edit->value(editActive ? 1 : 0);

    EdControl* tabs = ControlCreator::CreateTabs(client, 5, kTabsY, 520, 252, EDID_TABS);
    w->tabs = static_cast<Fl_Tabs*>(W(tabs));
    ControlCreator::InsertTab(tabs, "Bricks");
    ControlCreator::InsertTab(tabs, "Bonuses");
    w->pages[0] = w->tabs->child(0)->as_group();
    w->pages[1] = w->tabs->children() > 1 ? w->tabs->child(1)->as_group() : w->pages[0];
    // One set of palette controls, moved into the page that is shown.
    Fl_Group::current(nullptr);
    w->shared = new Fl_Group(w->tabs->x(), w->tabs->y() + kTabRow, w->tabs->w(), w->tabs->h() - kTabRow);
    w->shared->end();
    w->pages[0]->add(w->shared);
    EdControl* shared = C(w->shared);
    {
        Fl_Group* frame = new Fl_Group(w->shared->x() + 7, w->shared->y() + 4, EDITOR_PALETTE_W, EDITOR_PALETTE_H);
        frame->box(FL_DOWN_BOX);
        int ix = frame->x() + 2, iy = frame->y() + 2;
        w->palette = new PaletteView(w, ix, iy, EDITOR_PALETTE_CLIENT_W, EDITOR_PALETTE_CLIENT_H);
        w->bars[1] = new Fl_Scrollbar(ix + EDITOR_PALETTE_CLIENT_W, iy, EDITOR_PALETTE_W - 4 - EDITOR_PALETTE_CLIENT_W,
                                      EDITOR_PALETTE_CLIENT_H);
        w->bars[0] = new Fl_Scrollbar(ix, iy + EDITOR_PALETTE_CLIENT_H, EDITOR_PALETTE_CLIENT_W,
                                      EDITOR_PALETTE_H - 4 - EDITOR_PALETTE_CLIENT_H);
        w->bars[0]->type(FL_HORIZONTAL);
        for (Fl_Scrollbar* b : w->bars) {
            b->callback(OnScroll, w);
            b->linesize(1);
        }
        frame->end();
        w->shared->add(frame);
    }
    // The grid boxes in one row under the palette, each label as wide as its text.
    struct Box { const char* label; const char* def; long id; int index; };
    const Box numberBoxes[5] = {
        {"Border :", "8", EDID_GRIDDECAL, 4}, {"X :", "0", EDID_INDEXX, 2},        {"Y :", "0", EDID_INDEXY, 3},
        {"Bloc Width :", "50", EDID_WIDTH, 0}, {"Bloc Height :", "50", EDID_HEIGHT, 1},
    };
    long bx = 7;
    const long rowY = 4 + EDITOR_PALETTE_H + 6;
    for (const Box& b : numberBoxes) {
        int lw = TextWidth(b.label) + 2;
        ControlCreator::CreateStaticText(shared, bx, rowY + 1, lw, 18, b.label, 2);
        bx += lw + 4;
        EdControl* in = ControlCreator::CreateNumberEdit(shared, bx, rowY, 40, 17, editor->numberText[b.index], b.id);
        w->numbers[b.index] = static_cast<Fl_Input*>(W(in));
        bx += 40 + 10;
    }
    w->tabs->value(w->pages[editor->selectedTab == 1 ? 1 : 0]);
    w->pages[editor->selectedTab == 1 ? 1 : 0]->add(w->shared);

    // Why the last edit was refused.
    w->status = static_cast<Fl_Box*>(W(ControlCreator::CreateStaticText(client, 8, kTabsY + 254, 514, 20, "", 0)));
    w->status->labelcolor(fl_rgb_color(150, 0, 0));

    for (int k = 0; k < 3; k++) EditorWindow_SyncSlider(w, k);
    EditorWindow_SyncScrollBars(w);
    EditorWindow_SyncEditState(w);

    w->icon = PictureResource("icons/tamzo-editor-32.png");
    if (w->icon) w->win->icon(w->icon);
    return w;
}

void EditorWindow_Destroy(EditorWindow* w)
{
    if (!w) return;
    for (Fl_Window* h : w->helps) delete h;
    w->helps.clear();
    ControlCreator::SetCallback(nullptr, nullptr);
    delete w->win;
    ControlCreator::FreeToolBarImages();
    delete w->helpPicture;
    delete w->icon;
    delete w;
    Fl::flush();
}

void EditorWindow_Show(EditorWindow* w)
{
    if (!w) return;
    w->win->show();
    Fl::flush();
    // The game window keeps the focus: taking it would leave the game inactive, its frame
    // frozen while the level's clock runs on. The toolkit maps and activates the window it
    // shows, so the focus is handed straight back.
    if (Window_Exists()) Window_Raise();
}

void EditorWindow_Hide(EditorWindow* w)
{
    if (w) w->win->hide();
}

void EditorWindow_SyncSlider(EditorWindow* w, int n)
{
    if (!w || n < 0 || n > 2 || !w->sliders[n]) return;
    // A position beyond the track shows at its end; the value itself is kept.
    long pos = w->ed->sliderPos[n];
    if (pos > kEditorSliderWidgetMax[n]) pos = kEditorSliderWidgetMax[n];
    w->sliders[n]->value((double)pos);
    w->boxes[n]->value(w->ed->valueText[n]);
    if (n == 1) {
        bool unsafe = w->ed->SpeedUnsafe();
        w->boxes[1]->color(unsafe ? fl_rgb_color(255, 190, 190) : FL_BACKGROUND2_COLOR);
        w->boxes[1]->tooltip(unsafe ? "Above 8 the ball can slip through the bat" : nullptr);
        if (w->speedWarning) {
            if (unsafe) w->speedWarning->show();
            else w->speedWarning->hide();
        }
        w->boxes[1]->redraw();
        if (w->win) w->win->redraw();
    }
}

void EditorWindow_SyncEditState(EditorWindow* w)
{
    if (!w || !w->menu) return;
    int undo = w->menu->find_index("&Edit/&Undo"), redo = w->menu->find_index("&Edit/&Redo");
    if (undo >= 0) w->menu->mode(undo, w->ed->undoSteps.empty() ? FL_MENU_INACTIVE : 0);
    if (redo >= 0) w->menu->mode(redo, w->ed->redoSteps.empty() ? FL_MENU_INACTIVE : 0);
    if (w->status) {
        w->status->copy_label(w->ed->status);
        w->status->redraw();
    }
}

int EditorWindow_AskUnsaved(EditorWindow* w, const char* text)
{
    if (!w) return Dialogs_YesNo(text, "Unsaved changes") ? EDITOR_ANSWER_SAVE : EDITOR_ANSWER_DISCARD;
    fl_message_title("Unsaved changes");
    // Right to left: Cancel (also Escape and the close box), Save (Return), Discard.
    switch (fl_choice("%s", "&Cancel", "&Save", "&Discard", text ? text : "")) {
    case 1: return EDITOR_ANSWER_SAVE;
    case 2: return EDITOR_ANSWER_DISCARD;
    default: return EDITOR_ANSWER_CANCEL;
    }
}

void EditorWindow_SyncList(EditorWindow* w, int n)
{
    if (!w || n < 0 || n > 2 || !w->lists[n]) return;
    long sel = w->ed->lists[n].selected;
    w->lists[n]->value(sel >= 0 && sel < w->lists[n]->size() - 1 ? (int)sel : -1);
    w->lists[n]->redraw();
}

void EditorWindow_SyncScrollBars(EditorWindow* w)
{
    if (!w || !w->bars[0]) return;
    for (int k = 0; k < 2; k++) {
        const EditorScrollBar& s = w->ed->scroll[k];
        Fl_Scrollbar* b = w->bars[k];
        long total = s.max - s.min + 1;
        long page = s.page < total ? s.page : total;
        b->value((int)s.pos, (int)page, (int)s.min, (int)total);
        // An unneeded bar is disabled, not hidden.
        if (s.page >= total) b->deactivate();
        else b->activate();
    }
}

void EditorWindow_RepaintPalette(EditorWindow* w, bool erase)
{
    if (!w || !w->palette) return;
    if (erase) w->cache[0].dirty = w->cache[1].dirty = true;
    w->palette->redraw();
}

void EditorWindow_SetTitle(EditorWindow* w, const char* title)
{
    if (w) w->win->copy_label(title);
}

long EditorWindow_SelectedTab(EditorWindow* w, long fallback)
{
    if (!w || !w->tabs) return fallback;
    return w->tabs->value() == w->pages[1] && w->pages[1] != w->pages[0] ? 1 : 0;
}

void EditorWindow_ShowHelp(EditorWindow* w)
{
    if (!w) return;
    if (!w->helpPicture) w->helpPicture = PictureResource("quickref.png");
    Fl_Group::current(nullptr);
    Fl_Window* h = new Fl_Window(w->win->x() + 110, w->win->y() + 70, 327, 252, "Help");
    Fl_Box* pic = new Fl_Box(0, 0, 327, 252);
    if (w->helpPicture) {
        pic->image(w->helpPicture);
    } else {
        pic->label("Super Quick Documentation\n\nBonus tab:\nF1 -10 hits   F2 +10 hits   F3 indestructible\n"
                   "F5 5 hits   Z -1 hit   X +1 hit\n\nBrick tab:\nShift+click paint   Control+click delete\n"
                   "Alt+click no grid");
        pic->labelsize(12);
    }
    h->end();
    h->set_non_modal();
    if (w->icon) h->icon(w->icon);
    w->helps.push_back(h);
    h->show();
}

void EditorWindow_About(EditorWindow* w)
{
    if (!w) return;
    fl_message_title("About");
    fl_message("%s", "Tamzo Mini Editor " TAMZO_VERSION " - build the walls of your own Tamzo levels.");
}

const char* EditorWindow_AskMapFile(EditorWindow* w, bool save, const char* title, const char* current)
{
    static char chosen[VEX_MAX_PATH];
    // Scripted runs name the file instead of answering the dialog.
    const char* scripted = std::getenv(save ? "TAMZO_EDITOR_SAVE_AS" : "TAMZO_EDITOR_OPEN");
    if (scripted && *scripted) {
        std::snprintf(chosen, sizeof chosen, "%s", scripted);
        return chosen;
    }
    if (!w) return nullptr;
    Fl_Native_File_Chooser fc;
    fc.title(title);
    fc.type(save ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE : Fl_Native_File_Chooser::BROWSE_FILE);
    fc.filter("*.shi");
    // Saving starts where maps can be written (the user's folder when the data folder is read-only).
    char maps[VEX_MAX_PATH];
    // A map from a file starts there, with its name; a level of the game starts with its name.
    const char* slash = nullptr;
    for (const char* c = current; c && *c; ++c)
        if (*c == '/' || *c == '\\') slash = c;
    if (save && slash && slash != current) {
        std::snprintf(maps, sizeof maps, "%.*s", (int)(slash - current), current);
        fc.directory(maps);
        fc.preset_file(slash + 1);
    } else {
        if (save && Paths_MapSaveFolder(maps, sizeof maps)) fc.directory(maps);
        else fc.directory(Vex_MakeFilePath("data\\levels\\maps"));
        if (save && current && *current) fc.preset_file(current);
    }
    if (save) fc.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM);
    if (fc.show() != 0 || !fc.filename() || !*fc.filename()) return nullptr;
    std::snprintf(chosen, sizeof chosen, "%s", fc.filename());
    return chosen;
}

void EditorWindow_Message(EditorWindow* w, const char* text, const char* caption)
{
    if (!w) {
        Dialogs_Message(text, caption);
        return;
    }
    fl_message_title(caption ? caption : "");
    fl_alert("%s", text ? text : "");
}

bool EditorWindow_Confirm(EditorWindow* w, const char* text, const char* caption)
{
    if (!w) return Dialogs_YesNo(text, caption);
    fl_message_title(caption ? caption : "");
    return fl_choice("%s", "No", "Yes", nullptr, text ? text : "") == 1;
}

void EditorWindow_Busy(EditorWindow* w, bool busy)
{
    if (!w) return;
    w->win->cursor(busy ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
    Fl::flush();
}

#endif
