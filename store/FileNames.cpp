/*
 * Builds names by editing character buffers: ProgramFilePath fills a shared static one,
 * SetNameNumber changes the caller's own.
 */
#include "store/FileNames.h"

#include "os/ModuleFile.h"

#include <cwchar>

namespace {

constexpr size_t PATH_CAPACITY = 1024;
WCHAR pathBuffer[PATH_CAPACITY];

}  // namespace

const WCHAR* ProgramFilePath(const WCHAR* relativeName)
{
    wmemset(pathBuffer, L'\0', PATH_CAPACITY);
    GetModuleFileNameW(nullptr, pathBuffer, PATH_CAPACITY);
    WCHAR* lastBackslash = std::wcsrchr(pathBuffer, L'\\');
    if (lastBackslash == nullptr)
        return nullptr;
    lastBackslash[1] = L'\0';
    if (relativeName == nullptr)
        return pathBuffer;
    size_t folderLength = static_cast<size_t>(lastBackslash + 1 - pathBuffer);
    size_t nameLength = std::wcslen(relativeName);
    // Equal is already too long, since the terminator needs a place: at most 1023 characters fit.
    if (folderLength + nameLength >= PATH_CAPACITY) {
        pathBuffer[0] = L'\0';
        return nullptr;
    }
    // The extra character brings the terminator along.
    wmemcpy(pathBuffer + folderLength, relativeName, nameLength + 1);
    return pathBuffer;
}

WCHAR* SetNameNumber(WCHAR* name, int n)
{
    if (name == nullptr)
        return name;
    size_t length = std::wcslen(name);
    if (length > 6) {
        // For "/maps/00.map" (length 12) and n = 7, places 6 and 7 become '0' and '7'.
        name[length - 6] = static_cast<WCHAR>(L'0' + n / 10);
        name[length - 5] = static_cast<WCHAR>(L'0' + n % 10);
    }
    return name;
}
