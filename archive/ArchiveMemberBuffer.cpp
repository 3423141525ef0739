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
    // A member of size 0 still gets a buffer, so that GetData finds it open (and an inflate has
    // room to show a stream that gives more).
    const uint32_t capacity = size != 0 ? size : 1;
    data.reset(new (std::nothrow) uint8_t[capacity]);
    if (!data) {
        Close();
        return E_OUTOFMEMORY;
    }
    if (storedSize == 0) {
        std::memcpy(data.get(), StoredBytes(), size);
        return S_OK;
    }
    uLongf inflated = capacity;
    uLong used = storedSize;
    const int result = uncompress2(data.get(), &inflated, StoredBytes(), &used);
    if (result == Z_MEM_ERROR)
        return E_OUTOFMEMORY;
    // The stream must end, checksum and all, at the member's size and with its last stored byte:
    // Z_BUF_ERROR means it has more to give than the size.
    if (result != Z_OK || inflated != size || used != storedSize)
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
