// The headless back end: a virtual clock, scripted input keyed by presented frames, frame capture,
// a message-box log and canned dialog answers. It needs no display and no audio device.
#include "platform/Headless.h"
#include "platform/Json.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// Runs the platform interface against one in-memory State in place of a real window, input devices
// and clock. A script is parsed into events sorted by frame, and Apply performs the due ones when
// the program creates the window, polls messages, reads keys, button or pointer, or presents.
// Advance moves the clock for presents, sleeps, naps and long runs of clock reads, and delayed
// events are measured against it. Display_Present keeps and hashes the picture, counts the frame,
// releases taps and only then applies further events. Configuring replaces the script but leaves
// clock, frame count and input as they were; resetting clears those too.
struct ScriptEvent {
    // Compared with the number of frames presented so far, so 0 is due before the first present.
    long frame;
    uint32_t afterMs;   // "FRAME+MS": that many virtual milliseconds after the frame
    std::string cmd;
    std::vector<std::string> args;
};

struct State {
    HeadlessConfig cfg;
    std::vector<ScriptEvent> script;
    // Index of the first event not yet applied; everything before it is done.
    size_t next = 0;
    uint32_t ticks = 0;
    uint32_t readsInARow = 0;   // clock reads since it last moved
    long frames = 0;
    long sleeps = 0;
    bool windowExists = false;
    std::string title;
    long px = 0, py = 0;
    // The latch remembers a press until Input_LeftButtonQuery reads it, so a down and an up
    // applied between two queries still count as a press.
    bool buttonDown = false, buttonLatch = false;
    bool keys[256] = {};
    std::vector<int> releaseNextFrame;   // keys tapped: up after the next presented frame
    bool releaseButtonNextFrame = false;
    std::deque<PlatformMessage> queue;
    std::map<std::string, std::string> options;
    std::string msgLog;
    uint32_t generation = 1;
    int cursorCount = 0;
    bool confined = false;
    // Once set, Apply does nothing more and the closing message is not queued a second time.
    bool closedForMaxFrames = false;
    // Pixels as 0xRRGGBB, row after row without padding; empty until the first present.
    std::vector<uint32_t> lastFrame;
    std::vector<uint32_t> presentedAt;   // the clock when frame n + 1 was presented
    void (*dumper)(FILE*, const char*) = nullptr;
    std::string screen = "start";
    std::vector<std::string> progress;
};

// The state is built on first use, so it is ready even for a call made during static
// initialisation.
State& S()
{
    static State s;
    return s;
}

// Tries the names, then hexadecimal, then a single character, and gives -1 for the rest. Names
// match in capitals only: "LEFT" is known, "left" gives -1.
int KeyCode(const std::string& name)
{
    static const struct { const char* n; int vk; } names[] = {
        {"LEFT", VK_LEFT_}, {"RIGHT", VK_RIGHT_}, {"UP", VK_UP_}, {"DOWN", VK_DOWN_},
        {"SPACE", VK_SPACE_}, {"ESCAPE", VK_ESCAPE_}, {"ESC", VK_ESCAPE_}, {"RETURN", VK_RETURN_},
        {"ENTER", VK_RETURN_}, {"BACK", VK_BACK_}, {"BACKSPACE", VK_BACK_}, {"SHIFT", VK_SHIFT_},
        {"CONTROL", VK_CONTROL_}, {"CTRL", VK_CONTROL_}, {"ALT", VK_MENU_}, {"TAB", VK_TAB_},
        {"DELETE", VK_DELETE_}, {"F1", VK_F1_}, {"F2", VK_F2_}, {"F3", VK_F3_}, {"F4", VK_F4_},
        {"F5", VK_F5_}, {"F11", VK_F11_},
    };
    for (const auto& k : names)
        if (name == k.n) return k.vk;
    // The mask keeps the code inside keys[256]: "0x150" gives 0x50.
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X'))
        return (int)std::strtol(name.c_str() + 2, nullptr, 16) & 0xFF;
    // Letters are raised to capitals, so "p" and "P" both give 80.
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
        return (unsigned char)c;
    }
    return -1;
}

// Time passes: the virtual clock moves on (and, with --pacing, the real one too).
void Advance(uint32_t ms)
{
    State& s = S();
    // Returns before the read count is cleared: a loop of zero sleeps and clock reads makes no
    // progress, and must still reach the stall limit in Clock_Ticks.
    if (!ms) return;
    s.ticks += ms;
    s.readsInARow = 0;
    if (s.cfg.pacing) {
        // Split because the nanosecond part must stay below one billion: 1500 ms becomes 1 s and
        // 500000000 ns.
        struct timespec ts = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
        nanosleep(&ts, nullptr);
    }
}

void Push(PlatformMessageKind kind, int value)
{
    S().queue.push_back(PlatformMessage{kind, value});
}

// Writes the state as one JSON object on a single line. An empty path or "-" means standard
// output.
void WriteDump(const std::string& path)
{
    State& s = S();
    FILE* out = path.empty() || path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "tamzo-headless: cannot write %s\n", path.c_str());
        return;
    }
    std::string text = "{\"frame\": " + std::to_string(s.frames) + ", \"ticks\": " + std::to_string(s.ticks) + ", \"screen\": ";
    Json_AppendString(text, s.screen.data(), s.screen.size());
    text += ", \"messages\": [";
    size_t pos = 0;
    // LogMessage ends each entry with a newline, so "a|b\nc|d\n" becomes two strings, and pos
    // lands on the size after the last one.
    while (pos < s.msgLog.size()) {
        size_t eol = s.msgLog.find('\n', pos);
        if (eol == std::string::npos) eol = s.msgLog.size();
        if (pos) text += ", ";
        Json_AppendString(text, s.msgLog.data() + pos, eol - pos);
        pos = eol + 1;
    }
    text += "], \"log\": [";
    for (size_t i = 0; i < s.progress.size(); ++i) {
        if (i) text += ", ";
        Json_AppendString(text, s.progress[i].data(), s.progress[i].size());
    }
    text += "]";
    std::fputs(text.c_str(), out);
    // The dumper writes straight to the same stream, after the text above, and has to supply the
    // JSON value that follows the key.
    if (s.dumper) {
        std::fprintf(out, ", \"game\": ");
        s.dumper(out, s.screen.c_str());
    }
    std::fprintf(out, "}\n");
    // Standard output is only flushed, since a later dump may use it again.
    if (out != stdout) std::fclose(out);
    else std::fflush(out);
}

// Applies the script's events whose frame has been reached.
void Apply()
{
    State& s = S();
    if (s.closedForMaxFrames) return;
    // Stops at the first event that is not due. A delayed one therefore holds back everything
    // behind it: after "5+2000 up", a "6 click" waits for the release even if frame 6 has passed.
    while (s.next < s.script.size() && s.script[s.next].frame <= s.frames) {
        // A delayed event waits for the clock, which screens without frames (the pause) move on,
        // however many frames come meanwhile (a button held for two seconds).
        const ScriptEvent& d = s.script[s.next];
        if (d.afterMs) {
            // Frame n was presented at presentedAt[n - 1]; frame 0 has no present and counts from
            // clock zero. If frame 3 came at 40 ms, "3+50" runs once the clock reads 90.
            uint32_t since = d.frame > 0 && (size_t)d.frame <= s.presentedAt.size() ? s.presentedAt[d.frame - 1] : 0;
            if (s.ticks - since < d.afterMs) break;
        }
        // The index moves on before the command runs, so an event is not repeated if its command
        // leads back into Apply.
        const ScriptEvent& e = s.script[s.next++];
        // A missing argument reads as an empty string: "mouse 10" puts the pointer at (10, 0).
        const auto arg = [&](size_t i) { return i < e.args.size() ? e.args[i] : std::string(); };
        if (e.cmd == "mouse" || e.cmd == "move") {
            s.px = std::atol(arg(0).c_str());
            s.py = std::atol(arg(1).c_str());
        } else if (e.cmd == "down") {
            s.buttonDown = true;
            s.buttonLatch = true;
        } else if (e.cmd == "up") {
            s.buttonDown = false;
        } else if (e.cmd == "click") {
            // Without both coordinates the click happens where the pointer already is.
            if (e.args.size() >= 2) {
                s.px = std::atol(arg(0).c_str());
                s.py = std::atol(arg(1).c_str());
            }
            s.buttonDown = true;
            s.buttonLatch = true;
            s.releaseButtonNextFrame = true;
        } else if (e.cmd == "key") {
            int vk = KeyCode(arg(0));
            // Any second word but "up" presses the key, and so does none at all.
            if (vk >= 0) s.keys[vk] = arg(1) != "up";
        } else if (e.cmd == "tap") {
            int vk = KeyCode(arg(0));
            if (vk >= 0) {
                s.keys[vk] = true;
                s.releaseNextFrame.push_back(vk);
            }
        } else if (e.cmd == "char") {
            std::string c = arg(0);
            // One character stands for itself, so "char 5" sends 53, while "char 13" and "char
            // 0x0D" both send 13.
            int v = c.size() == 1 ? (unsigned char)c[0] : (int)std::strtol(c.c_str(), nullptr, 0);
            Push(PM_CHAR, v);
        } else if (e.cmd == "text") {
            // One message per byte of the first argument; text with spaces needs quotes in the
            // script.
            for (char c : arg(0)) Push(PM_CHAR, (unsigned char)c);
        } else if (e.cmd == "close") {
            Push(PM_DESTROY, 0);
        } else if (e.cmd == "activate") {
            Push(PM_ACTIVATE, std::atoi(arg(0).c_str()) ? 1 : 0);
        } else if (e.cmd == "paint") {
            Push(PM_PAINT, 0);
        } else if (e.cmd == "keydown") {
            int vk = KeyCode(arg(0));
            if (vk >= 0) Push(PM_KEYDOWN, vk);
        } else if (e.cmd == "lose") {
            ++s.generation;
        } else if (e.cmd == "dump") {
            WriteDump(arg(0));
        } else if (e.cmd == "capture") {
            // The result is ignored: a capture asked for before any frame writes nothing and the
            // script goes on.
            Headless_WritePng(arg(0).c_str());
        } else if (e.cmd == "option") {
            std::string kv = arg(0);
            size_t eq = kv.find('=');
            // Splits at the first '=', so "a=b=c" sets a to "b=c"; an argument without one is
            // ignored.
            if (eq != std::string::npos) s.options[kv.substr(0, eq)] = kv.substr(eq + 1);
        } else {
            std::fprintf(stderr, "tamzo-headless: unknown script command '%s' at frame %ld\n", e.cmd.c_str(), e.frame);
        }
    }
}

// Reads lines of the form FRAME[+MS] COMMAND ARGS. A bad frame number is reported with its line
// and skipped, and the remaining lines still count.
void ParseScript(const std::string& text)
{
    State& s = S();
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        // The comment is cut before words are split, so a '#' ends the line even inside quotes.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::vector<std::string> words;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            if (i >= line.size()) break;
            std::string w;
            // A quote matters only at the start of a word. It keeps spaces, allows an empty word,
            // and runs to the end of the line if it is not closed.
            if (line[i] == '"') {
                ++i;
                while (i < line.size() && line[i] != '"') w += line[i++];
                ++i;
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
            }
            words.push_back(w);
        }
        // Blank lines and lines with a single word are passed over silently.
        if (words.size() < 2) continue;
        char* end = nullptr;
        long frame = std::strtol(words[0].c_str(), &end, 10);
        uint32_t afterMs = 0;
        // For "12+500" the first conversion stops at '+', and this one reads 500 and moves end to
        // the terminator. Anything left over, as in "12x", fails the test below.
        if (end && *end == '+') afterMs = (uint32_t)std::strtoul(end + 1, &end, 10);
        if (!end || *end || frame < 0) {
            std::fprintf(stderr, "tamzo-headless: script line %d: no frame number\n", lineNo);
            continue;
        }
        ScriptEvent e{frame, afterMs, words[1], std::vector<std::string>(words.begin() + 2, words.end())};
        // Events keep their order within a frame; frames are sorted.
        size_t at = s.script.size();
        while (at > 0 && s.script[at - 1].frame > frame) --at;
        // With events at frames 2 and 5 stored, another for frame 2 goes between them. Delays play
        // no part in the order.
        s.script.insert(s.script.begin() + (long)at, e);
    }
}

// Turns a pixel into 0xRRGGBB; any depth other than 16 is read as four bytes.
uint32_t To32(const DisplayFrame& f, int x, int y)
{
    const unsigned char* row = (const unsigned char*)f.pixels + (size_t)y * f.pitch;
    if (f.bpp == 16) {
        uint16_t p;
        // Copied rather than read through a cast pointer, as the row need not be aligned for it.
        std::memcpy(&p, row + x * 2, 2);
        uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
        // The high bits are repeated in the low ones so that full intensity stays full: 31 becomes
        // 248 | 7 = 255, and 0 stays 0.
        return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
    }
    uint32_t p;
    std::memcpy(&p, row + x * 4, 4);
    // Drops the top byte, so its contents affect neither the band check nor the hash.
    return p & 0xFFFFFF;
}

} // namespace

// ---- controls -----------------------------------------------------------------------------------

void Headless_Reset()
{
    State& s = S();
    // The dumper is a hook into the program, not part of a run, so it is carried across the reset.
    void (*dumper)(FILE*, const char*) = s.dumper;
    s = State();
    s.dumper = dumper;
}

void Headless_Configure(const HeadlessConfig& cfg)
{
    State& s = S();
    s.cfg = cfg;
    s.script.clear();
    s.next = 0;
    // Script text comes before the file's, so on equal frames its events run first.
    std::string text = cfg.scriptText;
    if (!cfg.scriptPath.empty()) {
        FILE* f = std::fopen(cfg.scriptPath.c_str(), "rb");
        if (!f) {
            std::fprintf(stderr, "tamzo-headless: cannot read script %s\n", cfg.scriptPath.c_str());
        } else {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
            std::fclose(f);
        }
    }
    ParseScript(text);
    // Emptied here because each present reopens the log to append; otherwise lines from an earlier
    // run would remain.
    if (!cfg.hashLog.empty()) {
        FILE* f = std::fopen(cfg.hashLog.c_str(), "w");
        if (f) std::fclose(f);
    }
    if (!cfg.msgLog.empty()) {
        FILE* f = std::fopen(cfg.msgLog.c_str(), "w");
        if (f) std::fclose(f);
    }
}

void Headless_SetOption(const char* name, const char* value)
{
    // A null value is stored as an empty string, so the option still counts as set.
    if (name) S().options[name] = value ? value : "";
}

long Headless_FramesPresented() { return S().frames; }
// The pointer refers to the live buffer: the next present overwrites it, and a reset ends its
// life.
const uint32_t* Headless_LastFrame() { return S().lastFrame.empty() ? nullptr : S().lastFrame.data(); }
const std::string& Headless_MessageLog() { return S().msgLog; }
void Headless_SetStateDumper(void (*dumper)(FILE*, const char*)) { S().dumper = dumper; }
static void Headless_SetScreen(const char* name) { S().screen = name ? name : ""; }
void Platform_SetScreenName(const char* name) { Headless_SetScreen(name); }
const char* Headless_Screen() { return S().screen.c_str(); }
long Headless_SleepCalls() { return S().sleeps; }
void Headless_SetPointer(long x, long y) { S().px = x; S().py = y; }
void Headless_SetButton(bool down)
{
    S().buttonDown = down;
    // Releasing leaves the latch alone, so a press not yet queried is still seen.
    if (down) S().buttonLatch = true;
}
void Headless_SetKey(int vk, bool down)
{
    if (vk >= 0 && vk < 256) S().keys[vk] = down;
}
void Headless_PushMessage(int kind, int value) { Push((PlatformMessageKind)kind, value); }
void Headless_LoseSurfaces() { ++S().generation; }

void Headless_DumpState(const char* path)
{
    WriteDump(path ? path : "");
}

// ---- window -----------------------------------------------------------------------------------

bool Window_Create(int, int, bool, const char* title)
{
    S().windowExists = true;
    S().title = title ? title : "";
    // Lets frame 0 events set options, keys and messages before the caller goes on.
    Apply();
    return true;
}

void Window_Destroy() { S().windowExists = false; }
bool Window_Exists() { return S().windowExists; }
void Window_SetToolkitActive(bool) {}

bool Window_PollMessage(PlatformMessage* msg)
{
    // Runs first so that a message from an event due now can be returned by this same call.
    Apply();
    State& s = S();
    if (s.queue.empty()) {
        msg->kind = PM_NONE;
        msg->value = 0;
        return false;
    }
    *msg = s.queue.front();
    s.queue.pop_front();
    return true;
}

void Window_DropTypedCharacters()
{
    auto& q = S().queue;
    // Only characters go; the other messages keep their order.
    q.erase(std::remove_if(q.begin(), q.end(), [](const PlatformMessage& m) { return m.kind == PM_CHAR; }), q.end());
}

int Window_DesktopBitsPerPixel() { return S().cfg.desktopBpp; }
void Window_Invalidate() { Push(PM_PAINT, 0); }
void Window_GetScreenSize(int* w, int* h) { *w = 1920; *h = 1080; }
void Window_GetClientOrigin(int* x, int* y) { *x = 560; *y = 240; }
void Window_GetClientSize(int* w, int* h) { *w = SCREEN_WIDTH; *h = SCREEN_HEIGHT; }
void Window_Raise() {}
void Window_SetIcon(const char*) {}
void Window_SetScaleNotice(const char*) {}
void Window_SetAutomaticLargest(bool) {}
void Window_Show() {}

// ---- display ----------------------------------------------------------------------------------

bool Display_Open(bool, int) { return true; }
void Display_Close() {}

DisplayPathInfo Display_PathInfo()
{
    DisplayPathInfo info = {};
    info.name = "headless";
    info.frameMs = DISPLAY_FRAME_MS;
    info.outW = info.viewW = SCREEN_WIDTH;
    info.outH = info.viewH = SCREEN_HEIGHT;
    info.whole = true;
    return info;
}

void Display_Present(const DisplayFrame& frame)
{
    State& s = S();
    // A frame without pixels or size is not counted and does not move the clock.
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    // A window presents only the bands the display says may have changed: every run here checks
    // that no other band did.
    const bool audit = frame.bandHint && s.frames > 0 && s.lastFrame.size() == (size_t)frame.width * frame.height;
    // The audit was decided above, on the old size. When it is on, this resize changes nothing and
    // the previous pixels are still there to compare.
    s.lastFrame.resize((size_t)frame.width * frame.height);
    uint64_t h = 1469598103934665603ULL;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            uint32_t p = To32(frame, x, y);
            uint32_t& kept = s.lastFrame[(size_t)y * frame.width + x];
            // Must come before kept is overwritten. Rows beyond the last hinted band are not
            // checked.
            if (audit && kept != p && y / DISPLAY_HINT_ROWS < DISPLAY_HINT_BANDS && !frame.bandHint[y / DISPLAY_HINT_ROWS]) {
                std::fprintf(stderr, "headless: frame %ld changed at (%d, %d), in a band marked unchanged\n",
                             s.frames + 1, x, y);
                std::abort();
            }
            kept = p;
            // Mixes in blue, green, then red; the multiplication after each byte makes the result
            // depend on pixel order as well as on colours.
            for (int k = 0; k < 3; ++k) {
                h ^= (p >> (8 * k)) & 0xFF;
                h *= 1099511628211ULL;
            }
        }
    Advance(HEADLESS_PRESENT_MS);
    ++s.frames;
    // Adds one entry per counted frame, which keeps frame n at index n - 1 for Apply. Delays run
    // from the clock after the present has taken its time.
    s.presentedAt.push_back(s.ticks);
    if (!s.cfg.hashLog.empty()) {
        FILE* f = std::fopen(s.cfg.hashLog.c_str(), "a");
        if (f) {
            std::fprintf(f, "%ld %016llx %s\n", s.frames, (unsigned long long)h, s.screen.c_str());
            std::fclose(f);
        }
    }
    // Keys and clicks given as taps are released once a frame has seen them.
    for (int vk : s.releaseNextFrame) s.keys[vk] = false;
    s.releaseNextFrame.clear();
    if (s.releaseButtonNextFrame) {
        s.buttonDown = false;
        s.releaseButtonNextFrame = false;
    }
    // A negative maximum means no limit.
    if (s.cfg.maxFrames >= 0 && s.frames >= s.cfg.maxFrames && !s.closedForMaxFrames) {
        s.closedForMaxFrames = true;
        // The run ends here whatever is pending: nothing stays held (a screen waiting for a
        // release would otherwise wait forever) and the script has no more say.
        s.buttonDown = s.buttonLatch = false;
        std::memset(s.keys, 0, sizeof s.keys);
        // Queued behind whatever is already waiting, so earlier messages are delivered before the
        // close.
        Push(PM_DESTROY, 0);
    }
    // Comes after the releases: a tap due at this frame stays down until the next present. Applied
    // earlier, it would be let go before the program could read it.
    Apply();
}

uint32_t Display_SurfaceGeneration() { return S().generation; }

// ---- input ------------------------------------------------------------------------------------

bool Input_KeyDown(int vk)
{
    Apply();
    return vk >= 0 && vk < 256 && S().keys[vk];
}

bool Input_LeftButtonQuery()
{
    Apply();
    State& s = S();
    bool r = s.buttonDown || s.buttonLatch;
    // Reading uses the latch up: after a quick down and up, the first query says true and the next
    // false.
    s.buttonLatch = false;
    return r;
}

void Input_GetPointer(long* x, long* y)
{
    Apply();
    *x = S().px;
    *y = S().py;
}

void Input_WarpPointer(long x, long y)
{
    S().px = x;
    S().py = y;
}

int Input_ShowCursor(bool show)
{
    // A running count, not a flag: it starts at 0, so one hide gives -1 and two hides need two
    // shows to return to 0.
    S().cursorCount += show ? 1 : -1;
    return S().cursorCount;
}

void Input_ConfinePointer(bool confine) { S().confined = confine; }

// ---- clock ------------------------------------------------------------------------------------

// Reading the clock never moves it, so a new read changes no run. Only a loop that polls it and
// never sleeps nor presents would wait forever: a long run of reads moves it 1 ms.
uint32_t Clock_Ticks()
{
    State& s = S();
    // Advance clears the count, so another full run of reads is needed for the next millisecond.
    if (++s.readsInARow >= HEADLESS_READS_PER_STALL_MS) Advance(1);
    return s.ticks;
}

void Clock_Sleep(uint32_t ms)
{
    // Counts zero-length sleeps as well, though those leave the clock where it is.
    ++S().sleeps;
    Advance(ms);
}

// The pacing naps once 1 ms is left; waking 1 ms past the deadline keeps the paced frame at the
// 11 ms it has always lasted here, so the replays' timed screens keep their frame counts.
void Clock_Nap()
{
    ++S().sleeps;
    Advance(HEADLESS_NAP_MS);
}

// ---- boxes, shell, options --------------------------------------------------------------------

static void LogMessage(const char* caption, const char* text)
{
    State& s = S();
    // Stored as "caption|text" with newlines turned into spaces, because WriteDump takes each
    // newline as the end of a message.
    std::string line = std::string(caption ? caption : "") + "|" + (text ? text : "");
    for (char& c : line)
        if (c == '\n') c = ' ';
    s.msgLog += line + "\n";
    if (!s.cfg.msgLog.empty()) {
        FILE* f = std::fopen(s.cfg.msgLog.c_str(), "a");
        if (f) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }
}

void Dialogs_Message(const char* text, const char* caption)
{
    LogMessage(caption, text);
}

bool Dialogs_YesNo(const char* text, const char* caption, const char*, const char*)
{
    LogMessage(caption, text);
    const char* a = Platform_Option("yesno");
    // Only the exact answer "no" refuses; an unset option or any other value means yes.
    return !a || std::strcmp(a, "no") != 0;
}

bool Shell_OpenDocument(const char* path)
{
    // --option opener=none: a desktop without any program that opens documents.
    const char* opener = Platform_Option("opener");
    if (opener && std::strcmp(opener, "none") == 0) return false;
    // Nothing is opened: the request is logged under the caption "open" and reported as done.
    LogMessage("open", path);
    return true;
}

const char* Platform_Option(const char* name)
{
    if (!name) return nullptr;
    auto it = S().options.find(name);
    // The pointer leads into the stored string, so it holds only until that option is changed or
    // the state is reset.
    return it == S().options.end() ? nullptr : it->second.c_str();
}

void Platform_Log(const char* text)
{
    // Kept in memory for the "log" list of a dump; null becomes an empty entry.
    S().progress.push_back(text ? text : "");
}
