#pragma once
// A program folder of its own in /tmp: a Resources folder holding a link to an image archive, where
// the game also keeps its settings and players files. The program is pointed at it while it lives.

#include "archive/ArchivePaths.h"
#include "os/ModuleFile.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& imageArchive)
    {
        char pattern[] = "/tmp/quoralith-board-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("cannot make a program folder in /tmp");
        folder = pattern;
        const std::filesystem::path linked = folder / IMAGE_ARCHIVE;
        std::filesystem::create_directory(linked.parent_path());
        std::filesystem::create_symlink(std::filesystem::absolute(imageArchive), linked);
        program = (folder / "quoralith").wstring();
        SetModuleFileNameForTests(program.c_str());
    }

    ~ProgramFolder()
    {
        SetModuleFileNameForTests(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& Path() const { return folder; }

private:
    std::filesystem::path folder;
    std::wstring program;
};
