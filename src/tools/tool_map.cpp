// tamzo-tool map: prints a map file as JSON, and builds a map file from a text level or from
// such a JSON dump (which then gives back the very same bytes). Formats: docs/level-format.md.
#include "tools/Tool.h"
#include "app/Vex_Utils.h"
#include "game/GameRecords.h"
#include "game/Level_Bonus.h"
#include "game/levels.h"
#include "platform/Json.h"
#include "platform/Platform.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Offsets of two flag bytes inside a cell. The dump and the builder handle them directly in the
// raw record, so that values other than 0 and 1 survive a round trip.
enum { CELL_ALIVE = 28, CELL_ISBRICK = 29 };

// Start of cell i in the raw file: the header comes first, then the cells without gaps. Add
// CELL_ALIVE or CELL_ISBRICK to reach a flag, so the alive byte of cell 2 lies at header + 2 *
// cell size + 28.
size_t CellOffset(int i) { return LEVEL_MAP_HEADER_SIZE + (size_t)i * LEVEL_MAP_CELL_SIZE; }

// Replaces `out` with the content of the file and returns false when it cannot be opened or a read
// fails. An input past the 64 MB limit still returns true, with the part read so far.
bool ReadWholeFile(const char* path, std::string& out)
{
    FILE* f = File_OpenRegular(path);
    if (!f) return false;
    char buf[65536];
    size_t n;
    out.clear();
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, n);
        if (out.size() > (64u << 20)) break;   // a level is 13 KB; stop reading anything huge
    }
    // The read loop ends alike on end of file and on error, so ferror tells them apart; it has to
    // be asked before fclose gives up the stream.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// ================================================================================================
// dump
// ================================================================================================

void PutFloat(std::string& o, float f)
{
    char b[48];
    if (std::isfinite(f)) {
        // Nine significant digits are enough for a float to read back as the same float: 0.1f is
        // written 0.100000001, and strtof gives the same four bytes again.
        std::snprintf(b, sizeof b, "%.9g", (double)f);
    } else {
        // JSON has no NaN or infinity: such values travel as their bit pattern.
        uint32_t u;
        // memcpy takes the bits without converting the value, so the payload of a NaN is kept as
        // well. Positive infinity becomes "0x7f800000", a form that JsonFloat accepts in place of
        // a number.
        std::memcpy(&u, &f, 4);
        std::snprintf(b, sizeof b, "\"0x%08x\"", u);
    }
    o += b;
}

void PutInt(std::string& o, long v)
{
    o += std::to_string(v);
}

// Writes a flag byte in the forms JsonBoolByte reads back: 0 as false, 1 as true, and for instance
// 7 as the number 7.
void PutBoolByte(std::string& o, unsigned char v)
{
    if (v == 0) o += "false";
    else if (v == 1) o += "true";
    else PutInt(o, v);   // out-of-range bytes are kept as numbers so that a rebuild keeps them
}

// A name field: the text up to the terminator, and the whole field in hex when the bytes after the
// terminator are not all zero (or there is none), since those travel with the file too.
void PutName(std::string& o, const char* key, const char* field, bool last = false)
{
    // strnlen stops at the field size, so a field without terminator gives len == LEVEL_NAME_SIZE.
    // That case counts as a tail from the start and skips the scan below.
    size_t len = strnlen(field, LEVEL_NAME_SIZE);
    bool tail = len == LEVEL_NAME_SIZE;
    for (size_t i = len; i < LEVEL_NAME_SIZE && !tail; i++)
        if (field[i]) tail = true;
    o += "  \"";
    o += key;
    o += "\": ";
    Json_AppendString(o, field, len);   // bytes as code points 0..255, read back as the same bytes
    if (tail) {
        o += ",\n  \"";
        o += key;
        // The second key is the first with "Bytes" added, such as "musicNameBytes". JsonName looks
        // for it first, so in a dump that has both, an edit to the plain name alone changes
        // nothing.
        o += "Bytes\": \"";
        static const char hex[] = "0123456789abcdef";
        for (size_t i = 0; i < LEVEL_NAME_SIZE; i++) {
            // High half first, then low half: the byte 0x2f gives "2f". The cast to unsigned keeps
            // a negative char from producing a negative index.
            o += hex[((unsigned char)field[i]) >> 4];
            o += hex[((unsigned char)field[i]) & 15];
        }
        o += '"';
    }
    o += last ? "\n" : ",\n";
}

// Builds the whole JSON text. Ordinary fields come from the decoded `lv`, the two flag bytes from
// `raw`, which must hold a complete record because the cells are indexed without a length check.
// The key names have to match those in BuildFromJson.
std::string DumpJson(const sLevel& lv, const unsigned char* raw)
{
    std::string o = "{\n";
    o += "  \"Gravity\": ";
    PutFloat(o, lv.Gravity);
    o += ",\n  \"MaxBallSpeed\": ";
    PutFloat(o, lv.MaxBallSpeed);
    o += ",\n  \"SpeedIncrementAfterEachBat\": ";
    PutFloat(o, lv.SpeedIncrementAfterEachBat);
    o += ",\n";
    PutName(o, "islandName", lv.islandName);
    PutName(o, "brickName", lv.brickName);
    PutName(o, "musicName", lv.musicName);
    PutName(o, "herbeOverlay", lv.herbeOverlay);
    o += "  \"WallOfBricks\": [\n";
    // Empty cells are written too, since bytes left in them belong to the record and a rebuild has
    // to reproduce them.
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = lv.WallOfBricks[i];
        const unsigned char* c = raw + CellOffset(i);
        o += "    {\"cell\": " + std::to_string(i);
        o += ", \"type\": "; PutInt(o, b.type);
        o += ", \"sourceX\": "; PutInt(o, b.sourceX);
        o += ", \"sourceX2\": "; PutInt(o, b.sourceX2);
        o += ", \"sourceY\": "; PutInt(o, b.sourceY);
        o += ", \"sourceY2\": "; PutInt(o, b.sourceY2);
        o += ", \"reserved10\": [" + std::to_string(b.reserved10[0]) + ", " + std::to_string(b.reserved10[1]) + "]";
        o += ", \"posX\": "; PutFloat(o, b.posX);
        o += ", \"posY\": "; PutFloat(o, b.posY);
        o += ", \"posX2\": "; PutFloat(o, b.posX2);
        o += ", \"posY2\": "; PutFloat(o, b.posY2);
        o += ", \"alive\": "; PutBoolByte(o, c[CELL_ALIVE]);
        o += ", \"isBrick\": "; PutBoolByte(o, c[CELL_ISBRICK]);
        o += ", \"reserved30\": [" + std::to_string(b.reserved30[0]) + ", " + std::to_string(b.reserved30[1]) + "]";
        o += ", \"HalfBrickWidth\": "; PutFloat(o, b.HalfBrickWidth);
        o += ", \"HalfBrickHeight\": "; PutFloat(o, b.HalfBrickHeight);
        o += ", \"BrickWidth\": "; PutFloat(o, b.BrickWidth);
        o += ", \"BrickHeight\": "; PutFloat(o, b.BrickHeight);
        o += ", \"bonusID\": "; PutInt(o, b.bonusID);
        o += ", \"Hit\": "; PutInt(o, b.Hit);
        o += ", \"Resistance\": "; PutInt(o, b.Resistance);
        o += ", \"explosion\": "; PutInt(o, b.explosion);
        o += ", \"expX\": "; PutInt(o, b.expX);
        o += ", \"expY\": "; PutInt(o, b.expY);
        // JSON allows no comma after the last element, and JParser refuses one as well.
        o += i + 1 < MAX_BRICKS ? "},\n" : "}\n";
    }
    o += "  ]\n}\n";
    return o;
}

// Reads and decodes the map file `path` for the command `cmd`; false (said on stderr) when it
// cannot be read or is too short.
bool ReadMap(const char* cmd, const char* path, std::string& bytes, sLevel& lv)
{
    if (!ReadWholeFile(path, bytes)) {
        std::fprintf(stderr, "map %s: cannot read %s: %s\n", cmd, path, std::strerror(errno));
        return false;
    }
    // `bytes` stays with the caller next to the decoded `lv`, because Dump and Text still need the
    // raw record: one for the flag bytes, the other to compare against.
    if (!Level_DecodeMap((const unsigned char*)bytes.data(), bytes.size(), lv)) {
        std::fprintf(stderr, "map %s: %s holds %zu bytes; a map file holds %d\n", cmd, path, bytes.size(),
                     (int)LEVEL_MAP_FILE_SIZE);
        return false;
    }
    return true;
}

// Prints the JSON on stdout and keeps messages on stderr, so redirected output holds JSON alone.
// Bytes past the record give a warning but still exit code 0.
int Dump(const char* path)
{
    std::string bytes;
    static sLevel lv;
    if (!ReadMap("dump", path, bytes, lv)) return 1;
    if (bytes.size() > (size_t)LEVEL_MAP_FILE_SIZE)
        std::fprintf(stderr, "map dump: %s: %zu bytes after the record are ignored\n", path,
                     bytes.size() - (size_t)LEVEL_MAP_FILE_SIZE);
    std::string out = DumpJson(lv, (const unsigned char*)bytes.data());
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// ================================================================================================
// A small JSON reader (enough for the dump above)
// ================================================================================================

struct JValue {
    enum Kind { NUL, BOOL, NUM, STR, ARR, OBJ } kind = NUL;
    bool b = false;
    size_t line = 0;    // where the value starts, for the errors of the builder
    double num = 0;
    std::string text;   // STR; also the literal text of NUM
    std::vector<JValue> items;
    std::vector<std::pair<std::string, JValue>> fields;
    // Linear search in the order of the text; when a key occurs twice the first one wins. The
    // pointer leads into `fields`, so it is valid only while this object lives unchanged. Null
    // means the key is absent.
    const JValue* get(const char* key) const
    {
        for (auto& f : fields)
            if (f.first == key) return &f.second;
        return nullptr;
    }
};

// Recursive-descent reader over a text it does not copy: `s` is a reference, so the source string
// must outlive the parser. `p` is the next unread byte and only moves forward. The first failure
// ends the parse, and `error` then holds its message and line.
struct JParser {
    const std::string& s;
    size_t p = 0;
    std::string error;
    int depth = 0;
    // What the values may take in memory: a small multiple of the text (a huge array of tiny
    // numbers would otherwise take a hundred times its size).
    size_t budget;
    // Line() keeps its count here: the newlines before `lineUpTo` are already in `lineAt`.
    size_t lineAt = 1, lineUpTo = 0;
    // The allowance is four times the text plus 1 MB, so a short text still has room for its
    // values.
    explicit JParser(const std::string& src) : s(src), budget(4 * src.size() + (1u << 20)) {}

    // Line of the current position, counted from 1. It resumes where the last call stopped, so
    // asking once for each value costs one pass over the text in total. That works because `p`
    // does not go back.
    size_t Line()
    {
        for (; lineUpTo < p && lineUpTo < s.size(); lineUpTo++) lineAt += s[lineUpTo] == '\n';
        return lineAt;
    }
    // Charges the budget, or returns false and charges nothing. The comparison has to come before
    // the subtraction, since an unsigned budget would wrap round to a huge number.
    bool Spend(size_t bytes)
    {
        if (bytes > budget) return false;
        budget -= bytes;
        return true;
    }

    void ws()
    {
        while (p < s.size() && std::isspace((unsigned char)s[p])) p++;
    }
    bool fail(const char* what)
    {
        // Keeps the first message, which is the one nearest the cause, and returns false so that
        // callers can fail and return in one statement.
        if (error.empty()) error = std::string(what) + " at line " + std::to_string(Line());
        return false;
    }
    // Moves on only after a full match, which lets value() try true, false and null in turn from
    // the same position.
    bool literal(const char* w)
    {
        size_t n = std::strlen(w);
        if (s.compare(p, n, w) != 0) return false;
        p += n;
        return true;
    }
    // Reads a quoted string, with `p` on the opening quote and blanks already skipped. Bytes
    // outside escapes are copied as they stand; on success `p` is just past the closing quote.
    bool string(std::string& out)
    {
        if (p >= s.size() || s[p] != '"') return fail("expected a string");
        p++;
        out.clear();
        while (p < s.size() && s[p] != '"') {
            char c = s[p++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (p >= s.size()) return fail("unfinished escape");
            char e = s[p++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                if (p + 4 > s.size()) return fail("short \\u escape");
                unsigned v = 0;
                for (int k = 0; k < 4; k++) {
                    char h = s[p++];
                    v <<= 4;
                    if (h >= '0' && h <= '9') v |= (unsigned)(h - '0');
                    else if (h >= 'a' && h <= 'f') v |= (unsigned)(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F') v |= (unsigned)(h - 'A' + 10);
                    else return fail("bad \\u escape");
                }
                if (v > 255) return fail("names hold bytes: \\u escapes above 00ff are not allowed");
                out += (char)v;
                break;
            }
            default: return fail("bad escape");
            }
        }
        if (p >= s.size()) return fail("unfinished string");
        p++;
        return true;
    }
    // Reads one value of any kind into `v`, which must be fresh, and leaves `p` just behind it.
    // Blanks after it are left to the caller.
    bool value(JValue& v)
    {
        // Limits the recursion and with it the stack use. A dump needs five levels: the root
        // object, the wall array, a cell, a reserved pair and its number. The early returns leave
        // `depth` raised, which has no effect because a failure ends the whole parse.
        if (++depth > 16) return fail("nested too deeply");
        ws();
        if (p >= s.size()) return fail("unexpected end");
        // Each value, with the slack of the vector that holds it.
        if (!Spend(2 * sizeof(JValue))) return fail("too many values for a level");
        // Taken after the blanks are skipped, so it names the line of the value itself and not
        // that of the key or comma before it.
        v.line = Line();
        char c = s[p];
        bool ok = true;
        if (c == '{') {
            v.kind = JValue::OBJ;
            p++;
            ws();
            if (p < s.size() && s[p] == '}') {
                p++;
            } else {
                for (;;) {
                    ws();
                    std::string key;
                    if (!string(key)) { ok = false; break; }
                    if (!Spend(key.size())) { ok = fail("too many values for a level"); break; }
                    ws();
                    if (p >= s.size() || s[p] != ':') { ok = fail("expected ':'"); break; }
                    p++;
                    // The entry is added first and filled in place. The reference stays valid
                    // during the recursion because the nested call grows only the vectors of its
                    // own value, not this one.
                    v.fields.emplace_back(key, JValue());
                    if (!value(v.fields.back().second)) { ok = false; break; }
                    ws();
                    // After a comma the loop insists on another key, so {"a":1,} fails with
                    // "expected a string".
                    if (p < s.size() && s[p] == ',') { p++; continue; }
                    if (p < s.size() && s[p] == '}') { p++; break; }
                    ok = fail("expected ',' or '}'");
                    break;
                }
            }
        } else if (c == '[') {
            v.kind = JValue::ARR;
            p++;
            ws();
            if (p < s.size() && s[p] == ']') {
                p++;
            } else {
                for (;;) {
                    v.items.emplace_back();
                    if (!value(v.items.back())) { ok = false; break; }
                    ws();
                    if (p < s.size() && s[p] == ',') { p++; continue; }
                    // An array with a comma before the bracket fails too: the loop asks for one
                    // more value and finds ']' there, which starts none.
                    if (p < s.size() && s[p] == ']') { p++; break; }
                    ok = fail("expected ',' or ']'");
                    break;
                }
            }
        } else if (c == '"') {
            v.kind = JValue::STR;
            ok = string(v.text);
            if (ok && !Spend(v.text.size())) ok = fail("too many values for a level");
        } else if (literal("true")) {
            v.kind = JValue::BOOL;
            v.b = true;
        } else if (literal("false")) {
            v.kind = JValue::BOOL;
        } else if (literal("null")) {
            v.kind = JValue::NUL;
        } else {
            // The scan gathers characters that can occur in a number, and strtod then judges them
            // as a whole: "1-2" is gathered in full, strtod stops at the second sign, and the
            // leftover makes it a bad number.
            size_t start = p;
            while (p < s.size() && (std::isdigit((unsigned char)s[p]) || std::strchr("+-.eE", s[p]))) p++;
            if (p == start) return fail("unexpected character");
            v.kind = JValue::NUM;
            // The literal is kept beside the double so that JsonFloat can convert the digits
            // straight to float and round once, not twice.
            v.text = s.substr(start, p - start);
            char* end = nullptr;
            v.num = std::strtod(v.text.c_str(), &end);
            if (!end || *end) ok = fail("bad number");
        }
        depth--;
        return ok;
    }
};

// ================================================================================================
// build
// ================================================================================================

struct Builder {
    // Collects a level from either input form. The flag bytes lie beside `lv` and are what reaches
    // the file; `error` holds the first failure. A builder that is used again has to be reset,
    // since fail() does not replace an older message.
    sLevel lv{};
    unsigned char aliveByte[MAX_BRICKS] = {};
    unsigned char isBrickByte[MAX_BRICKS] = {};
    std::string error;

    bool fail(const std::string& e)
    {
        if (error.empty()) error = e;
        return false;
    }
    bool Encode(const char* out)
    {
        static unsigned char bytes[LEVEL_MAP_FILE_SIZE];
        // The order matters: Level_EncodeMap fills the record first, then the two flag bytes of
        // each cell are overwritten with the builder's own. The other way round, the values set
        // here would be lost.
        Level_EncodeMap(lv, bytes);
        for (int i = 0; i < MAX_BRICKS; i++) {
            bytes[CellOffset(i) + CELL_ALIVE] = aliveByte[i];
            bytes[CellOffset(i) + CELL_ISBRICK] = isBrickByte[i];
        }
        return Vex_WriteFile(out, (const char*)bytes, LEVEL_MAP_FILE_SIZE);
    }
};

std::string AtLine(const JValue* v) { return " at line " + std::to_string(v->line); }

// Accepts the two forms PutFloat writes, a number or a string of bits. A null `v` means the key
// was absent and fails as missing, so the fields read through here are required.
bool JsonFloat(const JValue* v, float& out, const char* what, Builder& b)
{
    if (!v) return b.fail(std::string("missing ") + what);
    if (v->kind == JValue::NUM) {
        char* end = nullptr;
        out = std::strtof(v->text.c_str(), &end);
        // Too large for a float: written as its bits ("0x7f800000") when meant.
        if (!end || *end || std::isinf(out))
            return b.fail(std::string(what) + ": " + v->text + " is no float" + AtLine(v));
        return true;
    }
    // The bits of a float that has no decimal form (NaN, infinity): "0x" and eight hex digits.
    if (v->kind == JValue::STR && v->text.size() == 10 && v->text.compare(0, 2, "0x") == 0 &&
        std::strspn(v->text.c_str() + 2, "0123456789abcdefABCDEF") == 8) {
        // The length and digit checks above leave exactly eight hex digits, so the value fits 32
        // bits: "0x7f800000" gives infinity.
        uint32_t u = (uint32_t)std::strtoul(v->text.c_str() + 2, nullptr, 16);
        std::memcpy(&out, &u, 4);
        return true;
    }
    return b.fail(std::string(what) + ": expected a number or \"0x\" and eight hex digits" + AtLine(v));
}

// Reads a required whole number within lo..hi. 3e1 passes as 30 and 2.5 fails the floor test.
// 1e999 becomes infinity in strtod, equals its own floor, and is caught by the upper limit.
// Testing the range before the cast keeps the conversion to long exact.
bool JsonInt(const JValue* v, long lo, long hi, long& out, const char* what, Builder& b)
{
    if (!v) return b.fail(std::string("missing ") + what);
    if (v->kind != JValue::NUM || v->num != std::floor(v->num) || v->num < (double)lo || v->num > (double)hi)
        return b.fail(std::string(what) + ": expected a whole number from " + std::to_string(lo) + " to " +
                      std::to_string(hi) + AtLine(v));
    out = (long)v->num;
    return true;
}

bool JsonInt16(const JValue* v, int16_t& out, const char* what, Builder& b)
{
    long x;
    if (!JsonInt(v, -32768, 32767, x, what, b)) return false;
    out = (int16_t)x;
    return true;
}

// Takes true, false or a number from 0 to 255, the counterpart of PutBoolByte. An absent key falls
// through to JsonInt, which reports it as missing.
bool JsonBoolByte(const JValue* v, unsigned char& out, const char* what, Builder& b)
{
    if (v && v->kind == JValue::BOOL) {
        out = v->b ? 1 : 0;
        return true;
    }
    long x;
    if (!JsonInt(v, 0, 255, x, what, b)) return false;
    out = (unsigned char)x;
    return true;
}

bool JsonBytePair(const JValue* v, uint8_t out[2], const char* what, Builder& b)
{
    if (!v) {
        out[0] = out[1] = 0;   // optional: reserved bytes default to zero
        return true;
    }
    if (v->kind != JValue::ARR || v->items.size() != 2)
        return b.fail(std::string(what) + ": expected [byte, byte]" + AtLine(v));
    for (int k = 0; k < 2; k++) {
        long x;
        if (!JsonInt(&v->items[k], 0, 255, x, what, b)) return false;
        out[k] = (uint8_t)x;
    }
    return true;
}

// Fills a fixed name field, taking the full hex form when there is one and the plain string
// otherwise. The array reference in the signature pins the field size at compile time.
bool JsonName(const JValue& root, const char* key, char (&field)[LEVEL_NAME_SIZE], Builder& b)
{
    // Clearing first leaves zeros behind a short name, which is what a dump without the "Bytes"
    // key stands for.
    std::memset(field, 0, LEVEL_NAME_SIZE);
    std::string bytesKey = std::string(key) + "Bytes";
    const JValue* raw = root.get(bytesKey.c_str());
    if (raw) {
        if (raw->kind != JValue::STR || raw->text.size() != 2 * LEVEL_NAME_SIZE)
            return b.fail(bytesKey + ": expected 520 hex digits");
        for (size_t i = 0; i < LEVEL_NAME_SIZE; i++) {
            char h[3] = {raw->text[2 * i], raw->text[2 * i + 1], 0};
            char* end;
            long x = std::strtol(h, &end, 16);
            // strtol alone is too lenient: it would take " 1" or "-1" as a number, so the first
            // character is checked separately. The end pointer catches a bad second one, as in
            // "1g".
            if (*end || !std::isxdigit((unsigned char)h[0])) return b.fail(bytesKey + ": bad hex digit");
            field[i] = (char)x;
        }
        return true;
    }
    const JValue* v = root.get(key);
    if (!v) return true;   // optional: empty
    if (v->kind != JValue::STR) return b.fail(std::string(key) + ": expected a string");
    // One byte is reserved for the terminator. A NUL inside the text would end the name early for
    // a reader, so it is refused here.
    if (v->text.size() >= LEVEL_NAME_SIZE || v->text.find('\0') != std::string::npos)
        return b.fail(std::string(key) + ": a name holds at most 259 bytes and no NUL");
    std::memcpy(field, v->text.data(), v->text.size());
    return true;
}

// Parses the text and copies it into the builder. Cells that are not listed stay zero. The flags
// go to the byte arrays alone, so `alive` and `isBrick` inside `lv` are not set by this path.
// Unknown keys are ignored.
bool BuildFromJson(const std::string& text, Builder& b)
{
    JParser jp(text);
    JValue root;
    if (!jp.value(root)) return b.fail(jp.error);
    // Blanks after the object are fine, but other text there is an error, so two objects in one
    // file are not quietly read as the first.
    jp.ws();
    if (jp.p != text.size()) return b.fail("text after the JSON object");
    if (root.kind != JValue::OBJ) return b.fail("expected a JSON object");
    sLevel& lv = b.lv;
    if (!JsonFloat(root.get("Gravity"), lv.Gravity, "Gravity", b)) return false;
    if (!JsonFloat(root.get("MaxBallSpeed"), lv.MaxBallSpeed, "MaxBallSpeed", b)) return false;
    if (!JsonFloat(root.get("SpeedIncrementAfterEachBat"), lv.SpeedIncrementAfterEachBat, "SpeedIncrementAfterEachBat", b))
        return false;
    if (!JsonName(root, "islandName", lv.islandName, b) || !JsonName(root, "brickName", lv.brickName, b) ||
        !JsonName(root, "musicName", lv.musicName, b) || !JsonName(root, "herbeOverlay", lv.herbeOverlay, b))
        return false;
    const JValue* wall = root.get("WallOfBricks");
    if (!wall || wall->kind != JValue::ARR || wall->items.size() > MAX_BRICKS)
        return b.fail("WallOfBricks: expected an array of at most 200 cells");
    // A separate record of the cells seen, since a listed cell may well have an isBrick byte of 0
    // and that byte cannot show that it was given.
    bool used[MAX_BRICKS] = {};
    for (size_t n = 0; n < wall->items.size(); n++) {
        const JValue& c = wall->items[n];
        if (c.kind != JValue::OBJ) return b.fail("WallOfBricks: cells are objects");
        // The position in the array is the default cell number, and "cell" overrides it. Mixing
        // the two can collide: a first entry with cell 1 and a second without the key both mean
        // cell 1, and the second is refused.
        long idx = (long)n;
        if (c.get("cell") && !JsonInt(c.get("cell"), 0, MAX_BRICKS - 1, idx, "cell", b)) return false;
        if (used[idx]) return b.fail("cell " + std::to_string(idx) + " given twice");
        used[idx] = true;
        sBrique& br = lv.WallOfBricks[idx];
        std::string where = "cell " + std::to_string(idx) + ": ";
        // These tables point into the current cell, so they are built anew for each one. Every key
        // listed is required; the reserved pairs further down may be absent.
        struct I16 { const char* key; int16_t* field; } ints[] = {
            {"type", &br.type}, {"sourceX", &br.sourceX}, {"sourceX2", &br.sourceX2}, {"sourceY", &br.sourceY},
            {"sourceY2", &br.sourceY2}, {"bonusID", &br.bonusID}, {"Hit", &br.Hit}, {"Resistance", &br.Resistance},
            {"explosion", &br.explosion}, {"expX", &br.expX}, {"expY", &br.expY},
        };
        // The joined message text is a temporary that lives until the end of the full expression,
        // long enough for the call that uses its pointer.
        for (auto& f : ints)
            if (!JsonInt16(c.get(f.key), *f.field, (where + f.key).c_str(), b)) return false;
        struct F { const char* key; float* field; } floats[] = {
            {"posX", &br.posX}, {"posY", &br.posY}, {"posX2", &br.posX2}, {"posY2", &br.posY2},
            {"HalfBrickWidth", &br.HalfBrickWidth}, {"HalfBrickHeight", &br.HalfBrickHeight},
            {"BrickWidth", &br.BrickWidth}, {"BrickHeight", &br.BrickHeight},
        };
        for (auto& f : floats)
            if (!JsonFloat(c.get(f.key), *f.field, (where + f.key).c_str(), b)) return false;
        if (!JsonBoolByte(c.get("alive"), b.aliveByte[idx], (where + "alive").c_str(), b)) return false;
        if (!JsonBoolByte(c.get("isBrick"), b.isBrickByte[idx], (where + "isBrick").c_str(), b)) return false;
        if (!JsonBytePair(c.get("reserved10"), br.reserved10, (where + "reserved10").c_str(), b)) return false;
        if (!JsonBytePair(c.get("reserved30"), br.reserved30, (where + "reserved30").c_str(), b)) return false;
    }
    return true;
}

// ---- the text level -----------------------------------------------------------------------------

struct Piece {
    // Source rectangle in the brick picture: left, top, right, bottom, so width is x2 - x1 and
    // height y2 - y1.
    int x1, y1, x2, y2;
};

// Reads lines of the form 'name x1 y1 x2 y2' into `out`. A repeated name takes the later
// rectangle. On a bad line it returns false, but the pieces read before it remain in `out`.
bool LoadCatalogue(const std::string& path, std::map<std::string, Piece>& out, std::string& err)
{
    std::string text;
    if (!ReadWholeFile(path.c_str(), text)) {
        err = "cannot read the brick catalogue " + path;
        return false;
    }
    size_t pos = 0;
    int line = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string l = text.substr(pos, end - pos);
        // For a last line without a newline `end` is the text size, so this steps past it and ends
        // the loop.
        pos = end + 1;
        line++;
        char name[128];
        Piece p;
        size_t hash = l.find('#');
        // Comments are cut before the blank test, so a line holding nothing but a comment is
        // skipped and not reported as malformed. '\r' counts as blank there for files with Windows
        // line ends.
        if (hash != std::string::npos) l.resize(hash);
        if (l.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The width 127 leaves room for the terminator in `name`; it must change together with the
        // array.
        if (std::sscanf(l.c_str(), "%127s %d %d %d %d", name, &p.x1, &p.y1, &p.x2, &p.y2) != 5) {
            err = path + ":" + std::to_string(line) + ": expected 'name x1 y1 x2 y2'";
            return false;
        }
        out[name] = p;
    }
    return true;
}

// Splits at runs of white space. No word is empty, so callers may look at the first character of
// each; a blank line gives an empty vector.
std::vector<std::string> Words(const std::string& l)
{
    std::vector<std::string> w;
    size_t i = 0;
    while (i < l.size()) {
        while (i < l.size() && std::isspace((unsigned char)l[i])) i++;
        if (i >= l.size()) break;
        size_t s = i;
        while (i < l.size() && !std::isspace((unsigned char)l[i])) i++;
        w.push_back(l.substr(s, i - s));
    }
    return w;
}

// Accepts a word only when it is a number from end to end. errno is cleared first because strtof
// does not reset it on success, and isfinite turns away "inf" and "nan", which strtof would read.
bool ParseFloat(const std::string& s, float& out)
{
    char* end = nullptr;
    errno = 0;
    out = std::strtof(s.c_str(), &end);
    return end && !*end && !s.empty() && errno == 0 && std::isfinite(out);
}

// Decimal only, with both limits included. `out` is written even on failure, so a caller must not
// use it after a false result.
bool ParseInt(const std::string& s, long lo, long hi, long& out)
{
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return end && !*end && !s.empty() && errno == 0 && out >= lo && out <= hi;
}

// The final %c detects leftovers: "0,0,30,15" converts four fields and passes, "0,0,30,15z"
// converts five and fails. A false result is no error by itself, as the caller then tries the word
// as a catalogue name.
bool ParseRect(const std::string& s, Piece& p)
{
    char extra;
    return std::sscanf(s.c_str(), "%d,%d,%d,%d%c", &p.x1, &p.y1, &p.x2, &p.y2, &extra) == 4;
}

// Keeps the slash, so a file name can be appended directly: "maps/a.txt" gives "maps/", and
// "a.txt" gives an empty string, which leaves a name relative to the current folder.
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Leaves the field untouched when the value is too long for the name and its terminator, and
// otherwise zeroes the rest of it.
bool SetName(char (&field)[LEVEL_NAME_SIZE], const std::string& value)
{
    if (value.size() >= LEVEL_NAME_SIZE) return false;
    std::memset(field, 0, LEVEL_NAME_SIZE);
    std::memcpy(field, value.data(), value.size());
    return true;
}

// Reads the level line by line into the builder, stopping at the first bad line with its file and
// line number in the error. Header lines may come in any order and a repeated one replaces the
// earlier value; a catalogue line affects the bricks after it.
bool BuildFromText(const std::string& text, const std::string& textPath, Builder& b)
{
    sLevel& lv = b.lv;
    // Values for header lines the text leaves out. The music name has no default and stays empty.
    lv.Gravity = -0.05f;
    lv.MaxBallSpeed = 5.0f;
    lv.SpeedIncrementAfterEachBat = 0.5f;
    SetName(lv.islandName, "island1.png");
    SetName(lv.brickName, "briks1.png");
    SetName(lv.herbeOverlay, "herbe.png");
    for (auto& c : lv.WallOfBricks) c.bonusID = BONUS_NONE;

    std::map<std::string, Piece> catalogue;
    // The catalogue is read at the first brick that names a piece, so a level that gives its
    // rectangles as numbers builds without one.
    bool catalogueLoaded = false;
    std::string cataloguePath = Vex_MakeFilePath("data\\levels\\bricks\\catalogue.txt");
    // Lowest cell that may still be free. It never has to move back, because a cell once taken is
    // not released.
    int next = 0;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        lineNo++;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        std::string at = textPath + ":" + std::to_string(lineNo) + ": ";
        const std::string& key = w[0];

        if (key == "gravity" || key == "maxspeed" || key == "increment") {
            float v;
            if (w.size() != 2 || !ParseFloat(w[1], v)) return b.fail(at + key + " takes one number");
            (key == "gravity" ? lv.Gravity : key == "maxspeed" ? lv.MaxBallSpeed : lv.SpeedIncrementAfterEachBat) = v;
        } else if (key == "island" || key == "bricks" || key == "music" || key == "overlay") {
            // Names are single words, like the game's file names.
            if (w.size() > 2) return b.fail(at + key + " takes one name");
            // A key without a name clears the field, so "island" alone replaces the default with
            // an empty name. For the overlay, "none" does the same, and MapText writes it that
            // way.
            std::string v = w.size() == 2 ? w[1] : "";
            if (key == "overlay" && v == "none") v = "";
            char(&field)[LEVEL_NAME_SIZE] = key == "island" ? lv.islandName
                                          : key == "bricks" ? lv.brickName
                                          : key == "music"  ? lv.musicName
                                                            : lv.herbeOverlay;
            if (!SetName(field, v)) return b.fail(at + "a name holds at most 259 bytes");
            if (key != "bricks" && key != "overlay" && !v.empty() && !Level_IsPlainFileName(v.c_str()))
                std::fprintf(stderr, "map build: %swarning: '%s' is not a plain file name; the game will refuse it\n",
                             at.c_str(), v.c_str());
        } else if (key == "catalogue") {
            if (w.size() != 2) return b.fail(at + "catalogue takes one file name");
            // A relative name is looked up beside the text level, not in the current folder.
            cataloguePath = w[1][0] == '/' ? w[1] : FolderOf(textPath) + w[1];
            catalogue.clear();
            // Forces a fresh load at the next named piece. Bricks already placed keep their
            // rectangles, which were copied into their cells.
            catalogueLoaded = false;
        } else if (key == "brick") {
            if (w.size() < 4) return b.fail(at + "expected: brick PIECE X Y [res=R] [bonus=B] [size=WxH] [cell=N]");
            Piece p;
            if (!ParseRect(w[1], p)) {
                if (!catalogueLoaded) {
                    std::string err;
                    if (!LoadCatalogue(cataloguePath, catalogue, err)) return b.fail(at + err);
                    catalogueLoaded = true;
                }
                auto it = catalogue.find(w[1]);
                if (it == catalogue.end()) return b.fail(at + "no piece named '" + w[1] + "' in " + cataloguePath);
                p = it->second;
            }
            // Checking the lower limit on the first corner and the upper one on the second is
            // enough: with x2 > x1 and y2 > y1, all four numbers fit the 16-bit fields. It also
            // keeps the subtractions below from overflowing.
            if (p.x1 < -32768 || p.y1 < -32768 || p.x2 > 32767 || p.y2 > 32767 || p.x2 <= p.x1 || p.y2 <= p.y1)
                return b.fail(at + "the piece's rectangle is empty or out of range");
            float x, y;
            if (!ParseFloat(w[2], x) || !ParseFloat(w[3], y)) return b.fail(at + "X and Y are numbers");
            // A cell of -1 means no cell= was given; ParseInt lets no negative number through, so
            // the two cannot be confused. MapText leaves out bonus= for BONUS_NONE and so relies
            // on the default of -1 being that same value.
            long res = 0, bonus = -1, cell = -1;
            // The size on screen starts as that of the source rectangle, and size= may change it
            // without touching the source: with size=40x20 a piece of 30 by 15 is given a 40 by 20
            // area.
            float bw = (float)(p.x2 - p.x1), bh = (float)(p.y2 - p.y1);
            for (size_t k = 4; k < w.size(); k++) {
                const std::string& opt = w[k];
                size_t eq = opt.find('=');
                // Without '=' the whole word becomes the name and the value is empty, which the
                // number parsers refuse, so a bare "res" is reported. When an option is repeated
                // the last one counts.
                std::string name = opt.substr(0, eq), val = eq == std::string::npos ? "" : opt.substr(eq + 1);
                if (name == "res") {
                    if (!ParseInt(val, -32768, 32767, res)) return b.fail(at + "res= takes a whole number");
                } else if (name == "bonus") {
                    if (!ParseInt(val, -32768, 32767, bonus)) return b.fail(at + "bonus= takes a whole number");
                } else if (name == "cell") {
                    if (!ParseInt(val, 0, MAX_BRICKS - 1, cell)) return b.fail(at + "cell= takes 0 to 199");
                } else if (name == "size") {
                    size_t xpos = val.find('x');
                    if (xpos == std::string::npos || !ParseFloat(val.substr(0, xpos), bw) ||
                        !ParseFloat(val.substr(xpos + 1), bh) || bw < 0 || bh < 0)
                        return b.fail(at + "size= takes WxH");
                } else {
                    return b.fail(at + "unknown option '" + opt + "'");
                }
            }
            // Without cell= the brick takes the lowest free cell. After one brick with cell=0, the
            // next without a number goes to cell 1. An explicit number that is already in use is
            // an error and does not overwrite.
            if (cell < 0) {
                while (next < MAX_BRICKS && b.isBrickByte[next]) next++;
                if (next >= MAX_BRICKS) return b.fail(at + "the wall holds at most 200 bricks");
                cell = next;
            } else if (b.isBrickByte[cell]) {
                return b.fail(at + "cell " + std::to_string(cell) + " is already used");
            }
            sBrique& br = lv.WallOfBricks[cell];
            // Clears the whole cell, including the preset bonusID, which is set again below.
            br = sBrique{};
            br.sourceX = (int16_t)p.x1;
            br.sourceY = (int16_t)p.y1;
            br.sourceX2 = (int16_t)p.x2;
            br.sourceY2 = (int16_t)p.y2;
            br.posX = x;
            br.posY = y;
            br.posX2 = x + bw;
            br.posY2 = y + bh;
            // Taken from the rounded corners, not from bw and bh, so that sizes and corners agree.
            // At x = 16777216 a width of 1 is lost when the sum is rounded to float, and
            // BrickWidth becomes 0 as the corners say. Ordinarily x = 100 and bw = 30 give 130, 30
            // and a half width of 15.
            br.BrickWidth = br.posX2 - br.posX;
            br.BrickHeight = br.posY2 - br.posY;
            br.HalfBrickWidth = br.BrickWidth * 0.5f;
            br.HalfBrickHeight = br.BrickHeight * 0.5f;
            br.bonusID = (int16_t)bonus;
            br.Resistance = (int16_t)res;
            br.alive = br.isBrick = true;
            // The byte arrays need the flags as well: Encode writes them over the encoded ones,
            // and isBrickByte is what marks the cell as taken for later lines.
            b.aliveByte[cell] = b.isBrickByte[cell] = 1;
            // A warning only, and the brick is still written. The left edge is strict while the
            // top is not: x = 0 is reported, y = 0 is accepted.
            if (!(br.posX > 0 && br.posX2 < 798 && br.posY >= 0 && br.posY2 < 598))
                std::fprintf(stderr, "map build: %swarning: the brick leaves the screen (0 < x < 798, 0 <= y < 598); "
                             "the game removes it\n", at.c_str());
        } else {
            return b.fail(at + "unknown line '" + key + "'");
        }
    }
    return true;
}

// Reads the input, builds in memory and writes last, so a level with errors does not touch the
// output file. Returns 1 on failure.
int Build(const char* textPath, const char* outPath)
{
    std::string text;
    if (!ReadWholeFile(textPath, text)) {
        std::fprintf(stderr, "map build: cannot read %s: %s\n", textPath, std::strerror(errno));
        return 1;
    }
    static Builder b;
    // Sets the static builder back to zeros and an empty error before use.
    b = Builder();
    size_t first = text.find_first_not_of(" \t\r\n");
    // The first character that is not blank decides the form: '{' means JSON, the rest is read as
    // a text level. An empty file is therefore a text level with the default header and no bricks.
    bool json = first != std::string::npos && text[first] == '{';
    bool ok = json ? BuildFromJson(text, b) : BuildFromText(text, textPath, b);
    if (!ok) {
        // Errors from the text form already begin with path and line, so the path is put in front
        // for JSON alone.
        std::fprintf(stderr, "map build: %s%s\n", json ? (std::string(textPath) + ": ").c_str() : "", b.error.c_str());
        return 1;
    }
    if (!b.Encode(outPath)) {
        std::fprintf(stderr, "map build: cannot write %s\n", outPath);
        return 1;
    }
    return 0;
}

// ---- text: a map file as a text level -------------------------------------------------------------

// A float as the text level writes it: nine significant digits read back to the same float.
std::string TextFloat(float f)
{
    char buf[32];
    // NaN and infinity come out as words that ParseFloat refuses, so Text reports such a level as
    // one that cannot be built back.
    std::snprintf(buf, sizeof buf, "%.9g", (double)f);
    return buf;
}

// The name of a fixed field for a header line; false when a text line cannot hold it.
bool TextName(const char (&field)[LEVEL_NAME_SIZE], std::string& out)
{
    // The terminator must be found before `assign`, which reads up to it and would otherwise run
    // past the field.
    const void* nul = std::memchr(field, 0, LEVEL_NAME_SIZE);
    if (!nul) return false;
    out.assign(field);
    // Blanks would split the name into several words and '#' would start a comment when the line
    // is read back. In this case `out` already holds the name; without a terminator it is left as
    // it was.
    for (char c : out)
        if (std::isspace((unsigned char)c) || c == '#') return false;
    return true;
}

// Writes a level in the form BuildFromText reads. Names that a line cannot carry are added to
// `lost`, yet the text is still produced. It selects cells by `isBrick` in `lv`, so it needs a
// decoded level, not one from BuildFromJson.
std::string MapText(const sLevel& lv, const std::map<std::string, Piece>& catalogue, std::vector<std::string>& lost)
{
    std::string o = "# written by tamzo-tool map text\n";
    o += "gravity   " + TextFloat(lv.Gravity) + "\n";
    o += "maxspeed  " + TextFloat(lv.MaxBallSpeed) + "\n";
    o += "increment " + TextFloat(lv.SpeedIncrementAfterEachBat) + "\n";
    struct { const char* key; const char (*field)[LEVEL_NAME_SIZE]; } names[] = {
        {"island   ", &lv.islandName}, {"bricks   ", &lv.brickName}, {"music    ", &lv.musicName},
        {"overlay  ", &lv.herbeOverlay},
    };
    for (auto& n : names) {
        std::string v;
        if (!TextName(*n.field, v)) lost.push_back(std::string("the name in '") + n.key + "' (blanks or no end)");
        // The address tells which name this is. An empty overlay has to be written as "none" for a
        // reader, though the builder takes a bare key the same way.
        if (n.field == &lv.herbeOverlay && v.empty()) v = "none";
        o += std::string(n.key) + v + "\n";
    }
    o += "\n";
    for (int i = 0; i < MAX_BRICKS; i++) {
        const sBrique& b = lv.WallOfBricks[i];
        if (!b.isBrick) continue;
        std::string piece;
        // The map is sorted by name, so when several pieces share a rectangle the first in that
        // order is used. The builder needs just the numbers, so the choice does not change the
        // result; without a match the numbers are written themselves.
        for (const auto& c : catalogue)
            if (c.second.x1 == b.sourceX && c.second.y1 == b.sourceY && c.second.x2 == b.sourceX2 &&
                c.second.y2 == b.sourceY2) {
                piece = c.first;
                break;
            }
        if (piece.empty())
            piece = std::to_string(b.sourceX) + "," + std::to_string(b.sourceY) + "," + std::to_string(b.sourceX2) + "," +
                    std::to_string(b.sourceY2);
        o += "brick " + piece + " " + TextFloat(b.posX) + " " + TextFloat(b.posY);
        if (b.Resistance) o += " res=" + std::to_string(b.Resistance);
        if (b.bonusID != BONUS_NONE) o += " bonus=" + std::to_string(b.bonusID);
        // The size is left out when it equals the source size, the builder's default. A 30 by 15
        // piece with corners 30 and 15 apart needs no size=; stretched to 40 it gets size=40x15.
        float w = b.posX2 - b.posX, h = b.posY2 - b.posY;
        if (w != (float)(b.sourceX2 - b.sourceX) || h != (float)(b.sourceY2 - b.sourceY))
            o += " size=" + TextFloat(w) + "x" + TextFloat(h);
        // The cell is written for each brick, since gaps from skipped cells would otherwise close
        // up and move the bricks after them.
        o += " cell=" + std::to_string(i) + "\n";
    }
    return o;
}

// Prints a map file as a text level, then builds that text again in memory and compares it with
// the original bytes to list what would differ. Differences are warnings on stderr; the exit code
// stays 0.
int Text(const char* path)
{
    std::string bytes;
    static sLevel lv;
    if (!ReadMap("text", path, bytes, lv)) return 1;
    // Pieces by their catalogue names where the catalogue beside the tool has them.
    std::map<std::string, Piece> catalogue;
    std::string err;
    // A catalogue that cannot be read is no error here, as pieces can be written as numbers.
    // Clearing drops entries loaded before a bad line, so a partly read catalogue is not used.
    if (!LoadCatalogue(Vex_MakeFilePath("data\\levels\\bricks\\catalogue.txt"), catalogue, err)) catalogue.clear();
    std::vector<std::string> lost;
    std::string text = MapText(lv, catalogue, lost);

    // Built back here as `map build` would: what the text form cannot hold is named.
    static Builder b;
    b = Builder();
    static unsigned char rebuilt[LEVEL_MAP_FILE_SIZE];
    // The empty path gives error messages without a file name. A failed build adds its one message
    // to the list, and no cells are compared.
    if (BuildFromText(text, "", b)) {
        // These steps mirror Builder::Encode without writing a file; a change to how the flag
        // bytes are placed has to be made in both.
        Level_EncodeMap(b.lv, rebuilt);
        for (int i = 0; i < MAX_BRICKS; i++) {
            rebuilt[CellOffset(i) + CELL_ALIVE] = b.aliveByte[i];
            rebuilt[CellOffset(i) + CELL_ISBRICK] = b.isBrickByte[i];
        }
        const unsigned char* raw = (const unsigned char*)bytes.data();
        // Skipped when MapText has already named a lost name, since the header then differs for
        // that known reason.
        if (std::memcmp(rebuilt, raw, LEVEL_MAP_HEADER_SIZE) != 0 && lost.empty())
            lost.push_back("bytes after the end of a name");
        std::string cells;
        for (int i = 0; i < MAX_BRICKS; i++)
            if (std::memcmp(rebuilt + CellOffset(i), raw + CellOffset(i), LEVEL_MAP_CELL_SIZE) != 0)
                cells += (cells.empty() ? "" : " ") + std::to_string(i);
        if (!cells.empty())
            lost.push_back("fields the text form does not hold (left-overs of emptied cells, hit counters, "
                           "reserved bytes, sizes that do not follow the corners) in cells " + cells);
    } else {
        lost.push_back(b.error);
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    for (const std::string& l : lost)
        std::fprintf(stderr, "map text: %s: warning: map build of this text will differ: %s\n", path, l.c_str());
    return 0;
}

// Exit code 2 for a wrong call, apart from the 1 that a failed command returns.
int Usage()
{
    std::fprintf(stderr, "usage: tamzo-tool map dump FILE\n       tamzo-tool map text FILE\n"
                         "       tamzo-tool map build TEXT OUT\n");
    return 2;
}

}  // namespace

// argv[0] is the word "map" itself, so "map dump FILE" arrives with argc 3. The counts are exact:
// a missing or extra argument leads to the usage text.
int Tool_Map(int argc, char** argv)
{
    Vex_InitErrors();   // the default brick catalogue lies in the game folder beside the tool
    if (argc == 3 && !std::strcmp(argv[1], "dump")) return Dump(argv[2]);
    if (argc == 3 && !std::strcmp(argv[1], "text")) return Text(argv[2]);
    if (argc == 4 && !std::strcmp(argv[1], "build")) return Build(argv[2], argv[3]);
    return Usage();
}
