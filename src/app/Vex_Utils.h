#pragma once
// Paths, configuration, whole-file access, boot preferences, error boxes, the random generator,
// input polling and the message pump.
#include <cstdint>
#include <cstddef>

#define VEX_MAX_PATH 1024   // paths on Linux may be long; the game's own names stay short

extern char AppPath[VEX_MAX_PATH];
extern char IniPath[VEX_MAX_PATH];
extern char bootPrefsPath[VEX_MAX_PATH];
extern char gLanguage[256];

// Boot preferences (owned by the welcome dialog, stored by this module).
extern bool isWindowed;
extern long languageIndex;
extern bool bParentalLock;

// Input and window flags.
extern bool gQuit;
extern bool gActive;
extern char charInBuffer;
extern long startClickX, startClickY;

// Finds the game's folder and the player's; false (after a message) when their paths do not fit.
bool Vex_InitErrors();
void Vex_DisplayError(const char* language, const char* messageID, const char* additionalstring);
void Vex_GetMessageString(const char* section, const char* messageID, char* buffer, long bufferlength);
// The text of key in the player's language's section of the configuration file, or english when
// the key is missing there. One of a few rotating buffers: use it before four more calls.
const char* Vex_LanguageText(const char* key, const char* english);
long Vex_GetIniValue(const char* variable);
// [DATA] levelcount, bounded by the L1, L2, ... entries of [LEVELS] that follow each other and
// by VEX_MAX_LEVEL_COUNT.
enum { VEX_MAX_LEVEL_COUNT = 9999 };
long Vex_GetLevelCount();
long Vex_GetIniValueFromSection(const char* variable, const char* section);
// AppPath + filepath, backslashes turned into '/'. One shared buffer: use the result at once.
char* Vex_MakeFilePath(const char* filepath);
// The folder of the player's files + filename ("al.raw", "prefvol.raw", "hiscores.raw"): beside
// a portable copy, in the user's folder for an installed game. Its own shared buffer.
char* Vex_MakePlayerFilePath(const char* filename);
// Whole file into a buffer (malloc'ed when bufferPtr is null; the caller frees it).
// With a caller's buffer, at most bufferSize bytes are read (0: the caller vouches for the size).
bool Vex_ReadFile(const char* filename, char*& bufferPtr, size_t bufferSize = 0, size_t* sizeRead = nullptr);
// Writes the whole buffer through a temporary file beside the target, then renames it over.
// A link to a regular file in a writable folder is written through (the temporary file goes
// beside that file).
bool Vex_WriteFile(const char* filename, const char* bufferPtr, unsigned long dataSize);
// The player's own files (boot preferences, volumes, allowed level, high scores). A file that
// exists but cannot be read is never saved over during this run, and the game's message box
// names it once; the caller keeps its defaults in memory. A save that fails is told once per
// run and file. Vex_GuardPlayerFile marks a file a caller found unreadable by other means.
bool Vex_ReadPlayerFile(const char* filename, char*& bufferPtr, size_t bufferSize, size_t* sizeRead);
bool Vex_SavePlayerFile(const char* filename, const char* bufferPtr, unsigned long dataSize);
void Vex_GuardPlayerFile(const char* filename);
void Vex_LoadBootUpPrefs();
void Vex_WriteBootUpPrefs();
void LogInfo(const char* text);

// The game's one random generator: the Windows C runtime's rand() sequence, never seeded.
int Vex_Rand();
void Vex_SeedRandForTests(uint32_t state);

// Input polling and the message pump.
long GetMouseX();
long GetMouseY();
bool GetLeftMouseButton();
void WaitForMouseButton();
bool GetaKeyState(int key);
bool ProcessEvents();

// The window procedure's hook for one message (set by the display engine).
typedef void (*VexWindowProc)(int kind, int value);
void Vex_SetWindowProc(VexWindowProc proc);

// Little-endian field access for file records.
inline int32_t Vex_GetLE32(const unsigned char* p) {
    return (int32_t)((uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24));
}
inline int16_t Vex_GetLE16(const unsigned char* p) { return (int16_t)(p[0] | (p[1] << 8)); }
inline void Vex_PutLE32(unsigned char* p, int32_t v) {
    uint32_t u = (uint32_t)v; p[0] = (unsigned char)u; p[1] = (unsigned char)(u >> 8);
    p[2] = (unsigned char)(u >> 16); p[3] = (unsigned char)(u >> 24);
}
inline void Vex_PutLE16(unsigned char* p, int16_t v) {
    uint16_t u = (uint16_t)v; p[0] = (unsigned char)u; p[1] = (unsigned char)(u >> 8);
}
float Vex_GetLEFloat(const unsigned char* p);
void Vex_PutLEFloat(unsigned char* p, float f);
