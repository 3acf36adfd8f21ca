#pragma once
#include <cstddef>
// Profile (ini) files: [sections] and key=value lines. Section and key names compare without
// regard to case, the first match wins, and a missing file, section or key gives the default.
// Values keep their text after '=' with surrounding blanks removed (keys too, except that a key
// written with a trailing blank in the file, such as "bricksetcount ", is found by either form).
// The whole file is read at each call: no caching, so an edited file is seen at once.

// Copies at most size-1 characters and a terminator; returns the number copied.
size_t Ini_GetString(const char* path, const char* section, const char* key, const char* def,
                     char* out, size_t size);
// The leading integer of the value (as the Windows profile reader parses it), def when missing.
long Ini_GetInt(const char* path, const char* section, const char* key, long def);
// How many keys prefix1, prefix2, ... follow each other from 1 in the section (at most max).
long Ini_CountNumberedKeys(const char* path, const char* section, const char* prefix, long max);
