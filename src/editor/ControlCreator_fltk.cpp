// The editor's controls as FLTK widgets. An EdControl* is the widget itself.
#include "editor/ControlCreator.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>

#if TAMZO_EDITOR
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hor_Slider.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Window.H>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resources/Resources.h"
#endif

// Turns the editor's layout calls into FLTK widgets and routes their events to one shared
// callback. A typical creator calls Begin, which shifts the position into window coordinates and
// makes the parent the current group so that the new widget joins it, and ends with Finish, which
// closes that group and attaches the id. An event then goes through Trampoline to the function
// given to SetCallback. The toolbar also cuts its pictures from an embedded strip and keeps them
// until FreeToolBarImages. Only the look set here is built without TAMZO_EDITOR.
void ControlCreator::InitControlCreator()
{
    // The editor's and dialogs' small default font, and tooltips that come up quickly.
    FL_NORMAL_SIZE = 11;
    Fl_Tooltip::delay(0.5f);
    Fl_Tooltip::size(12);
}

#if TAMZO_EDITOR

// One callback and its data serve every control. They are read when an event arrives, so a later
// SetCallback also redirects controls that already exist.
static EdControlCallback sCallback = nullptr;
static void* sCallbackData = nullptr;

static Fl_Widget* W(EdControl* c)
{
    return reinterpret_cast<Fl_Widget*>(c);
}

// Takes a Fl_Widget*, so a derived widget is converted to its base before the cast. W casts back
// to that same base, which is why an EdControl* must be made here and not straight from a derived
// pointer.
static EdControl* C(Fl_Widget* w)
{
    return reinterpret_cast<EdControl*>(w);
}

static void Trampoline(Fl_Widget* w, void* id)
{
    if (sCallback) sCallback((long)(intptr_t)id, C(w), sCallbackData);
}

void ControlCreator::SetCallback(EdControlCallback callback, void* data)
{
    sCallback = callback;
    sCallbackData = data;
}

// Reads back the id that Finish stored as user data. A null control gives -1, but a control
// finished without an id still has null user data and gives 0.
long ControlCreator::ControlId(EdControl* control)
{
    return control ? (long)(intptr_t)W(control)->user_data() : -1;
}

// The parent as a group, and the control's position in window coordinates (FLTK places every
// widget in its window's coordinates; the layout gives them relative to the parent).
static Fl_Group* Begin(EdControl* parent, long& x, long& y)
{
    Fl_Group* g = parent ? W(parent)->as_group() : nullptr;
    // Children of a window are already in its coordinates, so only a plain group adds its origin:
    // with a group at (10, 40), a control given as (5, 6) lands at (15, 46). The caller's x and y
    // are changed in place.
    if (g && !g->as_window()) {
        x += g->x();
        y += g->y();
    }
    // FLTK adds a newly constructed widget to the current group. A null parent, or one that is no
    // group, leaves the widget without a parent.
    Fl_Group::current(g);
    return g;
}

static EdControl* Finish(Fl_Widget* w, long id)
{
    // Without this reset, widgets constructed later would join this parent by accident.
    Fl_Group::current(nullptr);
    // A negative id marks a passive part such as a label or frame, which never reports to the
    // editor.
    if (id >= 0) {
        w->user_data((void*)(intptr_t)id);
        w->callback(Trampoline, (void*)(intptr_t)id);
    }
    w->labelsize(FL_NORMAL_SIZE);
    return C(w);
}

EdControl* ControlCreator::CreateCombo(EdControl* parent, long x1, long y1, long width, long height, long ID)
{
    Begin(parent, x1, y1);
    // The height given is that of the open list; the closed box is one line.
    Fl_Choice* c = new Fl_Choice((int)x1, (int)y1, (int)width, height < 22 ? (int)height : 22);
    c->textsize(FL_NORMAL_SIZE);
    c->down_box(FL_BORDER_BOX);
    return Finish(c, ID);
}

void ControlCreator::AddStringToCombo(EdControl* combo, const char* item)
{
    Fl_Choice* c = combo ? dynamic_cast<Fl_Choice*>(W(combo)) : nullptr;
    if (!c || !item) return;
    // Menu item texts treat '/', '&', '_' and '\t' specially; the entry is shown as written.
    std::string text;
    for (const char* p = item; *p; ++p) {
        // Each special character gets a backslash: "a/b" is added as "a\/b" and stays one entry
        // instead of becoming a submenu "a" holding "b".
        if (*p == '/' || *p == '\\' || *p == '&' || *p == '_') text += '\\';
        text += *p;
    }
    c->add(text.c_str());
}

EdControl* ControlCreator::CreateGroupBox(EdControl* parent, long x1, long y1, long w, long h, const char* title)
{
    Begin(parent, x1, y1);
    // The frame starts 6 pixels lower and is 6 shorter, so its bottom stays at y1 + h while its
    // top line runs behind the middle of the 13-pixel title. It is a box and no group, so controls
    // cannot be parented to it.
    Fl_Box* b = new Fl_Box(FL_ENGRAVED_FRAME, (int)x1, (int)y1 + 6, (int)w, (int)h - 6, nullptr);
    b->copy_label(title);
    b->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
    b->labelsize(FL_NORMAL_SIZE);
    // The title sits on the frame's top line, on the window's colour.
    Fl_Box* t = new Fl_Box((int)x1 + 8, (int)y1, 10, 13, nullptr);
    t->box(FL_FLAT_BOX);
    t->copy_label(title);
    t->labelsize(FL_NORMAL_SIZE);
    t->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
    int tw = 0, th = 0;
    // Measuring needs the label and its font size set first. A title 40 pixels wide gets a box of
    // 46, which leaves 3 pixels on either side where the flat box hides the frame line.
    t->measure_label(tw, th);
    t->size(tw + 6, 13);
    // The separate title box draws the text, so the frame gives up its own label.
    b->label(nullptr);
    return Finish(b, -1);
}

// A slider with a visible track whose arrow keys take coarse steps (fine ones with Shift).
class TrackSlider : public Fl_Hor_Slider {
public:
    TrackSlider(int x, int y, int w, int h) : Fl_Hor_Slider(x, y, w, h) {}
    int keyStep = 1;
    int handle(int e) override
    {
        if (e == FL_KEYBOARD && (Fl::event_key() == FL_Left || Fl::event_key() == FL_Right)) {
            int n = (Fl::event_state() & FL_SHIFT) ? 1 : keyStep;
            // The result is clamped to the bounds: with a keyStep of 100 and a maximum of 10000,
            // Right at 9950 gives 10000.
            double v = value() + (Fl::event_key() == FL_Left ? -n : n);
            value(clamp(v));
            set_changed();
            // Setting value() from code fires no callback, so the key press has to report the
            // change itself.
            do_callback();
            return 1;
        }
        return Fl_Hor_Slider::handle(e);
    }
};

EdControl* ControlCreator::CreateSlider(EdControl* parent, long x1, long y1, long w, long h, long ID, const char* title)
{
    // Begin changes the coordinates it is given, so the label and the slider each start from a
    // fresh copy of the relative position. Sharing one pair would add the parent's offset twice.
    long lx = x1, ly = y1;
    Begin(parent, lx, ly);
    Fl_Box* label = new Fl_Box((int)lx, (int)ly, (int)(w - 50), (int)h, nullptr);
    label->copy_label(title);
    label->labelsize(FL_NORMAL_SIZE);
    label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_TOP);
    Finish(label, -1);
    long sx = x1, sy = y1 + h;
    Begin(parent, sx, sy);
    TrackSlider* s = new TrackSlider((int)sx, (int)sy, (int)w, (int)h);
    s->copy_label("trackbar");
    s->align(FL_ALIGN_NOWRAP);
    s->labeltype(FL_NO_LABEL);
    s->type(FL_HOR_NICE_SLIDER);   // a groove along the whole range
    s->bounds(1, 10000);
    s->step(1);
    s->value(1);
    s->slider_size(0.08);
    s->box(FL_FLAT_BOX);
    // Reports during a drag and again at every release, even when the value did not change.
    s->when(FL_WHEN_CHANGED | FL_WHEN_RELEASE_ALWAYS);
    return Finish(s, ID);
}

void ControlCreator::SetSliderRange(EdControl* slider, long maximum, int keyStep)
{
    TrackSlider* s = slider ? dynamic_cast<TrackSlider*>(W(slider)) : nullptr;
    if (!s) return;
    // Changing the bounds leaves the current value as it is, even if it now lies beyond the
    // maximum.
    s->bounds(1, (double)maximum);
    // A step of zero would make the arrow keys do nothing and a negative one would reverse them,
    // so both become 1.
    s->keyStep = keyStep > 0 ? keyStep : 1;
}

EdControl* ControlCreator::CreateTabs(EdControl* parent, long x1, long y1, long w, long h, long ID)
{
    Begin(parent, x1, y1);
    Fl_Tabs* t = new Fl_Tabs((int)x1, (int)y1, (int)w, (int)h);
    t->end();
    t->clip_children(1);
    return Finish(t, ID);
}

long ControlCreator::InsertTab(EdControl* tabs, const char* text)
{
    // Shared by all tab controls and advanced even when the call fails, so the index matches the
    // page's position only while a single tab control is filled.
    static long counter = 0;
    Fl_Tabs* t = tabs ? dynamic_cast<Fl_Tabs*>(W(tabs)) : nullptr;
    long index = counter++;
    if (!t) return index;
    // A page below the row of tab labels; the pages hold no controls of their own.
    Fl_Group::current(nullptr);
    Fl_Group* page = new Fl_Group(t->x(), t->y() + 22, t->w(), t->h() - 22);
    page->copy_label(text);
    page->labelsize(FL_NORMAL_SIZE);
    page->box(FL_UP_BOX);
    page->end();
    t->add(page);
    // Only the first page starts visible, as the pages share one area.
    if (t->children() > 1) page->hide();
    return index;
}

EdControl* ControlCreator::CreateStaticText(EdControl* parent, long x1, long y1, long w, long h, const char* title,
                                           long style)
{
    Begin(parent, x1, y1);
    Fl_Box* b = new Fl_Box((int)x1, (int)y1, (int)w, (int)h, nullptr);
    b->copy_label(title);
    b->align((style == 2 ? FL_ALIGN_RIGHT : FL_ALIGN_LEFT) | FL_ALIGN_INSIDE);
    return Finish(b, -1);
}

// Takes digits only (typed or pasted), as the boxes hold grid sizes.
class DigitInput : public Fl_Input {
public:
    DigitInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}
    int handle(int e) override
    {
        if (e == FL_KEYBOARD) {
            const char* t = Fl::event_text();
            if (Fl::event_length() > 0 && !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META))) {
                // Control characters such as Backspace or Enter go on to the base class, while a
                // printable non-digit is swallowed by returning 1. Shortcuts with Ctrl, Alt or
                // Meta skip this check.
                for (int i = 0; i < Fl::event_length(); i++)
                    if (t[i] < '0' || t[i] > '9') return t[i] < ' ' ? Fl_Input::handle(e) : 1;
            }
        } else if (e == FL_PASTE) {
            const char* t = Fl::event_text();
            for (int i = 0; i < Fl::event_length(); i++)
                if (t[i] < '0' || t[i] > '9') return 1;
        }
        return Fl_Input::handle(e);
    }
};

EdControl* ControlCreator::CreateNumberEdit(EdControl* parent, long x1, long y1, long w, long h,
                                           const char* defaulttext, long ID)
{
    Begin(parent, x1, y1);
    DigitInput* in = new DigitInput((int)x1, (int)y1, (int)w, (int)h + 3);
    in->value(defaulttext ? defaulttext : "");
    in->maximum_size(6);
    in->textsize(FL_NORMAL_SIZE);
    in->box(FL_DOWN_BOX);
    // Reports after each edit, so the receiver also sees half-typed and empty numbers.
    in->when(FL_WHEN_CHANGED);
    return Finish(in, ID);
}

EdControl* ControlCreator::CreateEDIT(EdControl* parent, long x1, long y1, long w, long h, long ID)
{
    Begin(parent, x1, y1);
    // The value box takes a typed value (Enter or leaving the box applies it).
    Fl_Input* o = new Fl_Input((int)x1, (int)y1, (int)w, (int)h);
    o->textsize(FL_NORMAL_SIZE);
    o->box(FL_DOWN_BOX);
    o->maximum_size(12);
    o->when(FL_WHEN_ENTER_KEY_ALWAYS | FL_WHEN_RELEASE);
    // The offset tells the box from its slider: slider 5 has box 205. Ids of other controls must
    // stay clear of that range.
    return Finish(o, ID + 200);
}

EdControl* ControlCreator::CreateCheckButton(EdControl* parent, const char* text, long x1, long y1, long w, long h,
                                            long ID)
{
    Begin(parent, x1, y1);
    Fl_Check_Button* b = new Fl_Check_Button((int)x1, (int)y1, (int)w, (int)h);
    b->copy_label(text);
    b->down_box(FL_DOWN_BOX);
    return Finish(b, ID);
}

// The toolbar strip: 24 x 24 images side by side on the colour of its top-left pixel, which is
// made transparent. Made with the first toolbar, freed with the editor's window.
static std::vector<Fl_RGB_Image*> sToolbarImages;
// Fl_RGB_Image keeps a pointer to these bytes and does not copy them, so they must outlive the
// images and must not be resized while in use.
static std::vector<std::vector<unsigned char>> sToolbarPixels;
static bool sToolbarLoaded = false;

void ControlCreator::FreeToolBarImages()
{
    for (Fl_RGB_Image* img : sToolbarImages) delete img;
    sToolbarImages.clear();
    sToolbarPixels.clear();
    sToolbarLoaded = false;
}

static Fl_RGB_Image* ToolbarImage(int index)
{
    std::vector<Fl_RGB_Image*>& images = sToolbarImages;
    std::vector<std::vector<unsigned char>>& pixels = sToolbarPixels;
    bool& loaded = sToolbarLoaded;
    if (!loaded) {
        // Set before the attempt, so a missing or unfit strip is tried once and not again for
        // every button.
        loaded = true;
        const TamzoResource* res = Resource_Find("toolbar.png");
        if (res && res->size < (1u << 30)) {
            Fl_PNG_Image strip("toolbar.png", res->data, (int)res->size);
            int d = strip.d();
            // Whole images only: a strip 250 pixels wide gives 10 and the last 10 columns are
            // ignored.
            const int n = strip.w() / ED_TOOLBAR_IMAGE;
            if (strip.w() > 0 && strip.h() >= ED_TOOLBAR_IMAGE && strip.data() && strip.count() > 0 && (d == 3 || d == 4)) {
                const unsigned char* src = (const unsigned char*)strip.data()[0];
                // A line size of 0 is FLTK's way of saying that rows follow each other without
                // padding.
                int ld = strip.ld() ? strip.ld() : strip.w() * d;
                unsigned char key[3] = {src[0], src[1], src[2]};
                pixels.resize(n);
                for (int i = 0; i < n; i++) {
                    std::vector<unsigned char>& px = pixels[i];
                    px.resize(ED_TOOLBAR_IMAGE * ED_TOOLBAR_IMAGE * 4);
                    for (int y = 0; y < ED_TOOLBAR_IMAGE; y++) {
                        for (int x = 0; x < ED_TOOLBAR_IMAGE; x++) {
                            // For image 2, column 3 and four channels this is pixel 2 * 24 + 3 =
                            // 51, byte 204 of row y.
                            const unsigned char* s = src + y * ld + (i * ED_TOOLBAR_IMAGE + x) * d;
                            unsigned char* o = &px[(y * ED_TOOLBAR_IMAGE + x) * 4];
                            o[0] = s[0];
                            o[1] = s[1];
                            o[2] = s[2];
                            bool isKey = s[0] == key[0] && s[1] == key[1] && s[2] == key[2];
                            // The key colour turns transparent wherever it occurs, inside a
                            // picture too. Other pixels keep the strip's alpha, or become opaque
                            // if it has none.
                            o[3] = isKey ? 0 : (d == 4 ? s[3] : 255);
                        }
                    }
                    images.push_back(new Fl_RGB_Image(px.data(), ED_TOOLBAR_IMAGE, ED_TOOLBAR_IMAGE, 4));
                }
            }
        }
    }
    return index >= 0 && index < (int)images.size() ? images[index] : nullptr;
}

EdControl* ControlCreator::CreateToolBar(EdControl* parent, long ID)
{
    long x = 0, y = 0;
    Fl_Group* g = Begin(parent, x, y);
    int width = g ? g->w() : 530;
    // Constructing the group makes it current, so the buttons below join the bar until end().
    Fl_Group* bar = new Fl_Group((int)x, (int)y, width, 34);
    bar->box(FL_THIN_UP_BOX);
    for (int i = 0; i < ED_TOOLBAR_BUTTONS; i++) {
        const EdToolButton& tb = kEditorToolbar[i];
        Fl_Button* b = new Fl_Button((int)x + 4 + i * 31, (int)y + 2, 31, 30);
        b->box(FL_FLAT_BOX);
        b->down_box(FL_DOWN_BOX);
        b->clear_visible_focus();
        b->tooltip(tb.tooltip);
        Fl_RGB_Image* img = ToolbarImage(tb.image);
        if (img) {
            b->image(img);
        } else {
            // Used when the strip gave no picture. The letters follow the order of kEditorToolbar
            // and must be reordered with it.
            static const char* const fallback[ED_TOOLBAR_BUTTONS] = {"X", "R", "G", "S", ">"};
            b->label(fallback[i]);
        }
        b->user_data((void*)(intptr_t)tb.command);
        b->callback(Trampoline, (void*)(intptr_t)tb.command);
    }
    bar->end();
    // With no resizable child, the buttons keep their size and place when the bar is resized.
    bar->resizable(nullptr);
    return Finish(bar, -1);
}

#endif
