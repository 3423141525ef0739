#pragma once
// A program folder of the fuzz target's own, made once per process and removed when the process
// ends normally (fuzz.sh also gives each run a temporary folder of its own, which it removes): the
// program is pointed at it, so that the archives and data files it reads are the ones written here.

#include "os/ModuleFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class FuzzFolder {
public:
    // The one folder of this process, with its Resources folder.
    static FuzzFolder& Get()
    {
        static FuzzFolder folder;
        return folder;
    }

    std::string Resource(const std::string& name) const { return (root / "Resources" / name).string(); }
    std::wstring WideResource(const std::string& name) const
    {
        const std::string path = Resource(name);
        return std::wstring(path.begin(), path.end());
    }

    void WriteResource(const std::string& name, const uint8_t* data, size_t size) const
    {
        std::ofstream out(Resource(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    void RemoveResource(const std::string& name) const
    {
        std::error_code ignored;
        std::filesystem::remove(Resource(name), ignored);
    }

    // A copy of one of the archives the game's build made (in QUORALITH_FUZZ_RESOURCES), under its
    // own name; ends the run when the build has none, since what it feeds would go untried.
    void CopyBuiltResource(const std::string& name) const
    {
        const std::filesystem::path built = std::filesystem::path(QUORALITH_FUZZ_RESOURCES) / name;
        std::error_code failed;
        std::filesystem::copy_file(built, Resource(name), std::filesystem::copy_options::overwrite_existing, failed);
        if (failed) {
            std::fprintf(stderr, "no %s from the game's build: %s\n", built.c_str(), failed.message().c_str());
            std::abort();
        }
    }

private:
    FuzzFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quoralith-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root = pattern;
        std::filesystem::create_directory(root / "Resources");
        const std::string program = (root / "quoralith").string();
        SetModuleFileNameForTests(std::wstring(program.begin(), program.end()).c_str());
    }
    ~FuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path root;
};
