/*
 * Joins two pieces in the caller's buffer, the executable's folder and the given path; for an
 * absolute path the folder piece is empty.
 */
#include "archive/ResolveExePath.h"

#include "os/KitStatus.h"
#include "os/ModuleFile.h"

#include <cwchar>

namespace {

bool IsAbsolute(const WCHAR* path)
{
    if (path[0] == L'\\' || path[0] == L'/')
        return true;
    // Each test guards the next read, so a path of one or two characters is not read past its
    // terminator.
    return path[0] != L'\0' && path[1] == L':' && path[2] == L'\\';
}

}  // namespace

HRESULT ResolveExePath(WCHAR* resolved, const WCHAR* path, size_t capacity)
{
    if (resolved == nullptr || path == nullptr || capacity == 0)
        return E_INVALIDARG;
    size_t pathLength = std::wcslen(path);

    WCHAR module[ARCHIVE_PATH_CAPACITY];
    size_t folderLength = 0;
    if (!IsAbsolute(path)) {
        DWORD moduleLength = GetModuleFileNameW(nullptr, module, ARCHIVE_PATH_CAPACITY);
        const WCHAR* lastSeparator = nullptr;
        for (DWORD i = 0; i < moduleLength; ++i) {
            if (module[i] == L'\\')
                lastSeparator = module + i;
        }
        if (lastSeparator == nullptr)
            return KIT_E_FILE_NOT_FOUND;
        // The 1 keeps the separator: "C:\game\demo.exe" gives 8, and "Resources/music.vfs" then
        // needs 8 + 19 + 1 = 28 characters.
        folderLength = static_cast<size_t>(lastSeparator - module) + 1;
    }
    if (folderLength + pathLength + 1 > capacity)
        return KIT_E_FILE_NOT_FOUND;
    std::wmemcpy(resolved, module, folderLength);
    std::wmemcpy(resolved + folderLength, path, pathLength + 1);
    return S_OK;
}
