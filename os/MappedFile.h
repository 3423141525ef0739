#pragma once
// A whole file mapped read-only into memory.

#include "os/WinTypes.h"

#include <cstddef>
#include <cstdint>

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The path is a program path ("\" separators); KIT_E_FILE_NOT_FOUND when there is no such
    // regular file, E_OUTOFMEMORY when it cannot be mapped.
    HRESULT Open(const WCHAR* path);
    void Close();

    int fileHandle = -1;
    const uint8_t* view = nullptr;  // null for an empty file, which has nothing to map
    size_t size = 0;
};
