#pragma once
// An opened resource archive: the mapped "GDvf" file and its parsed directory tree.

#include "archive/ArchiveNode.h"
#include "os/WinTypes.h"

#include <cstddef>
#include <cstdint>

class MappedFile;

// The header: "GDvf", the version, directoryEnd; the root node follows it.
constexpr uint32_t ARCHIVE_HEADER_SIZE = 12;
constexpr uint32_t ARCHIVE_VERSION = 1;

// The header ("GDvf", version 1, directoryEnd) must fit the file, and directoryEnd too.
HRESULT CheckArchiveHeader(const uint8_t* view, size_t fileSize, uint32_t* directoryEnd);

class ResourceArchive {
public:
    ResourceArchive();
    virtual ~ResourceArchive();
    ResourceArchive(const ResourceArchive&) = delete;
    ResourceArchive& operator=(const ResourceArchive&) = delete;

    // path is absolute or relative to the executable's folder ("Resources/effects.vfs").
    HRESULT Open(const WCHAR* path);
    // ARCHIVE_E_MEMBERS_OPEN while members are open; the archive is closed all the same.
    HRESULT Close();

    uint32_t openMembers;
    uint32_t directoryEnd;
    const uint8_t* view;  // first byte of the mapped file; null while closed
    ArchiveNode* root;
    MappedFile* file;
};
