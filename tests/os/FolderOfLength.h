#pragma once
// Folder names as deep as a test needs, for paths at and beyond the system's limits.

#include <cstddef>
#include <string>

// A relative folder name of exactly length bytes, in names of at most 100 bytes.
inline std::string FolderOfLength(size_t length)
{
    std::string name;
    while (name.size() < length)
        name += name.size() % 101 == 100 && name.size() + 1 < length ? '/' : 'd';
    return name;
}
