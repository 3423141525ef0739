#pragma once
// The running program's own file name, in the system library's form: folders separated by "\".
// Every file open turns the program's "\" back into "/" (NativePath), so the two agree.

#include "os/WinTypes.h"

#include <string>

// Writes the module file name into buffer (at most capacity characters with the terminator) and
// returns its length, or 0 when it does not fit or cannot be found.
DWORD GetModuleFileNameW(void* module, WCHAR* buffer, DWORD capacity);

// The module file name whole, with "\" between its folders; empty when the system does not give it,
// with the system's reason (an errno value) in *error when error is not null.
std::wstring ModuleFileName(int* error = nullptr);

// Whether the system refuses a program path as too long: longer than it takes, or with a name longer
// than it takes in a folder that is there.
bool PathTooLong(const WCHAR* path);

// Tests point the program at a folder of their own; null goes back to /proc/self/exe.
void SetModuleFileNameForTests(const WCHAR* fileName);

// A path as the system gives it, in the program's form: "/" becomes "\"; a byte that is no
// well-formed UTF-8 and a "\" of the path's own names are kept apart, so that NativePath gives
// back the same bytes whatever the path.
std::wstring WidePath(const std::string& path);

// A program path as the texts show it: "/" between its folders, as its files are opened.
std::wstring ShownProgramPath(std::wstring path);

// A program path as the system's file calls want it: "\" becomes "/" (the program's relative names
// use it, "Resources\config.dat"), the rest UTF-8 encoded and the bytes kept apart by WidePath as
// they were.
std::string NativePath(const WCHAR* path);
