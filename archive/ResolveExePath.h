#pragma once
// Turns an archive path into a full program path: absolute paths stand, relative ones are taken
// from the executable's folder.

#include "os/WinTypes.h"

#include <cstddef>

constexpr size_t ARCHIVE_PATH_CAPACITY = 260;

// An absolute path begins with "\" or "/" (this system's folder separator), or has the form
// letter, ":", "\". KIT_E_FILE_NOT_FOUND when the executable's folder cannot be found or the
// result does not fit in capacity characters with its terminator.
HRESULT ResolveExePath(WCHAR* resolved, const WCHAR* path, size_t capacity);
