// The few services that differ on Windows: the executable's folder, replacing a file crash-safe,
// flushing a file to disk, the shell's "open" verb and the small-text font. Implemented in
// WinSystem_win.cpp, compiled for Windows only. Paths are UTF-8 (the programs run with UTF-8 as
// their ANSI code page, so the C runtime's narrow calls read them the same way).
#pragma once

#include <cstddef>
#include <cstdio>

// The folder of the running program, with its trailing backslash; false when it does not fit.
bool Win_ExecutableFolder(char* out, size_t size);
// True when path (with or without a trailing separator) is a folder.
bool Win_IsFolder(const char* path);
// True when a file can be created in folder (a read-only attribute says little on Windows).
bool Win_FolderWritable(const char* folder);
// Creates every missing folder of path; true when it then exists.
bool Win_MakeFolders(const char* path);
// The user's roaming application-data folder, with its trailing backslash.
bool Win_UserDataFolder(char* out, size_t size);
// Moves from over to (replacing it), through to the disk before returning.
bool Win_ReplaceFile(const char* from, const char* to);
// Flushes an open file's data to the disk.
bool Win_FlushFile(std::FILE* f);
// Opens a document with the program the desktop associates with it.
bool Win_OpenDocument(const char* path);
// The screen's dots per inch (96 at 100 %), for sizing the dialogs of a DPI-aware program.
int Win_ScreenDpi();
// The font for small text: Arial from the Windows fonts folder, else the Liberation Sans shipped
// in data\fonts beside the program or under appFolder; false when there is none.
bool Win_SmallTextFont(const char* appFolder, char* out, size_t size);
