#pragma once
// JSON strings, written one way for every JSON the programs write: the headless state dumps, the
// game's state in them, and tamzo-tool's dumps of maps and high scores.
#include <cstddef>
#include <cstdio>
#include <string>

// Appends the n bytes at s to out as a quoted JSON string. '"' and '\\' are escaped, and every
// byte below 0x20 or from 0x7F up becomes \u00XX: the game's texts are Latin-1 bytes, so each one
// reads back as the code point of its value, and the output stays plain ASCII (valid UTF-8).
void Json_AppendString(std::string& out, const char* s, size_t n);
// The same for a zero-terminated text (null: the empty string), written to a file.
void Json_WriteString(FILE* out, const char* s);
