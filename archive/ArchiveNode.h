#pragma once
// The directory tree of an opened archive, parsed from the mapped file, and the path lookup in it.

#include "os/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr uint32_t ARCHIVE_FILE_COUNT = 0xFFFF;  // the count that marks a file member

// Little-endian words of the archive; a u32 is read as two 16-bit halves, since file records
// stand at even, not necessarily 4-aligned, offsets.
inline uint32_t ReadArchiveU16(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}

inline uint32_t ReadArchiveU32(const uint8_t* p) { return ReadArchiveU16(p) | ReadArchiveU16(p + 2) << 16; }

// Directories nest no deeper than this below the root; deeper nesting is a damaged directory.
constexpr int ARCHIVE_MAX_DEPTH = 128;

struct ArchiveNode {
    uint32_t size = 0;
    uint32_t storedSize = 0;
    uint32_t offset = 0;
    uint32_t count = 0;
    std::unique_ptr<ArchiveNode[]> children;
    const uint8_t* name = nullptr;  // the length byte inside the mapped view; the name bytes follow

    bool IsFile() const { return count == ARCHIVE_FILE_COUNT; }
    uint8_t NameLength() const { return name[0]; }
    const uint8_t* NameBytes() const { return name + 1; }
};

// Parses the node at cursor and its descendants. Every field must end at or before directoryEnd.
HRESULT ParseArchiveNode(const uint8_t* view, ArchiveNode* node, uint32_t directoryEnd, uint32_t* cursor,
                         int depth = 0);

// A file member can be read only when its stored bytes lie within the file and, compressed, they
// can inflate to its size; otherwise ARCHIVE_E_BAD_DATA. Checked as each member opens, so that a
// damaged member fails alone and nothing is allocated for a size its bytes cannot hold.
HRESULT CheckMemberBytes(const ArchiveNode& node, uint64_t fileSize);

// Steps start over the next "/" and sets end to the "/" or terminator after the component.
void SplitArchivePath(const char* path, size_t* start, size_t* end);

// The file member at path ("/maps/00.map"), or null with ARCHIVE_E_MEMBER_NOT_FOUND in result.
const ArchiveNode* FindArchiveNode(const char* path, const ArchiveNode* root, HRESULT* result);
