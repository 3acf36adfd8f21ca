// Windows side of the platform layer (see WinSystem.h). Empty on other systems.
#ifdef _WIN32
#include "platform/WinSystem.h"

#include <cstring>
#include <io.h>
#include <string>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

static std::wstring Wide(const char* utf8)
{
    if (!utf8 || !*utf8) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring w((size_t)n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &w[0], n);
    w.resize((size_t)n - 1);
    return w;
}

static bool Narrow(const wchar_t* wide, char* out, size_t size)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0 || (size_t)n > size) return false;
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, n, nullptr, nullptr);
    return true;
}

static bool IsFile(const std::wstring& path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win_ExecutableFolder(char* out, size_t size)
{
    if (!out || size == 0) return false;
    out[0] = 0;
    // Long enough for any path Windows hands out, including the \\?\ forms.
    static wchar_t exe[32768];
    DWORD n = GetModuleFileNameW(nullptr, exe, (DWORD)(sizeof exe / sizeof exe[0]));
    if (n == 0 || n >= sizeof exe / sizeof exe[0]) return false;
    wchar_t* slash = std::wcsrchr(exe, L'\\');
    if (wchar_t* fwd = std::wcsrchr(exe, L'/')) {
        if (!slash || fwd > slash) slash = fwd;
    }
    if (!slash) return false;
    slash[1] = 0;
    if (!Narrow(exe, out, size)) {
        out[0] = 0;
        return false;
    }
    return true;
}

static std::wstring WithoutTrailingSeparator(std::wstring w)
{
    while (w.size() > 1 && (w.back() == L'\\' || w.back() == L'/') && w[w.size() - 2] != L':') w.pop_back();
    return w;
}

bool Win_IsFolder(const char* path)
{
    std::wstring w = WithoutTrailingSeparator(Wide(path));
    if (w.empty()) return false;
    DWORD a = GetFileAttributesW(w.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win_FolderWritable(const char* folder)
{
    if (!Win_IsFolder(folder)) return false;
    std::wstring probe = Wide(folder);
    if (probe.back() != L'\\' && probe.back() != L'/') probe += L'\\';
    probe += L"tamzo-write-probe.tmp";
    // A folder under Program Files looks writable by its attributes and is not: try it.
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool Win_MakeFolders(const char* path)
{
    std::wstring w = WithoutTrailingSeparator(Wide(path));
    if (w.empty()) return false;
    for (size_t i = 1; i <= w.size(); ++i) {
        if (i < w.size() && w[i] != L'\\' && w[i] != L'/') continue;
        std::wstring part = w.substr(0, i);
        if (part.back() == L':') continue;  // a drive, not a folder to make
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return Win_IsFolder(path);
}

bool Win_UserDataFolder(char* out, size_t size)
{
    if (!out || size == 0) return false;
    out[0] = 0;
    wchar_t folder[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) return false;
    std::wstring w = WithoutTrailingSeparator(folder) + L"\\";
    return Narrow(w.c_str(), out, size);
}

int Win_ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

bool Win_ReplaceFile(const char* from, const char* to)
{
    if (!from || !to) return false;
    // rename() refuses an existing target on Windows; this replaces it in one step.
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Win_FlushFile(std::FILE* f)
{
    return f && _commit(_fileno(f)) == 0;
}

bool Win_OpenDocument(const char* path)
{
    if (!path || !*path) return false;
    std::wstring w = Wide(path);
    if (w.empty()) return false;
    // The path is one argument of the verb; no command line is built from it.
    HINSTANCE r = ShellExecuteW(nullptr, L"open", w.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return (INT_PTR)r > 32;
}

bool Win_SmallTextFont(const char* appFolder, char* out, size_t size)
{
    if (!out || size == 0) return false;
    out[0] = 0;
    wchar_t windir[MAX_PATH];
    UINT n = GetWindowsDirectoryW(windir, MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        std::wstring arial = std::wstring(windir) + L"\\Fonts\\arial.ttf";
        if (IsFile(arial)) return Narrow(arial.c_str(), out, size);
    }
    // The copy shipped beside the program comes first: a game folder given on the command line
    // (tests, replays) need not carry one.
    // The console tools sit in tools\ below the game's folder.
    char exeFolder[4096], parentFolder[4096 + 3] = "";
    if (!Win_ExecutableFolder(exeFolder, sizeof exeFolder)) exeFolder[0] = 0;
    if (exeFolder[0]) std::snprintf(parentFolder, sizeof parentFolder, "%s..\\", exeFolder);
    const char* folders[] = {exeFolder, parentFolder, appFolder};
    for (const char* folder : folders) {
        if (!folder || !*folder) continue;
        std::wstring shipped = Wide(folder) + L"data\\fonts\\LiberationSans-Regular.ttf";
        if (IsFile(shipped)) return Narrow(shipped.c_str(), out, size);
    }
    return false;
}
#endif
