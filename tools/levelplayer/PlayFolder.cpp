#include "PlayFolder.h"

#include "os/ModuleFile.h"

#include <cstdlib>
#include <system_error>

PlayFolder::PlayFolder(const std::string& imageArchive)
{
    char pattern[] = "/tmp/quoralith-player-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    folder = pattern;
    std::error_code failed;
    std::filesystem::create_directory(folder / "Resources", failed);
    if (!failed)
        std::filesystem::create_symlink(std::filesystem::absolute(imageArchive),
                                        folder / "Resources" / "demo640x480.vfs", failed);
    const std::string program = (folder / "quoralith").string();
    SetModuleFileNameForTests(std::wstring(program.begin(), program.end()).c_str());
    ready = !failed && std::filesystem::exists(folder / "Resources" / "demo640x480.vfs");
}

PlayFolder::~PlayFolder()
{
    SetModuleFileNameForTests(nullptr);
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::remove_all(folder, ignored);
}
