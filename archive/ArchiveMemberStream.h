#pragma once
// An archive member handed out in pieces; a compressed one is inflated as it is read (maps, images).

#include "archive/ArchiveMember.h"

#include <zlib.h>

// Starts the inflater on the storedSize bytes at view + offset unless it runs already; position 0.
HRESULT EnsureInflateStream(z_stream** stream, const uint8_t* view, uint32_t offset, uint32_t storedSize,
                            uint32_t* position, int* started);

class ArchiveMemberStream : public ArchiveMember {
public:
    ArchiveMemberStream() = default;
    ~ArchiveMemberStream() override;

    // Opening a member object again starts it over at its first byte.
    HRESULT Open(ResourceArchive* archive, const WCHAR* path) override;
    HRESULT Close() override;
    // Delivers up to *length bytes and sets *length to the count delivered: fewer only at the end.
    // The read that reaches the end of a compressed member also checks that its stream ends there,
    // checksum and all; a damaged stream fails every read after until a rewind.
    HRESULT Read(void* buffer, uint32_t* length);
    HRESULT Rewind();
    bool AtEnd() const { return position == size; }

    uint32_t position = 0;
    int inflateStarted = 0;
    z_stream* stream = nullptr;

private:
    void EndInflate();
    HRESULT Inflate(void* buffer, uint32_t* length);
    HRESULT InflateInto(void* buffer, uint32_t* length);
    HRESULT CheckStreamEnd();

    HRESULT streamFailure = S_OK;
    bool streamEndChecked = false;
};
