/*
 * Reads single values out of an ini file by scanning its text anew on each call. ReadAll loads the
 * file, VisitSection walks the key lines of the first matching section and hands them to a
 * visitor, and the visitor's return value decides whether the walk goes on. Lookup stops at the
 * first matching key, while the key counter lets the walk run to the section's end. No state is
 * kept between calls.
 */
#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

// Ini files are small; anything beyond this is not a configuration file.
const long kMaxIniSize = 4 * 1024 * 1024;

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const char* b)
{
    // Only b is trimmed here; a must arrive trimmed, as the names from VisitSection do.
    std::string bb = Trim(b ? b : "");
    if (a.size() != bb.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)bb[i])) return false;
    return true;
}

bool ReadAll(const char* path, std::string& out)
{
    if (!path) return false;
    FILE* f = File_OpenRegular(path);
    if (!f) return false;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, n);
        // An oversized file is cut, not refused: what was read so far is still parsed.
        if ((long)out.size() > kMaxIniSize) break;
    }
    std::fclose(f);
    return true;
}

// Calls visit(key, value) for every key line of the first section of that name, in order, until
// it returns true; false when none did.
template <typename Visit> bool VisitSection(const char* path, const char* section, Visit visit)
{
    std::string text;
    if (!ReadAll(path, text)) return false;
    bool inSection = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string line = Trim(text.substr(pos, eol - pos));
        // When the last line has no newline, this puts pos one past the end, which ends the loop.
        pos = eol + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // "[abc]" has its bracket at 4, so 3 characters are taken from index 1. Without a
            // closing bracket the rest of the line is the name.
            std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            // Only the first section of that name is read.
            if (inSection) return false;
            inSection = SameName(name, section);
            continue;
        }
        if (!inSection) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c". The value goes out
        // untrimmed.
        if (visit(Trim(line.substr(0, eq)), line.substr(eq + 1))) return true;
    }
    return false;
}

// Finds the value of section/key; first match wins.
bool Lookup(const char* path, const char* section, const char* key, std::string& value)
{
    return VisitSection(path, section, [&](const std::string& name, const std::string& raw) {
        if (!SameName(name, key)) return false;
        value = Trim(raw);
        // A value in matching quotes loses them, as the profile reader does.
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        return true;
    });
}

} // namespace

size_t Ini_GetString(const char* path, const char* section, const char* key, const char* def,
                     char* out, size_t size)
{
    if (!out || size == 0) return 0;
    std::string value;
    // A key present with nothing after '=' yields an empty string, not def.
    if (!section || !key || !Lookup(path, section, key, value)) value = def ? def : "";
    // One byte is reserved for the terminator: "hello" with size 4 copies "hel" and returns 3.
    size_t n = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(out, value.data(), n);
    out[n] = 0;
    return n;
}

long Ini_GetInt(const char* path, const char* section, const char* key, long def)
{
    std::string value;
    if (!section || !key || !Lookup(path, section, key, value)) return def;
    // Leading sign and digits only; anything else ends the number (no digits at all: 0).
    const char* p = value.c_str();
    bool neg = false;
    if (*p == '-' || *p == '+') neg = (*p++ == '-');
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        // Clamping inside the loop keeps v from overflowing on long digit runs, and the result
        // fits a 32-bit long. Negative numbers therefore stop at -2147483647.
        if (v > 0x7FFFFFFFLL) { v = 0x7FFFFFFFLL; break; }
    }
    return (long)(neg ? -v : v);
}

// Collects the section's keys in lower case first, so their order in the file doesn't matter. A
// gap ends the count: prefix1, prefix2 and prefix4 give 2.
long Ini_CountNumberedKeys(const char* path, const char* section, const char* prefix, long max)
{
    if (!section || !prefix || max <= 0) return 0;
    std::set<std::string> names;
    VisitSection(path, section, [&](const std::string& name, const std::string&) {
        std::string lower = name;
        for (char& c : lower) c = (char)std::tolower((unsigned char)c);
        names.insert(lower);
        // Returning false keeps the walk going through the whole section.
        return false;
    });
    std::string p = Trim(prefix);
    for (char& c : p) c = (char)std::tolower((unsigned char)c);
    long n = 0;
    while (n < max && names.count(p + std::to_string(n + 1))) ++n;
    return n;
}
