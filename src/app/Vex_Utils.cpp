#include "app/Vex_Utils.h"

#include "platform/IniFile.h"
#include "platform/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>

char AppPath[VEX_MAX_PATH];
char IniPath[VEX_MAX_PATH];
char bootPrefsPath[VEX_MAX_PATH];
char gLanguage[256] = "ENGLISH";

bool isWindowed = true;
long languageIndex = 0;
bool bParentalLock = false;

bool gQuit = false;
bool gActive = true;
char charInBuffer = 0;
long startClickX = -1, startClickY = -1;

static char gFullPath[VEX_MAX_PATH];
static char gPlayerPath[VEX_MAX_PATH];
static char gPlayerFilePath[VEX_MAX_PATH];
static VexWindowProc gWindowProc = nullptr;

static void CopyBounded(char* dst, size_t size, const char* src)
{
    std::snprintf(dst, size, "%s", src ? src : "");
}

// A folder and a file name as one path; a path that does not fit is left empty, never cut,
// because a cut path names another file.
static bool JoinPath(char* out, size_t size, const char* folder, const char* name)
{
    int n = std::snprintf(out, size, "%s%s", folder, name);
    if (n >= 0 && (size_t)n < size) return true;
    out[0] = 0;
    return false;
}

static void TooLong(const char* folder)
{
    std::string text = std::string("The path of the game's folder is too long:\n") + folder;
    Dialogs_Message(text.c_str(), "Vexaris Error");
}

// Player files that exist but could not be read this run: never saved over. And the files whose
// failed read or save has been told to the player already (once per run and file).
static std::set<std::string>& GuardedFiles()
{
    static std::set<std::string> s;
    return s;
}

static std::set<std::string>& ReportedFiles()
{
    static std::set<std::string> s;
    return s;
}

// The game's message box naming the file, once per run and file.
static void ReportPlayerFile(const char* key, const char* fallback, const char* path)
{
    if (!ReportedFiles().insert(path).second) return;
    char text[512];
    Ini_GetString(IniPath, gLanguage, key, fallback, text, sizeof text);
    std::string full = std::string(text) + "   " + path;
    Dialogs_Message(full.c_str(), "Vexaris Error");
}

bool Vex_InitErrors()
{
    char folder[VEX_MAX_PATH];
    if (!Paths_GameFolder(folder, sizeof folder)) folder[0] = 0;
    CopyBounded(AppPath, sizeof AppPath, folder);
    bool ok = JoinPath(IniPath, sizeof IniPath, AppPath, "Tamzo.ini");
    if (!ok) TooLong(AppPath);
    // The player's files live beside a portable copy, or in the user's folder (installed game).
    if (!Paths_PlayerFileFolder(gPlayerPath, sizeof gPlayerPath)) CopyBounded(gPlayerPath, sizeof gPlayerPath, AppPath);
    if (!JoinPath(bootPrefsPath, sizeof bootPrefsPath, gPlayerPath, "bprefs.raw")) {
        if (ok) TooLong(gPlayerPath);
        ok = false;
    }
    // A save cut short by a crash leaves its temporary file behind; the old file is intact, so
    // the half-written copy goes. Whatever lies under those names goes, of any type, without
    // following it (a planted link loses the link, never its target).
    for (const char* name : {"bprefs.raw.tmp", "al.raw.tmp", "prefvol.raw.tmp", "hiscores.raw.tmp"}) {
        char tmp[VEX_MAX_PATH];
        if (!JoinPath(tmp, sizeof tmp, gPlayerPath, name)) continue;   // cut, it could name the real file
        File_RemoveEntry(tmp);
    }
    // A new run tells again about the player's files it cannot read or save.
    GuardedFiles().clear();
    ReportedFiles().clear();
    return ok;
}

void Vex_DisplayError(const char* language, const char* messageID, const char* additionalstring)
{
    char text[512];
    Ini_GetString(IniPath, language, messageID, "unhandled error", text, sizeof text);
    std::string full = text;
    if (additionalstring) {
        full += "   ";
        full += additionalstring;
    }
    if (full.size() > 771) full.resize(771);
    Dialogs_Message(full.c_str(), Vex_LanguageText("ERRORCAPTION", "Vexaris Error"));
}

void Vex_GetMessageString(const char* section, const char* messageID, char* buffer, long bufferlength)
{
    if (!buffer || bufferlength <= 0) return;
    Ini_GetString(IniPath, section, messageID, "unhandled error", buffer, (size_t)bufferlength);
}

const char* Vex_LanguageText(const char* key, const char* english)
{
    // A message box takes a caption and a text: enough buffers for both and a little more.
    static char texts[4][512];
    static int next = 0;
    char* out = texts[next];
    next = (next + 1) % 4;
    Ini_GetString(IniPath, gLanguage, key, english ? english : "", out, sizeof texts[0]);
    return out;
}

long Vex_GetIniValue(const char* variable)
{
    return Ini_GetInt(IniPath, "DATA", variable, 0);
}

long Vex_GetLevelCount()
{
    // Only levels the file names can be played, and no more than a player could ever reach:
    // the level counters stay far from overflowing.
    long count = Vex_GetIniValue("levelcount");
    if (count > VEX_MAX_LEVEL_COUNT) count = VEX_MAX_LEVEL_COUNT;
    if (count <= 0) return count;
    return Ini_CountNumberedKeys(IniPath, "LEVELS", "L", count);
}

long Vex_GetIniValueFromSection(const char* variable, const char* section)
{
    return Ini_GetInt(IniPath, section, variable, 0);
}

char* Vex_MakeFilePath(const char* filepath)
{
    // The game writes its relative paths with backslashes; they are folder separators here.
    std::snprintf(gFullPath, sizeof gFullPath, "%s%s", AppPath, filepath ? filepath : "");
#ifndef _WIN32
    for (char* p = gFullPath + std::strlen(AppPath); *p; ++p)
        if (*p == '\\') *p = '/';
#endif
    return gFullPath;
}

char* Vex_MakePlayerFilePath(const char* filename)
{
    if (!gPlayerPath[0]) CopyBounded(gPlayerPath, sizeof gPlayerPath, AppPath);
    std::snprintf(gPlayerFilePath, sizeof gPlayerFilePath, "%s%s", gPlayerPath, filename ? filename : "");
    return gPlayerFilePath;
}

static bool ReadOpened(FILE* f, char*& bufferPtr, size_t bufferSize, size_t* sizeRead)
{
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || st.st_size <= 0) {
        std::fclose(f);
        return false;
    }
    size_t size = (size_t)st.st_size;
    // A caller's buffer bounds the read; the game's own files are all small and fixed-size.
    if (bufferPtr && bufferSize && size > bufferSize) size = bufferSize;
    bool allocated = false;
    if (!bufferPtr) {
        bufferPtr = (char*)std::malloc(size);
        if (!bufferPtr) {
            std::fclose(f);
            return false;
        }
        allocated = true;
    }
    size_t got = std::fread(bufferPtr, 1, size, f);
    std::fclose(f);
    if (got < size) {
        if (allocated) std::free(bufferPtr);
        bufferPtr = nullptr;
        return false;
    }
    if (sizeRead) *sizeRead = size;
    return true;
}

bool Vex_ReadFile(const char* filename, char*& bufferPtr, size_t bufferSize, size_t* sizeRead)
{
    if (sizeRead) *sizeRead = 0;
    FILE* f = File_OpenRegular(filename);
    return f && ReadOpened(f, bufferPtr, bufferSize, sizeRead);
}

void Vex_GuardPlayerFile(const char* filename)
{
    if (!filename) return;
    GuardedFiles().insert(filename);
    ReportPlayerFile("PLAYERFILEUNREADABLE",
                     "One of your files could not be read. It is left as it is, and it will not be saved "
                     "during this game:", filename);
}

bool Vex_ReadPlayerFile(const char* filename, char*& bufferPtr, size_t bufferSize, size_t* sizeRead)
{
    if (sizeRead) *sizeRead = 0;
    FileOpenResult r = FILE_MISSING;
    FILE* f = File_OpenRegular(filename, &r);
    if (!f) {
        // Missing: the defaults, saved as usual. There but unreadable: the defaults, and the
        // file is kept as it is.
        if (r == FILE_DENIED || r == FILE_NOT_REGULAR) Vex_GuardPlayerFile(filename);
        return false;
    }
    struct stat st;
    bool empty = fstat(fileno(f), &st) == 0 && st.st_size == 0;
    if (ReadOpened(f, bufferPtr, bufferSize, sizeRead)) return true;
    if (!empty) Vex_GuardPlayerFile(filename);   // a read error, not an empty file
    return false;
}

bool Vex_SavePlayerFile(const char* filename, const char* bufferPtr, unsigned long dataSize)
{
    if (!filename || GuardedFiles().count(filename)) return false;
    if (Vex_WriteFile(filename, bufferPtr, dataSize)) return true;
    ReportPlayerFile("SAVEFAILED", "One of your files could not be saved. What changed in it is not kept:", filename);
    return false;
}

bool Vex_WriteFile(const char* filename, const char* bufferPtr, unsigned long dataSize)
{
    if (!filename || !filename[0] || (!bufferPtr && dataSize)) return false;
    // A link to a regular file in a writable folder is written through; anything else under the
    // name is replaced, whole, so a crash mid-write keeps the old file.
    return File_WriteWhole(filename, bufferPtr, dataSize);
}

void Vex_LoadBootUpPrefs()
{
    languageIndex = 0;
    isWindowed = true;
    bParentalLock = false;
    unsigned char rec[12];
    char* buf = (char*)rec;
    size_t got = 0;
    if (!Vex_ReadPlayerFile(bootPrefsPath, buf, sizeof rec, &got)) return;
    // A short file keeps the defaults for the fields it lacks.
    if (got >= 4) isWindowed = Vex_GetLE32(rec) != 0;
    if (got >= 8) languageIndex = Vex_GetLE32(rec + 4);
    if (got >= 9) bParentalLock = rec[8] != 0;
}

void Vex_WriteBootUpPrefs()
{
    unsigned char rec[12] = {0};
    Vex_PutLE32(rec, isWindowed ? 1 : 0);
    Vex_PutLE32(rec + 4, (int32_t)languageIndex);
    rec[8] = bParentalLock ? 1 : 0;
    Vex_SavePlayerFile(bootPrefsPath, (const char*)rec, sizeof rec);
}

void LogInfo(const char* text)
{
    // The players' builds discard progress lines; the headless back end keeps them for tests.
    Platform_Log(text);
}

static uint32_t gRandState = 1;

int Vex_Rand()
{
    gRandState = gRandState * 214013u + 2531011u;
    return (int)((gRandState >> 16) & 0x7FFF);
}

void Vex_SeedRandForTests(uint32_t state)
{
    gRandState = state;
}

float Vex_GetLEFloat(const unsigned char* p)
{
    uint32_t u = (uint32_t)Vex_GetLE32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

void Vex_PutLEFloat(unsigned char* p, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Vex_PutLE32(p, (int32_t)u);
}

// ---- input ------------------------------------------------------------------------------------

long GetMouseX()
{
    long x, y;
    Input_GetPointer(&x, &y);
    return x;
}

long GetMouseY()
{
    long x, y;
    Input_GetPointer(&x, &y);
    return y;
}

bool GetLeftMouseButton()
{
    if (!gActive) return false;
    if (Input_LeftButtonQuery()) {
        if (startClickX == -1) {
            startClickX = GetMouseX();
            startClickY = GetMouseY();
        }
        return true;
    }
    startClickX = -1;
    startClickY = -1;
    return false;
}

void WaitForMouseButton()
{
    while (GetLeftMouseButton()) {
        // The button is read again; nothing else runs meanwhile, as the game expects.
        Clock_Sleep(1);
    }
}

bool GetaKeyState(int key)
{
    if (!gActive) return false;
    return Input_KeyDown(key);
}

void Vex_SetWindowProc(VexWindowProc proc)
{
    gWindowProc = proc;
}

bool ProcessEvents()
{
#if !TAMZO_EDITOR
    Clock_Sleep(0);
#endif
    PlatformMessage msg;
    if (Window_PollMessage(&msg)) {
        if (gWindowProc) {
            gWindowProc(msg.kind, msg.value);
        } else if (msg.kind == PM_DESTROY) {
            gQuit = true;
        }
    }
    return gQuit;
}
