/*
 * Keeps the level being designed as one record, separate from the live wall that play changes, and
 * runs the window state, palette, physics values, name lists and map files around it. A designer's
 * change first stores the current design as an undo step, then alters the design, reloads what
 * differs and ends in DesignChanged, which compares the design with the last saved copy. In edit
 * mode the game window edits the live wall, and TakeEditFrame copies it back into the design. The
 * game reaches this code through hooks: Editor_Install sets the main ones, and creating the editor
 * connects the rest, which must be disconnected before the object is deleted.
 */
#include "editor/Editor.h"

#if TAMZO_EDITOR

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/Vex_Utils.h"
#include "display/Vex_Graphics.h"
#include "display/Vex_Surfaces.h"
#include "display/VexCursors.h"
#include "editor/ControlCreator.h"
#include "editor/EditWall.h"
#include "editor/EditorWindow.h"
#include "game/MainGame.h"
#include "game/levels.h"
#include "platform/Platform.h"
#include "platform/Text.h"
#include "sound/SoundEngine.h"

// Set once the editor is initialised; before that the E key shows no window.
static bool EditorReady = false;
bool gAnimateInBack = false;
bool editActive = false;
// 0 makes a click in the game window place or remove bricks, 1 makes it set bonuses.
// PreparePalette and PaletteClick set it together with the palette picture, and
// Edit_DrawPositionRectangle branches on it.
long EditMode = 0;
long bonusCount = 0;

// In the order of numberText: block width, block height, palette start x, palette start y, grid
// offset. The getters for the block and the grid read these slots by index, so the order must
// stay.
static const char* const kNumberDefaults[5] = {"50", "50", "0", "0", "8"};

// ---- scales and small helpers ------------------------------------------------------------------

static long SliderIndex(short id)
{
    // Turns a control id into a slot 0..2 for sliderPos, valueText and PhysicsOf. This relies on
    // the three ids being consecutive, in the order gravity, maximum speed, increment; any other
    // id gives -1, which callers test before indexing.
    return id >= EDID_GRAVITY && id <= EDID_SPEEDINC ? id - EDID_GRAVITY : -1;
}

// Slider scales: trackbar position for a value (truncated, kept in 1..10000) and the value of a
// position, for controls 100 (gravity, x500) and 101, 102 (speeds, x100).
static long Editor_SliderPosition(short IDCTRL, double value)
{
    // Float arithmetic, as the value arrives: 0.29 * 100 must give 29, not 28.
    float scale = IDCTRL == EDID_GRAVITY ? 500.0f : 100.0f;
    float p = (float)value * scale;
    // The trackbar keeps its position inside 1..10000 (NaN counts as the bottom). The nearest
    // position: 4.2 x 100 is 419.99998 in float and shows at 420.
    if (!(p >= 0.5f)) return 1;
    // Tested before the cast, so that a huge or infinite value ends at the top instead of
    // overflowing the conversion to long.
    if (p >= 10000.0f) return 10000;
    return (long)(p + 0.5f);
}

static double Editor_SliderValue(short IDCTRL, long position)
{
    // The inverse of the scales above: position 250 gives gravity 0.5 and position 1500 gives
    // speed 15. Since positions start at 1, a slider cannot produce zero; its smallest values are
    // 0.002 and 0.01. Zero has to be typed.
    return IDCTRL == EDID_GRAVITY ? position * 0.002 : position * 0.01;
}

// Accepts plain digits only. A sign, a blank or a letter anywhere makes the whole text 0, so "12a"
// is 0 and not 12. As 0 also stands for "no number", callers that cannot work with 0 must apply
// their own minimum.
long Editor_ParseNumber(const char* text)
{
    if (!text || !*text) return 0;
    long v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return 0;
        v = v * 10 + (*p - '0');
        // Checked after each digit, so v is at most 1000000 before the next multiplication and
        // cannot overflow, however long the text is.
        if (v > 1000000) return 0;   // the box holds six digits; more is not a number here
    }
    return v;
}

// The caller's buffer must hold width * height * 3 bytes, with rows packed without padding. The
// size has to match the surface exactly; otherwise nothing is written and the result is false.
bool Editor_SurfaceToRGB(sVxSurface* surface, unsigned char* rgb, long width, long height, bool keyToBlack)
{
    if (!surface || !rgb || width != surface->width || height != surface->height) return false;
    // Reading a pixel records its position in the record; the surface keeps its own.
    short tx = surface->transpX, ty = surface->transpY;
    sVxSurface* s = surface;
    for (long y = 0; y < height; y++) {
        for (long x = 0; x < width; x++) {
            unsigned long v = GetDDrawPixelColor(s, (short)x, (short)y);
            unsigned char* out = rgb + (y * width + x) * 3;
            if (keyToBlack && v == gTransparentColor) {
                out[0] = out[1] = out[2] = 0;
            } else if (gBPP == 16) {
                // Splits a 5-6-5 pixel and widens each part to 8 bits by repeating its top bits in
                // the low ones, so that full intensity reaches 255: 31 becomes 248 | 7 = 255, and
                // 63 becomes 252 | 3 = 255. A plain shift would stop at 248 and 252.
                unsigned r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
                out[0] = (unsigned char)((r << 3) | (r >> 2));
                out[1] = (unsigned char)((g << 2) | (g >> 4));
                out[2] = (unsigned char)((b << 3) | (b >> 2));
            } else {
                out[0] = (unsigned char)(v >> 16);
                out[1] = (unsigned char)(v >> 8);
                out[2] = (unsigned char)v;
            }
        }
    }
    s->transpX = tx;
    s->transpY = ty;
    return true;
}

void Editor_DrawText(sVxSurface* target, const char* text, long x, long y, unsigned char r, unsigned char g,
                     unsigned char b, bool blackBackground)
{
    if (!target || !text || !*text) return;
    TextBitmap bm;
    if (!Text_Render(text, 1000, &bm) || bm.width <= 0 || bm.height <= 0 || !bm.coverage) return;
    if (blackBackground)
        Vex_FillSurfaceRect(target, (short)x, (short)y, (short)(x + bm.width), (short)(y + bm.height), 0, 0, 0);
    // Hard pixels, in runs: no blend with what lies below (the labels sit on the key colour).
    for (int row = 0; row < bm.height; row++) {
        // Each row is cut into runs of pixels with coverage 128 or more, and each run is filled
        // with one call. Coverage 0, 200, 255, 90, 130 gives two fills, columns 1 to 2 and column
        // 4; the right edge passed on is exclusive.
        const uint8_t* c = bm.coverage + (size_t)row * bm.width;
        int col = 0;
        while (col < bm.width) {
            while (col < bm.width && c[col] < 128) col++;
            int start = col;
            while (col < bm.width && c[col] >= 128) col++;
            if (col > start)
                Vex_FillSurfaceRect(target, (short)(x + start), (short)(y + row), (short)(x + col),
                                    (short)(y + row + 1), r, g, b);
        }
    }
}

static void Box(CEditor* ed, const char* text, const char* caption)
{
    // The message belongs to the editor window when there is one. Without it the game's own
    // dialogs are used, so loading and saving can still report failures. Ask makes the same
    // choice.
    if (ed->hwndMain) EditorWindow_Message(ed->hwndMain, text, caption);
    else Dialogs_Message(text, caption);
}

static bool Ask(CEditor* ed, const char* text, const char* caption)
{
    if (ed->hwndMain) return EditorWindow_Confirm(ed->hwndMain, text, caption);
    return Dialogs_YesNo(text, caption);
}

// ---- the object -----------------------------------------------------------------------------------

CEditor::CEditor()
{
    sourceSurfaceForBlocs = nullptr;
    surfaceForBonuses = nullptr;
    // Zeroing alone would leave bonusID at 0, which is the first bonus. It has to be -1 so that no
    // bonus is picked until the palette is clicked.
    std::memset(&selectedBrick, 0, sizeof selectedBrick);
    selectedBrick.bonusID = -1;
    hwndMain = nullptr;
    for (int k = 0; k < 3; k++) {
        sliderPos[k] = 1;
        valueText[k][0] = 0;
        lists[k].count = 0;
        lists[k].selected = -1;
    }
    for (int k = 0; k < 5; k++) std::snprintf(numberText[k], sizeof numberText[k], "%s", kNumberDefaults[k]);
    selectedTab = 0;
    std::memset(scroll, 0, sizeof scroll);
    paletteClientW = EDITOR_PALETTE_CLIENT_W;
    paletteClientH = EDITOR_PALETTE_CLIENT_H;
    std::snprintf(title, sizeof title, "Mini Editor");
    fileName[0] = 0;
    mapName[0] = 0;
    // The design is slot 0 of the level table, but its physics come from the globals the game is
    // playing with. TakeDesignFromLevel builds it the same way.
    design = AllLevels[0];
    design.Gravity = gGravity;
    design.MaxBallSpeed = gMaxBallSpeed;
    design.SpeedIncrementAfterEachBat = gSpeedIncrementAfterEachBat;
    // Both copies start equal, which is why changed can start as false.
    savedDesign = design;
    changed = false;
    openGesture = EDGESTURE_NONE;
    status[0] = 0;
    statusTime = 0;
    answerUnsaved = nullptr;
    gAnimateInBack = false;
    editActive = false;
    bonusCount = 0;
}

CEditor::~CEditor()
{
    // This picture is owned by the editor. sourceSurfaceForBlocs merely points at it or at
    // surf_Bricks[0], so it is not freed here.
    FreeSurface(surfaceForBonuses);
    EditorWindow_Destroy(hwndMain);
    hwndMain = nullptr;
}

void CEditor::InitializeContents()
{
    FillComboFromIni(lists[0], "islandcount", "ISLANDS", "isl");
    FillComboFromIni(lists[1], "bricksetcount ", "BRICKSET", "brks");
    FillComboFromIni(lists[2], "musiccount", "MUSICS", "mus");
    // The bonus picture has to exist before PreparePalette, which may choose it as the palette's
    // source. On the first run hwndMain is still null here, as the window is created afterwards.
    CreateBonusList();
    PreparePalette();
    AdjustScrollBars(false);
}

bool CEditor::Initialize()
{
    ControlCreator::InitControlCreator();
    InitializeContents();
    hwndMain = EditorWindow_Create(this);
    // The scroll ranges were computed before there was a window to show them, so they are sent
    // again now, this time with a repaint. The result is true with or without a window;
    // MainGame_EditorCreate looks at hwndMain for that.
    AdjustScrollBars(true);
    EditorReady = true;
    return true;
}

void CEditor::Show()
{
    EditorWindow_Show(hwndMain);
}

// The design's physics value behind slider k.
static float& PhysicsOf(sLevel& lv, long k)
{
    // Returns a reference, so that one helper serves reading and writing. Any k other than 0 and 1
    // selects the increment, so callers must check the index first.
    return k == 0 ? lv.Gravity : k == 1 ? lv.MaxBallSpeed : lv.SpeedIncrementAfterEachBat;
}

// These ends lie well below the 10000 that a stored position may reach. A typed or loaded speed of
// 20 has position 2000, beyond the 1500 here, and the design still keeps 20.
const long kEditorSliderWidgetMax[3] = {250, 1500, 200};   // gravity 0.5, speed 15, increment 2

void CEditor::ShowPhysics()
{
    // Refreshes positions and texts from the design without touching it, so it records no undo
    // step. It is also used to put the old number back after a refused entry.
    for (long k = 0; k < 3; k++) {
        float v = PhysicsOf(design, k);
        sliderPos[k] = Editor_SliderPosition((short)(EDID_GRAVITY + k), v);
        std::snprintf(valueText[k], sizeof valueText[k], "%.03f", v);
        EditorWindow_SyncSlider(hwndMain, (int)k);
    }
}

void CEditor::SetValue(float value, short IDCTRL)
{
    // The way in for values that come from the game, through HookSetValue. It writes the design
    // directly, with no undo step and no DesignChanged, so code that loads a level must restore or
    // retake the design afterwards, as LoadMapFile does.
    long k = SliderIndex(IDCTRL);
    if (k < 0) return;
    // The value is kept as given: a level plays and saves exactly what it stores until the
    // designer moves its slider.
    PhysicsOf(design, k) = value;
    sliderPos[k] = Editor_SliderPosition(IDCTRL, value);
    std::snprintf(valueText[k], sizeof valueText[k], "%.03f", value);
    EditorWindow_SyncSlider(hwndMain, (int)k);
}

double CEditor::GetValue(short IDCTRL)
{
    long k = SliderIndex(IDCTRL);
    if (k < 0) return 0.0;
    return PhysicsOf(design, k);
}

void CEditor::SliderMoved(short IDCTRL, long position)
{
    long k = SliderIndex(IDCTRL);
    if (k < 0) return;
    position = position < 1 ? 1 : position > 10000 ? 10000 : position;
    float v = (float)Editor_SliderValue(IDCTRL, position);
    // The position alone is not enough to spot a change. A typed speed of 4.204 sits at position
    // 420, whose own value is 4.2, so a move reported at 420 still alters the design. If both
    // agree, no undo step is made.
    if (position == sliderPos[k] && v == PhysicsOf(design, k)) return;
    // Must come before the write, because PushUndo stores the design as it stands. Adding k gives
    // each slider its own gesture, so one drag is one step and a drag of another slider starts a
    // new one.
    PushUndo(EDGESTURE_SLIDER + k);
    PhysicsOf(design, k) = v;
    sliderPos[k] = position;
    std::snprintf(valueText[k], sizeof valueText[k], "%.03f", v);
    EditorWindow_SyncSlider(hwndMain, (int)k);
    DesignChanged();
}

bool CEditor::TypeValue(short IDCTRL, const char* text)
{
    long k = SliderIndex(IDCTRL);
    if (k < 0 || !text) return false;
    char* end = nullptr;
    double d = std::strtod(text, &end);
    while (end && (*end == ' ' || *end == '\t')) end++;
    // The whole text has to be a number: "5 " passes, while "", "5x", infinities, NaN and anything
    // beyond a million either way are refused. Zero and negative numbers are accepted.
    if (end == text || !end || *end || !std::isfinite(d) || std::fabs(d) > 1e6) {
        ShowPhysics();   // the box shows the value again
        return false;
    }
    float v = (float)d;
    // Compared as float, the type that is stored, so entering the current value again adds no undo
    // step.
    if (v != PhysicsOf(design, k)) {
        PushUndo(EDGESTURE_NONE);
        PhysicsOf(design, k) = v;
        DesignChanged();
    }
    ShowPhysics();
    return true;
}

bool CEditor::SpeedUnsafe() const
{
    // Only a report: SetValue, TypeValue and the sliders keep faster values as they are. A speed
    // exactly at the limit is not flagged.
    return design.MaxBallSpeed > EDITOR_SAFE_MAX_SPEED;
}

EditorList* CEditor::ListOf(short IDITEM)
{
    switch (IDITEM) {
    case EDID_ISLANDS: return &lists[0];
    case EDID_BRICKSET: return &lists[1];
    case EDID_MUSICS: return &lists[2];
    default: return nullptr;
    }
}

static int ListIndexOf(short IDITEM)
{
    // Must number the lists as ListOf does, because the window is told which list to refresh by
    // this index.
    return IDITEM == EDID_ISLANDS ? 0 : IDITEM == EDID_BRICKSET ? 1 : IDITEM == EDID_MUSICS ? 2 : -1;
}

static bool StartsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix; ++prefix, ++text) {
        unsigned char a = (unsigned char)*text, b = (unsigned char)*prefix;
        // The text ended before the prefix did, so it cannot match. An empty prefix never gets
        // here and matches any text.
        if (!a) return false;
        if (a >= 'A' && a <= 'Z') a = (unsigned char)(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = (unsigned char)(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

void CEditor::SetItemText(short IDITEM, const char* newtext)
{
    EditorList* list = ListOf(IDITEM);
    if (!list) return;
    list->selected = -1;
    // Selects the first entry that begins with newtext, ignoring the case of A to Z, so the order
    // of the list decides between several matches. An empty name selects the first entry. With no
    // match nothing is selected, and the design keeps its name either way.
    for (long i = 0; newtext && i < list->count; i++) {
        if (StartsWithNoCase(list->entries[i], newtext)) {
            list->selected = i;
            break;
        }
    }
    EditorWindow_SyncList(hwndMain, ListIndexOf(IDITEM));
}

const char* CEditor::GetItemText(short IDITEM)
{
    EditorList* list = ListOf(IDITEM);
    if (!list || list->selected < 0 || list->selected >= list->count) return "";
    return list->entries[list->selected];
}

// Writes a chosen name into a fixed field, zeros after it (as a built level holds them).
static void SetName(char (&field)[LEVEL_NAME_SIZE], const char* name)
{
    size_t n = std::strlen(name);
    if (n > LEVEL_NAME_SIZE - 1) n = LEVEL_NAME_SIZE - 1;
    // The zeros matter beyond ending the string. Levels are compared byte by byte, so remains of a
    // longer earlier name would make two equal levels look different. The name must not lie inside
    // the field, since the field is wiped before the copy.
    std::memset(field, 0, LEVEL_NAME_SIZE);
    std::memcpy(field, name, n);
}

static bool SameName(const char (&a)[LEVEL_NAME_SIZE], const char (&b)[LEVEL_NAME_SIZE])
{
    // Bounded by the field size, because a name that fills its field has no terminating zero.
    return std::strncmp(a, b, LEVEL_NAME_SIZE) == 0;
}

static char (&NameOf(sLevel& lv, short IDITEM))[LEVEL_NAME_SIZE]
{
    return IDITEM == EDID_ISLANDS ? lv.islandName : IDITEM == EDID_BRICKSET ? lv.brickName : lv.musicName;
}

void CEditor::SelectListEntry(short IDITEM, long index)
{
    EditorList* list = ListOf(IDITEM);
    if (!list) return;
    list->selected = index >= 0 && index < list->count ? index : -1;
    if (list->selected < 0) return;
    const char* entry = list->entries[list->selected];
    char (&field)[LEVEL_NAME_SIZE] = NameOf(design, IDITEM);
    if (std::strncmp(field, entry, LEVEL_NAME_SIZE) == 0) return;
    // The old design is needed twice: PushUndo stores it for undo, and ApplyDesign compares this
    // copy with the new design to reload only the picture or music that changed.
    sLevel before = design;
    PushUndo(EDGESTURE_NONE);
    SetName(field, entry);
    ApplyDesign(before);
    DesignChanged();
}

void CEditor::ReloadGraphics()
{
    // Copies: the level keeps its own names, and the list entries stay as they are.
    char brick[EDITOR_TEXT_SIZE], island[EDITOR_TEXT_SIZE];
    std::snprintf(brick, sizeof brick, "%.*s", EDITOR_TEXT_SIZE - 1, design.brickName);
    std::snprintf(island, sizeof island, "%.*s", EDITOR_TEXT_SIZE - 1, design.islandName);
    // The sheets are read again from their files, as the background is.
    Level_FreeBricks();
    Level_SetLevelData(0, brick, island, true);
    // Needed after the reload, since the palette still points at the brick surface that was just
    // freed. PreparePalette fetches the new surf_Bricks[0] before anything draws from it.
    PreparePalette();
    RepaintPalette(true);
}

void CEditor::RestoreLevel()
{
    // Back to the design, not to the wall that play has changed.
    if (editActive) ShowDesignForEditing();
    else StartFromDesign();
    Level_RefreshWindow();
}

void CEditor::FillComboFromIni(EditorList& combo, const char* countINIVar, const char* section, const char* readFrom)
{
    // Entries are read from keys numbered from 1, such as "isl1" and "isl2", and appended to what
    // the list already holds until it is full.
    long n = Vex_GetIniValueFromSection(countINIVar, section);
    for (long i = 1; i <= n && combo.count < EDITOR_LIST_MAX; i++) {
        char key[64];
        std::snprintf(key, sizeof key, "%s%ld", readFrom, i);
        char* entry = combo.entries[combo.count];
        // Emptied first, so that the entry is a valid string even if the lookup writes nothing.
        // Such an entry still counts and keeps its place.
        entry[0] = 0;
        Vex_GetMessageString(section, key, entry, EDITOR_TEXT_SIZE);
        entry[EDITOR_TEXT_SIZE - 1] = 0;
        combo.count++;
    }
    combo.selected = combo.count > 0 ? 0 : -1;
}

// The dot of a label: a 7 x 7 circle, black outline, white inside.
static void DrawLabelDot(sVxSurface* s, long left, long top)
{
    for (int dy = 0; dy < 7; dy++) {
        for (int dx = 0; dx < 7; dx++) {
            float fx = dx - 3.0f, fy = dy - 3.0f;
            // Distance from the centre (3, 3). The corner (0, 0) is 4.24 away and is skipped, (0,
            // 3) is 3 away and is black, and (1, 3) is 2 away and is white.
            float d = std::sqrt(fx * fx + fy * fy);
            if (d > 3.5f) continue;
            unsigned char c = d > 2.5f ? 0 : 255;
            Vex_FillSurfaceRect(s, (short)(left + dx), (short)(top + dy), (short)(left + dx + 1), (short)(top + dy + 1),
                                c, c, c);
        }
    }
}

void CEditor::CreateBonusList()
{
    bonusCount = Vex_GetIniValueFromSection("bonuscount", "BONUSES");
    if (bonusCount <= 0) {
        bonusCount = 0;
        return;
    }
    // A count beyond what the picture may hold is cut (the game knows 24 bonus kinds).
    if (bonusCount > EDITOR_BONUS_MAX) bonusCount = EDITOR_BONUS_MAX;
    FreeSurface(surfaceForBonuses);
    surfaceForBonuses = CreateDDrawSurface(EDITOR_BONUS_WIDTH, EDITOR_BONUS_ROW * bonusCount);
    // bonusCount keeps its value without a picture. LevelEdition_DrawBonuses and PaletteClick
    // therefore test the surface before they use the count.
    if (!surfaceForBonuses) return;
    sVxSurface* s = surfaceForBonuses;
    Vex_FillSurfaceRect(s, 0, 0, EDITOR_BONUS_WIDTH, (short)(EDITOR_BONUS_ROW * bonusCount), 0, 0, 255);
    for (long i = 0; i < bonusCount; i++) {
        char key[32], name[EDITOR_TEXT_SIZE];
        std::snprintf(key, sizeof key, "bon%ld", i + 1);
        name[0] = 0;
        Vex_GetMessageString("BONUSES", key, name, sizeof name);
        name[sizeof name - 1] = 0;
        long top = EDITOR_BONUS_ROW * i;
        int w = 0, h = 0;
        // A name that cannot be measured counts as width 0. Its plate is then 12 pixels wide,
        // which still holds the dot.
        if (!Text_Measure(name, 1000, &w, &h)) w = 0;
        Vex_FillSurfaceRect(s, 0, (short)top, (short)(w + 12), (short)(top + EDITOR_BONUS_ROW), 150, 150, 20);
        DrawLabelDot(s, 2, top + 6);
        // Drawn twice: black one pixel to the right and below, then yellow on top as the readable
        // text. The other order would put the shadow over the letters.
        Editor_DrawText(s, name, 10, top + 4, 0, 0, 0, false);
        Editor_DrawText(s, name, 9, top + 3, 250, 250, 20, false);
    }
    SetTransparentColor(surfaceForBonuses, 0, 0);
}

void CEditor::ShowHelp()
{
    EditorWindow_ShowHelp(hwndMain);
}

bool CEditor::LoadMapFile(const char* path)
{
    if (!path) return false;
    sLevel before = design;
    bool ok = Level_LoadLevel(path);
    if (!ok) {
        Box(this, "A problem occured while loading map", "Load Error");
        design = before;   // the load's hooks may have shown values; the design stays
        ShowPhysics();
        return false;
    }
    // Loading is a change like any other: undo brings the previous level back.
    design = before;
    PushUndo(EDGESTURE_NONE);
    // Taking the loaded level also makes it the saved one, so undoing the load brings the earlier
    // level back marked as changed. The argument true keeps the undo list, which would otherwise
    // lose the step just pushed.
    TakeDesignFromLevel(true);
    std::snprintf(fileName, sizeof fileName, "%s", path);
    RepaintPalette(true);
    // TakeDesignFromLevel has already called this, but with the old file name; the second call
    // puts the new name in the title.
    DesignChanged();
    return true;
}

const char* CEditor::GetOpenMapFile()
{
    // The returned pointer refers to this buffer and holds until the next call. Null means that
    // the user kept the changes or chose no file; a path is returned whether or not the file could
    // be loaded.
    static char path[VEX_MAX_PATH];
    if (!MayDiscardChanges("loading another map")) return nullptr;
    const char* chosen = EditorWindow_AskMapFile(hwndMain, false, "Please open a Map File...", nullptr);
    if (!chosen) return nullptr;
    std::snprintf(path, sizeof path, "%s", chosen);
    LoadMapFile(path);
    return path;
}

bool CEditor::SaveMapFile(const char* path)
{
    if (!path) return false;
    // Written from a copy, so a failed write leaves the design untouched. After success the design
    // takes over the copy, overlay name included; it then equals savedDesign byte for byte and the
    // change mark goes away.
    sLevel out = design;
    std::strcpy(out.herbeOverlay, "herbe.png");
    bool ok = Level_WriteMapFile(path, out);
    if (!ok) {
        Box(this, "A problem occured while saving map", "Save Error");
        return false;
    }
    // What was written is the level now (slot 0 and the physics the game plays).
    design = out;
    AllLevels[0] = out;
    gGravity = out.Gravity;
    gMaxBallSpeed = out.MaxBallSpeed;
    gSpeedIncrementAfterEachBat = out.SpeedIncrementAfterEachBat;
    savedDesign = design;
    std::snprintf(fileName, sizeof fileName, "%s", path);
    DesignChanged();
    return true;
}

void Editor_MapFileName(const char* typed, char* out, size_t size)
{
    if (!out || size == 0) return;
    if (!typed) typed = "";
    const char* base = typed;
    for (const char* p = typed; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    // A dot after the first character of the last part is an extension; ".shi" is added otherwise.
    const char* dot = std::strrchr(base, '.');
    // Looks at the last path part alone: "a.b/one" becomes "a.b/one.shi" and "one.map" stays. A
    // leading dot is no extension, so ".map" becomes ".map.shi", and neither is a dot at the very
    // end. A path that ends in a separator gets nothing added.
    bool hasExtension = dot && dot != base && dot[1] != 0;
    std::snprintf(out, size, "%s%s", typed, hasExtension || !*base ? "" : ".shi");
}

bool CEditor::GetSaveMapFile()
{
    static char path[VEX_MAX_PATH];
    // Proposes the file last loaded or saved, or else the name the level table gave. False covers
    // both a cancelled dialog and a failed write.
    const char* chosen = EditorWindow_AskMapFile(hwndMain, true, "Please save the Map File...", fileName[0] ? fileName : mapName);
    if (!chosen) return false;
    Editor_MapFileName(chosen, path, sizeof path);
    return SaveMapFile(path);
}

void CEditor::SetCheck(short IDCTRL, bool checked)
{
    if (IDCTRL == EDID_ANIMATE) {
        gAnimateInBack = checked;
    } else if (IDCTRL == EDID_EDITMODE) {
        editActive = checked;
        // Editing works on the design itself; play starts from it again.
        if (checked) ShowDesignForEditing();
        else StartFromDesign();
        Level_RefreshWindow();
    }
}

// ---- the design, undo and unsaved changes --------------------------------------------------------

static_assert(sizeof(sLevel) == LEVEL_MAP_FILE_SIZE, "records are compared and copied byte for byte");

static bool SameLevel(const sLevel& a, const sLevel& b)
{
    // Comparing bytes also makes a NaN equal to itself, so a level that contains one is not
    // reported as changed for ever.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void CEditor::TakeDesignFromLevel(bool undoable)
{
    design = AllLevels[0];
    design.Gravity = gGravity;
    design.MaxBallSpeed = gMaxBallSpeed;
    design.SpeedIncrementAfterEachBat = gSpeedIncrementAfterEachBat;
    savedDesign = design;
    if (!undoable) {
        // A level the game loads itself starts a new history. Old steps belong to another level
        // and would bring it back over this one.
        undoSteps.clear();
        redoSteps.clear();
    }
    openGesture = EDGESTURE_NONE;
    ShowPhysics();
    if (editActive) ShowDesignForEditing();
    DesignChanged();
}

void CEditor::StartFromDesign()
{
    // Play gets a copy of the wall. What cleaning and play then do to WallOfBricks does not reach
    // the design, which keeps bricks that lie off the field.
    std::memcpy(WallOfBricks, design.WallOfBricks, sizeof WallOfBricks);
    Level_CleanLevel();
    Level_RestoreLevel();
    for (int i = 0; i < MAX_BRICKS; i++) WallOfBricks[i].explosion = 0;
    Level_RefreshWindow();
}

void CEditor::ShowDesignForEditing()
{
    // Copied without cleaning on purpose. TakeEditFrame treats any difference between the two
    // walls as an edit, so a cleaned wall here would be recorded as bricks the designer removed.
    std::memcpy(WallOfBricks, design.WallOfBricks, sizeof WallOfBricks);
    Level_RefreshWindow();
}

void CEditor::PushUndo(long gesture)
{
    // A held gesture (a stroke, a move, one slider drag) stays one step.
    if (gesture != EDGESTURE_NONE && gesture == openGesture && !undoSteps.empty()) return;
    // Call this before changing the design, as the present state is what undo returns to. Five
    // bricks painted in one held stroke push the state before the first brick, and the other four
    // return above. EDGESTURE_NONE always makes a new step.
    undoSteps.push_back(design);
    // At the limit the oldest step is dropped. Redo is cleared next, because its states no longer
    // follow from the design that is about to be made.
    if (undoSteps.size() > EDITOR_UNDO_MAX) undoSteps.erase(undoSteps.begin());
    redoSteps.clear();
    openGesture = gesture;
}

void CEditor::EndGesture()
{
    // Without this, two separate drags of the same slider would carry the same gesture number and
    // merge into one undo step.
    openGesture = EDGESTURE_NONE;
}

void CEditor::TakeEditFrame(long gesture)
{
    // Runs even when no brick changed, so that letting go of the button closes the stroke. The
    // next stroke then gets its own step although its gesture number is the same.
    if (gesture != openGesture) openGesture = EDGESTURE_NONE;
    if (std::memcmp(WallOfBricks, design.WallOfBricks, sizeof WallOfBricks) == 0) return;
    // The step has to be pushed before the copy below, while the design still holds the wall from
    // before this edit.
    PushUndo(gesture);
    std::memcpy(design.WallOfBricks, WallOfBricks, sizeof WallOfBricks);
    DesignChanged();
}

void CEditor::ApplyDesign(const sLevel& before)
{
    // Brings everything outside the design into line with it after a change from before. The lists
    // and sliders are refreshed each time, while pictures, music and wall follow just where the
    // two records differ. The physics globals are not written here; MainGame_EditorReadPhysics
    // passes them to the game.
    ShowPhysics();
    SetItemText(EDID_ISLANDS, design.islandName);
    SetItemText(EDID_BRICKSET, design.brickName);
    SetItemText(EDID_MUSICS, design.musicName);
    bool pictures = !SameName(before.islandName, design.islandName) || !SameName(before.brickName, design.brickName);
    if (pictures) {
        // A change of background or brick set shows at once.
        if (!SameName(before.brickName, design.brickName)) Level_FreeBricks();
        Level_SetLevelData(0, design.brickName, design.islandName, true);
        PreparePalette();
        RepaintPalette(true);
    }
    if (!SameName(before.musicName, design.musicName)) {
        char music[LEVEL_NAME_SIZE];
        std::snprintf(music, sizeof music, "%.*s", LEVEL_NAME_SIZE - 1, design.musicName);
        Level_PlayMusic(music);
    }
    // With the walls equal the live one is left alone, so a change of physics, background or music
    // does not reset bricks during a test play.
    if (std::memcmp(before.WallOfBricks, design.WallOfBricks, sizeof design.WallOfBricks) != 0) {
        if (editActive) ShowDesignForEditing();
        else StartFromDesign();
    }
}

// One step back (undo) or forth (redo): the design goes to the other list.
static bool StepHistory(CEditor* ed, std::vector<sLevel>& from, std::vector<sLevel>& to, sLevel& before)
{
    // Undo and redo are the same move with the lists swapped. A step merely changes lists, so the
    // two together never exceed the limit PushUndo keeps. before is filled only when the result is
    // true.
    if (from.empty()) return false;
    before = ed->design;
    to.push_back(ed->design);
    ed->design = from.back();
    from.pop_back();
    ed->openGesture = EDGESTURE_NONE;
    return true;
}

bool CEditor::Undo()
{
    sLevel before;
    if (!StepHistory(this, undoSteps, redoSteps, before)) return false;
    ApplyDesign(before);
    DesignChanged();
    return true;
}

bool CEditor::Redo()
{
    sLevel before;
    if (!StepHistory(this, redoSteps, undoSteps, before)) return false;
    ApplyDesign(before);
    DesignChanged();
    return true;
}

void CEditor::DesignChanged()
{
    // Found by comparison instead of being set by each edit, so undoing back to the saved state
    // removes the star again. Call it after any change to design, savedDesign or fileName.
    changed = !SameLevel(design, savedDesign);
    std::snprintf(title, sizeof title, "%s%s", changed ? "*" : "", fileName[0] ? fileName : "Mini Editor");
    EditorWindow_SetTitle(hwndMain, title);
    EditorWindow_SyncEditState(hwndMain);
}

static int AskUnsaved(CEditor* ed, const char* action)
{
    // When this callback is set, it answers in place of the window's question.
    if (ed->answerUnsaved) return ed->answerUnsaved(ed, action);
    char text[256];
    std::snprintf(text, sizeof text, "The level has changes that are not saved.\nSave them before %s?", action);
    return EditorWindow_AskUnsaved(ed->hwndMain, text);
}

bool CEditor::MayDiscardChanges(const char* action)
{
    if (!changed) return true;
    switch (AskUnsaved(this, action)) {
    // Saving counts only if it went through: a cancelled file dialog or a failed write keeps the
    // changes and stops the action. Discard merely gives permission here and leaves the design as
    // it is, because the caller goes on to replace or abandon it.
    case EDITOR_ANSWER_SAVE: return GetSaveMapFile() && !changed;
    case EDITOR_ANSWER_DISCARD: return true;
    default: return false;
    }
}

bool CEditor::MayHide()
{
    if (!changed) return true;
    switch (AskUnsaved(this, "closing the editor")) {
    case EDITOR_ANSWER_SAVE: return GetSaveMapFile() && !changed;
    case EDITOR_ANSWER_DISCARD: {
        // Back to the saved level; undo can still bring the changes back.
        sLevel before = design;
        // Unlike MayDiscardChanges, discarding here restores the saved level itself, since the
        // editor and its design live on behind the hidden window.
        PushUndo(EDGESTURE_NONE);
        design = savedDesign;
        ApplyDesign(before);
        DesignChanged();
        return true;
    }
    default: return false;
    }
}

void CEditor::SetStatus(const char* text)
{
    std::snprintf(status, sizeof status, "%s", text ? text : "");
    // MainGame_EditorEditFrame shows the text until 4000 ticks after this moment, so setting the
    // same text again prolongs it.
    statusTime = Clock_Ticks();
    EditorWindow_SyncEditState(hwndMain);
}

void CEditor::SetNumberText(short IDCTRL, long boxIndex, const char* text)
{
    if (boxIndex < 0 || boxIndex >= 5) return;
    // Stored as typed and parsed at each use, so a half-typed or invalid number stays visible in
    // its box while the getters fall back to their defaults.
    std::snprintf(numberText[boxIndex], sizeof numberText[boxIndex], "%s", text ? text : "");
    Command(IDCTRL);
}

void CEditor::Command(long id)
{
    switch (id) {
    case EDID_WIDTH:
    case EDID_HEIGHT:
    case EDID_INDEXX:
    case EDID_INDEXY:
        RepaintPalette(true);
        break;
    case EDCMD_LOAD:
        GetOpenMapFile();
        break;
    case EDCMD_UNDO:
        Undo();
        break;
    case EDCMD_REDO:
        Redo();
        break;
    case EDCMD_SAVE:
        GetSaveMapFile();
        break;
    case EDCMD_HIDE:
        if (MayHide()) EditorWindow_Hide(hwndMain);
        break;
    case EDCMD_HELP:
        ShowHelp();
        break;
    case EDCMD_ABOUT:
        EditorWindow_About(hwndMain);
        break;
    case EDCMD_RESET:
        RestoreLevel();
        break;
    case EDCMD_RELOADGFX:
        EditorWindow_Busy(hwndMain, true);
        ReloadGraphics();
        RestoreLevel();
        EditorWindow_Busy(hwndMain, false);
        break;
    case EDCMD_PLAY:
        // A test play starts from the design, never from what the last play left.
        StartFromDesign();
        MainGame_StartLevel(true);
        Window_Raise();
        break;
    case EDCMD_RELOADSND: {
        // Samples and music are both freed before loading, so the music has to be started again
        // below from the design's name.
        Sound_FreeSounds();
        Sound_FreeMusic();
        Sound_LoadSamples();
        char music[LEVEL_NAME_SIZE];
        std::snprintf(music, sizeof music, "%.*s", LEVEL_NAME_SIZE - 1, design.musicName);
        // A list entry names a file of the audio folder, nothing else.
        Level_PlayMusic(music);
        break;
    }
    case EDCMD_CLEAR: {
        // Unsaved work asks Save / Discard / Cancel; otherwise the plain confirmation.
        bool clear;
        if (changed) {
            if (!MayDiscardChanges("clearing the level")) break;
            clear = true;
        } else {
            clear = Ask(this, "Are you sure you want to clear the level", "Please Confirm");
        }
        if (clear) {
            // Just the cells are emptied; the names and physics stay, and the pushed step lets
            // undo restore the wall. ApplyDesign then sees the difference and refreshes the live
            // wall.
            sLevel before = design;
            PushUndo(EDGESTURE_NONE);
            // Empty cells as a built level holds them (no bonus).
            for (sBrique& b : design.WallOfBricks) {
                b = sBrique{};
                b.bonusID = -1;
            }
            Level_ClearLevel();
            ApplyDesign(before);
            DesignChanged();
        }
        // Also reached after a "no" to the plain question, which puts the live wall back to the
        // design. Cancelling the question about unsaved changes leaves the case earlier and
        // touches nothing.
        RestoreLevel();
        break;
    }
    default:
        break;
    }
}

// ---- palette --------------------------------------------------------------------------------------

long CEditor::GetBlockWidth()
{
    long v = Editor_ParseNumber(numberText[0]);
    // Empty or invalid text parses as 0. The minimum of 4 matters because PaletteClick and
    // Edit_DrawPositionRectangle divide by the block size.
    return v < 4 ? 4 : v;
}

long CEditor::GetBlockHeight()
{
    long v = Editor_ParseNumber(numberText[1]);
    return v < 4 ? 4 : v;
}

long CEditor::GetBlockIndexX()
{
    return Editor_ParseNumber(numberText[2]);
}

long CEditor::GetBlockIndexY()
{
    return Editor_ParseNumber(numberText[3]);
}

long CEditor::GetGridDecal()
{
    return Editor_ParseNumber(numberText[4]);
}

void CEditor::SelectTab(long tab)
{
    selectedTab = tab == 1 ? 1 : 0;
    RepaintPalette(true);
}

void CEditor::PreparePalette()
{
    // Run this again whenever the brick sheet or the bonus picture is replaced, since the palette
    // just borrows a pointer to one of them. SelectTab only records the tab and repaints; the
    // source and EditMode change here.
    selectedTab = EditorWindow_SelectedTab(hwndMain, selectedTab);
    if (selectedTab == 0) {
        sourceSurfaceForBlocs = surf_Bricks[0];
        EditMode = 0;
    } else {
        EditMode = 1;
        sourceSurfaceForBlocs = surfaceForBonuses;
    }
    AdjustScrollBars(false);
}

void CEditor::PaletteClick(long x, long y)
{
    if (sourceSurfaceForBlocs == surf_Bricks[0]) {
        EditMode = 0;
        long bw = GetBlockWidth(), bh = GetBlockHeight();
        // The scroll offset is added before the division, so cells are counted from the sheet's
        // edge. With width 50, scroll 30, x 75 and start 0, the column is 105 / 50 = 2 and the
        // brick is cut from 100 to 150.
        long column = (GetScrollBarPosition(0) + x) / bw;
        long row = (GetScrollBarPosition(1) + y) / bh;
        long sx = GetBlockIndexX() + column * bw;
        long sy = GetBlockIndexY() + row * bh;
        selectedBrick.sourceX = (int16_t)sx;
        selectedBrick.sourceY = (int16_t)sy;
        selectedBrick.sourceX2 = (int16_t)(sx + bw);
        selectedBrick.sourceY2 = (int16_t)(sy + bh);
        // Picking a brick drops the picked bonus, so Edit_Bonus assigns none until a label is
        // clicked.
        selectedBrick.bonusID = -1;
    } else if (surfaceForBonuses && sourceSurfaceForBlocs == surfaceForBonuses) {
        EditMode = 1;
        long row = (GetScrollBarPosition(1) + y) / EDITOR_BONUS_ROW;
        // Below the last label there is no bonus to pick.
        if (row >= 0 && row < bonusCount) selectedBrick.bonusID = (int16_t)row;
    }
}

long CEditor::GetScrollBarPosition(int bar)
{
    return bar == 0 || bar == 1 ? scroll[bar].pos : 0;
}

static void ClampScroll(EditorScrollBar& b)
{
    // The last position at which the page still ends on the final pixel. For a sheet 640 wide and
    // a page of 200, max is 639 and top is 639 - 199 = 440, which shows 440 to 639. A sheet
    // smaller than the page gives a negative top, so the position falls back to min.
    long top = b.max - (b.page > 0 ? b.page - 1 : 0);
    if (top < b.min) top = b.min;
    if (b.pos > top) b.pos = top;
    if (b.pos < b.min) b.pos = b.min;
}

void CEditor::MoveScrollBar(unsigned short type, unsigned short request, unsigned short thumbPosition)
{
    if (type > 1) return;
    EditorScrollBar& b = scroll[type];
    switch (request) {
    case EDSB_LINEUP: b.pos -= 1; break;
    case EDSB_LINEDOWN: b.pos += 1; break;
    // The steps may overshoot, as ClampScroll below pulls the position back: 10 minus a page of
    // 200 is -190 and ends at 0.
    case EDSB_PAGEUP: b.pos -= b.page; break;
    case EDSB_PAGEDOWN: b.pos += b.page; break;
    case EDSB_THUMBPOSITION:
    case EDSB_THUMBTRACK: b.pos = thumbPosition; break;
    case EDSB_TOP: b.pos = 0; break;
    case EDSB_BOTTOM: b.pos = b.max; break;
    default: return;
    }
    ClampScroll(b);
    EditorWindow_SyncScrollBars(hwndMain);
}

void CEditor::AdjustScrollBars(bool repaint)
{
    long w = sourceSurfaceForBlocs ? sourceSurfaceForBlocs->width : 0;
    long h = sourceSurfaceForBlocs ? sourceSurfaceForBlocs->height : 0;
    scroll[0].min = 0;
    // Without a source picture the range is 0 to 0. The position is kept when the picture changes
    // and moves only if it no longer fits.
    scroll[0].max = w > 0 ? w - 1 : 0;
    scroll[0].page = paletteClientW;
    scroll[1].min = 0;
    scroll[1].max = h > 0 ? h - 1 : 0;
    scroll[1].page = paletteClientH;
    ClampScroll(scroll[0]);
    ClampScroll(scroll[1]);
    EditorWindow_SyncScrollBars(hwndMain);
    if (repaint) RepaintPalette(true);
}

void CEditor::RepaintPalette(bool erase)
{
    EditorWindow_RepaintPalette(hwndMain, erase);
}

// ---- the editor in the game loop ------------------------------------------------------------------

static void HookSetItemText(long control, const char* text)
{
    if (minieditor) minieditor->SetItemText((short)control, text);
}

static void HookSetValue(long control, float value)
{
    if (minieditor) minieditor->SetValue(value, (short)control);
}

static bool HookGetValue(long control, float* value)
{
    // False tells the game that there is no editor value, and *value is then left as it was.
    if (!minieditor || !value) return false;
    *value = (float)minieditor->GetValue((short)control);
    return true;
}

static bool HookPaint()
{
    if (!minieditor) return false;
    MainGame_BlitGameForEdition();
    return true;
}

static void HookChar(int ch)
{
    // The object and its hooks exist before Initialize has finished, so EditorReady keeps the key
    // from showing a window that is not there yet.
    if (ch == 'e' && minieditor && EditorReady) minieditor->Show();
}

static void HookActivate(int)
{
    // Makes the next Edit_Step take the mouse back without editing.
    gEditionForeGround = false;
}

static bool HookAnimateInBack()
{
    return gAnimateInBack;
}

void Editor_ConnectHooks(bool connect)
{
    gLevelEditorHooks.setItemText = connect ? HookSetItemText : nullptr;
    gLevelEditorHooks.setValue = connect ? HookSetValue : nullptr;
    gLevelEditorHooks.getValue = connect ? HookGetValue : nullptr;
    gVexEditorPaintHook = connect ? HookPaint : nullptr;
    gVexEditorCharHook = connect ? HookChar : nullptr;
    gVexEditorActivateHook = connect ? HookActivate : nullptr;
    gVexEditorAnimateInBackHook = connect ? HookAnimateInBack : nullptr;
}

static bool MainGame_EditorCreate()
{
    minieditor = new (std::nothrow) CEditor;
    if (!minieditor) return false;
    // Connected before Initialize, so the hook functions test minieditor and can run while the
    // contents are still being filled.
    Editor_ConnectHooks(true);
    minieditor->Initialize();
    Window_SetToolkitActive(minieditor->hwndMain != nullptr);
    // The constructor copied these values into the design but left the sliders at the bottom and
    // their texts empty. SetValue fills both.
    minieditor->SetValue(gGravity, EDID_GRAVITY);
    minieditor->SetValue(gMaxBallSpeed, EDID_MAXSPEED);
    minieditor->SetValue(gSpeedIncrementAfterEachBat, EDID_SPEEDINC);
    minieditor->Show();
    return true;
}

static void MainGame_EditorLevelLoaded()
{
    if (minieditor) {
        // The level from the table is the design; Save offers its own file name.
        char key[32], name[LEVEL_NAME_SIZE];
        std::snprintf(key, sizeof key, "L%ld", (long)gCurrentLevel);
        name[0] = 0;
        Vex_GetMessageString("LEVELS", key, name, sizeof name);
        name[sizeof name - 1] = 0;
        // A table name that is not a plain file name is not offered for saving; the proposal is
        // then empty unless a file was loaded or saved before.
        std::snprintf(minieditor->mapName, sizeof minieditor->mapName, "%s", Level_IsPlainFileName(name) ? name : "");
        minieditor->TakeDesignFromLevel(false);
        minieditor->PreparePalette();
        minieditor->RepaintPalette(true);
    }
    ShowTheCursor();
}

void MainGame_EditorReadPhysics()
{
    if (!minieditor) return;
    // The opposite direction to TakeDesignFromLevel: here the design's physics go to the game.
    gGravity = (float)minieditor->GetValue(EDID_GRAVITY);
    gMaxBallSpeed = (float)minieditor->GetValue(EDID_MAXSPEED);
    gSpeedIncrementAfterEachBat = (float)minieditor->GetValue(EDID_SPEEDINC);
}

bool MainGame_EditorMayLeave()
{
    return !minieditor || minieditor->MayDiscardChanges("leaving the game");
}

bool MainGame_EditorEscape(bool down)
{
    // One question per press: after Cancel the key must be let go before it asks again.
    static bool answered = false;
    if (!down) {
        answered = false;
        return false;
    }
    if (answered) return false;
    // Set before asking, so a key still held after Cancel returns false until it is released. The
    // result is true only for a fresh press after which the game may be left.
    answered = true;
    return MainGame_EditorMayLeave();
}

bool MainGame_EditorEditActive()
{
    // editActive is a global and outlives the editor, so the object has to be tested as well.
    return minieditor && editActive;
}

static void MainGame_EditorDestroy()
{
    // The hooks go first, so that nothing can call into the editor while its destructor frees the
    // picture and closes the window.
    Editor_ConnectHooks(false);
    delete minieditor;
    minieditor = nullptr;
    Window_SetToolkitActive(false);
}

void Editor_Install()
{
    gMainGameHooks.editorCreate = MainGame_EditorCreate;
    gMainGameHooks.editorLevelLoaded = MainGame_EditorLevelLoaded;
    gMainGameHooks.editorReadPhysics = MainGame_EditorReadPhysics;
    gMainGameHooks.editorEditActive = MainGame_EditorEditActive;
    gMainGameHooks.editorEditFrame = MainGame_EditorEditFrame;
    gMainGameHooks.editorDestroy = MainGame_EditorDestroy;
    gMainGameHooks.editorEscape = MainGame_EditorEscape;
    gMainGameHooks.editorMayLeave = MainGame_EditorMayLeave;
    // Full screen, the editor build never passed the events again after a frame.
    gVexEventsAfterFullScreenFlip = false;
}

#endif
