/*
 * Tests the program's own path first and then the full path of each file name it will need,
 * stopping at the first one refused. The order matters, because the later paths are resolved
 * against the program's folder.
 */
#include "app/ProgramPathCheck.h"

#include "archive/ArchivePaths.h"
#include "archive/ResolveExePath.h"
#include "os/ModuleFile.h"
#include "os/WideTextFile.h"
#include "store/FileNames.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::wstring Reason(int error)
{
    const std::string text = std::strerror(error);
    return std::wstring(text.begin(), text.end());
}

// The longest paths the program opens in its folder: the archives, and each data file's rewrite.
std::vector<std::wstring> PathsInTheFolder()
{
    std::vector<std::wstring> names{IMAGE_ARCHIVE, EFFECTS_ARCHIVE, MUSIC_ARCHIVE};
    for (const WCHAR* file : {SETTINGS_FILE, PLAYERS_FILE, HALL_OF_FAME_FILE})
        names.push_back(std::wstring(file) + REWRITE_SUFFIX);
    return names;
}

}  // namespace

HRESULT ProgramPathCheck::Check(std::wstring* text)
{
    int error = 0;
    if (ModuleFileName(&error).empty()) {
        *text = L"The program's own path could not be read: " + Reason(error) + L".";
        // Only ENAMETOOLONG gets the code for a long path; any other error number ends as E_FAIL,
        // with its reason in the text.
        return error == ENAMETOOLONG ? PATH_TOO_LONG : E_FAIL;
    }
    const std::wstring folder = ProgramFilePath(nullptr);
    for (const std::wstring& name : PathsInTheFolder()) {
        std::wstring path;
        // A name that does not resolve is passed over here; only a resolved path that is too long
        // ends the start.
        if (SUCCEEDED(ResolveExePath(name.c_str(), &path)) && PathTooLong(path.c_str())) {
            *text = L"The system refuses the path of \"" + ShownProgramPath(name) + L"\" in the program's folder \"" +
                    ShownProgramPath(folder) + L"\": " + Reason(ENAMETOOLONG) + L".";
            return PATH_TOO_LONG;
        }
    }
    return S_OK;
}
