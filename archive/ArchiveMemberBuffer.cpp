/*
 * Reads a member whole as it opens: the base finds it, then its bytes are copied or inflated from
 * the mapping into a buffer that GetData lends out.
 */
#include "archive/ArchiveMemberBuffer.h"

#include "archive/ArchiveStatus.h"

#include <cstring>
#include <new>
#include <zlib.h>

ArchiveMemberBuffer::~ArchiveMemberBuffer() { ArchiveMemberBuffer::Close(); }

HRESULT ArchiveMemberBuffer::Open(ResourceArchive* archive, const WCHAR* path)
{
    HRESULT hr = OpenClosingFirst(archive, path);
    if (FAILED(hr))
        return hr;
    // A member of size 0 still gets a buffer, so that GetData finds it open.
    data.reset(new (std::nothrow) uint8_t[size != 0 ? size : 1]);
    if (!data) {
        // Gives back the count that the base Open added to the archive.
        Close();
        return E_OUTOFMEMORY;
    }
    if (storedSize == 0) {
        std::memcpy(data.get(), StoredBytes(), size);
        return S_OK;
    }
    uLongf inflated = size;
    int result = uncompress(data.get(), &inflated, StoredBytes(), storedSize);
    if (result == Z_BUF_ERROR || result == Z_MEM_ERROR)
        return E_OUTOFMEMORY;
    // A sound stream that holds too few bytes still returns Z_OK, with inflated lowered to what it
    // held: 60 bytes for a size of 100 is bad data.
    if (result == Z_DATA_ERROR || inflated != size)
        return ARCHIVE_E_BAD_DATA;
    return S_OK;
}

HRESULT ArchiveMemberBuffer::Close()
{
    data.reset();
    return ArchiveMember::Close();
}

HRESULT ArchiveMemberBuffer::GetData(MemberData* out)
{
    if (!isOpen || !data)
        return ARCHIVE_E_MEMBER_NOT_OPEN;
    if (out == nullptr)
        return E_INVALIDARG;
    out->size = size;
    out->data = data.get();
    return S_OK;
}
