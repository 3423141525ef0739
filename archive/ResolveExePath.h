#pragma once
// Turns an archive path into a full program path: absolute paths stand, relative ones are taken
// from the executable's folder.

#include "os/WinTypes.h"

#include <climits>
#include <cstddef>
#include <string>

// Room for the longest path the system opens, with its terminator: a path's characters are never
// more than its bytes.
constexpr size_t ARCHIVE_PATH_CAPACITY = PATH_MAX;

// An absolute path begins with "\" or "/" (this system's folder separator), or has the form
// letter, ":", "\". KIT_E_FILE_NOT_FOUND when the executable's folder cannot be found; the path
// is as long as it comes, for the system to take or refuse.
HRESULT ResolveExePath(const WCHAR* path, std::wstring* resolved);
// The same into a buffer; KIT_E_FILE_NOT_FOUND too when the result does not fit in capacity
// characters with its terminator.
HRESULT ResolveExePath(WCHAR* resolved, const WCHAR* path, size_t capacity);
