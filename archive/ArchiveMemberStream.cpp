#include "archive/ArchiveMemberStream.h"

#include "archive/ArchiveStatus.h"
#include "archive/ResourceArchive.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

HRESULT MapInflateResult(int result)
{
    switch (result) {
    case Z_NEED_DICT:
    case Z_STREAM_ERROR:
    case Z_DATA_ERROR:
    // inflate returns Z_BUF_ERROR when it can make no progress; as it has the whole stored input
    // and room for output, the input must have run out.
    case Z_BUF_ERROR: return ARCHIVE_E_BAD_DATA;
    case Z_MEM_ERROR: return E_OUTOFMEMORY;
    case Z_VERSION_ERROR: return ARCHIVE_E_ZLIB_VERSION;
    // Z_OK and Z_STREAM_END both count as success, so a read that reaches the stream's end does
    // not fail.
    default: return S_OK;
    }
}

}  // namespace

HRESULT EnsureInflateStream(z_stream** stream, const uint8_t* view, uint32_t offset, uint32_t storedSize,
                            uint32_t* position, int* started)
{
    if (*stream == nullptr) {
        *stream = new (std::nothrow) z_stream;
        if (*stream == nullptr)
            return E_OUTOFMEMORY;
        // Null zalloc, zfree and opaque make zlib use its own default allocator.
        std::memset(*stream, 0, sizeof(z_stream));
        *started = 0;
    }
    if (*started)
        return S_OK;
    HRESULT hr = MapInflateResult(inflateInit(*stream));
    if (FAILED(hr))
        return hr;
    (*stream)->next_in = const_cast<Bytef*>(view + offset);
    (*stream)->avail_in = storedSize;
    *position = 0;
    *started = 1;
    return S_OK;
}

ArchiveMemberStream::~ArchiveMemberStream() { ArchiveMemberStream::Close(); }

HRESULT ArchiveMemberStream::Open(ResourceArchive* archive, const WCHAR* path)
{
    if (archive == nullptr || path == nullptr)
        return E_INVALIDARG;
    position = 0;
    return OpenClosingFirst(archive, path);
}

HRESULT ArchiveMemberStream::Close()
{
    EndInflate();
    streamFailure = S_OK;
    streamEndChecked = false;
    delete stream;
    stream = nullptr;
    return ArchiveMember::Close();
}

HRESULT ArchiveMemberStream::Read(void* buffer, uint32_t* length)
{
    if (buffer == nullptr) {
        if (length != nullptr)
            *length = 0;
        return E_INVALIDARG;
    }
    if (length == nullptr)
        return E_INVALIDARG;
    if (!isOpen) {
        *length = 0;
        return ARCHIVE_E_MEMBER_NOT_OPEN;
    }
    // Neither kind ever delivers past the member's size, so AtEnd is always reached.
    *length = std::min(*length, size - position);
    if (storedSize != 0) {
        HRESULT hr = Inflate(buffer, length);
        if (FAILED(hr)) {
            *length = 0;
            return hr;
        }
    } else if (*length > 0) {
        std::memcpy(buffer, StoredBytes() + position, *length);
    }
    position += *length;
    return S_OK;
}

HRESULT ArchiveMemberStream::Rewind()
{
    if (!isOpen)
        return ARCHIVE_E_MEMBER_NOT_OPEN;
    streamFailure = S_OK;
    streamEndChecked = false;
    if (storedSize == 0 || !inflateStarted) {
        position = 0;
        return S_OK;
    }
    EndInflate();
    return EnsureInflateStream(&stream, archive->view, offset, storedSize, &position, &inflateStarted);
}

void ArchiveMemberStream::EndInflate()
{
    if (inflateStarted)
        inflateEnd(stream);
    inflateStarted = 0;
}

HRESULT ArchiveMemberStream::Inflate(void* buffer, uint32_t* length)
{
    // A stream found damaged stays so until a rewind; one checked to its end has nothing more.
    if (FAILED(streamFailure) || streamEndChecked)
        return streamFailure;
    const bool reachesEnd = position + *length == size;
    HRESULT hr = S_OK;
    if (*length > 0 || reachesEnd)
        hr = EnsureInflateStream(&stream, archive->view, offset, storedSize, &position, &inflateStarted);
    if (SUCCEEDED(hr) && *length > 0)
        hr = InflateInto(buffer, length);
    if (SUCCEEDED(hr) && reachesEnd)
        hr = CheckStreamEnd();
    streamFailure = hr;
    streamEndChecked = SUCCEEDED(hr) && reachesEnd;
    return hr;
}

HRESULT ArchiveMemberStream::InflateInto(void* buffer, uint32_t* length)
{
    stream->next_out = static_cast<Bytef*>(buffer);
    stream->avail_out = *length;
    stream->total_out = 0;
    HRESULT hr = MapInflateResult(inflate(stream, Z_SYNC_FLUSH));
    if (FAILED(hr))
        return hr;
    // The whole stream is the inflater's input and no read asks past the member's size, so a
    // sound stream fills every read: fewer bytes mean it ended early or is cut short, and the
    // rest would never come.
    if (stream->total_out < *length)
        return ARCHIVE_E_BAD_DATA;
    *length = static_cast<uint32_t>(stream->total_out);
    return S_OK;
}

// Past the member's last byte the stream must end, its checksum right and every stored byte used:
// a byte more, or a stream cut short of its end, is damage.
HRESULT ArchiveMemberStream::CheckStreamEnd()
{
    Bytef beyond = 0;
    stream->next_out = &beyond;
    stream->avail_out = 1;
    const int result = inflate(stream, Z_SYNC_FLUSH);
    const HRESULT hr = MapInflateResult(result);
    if (FAILED(hr))
        return hr;
    if (result != Z_STREAM_END || stream->avail_out == 0 || stream->avail_in != 0)
        return ARCHIVE_E_BAD_DATA;
    return S_OK;
}
