// The frame's drawing kept as a list, and drawn only where it changed (see FrameRecorder.h).
#include "display/FrameRecorder.h"
#include "display/Vex_Graphics.h"
#include "platform/Platform.h"
#include "platform/Vectorize.h"

#include <SDL.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

const int kBandH = 16;                               // rows of one band of the op index
const int kBands = (SCREEN_HEIGHT + kBandH - 1) / kBandH;
const size_t kMaxRects = 192;                        // beyond this many, the frame is drawn whole

enum : uint8_t { OP_FILL = 0, OP_OPAQUE = 1, OP_KEYED = 2 };

struct Op {
    SDL_Surface* src;   // null for a fill; used only while the frame is recorded
    uint64_t stamp;     // the source's pixels when recorded
    uint64_t hash;
    uint32_t color;     // a fill's colour
    int16_t sx, sy;     // source corner (sx to y are read as one word, w and h as another)
    int16_t x, y, w, h; // destination, inside the back buffer
    uint8_t kind;
};

static_assert(offsetof(Op, y) == offsetof(Op, sx) + 6 && offsetof(Op, h) == offsetof(Op, w) + 2,
              "the corners and the size are read as words");

// The corners (sx, sy, x, y) and the size (w, h) of an operation, each read as one word.
inline uint64_t Corners(const Op& o)
{
    uint64_t v;
    std::memcpy(&v, &o.sx, sizeof v);
    return v;
}
inline uint32_t Size(const Op& o)
{
    uint32_t v;
    std::memcpy(&v, &o.w, sizeof v);
    return v;
}

uint64_t HashOf(const Op& o)
{
    uint64_t h = (o.stamp + 1) * 0x9E3779B97F4A7C15ull;
    h ^= Corners(o);
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= ((uint64_t)Size(o) << 32) ^ ((uint64_t)o.kind << 24) ^ o.color;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

bool Same(const Op& a, const Op& b)
{
    return a.hash == b.hash && a.stamp == b.stamp && Corners(a) == Corners(b) && Size(a) == Size(b) &&
           a.color == b.color && a.kind == b.kind;
}

struct Rect {
    int x0, y0, x1, y1;
    long Area() const { return (long)(x1 - x0) * (y1 - y0); }
};

struct State {
    bool enabled = true;
    bool recording = false;
    uint64_t serial = 0;          // the frame being recorded (marks the pictures it draws)
    std::vector<Op> pending;      // this frame so far
    std::vector<Op> shown;        // what the back buffer holds, when shownValid...
    bool shownValid = false;
    std::vector<Rect> stale;      // ...but for these rectangles, written since without a record
    // scratch of the drawing
    std::vector<int32_t> table, next;
    std::vector<uint8_t> matched;
    std::vector<uint64_t> bandBits, acc;
    FrameRecStats stats{};
};
State S;

// The changed rectangles, side by side so that one rectangle is tested against all the others at
// once.
struct DirtySet {
    static const int kCap = (kMaxRects + 1 + 7) / 8 * 8;
    static const int32_t kNever = INT32_MIN / 4;   // the area of a free place: nothing joins it
    int n = 0;
    int32_t x0[kCap], y0[kCap], x1[kCap], y1[kCap], area[kCap];
    DirtySet()
    {
        n = kCap;
        Clear();
    }
    void Clear()
    {
        for (int k = 0; k < n; k++) x0[k] = y0[k] = x1[k] = y1[k] = 0, area[k] = kNever;
        n = 0;
    }
    Rect At(int k) const { return Rect{ x0[k], y0[k], x1[k], y1[k] }; }
    void Set(int k, const Rect& r)
    {
        x0[k] = r.x0, y0[k] = r.y0, x1[k] = r.x1, y1[k] = r.y1;
        area[k] = (int32_t)r.Area();
    }
};
DirtySet D;

// The first rectangle that r joins (see AddDirty), or -1: eight at a time (free places join
// nothing).
#if defined(__GNUC__)
typedef int32_t Int8x __attribute__((vector_size(32)));

VEX_WIDE_VECTORS
int FirstJoined(const DirtySet& d, int32_t rx0, int32_t ry0, int32_t rx1, int32_t ry1)
{
    const int32_t rArea = (rx1 - rx0) * (ry1 - ry0) + 64;
    Int8x vx0, vy0, vx1, vy1, va;
    for (int k = 0; k < 8; k++) vx0[k] = rx0, vy0[k] = ry0, vx1[k] = rx1, vy1[k] = ry1, va[k] = rArea;
    for (int k0 = 0; k0 < d.n; k0 += 8) {
        Int8x x0, y0, x1, y1, area;
        std::memcpy(&x0, d.x0 + k0, sizeof x0);
        std::memcpy(&y0, d.y0 + k0, sizeof y0);
        std::memcpy(&x1, d.x1 + k0, sizeof x1);
        std::memcpy(&y1, d.y1 + k0, sizeof y1);
        std::memcpy(&area, d.area + k0, sizeof area);
        const Int8x w = (vx1 > x1 ? vx1 : x1) - (vx0 < x0 ? vx0 : x0);
        const Int8x h = (vy1 > y1 ? vy1 : y1) - (vy0 < y0 ? vy0 : y0);
        const Int8x joins = w * h <= va + area;
        uint64_t lanes[4];
        std::memcpy(lanes, &joins, sizeof lanes);
        if (lanes[0] | lanes[1] | lanes[2] | lanes[3])
            for (int k = 0; k < 8; k++)
                if (joins[k]) return k0 + k;
    }
    return -1;
}
#else
int FirstJoined(const DirtySet& d, int32_t rx0, int32_t ry0, int32_t rx1, int32_t ry1)
{
    const int32_t rArea = (rx1 - rx0) * (ry1 - ry0) + 64;
    for (int k = 0; k < d.n; k++) {
        const int32_t w = std::max(rx1, d.x1[k]) - std::min(rx0, d.x0[k]);
        const int32_t h = std::max(ry1, d.y1[k]) - std::min(ry0, d.y0[k]);
        if (w * h <= rArea + d.area[k]) return k;
    }
    return -1;
}
#endif

void AddDirty(int x, int y, int w, int h)
{
    if (D.n > (int)kMaxRects) return;
    Rect r{ x, y, x + w, y + h };
    // A rectangle that mostly overlaps one already there (a sprite where it was and where it is)
    // joins it; one pass only, so rectangles may still overlap a little (drawn twice there).
    const int k = FirstJoined(D, r.x0, r.y0, r.x1, r.y1);
    if (k >= 0) {
        const Rect m = D.At(k);
        D.Set(k, Rect{ std::min(r.x0, m.x0), std::min(r.y0, m.y0), std::max(r.x1, m.x1), std::max(r.y1, m.y1) });
        return;
    }
    D.Set(D.n++, r);
}

// The rectangles where the pending list draws other pixels than the shown one. Operations are
// matched in order (a matched pair keeps its order in both lists); a pixel outside the
// rectangles of the unmatched ones is drawn by the same operations in the same order in both.
void Diff()
{
    const std::vector<Op>& old = S.shown;
    const long n = (long)old.size();
    const long kWindow = 16;   // most operations are found within a few places of the last match
    bool indexed = false;
    uint64_t mask = 0;
    S.matched.assign((size_t)n, 0);
    long last = -1;
    for (const Op& o : S.pending) {
        long found = -1;
        for (long i = last + 1; i <= last + kWindow && i < n; i++)
            if (Same(old[i], o)) {
                found = i;
                break;
            }
        if (found < 0 && last + kWindow + 1 < n) {
            if (!indexed) {
                // Further away: the old list by hash, each chain in list order.
                size_t size = 64;
                while (size < 2 * (size_t)n) size *= 2;
                mask = size - 1;
                S.table.assign(size, -1);
                S.next.resize((size_t)n);
                for (long i = n; i-- > 0;) {
                    int32_t& head = S.table[old[i].hash & mask];
                    S.next[i] = head;
                    head = (int32_t)i;
                }
                indexed = true;
            }
            for (int32_t i = S.table[o.hash & mask]; i != -1; i = S.next[i])
                if (i > last + kWindow && Same(old[i], o)) {
                    found = i;
                    break;
                }
        }
        if (found >= 0) {
            S.matched[found] = 1;
            last = found;
        } else {
            AddDirty(o.x, o.y, o.w, o.h);
        }
    }
    for (long i = 0; i < n; i++)
        if (!S.matched[i]) AddDirty(old[i].x, old[i].y, old[i].w, old[i].h);
}

void DrawPart(const Op& o, const Rect& r)
{
    const int x0 = std::max<int>(o.x, r.x0), y0 = std::max<int>(o.y, r.y0);
    const int x1 = std::min<int>(o.x + o.w, r.x1), y1 = std::min<int>(o.y + o.h, r.y1);
    if (x0 >= x1 || y0 >= y1) return;
    SDL_Rect dr = { x0, y0, x1 - x0, y1 - y0 };
    S.stats.parts++;
    S.stats.partPixels += (uint64_t)dr.w * dr.h;
    if (o.kind == OP_FILL) {
        Vex_FillOnBack(dr, o.color);
        return;
    }
    SDL_Rect sr = { o.sx + (x0 - o.x), o.sy + (y0 - o.y), dr.w, dr.h };
    Vex_DrawOnBack(o.src, sr, dr, o.kind == OP_KEYED);
}

// Makes the back buffer hold what the pending list draws; the shown list becomes that list.
void DrawPending(bool presenting)
{
    // The frame last shown may still be wanted by a grab: keep it unless this one is shown now.
    if (!presenting) Vex_BackBufferWillChange(false);
    D.Clear();
    if (S.shownValid) {
        for (const Rect& r : S.stale) AddDirty(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        Diff();
    }
    S.stale.clear();
    if (!S.shownValid || D.n > (int)kMaxRects) {
        D.Clear();
        D.Set(D.n++, Rect{ 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT });
        S.stats.wholeFrames++;
    }
    S.stats.frames++;
    if (D.n > 0) {
        Vex_BackWillBeDrawn();
        // Which operations touch each band of rows, as bit sets in drawing order.
        const std::vector<Op>& ops = S.pending;
        const size_t words = (ops.size() + 63) / 64;
        S.bandBits.assign(words * kBands, 0);
        for (size_t j = 0; j < ops.size(); j++) {
            const int b0 = ops[j].y / kBandH, b1 = (ops[j].y + ops[j].h - 1) / kBandH;
            for (int b = b0; b <= b1; b++) S.bandBits[(size_t)b * words + j / 64] |= 1ull << (j % 64);
        }
        S.acc.resize(words);
        for (int k = 0; k < D.n; k++) {
            const Rect r = D.At(k);
            if (r.x0 >= r.x1 || r.y0 >= r.y1) continue;
            S.stats.rects++;
            S.stats.pixels += (uint64_t)r.Area();
            std::fill(S.acc.begin(), S.acc.end(), 0);
            for (int b = r.y0 / kBandH; b <= (r.y1 - 1) / kBandH; b++)
                for (size_t w = 0; w < words; w++) S.acc[w] |= S.bandBits[(size_t)b * words + w];
            for (size_t w = 0; w < words; w++)
                for (uint64_t bits = S.acc[w]; bits; bits &= bits - 1)
                    DrawPart(ops[w * 64 + (size_t)__builtin_ctzll(bits)], r);
        }
    }
    std::swap(S.shown, S.pending);
    S.shownValid = true;
}

// A new operation at the end of the pending list, or null when it must be drawn at once.
Op* Record(bool wholeScreen)
{
    if (!S.enabled) return nullptr;
    if (wholeScreen) {
        // Whatever the frame drew before is hidden under this.
        S.pending.clear();
        S.recording = true;
        S.serial++;
    } else if (!S.recording) {
        return nullptr;
    }
    S.pending.emplace_back();
    return &S.pending.back();
}

bool Recorded(Op* op)
{
    if (op->src) {
        op->stamp = Vex_SurfaceStampForFrame(op->src, S.serial);
        if (!op->stamp) {
            // A picture that cannot be followed is drawn at once.
            S.pending.pop_back();
            return false;
        }
    }
    op->hash = HashOf(*op);
    S.stats.ops++;
    return true;
}

// Draws what was recorded (presenting: the frame is shown right after) and ends the recording.
void StopRecording(bool presenting = false)
{
    if (S.recording && !S.pending.empty()) DrawPending(presenting);
    S.pending.clear();
    S.recording = false;
}

} // namespace

bool FrameRec_Blit(SDL_Surface* src, const SDL_Rect& sr, const SDL_Rect& dr, bool keyed, bool wholeScreen)
{
    Op* op = Record(wholeScreen);
    if (!op) return false;
    *op = Op{ src, 0, 0, 0, (int16_t)sr.x, (int16_t)sr.y, (int16_t)dr.x, (int16_t)dr.y, (int16_t)dr.w, (int16_t)dr.h,
              keyed ? OP_KEYED : OP_OPAQUE };
    return Recorded(op);
}

bool FrameRec_Fill(const SDL_Rect& r, uint32_t color, bool wholeScreen)
{
    Op* op = Record(wholeScreen);
    if (!op) return false;
    *op = Op{ nullptr, 0, 0, color, 0, 0, (int16_t)r.x, (int16_t)r.y, (int16_t)r.w, (int16_t)r.h, OP_FILL };
    return Recorded(op);
}

void FrameRec_BeforeBackRead()
{
    if (!S.recording || S.pending.empty()) return;
    DrawPending(false);
    S.pending = S.shown;   // the frame goes on from what is drawn
}

void FrameRec_BeforeBackWrite(const SDL_Rect* area)
{
    StopRecording();
    if (!S.shownValid) return;
    if (!area ||
        (area->x <= 0 && area->y <= 0 && area->x + area->w >= SCREEN_WIDTH && area->y + area->h >= SCREEN_HEIGHT) ||
        S.stale.size() >= kMaxRects) {
        S.shownValid = false;
        S.stale.clear();
        return;
    }
    const int x0 = std::max(area->x, 0), y0 = std::max(area->y, 0);
    const int x1 = std::min<int>(area->x + area->w, SCREEN_WIDTH);
    const int y1 = std::min<int>(area->y + area->h, SCREEN_HEIGHT);
    if (x0 < x1 && y0 < y1) S.stale.push_back(Rect{ x0, y0, x1, y1 });
}

void FrameRec_SurfaceWillChange(SDL_Surface* surf)
{
    if (!S.recording || S.pending.empty() || !surf || Vex_SurfaceUse(surf) != S.serial) return;
    StopRecording();
}

void FrameRec_Finish(bool presenting)
{
    StopRecording(presenting);
}

void FrameRec_Reset()
{
    S.recording = false;
    S.pending.clear();
    S.shown.clear();
    S.shownValid = false;
    S.stale.clear();
}

void FrameRec_SetEnabled(bool on)
{
    if (!on) StopRecording();
    S.enabled = on;
}

FrameRecStats FrameRec_Stats()
{
    return S.stats;
}
