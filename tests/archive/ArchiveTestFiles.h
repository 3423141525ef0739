#pragma once
// Archive images for the archive tests: packed with ArchiveWriter, or laid out byte by byte to
// make damaged ones, and written into a temporary folder of each test's own.

#include "archive/ArchiveWriter.h"
#include "tests/archive/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct TestMember {
    std::string path;
    std::vector<uint8_t> bytes;
    bool compressed;
};

inline std::vector<uint8_t> PackArchive(const std::vector<TestMember>& members)
{
    ArchiveWriter writer;
    std::string error;
    for (const TestMember& member : members)
        EXPECT_TRUE(writer.AddMember(member.path, member.bytes, member.compressed, &error)) << error;
    std::vector<uint8_t> image;
    EXPECT_TRUE(writer.Build(&image, &error)) << error;
    return image;
}

// A directory laid out by hand: header, nodes and data in the order they are added.
class RawArchive {
public:
    explicit RawArchive(const char* magic = "GDvf", uint32_t version = 1)
    {
        bytes.assign(magic, magic + 4);
        U32(version);
        U32(0);
    }
    RawArchive& Directory(uint16_t count, const std::string& name)
    {
        U16(count);
        Name(name);
        return *this;
    }
    RawArchive& File(const std::string& name, uint32_t size, uint32_t storedSize, uint32_t offset)
    {
        U16(0xFFFF);
        Name(name);
        U32(size);
        U32(storedSize);
        U32(offset);
        return *this;
    }
    // Sets directoryEnd to the bytes laid out so far.
    RawArchive& EndDirectory() { return SetDirectoryEnd(static_cast<uint32_t>(bytes.size())); }
    RawArchive& SetDirectoryEnd(uint32_t end)
    {
        for (int i = 0; i < 4; ++i)
            bytes[8 + i] = static_cast<uint8_t>(end >> (8 * i));
        return *this;
    }
    RawArchive& Data(const std::vector<uint8_t>& data)
    {
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    uint32_t Size() const { return static_cast<uint32_t>(bytes.size()); }

    std::vector<uint8_t> bytes;

private:
    void U16(uint32_t value)
    {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value)
    {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    void Name(const std::string& name)
    {
        bytes.push_back(static_cast<uint8_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        if ((1 + name.size()) % 2 != 0)
            bytes.push_back(0xEE);
    }
};
