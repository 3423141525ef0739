#pragma once
// An archive member read whole into a buffer of its own when it opens (sounds).

#include "archive/ArchiveMember.h"

#include <memory>

struct MemberData {
    uint32_t size;
    const uint8_t* data;
};

class ArchiveMemberBuffer : public ArchiveMember {
public:
    ArchiveMemberBuffer() = default;
    ~ArchiveMemberBuffer() override;

    // A compressed member that fails to inflate leaves the member open with its buffer.
    HRESULT Open(ResourceArchive* archive, const WCHAR* path) override;
    HRESULT Close() override;
    // The bytes stay owned by the member until its Close.
    HRESULT GetData(MemberData* out);

    std::unique_ptr<uint8_t[]> data;
};
