// JSON strings: one escaping for every JSON the programs write.
#include "platform/Json.h"

#include <cstring>

void Json_AppendString(std::string& out, const char* s, size_t n)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < n; i++) {
        // Unsigned, because a negative char would make the index into hex negative.
        const unsigned char c = (unsigned char)s[i];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += (char)c;
        }
    }
    out += '"';
}

void Json_WriteString(FILE* out, const char* s)
{
    std::string text;
    Json_AppendString(text, s ? s : "", s ? std::strlen(s) : 0);
    // The escaped text holds no zero byte, so fputs writes all of it.
    std::fputs(text.c_str(), out);
}
