#pragma once
// A temporary folder of each test's own and the bytes written into it, for the archive and
// mapped-file tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Text that does not repeat much, so that it stays long when compressed.
inline std::vector<uint8_t> MixedBytes(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<uint8_t>(i % 7 == 0 ? '\n' : 'a' + (seed >> 16) % 26);
    }
    return bytes;
}

// A fresh folder for one test, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quoralith-archive-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
        EXPECT_FALSE(path.empty());
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string Native(const std::string& name) const { return path + "/" + name; }
    std::wstring Wide(const std::string& name) const
    {
        std::string native = Native(name);
        return std::wstring(native.begin(), native.end());
    }
    std::wstring Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Native(name)).parent_path());
        std::ofstream out(Native(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return Wide(name);
    }

    std::string path;
};
