#pragma once
// A copy of the built image archive whose first level is the busy fixture level of
// tests/view/fixtures/busy.map: every kind of extra, a trapdoor, gems and seven discs.

#include "tests/view/RepackedArchive.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

inline std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BusyArchive {
public:
    explicit BusyArchive(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("quoralith-" + name + "-" + std::to_string(getpid()) + ".vfs"))
    {
        Repacking repacking;
        repacking.replaced["/maps/00.map"] = ReadWholeFile(QUORALITH_SOURCE_DIR "/tests/view/fixtures/busy.map");
        std::string error;
        if (!RepackArchive(QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs", path.string(), repacking, &error))
            throw std::runtime_error(error);
    }

    ~BusyArchive()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }

    BusyArchive(const BusyArchive&) = delete;
    BusyArchive& operator=(const BusyArchive&) = delete;

    std::string Path() const { return path.string(); }

private:
    std::filesystem::path path;
};
