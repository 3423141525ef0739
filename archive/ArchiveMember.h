#pragma once
// One file member of an open archive; the buffer and stream members derive from it.

#include "os/WinTypes.h"

#include <cstdint>

class ResourceArchive;

struct MemberInfo {
    uint32_t size;
    int compressed;
};

class ArchiveMember {
public:
    ArchiveMember() = default;
    virtual ~ArchiveMember();
    ArchiveMember(const ArchiveMember&) = delete;
    ArchiveMember& operator=(const ArchiveMember&) = delete;

    // Looks the path ("/maps/00.map") up in the open archive and counts the member as open on it.
    virtual HRESULT Open(ResourceArchive* archive, const WCHAR* path);
    virtual HRESULT Close();
    virtual HRESULT GetInfo(MemberInfo* info);

    ResourceArchive* archive = nullptr;
    uint32_t offset = 0;      // of the stored bytes in the archive's view
    uint32_t size = 0;        // when read
    uint32_t storedSize = 0;  // 0: stored as it is; else the length of its zlib stream
    int isOpen = 0;

protected:
    // The derived members' open: one still open is closed first, one that fails to open is closed
    // and keeps nothing of an earlier member.
    HRESULT OpenClosingFirst(ResourceArchive* archive, const WCHAR* path);
    const uint8_t* StoredBytes() const;
};
