#include "app/ProgramPathCheck.h"

#include "archive/ArchivePaths.h"
#include "archive/ResolveExePath.h"
#include "os/ModuleFile.h"

#include <cerrno>
#include <cstring>

namespace {

std::wstring Reason(int error)
{
    const std::string text = std::strerror(error);
    return std::wstring(text.begin(), text.end());
}

// A program path as the texts show it: with "/" between its folders, as its files are opened.
std::wstring Shown(std::wstring path)
{
    for (WCHAR& c : path) {
        if (c == L'\\')
            c = L'/';
    }
    return path;
}

}  // namespace

HRESULT ProgramPathCheck::Check(std::wstring* text)
{
    int error = 0;
    const std::wstring program = ModuleFileName(&error);
    if (program.empty()) {
        *text = L"The program's own path could not be read: " + Reason(error) + L".";
        return error == ENAMETOOLONG ? PATH_TOO_LONG : E_FAIL;
    }
    const std::wstring folder = program.substr(0, program.rfind(L'\\') + 1);
    for (const WCHAR* archive : {IMAGE_ARCHIVE, EFFECTS_ARCHIVE, MUSIC_ARCHIVE}) {
        std::wstring path;
        if (SUCCEEDED(ResolveExePath(archive, &path)) && PathTooLong(path.c_str())) {
            *text = L"The system refuses the path of \"" + std::wstring(archive) + L"\" in the program's folder \"" +
                    Shown(folder) + L"\": " + Reason(ENAMETOOLONG) + L".";
            return PATH_TOO_LONG;
        }
    }
    return S_OK;
}
