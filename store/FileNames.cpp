/*
 * Builds paths from the folder of the running module and renumbers names in place.
 */
#include "store/FileNames.h"

#include "os/ModuleFile.h"

#include <cwchar>
#include <string>

const WCHAR* ProgramFilePath(const WCHAR* relativeName)
{
    static std::wstring path;
    path = ModuleFileName();
    const size_t lastBackslash = path.rfind(L'\\');
    if (lastBackslash == std::wstring::npos) {
        path.clear();
        return nullptr;
    }
    path.erase(lastBackslash + 1);
    if (relativeName != nullptr)
        path += relativeName;
    return path.c_str();
}

WCHAR* SetNameNumber(WCHAR* name, int n)
{
    if (name == nullptr)
        return name;
    size_t length = std::wcslen(name);
    if (length > 6) {
        // In "/maps/00.map", 12 characters long, n = 7 writes '0' at index 6 and '7' at index 7,
        // just before ".map".
        name[length - 6] = static_cast<WCHAR>(L'0' + n / 10);
        name[length - 5] = static_cast<WCHAR>(L'0' + n % 10);
    }
    return name;
}
