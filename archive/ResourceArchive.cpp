/*
 * Opens an archive in steps that each run only if the one before succeeded: resolve the path, map
 * the file, check the header, parse the directory tree. The nodes' names point into the mapping,
 * so the tree is of use only while the file stays mapped.
 */
#include "archive/ResourceArchive.h"

#include "archive/ArchiveStatus.h"
#include "archive/ResolveExePath.h"
#include "os/MappedFile.h"

#include <cstring>
#include <new>
#include <string>

HRESULT CheckArchiveHeader(const uint8_t* view, size_t fileSize, uint32_t* directoryEnd)
{
    if (view == nullptr || fileSize < ARCHIVE_HEADER_SIZE)
        return ARCHIVE_E_BAD_DIRECTORY;
    if (std::memcmp(view, "GDvf", 4) != 0)
        return ARCHIVE_E_BAD_MAGIC;
    if (ReadArchiveU32(view + 4) != ARCHIVE_VERSION)
        return ARCHIVE_E_BAD_VERSION;
    *directoryEnd = ReadArchiveU32(view + 8);
    // ParseArchiveNode checks its reads against directoryEnd alone, so this bound keeps them
    // inside the file. A value below 12 passes here but fails in the parser, whose cursor starts
    // at 12.
    if (*directoryEnd > fileSize)
        return ARCHIVE_E_BAD_DIRECTORY;
    return S_OK;
}

ResourceArchive::ResourceArchive() : openMembers(0), directoryEnd(0), view(nullptr), root(nullptr), file(nullptr) {}

ResourceArchive::~ResourceArchive() { Close(); }

HRESULT ResourceArchive::Open(const WCHAR* path)
{
    if (path == nullptr)
        return E_INVALIDARG;
    if (file != nullptr || root != nullptr)
        Close();

    std::wstring resolved;
    HRESULT hr = ResolveExePath(path, &resolved);
    if (SUCCEEDED(hr)) {
        file = new (std::nothrow) MappedFile;
        hr = file != nullptr ? file->Open(resolved.c_str()) : E_OUTOFMEMORY;
    }
    if (SUCCEEDED(hr)) {
        view = file->view;
        hr = CheckArchiveHeader(view, file->size, &directoryEnd);
    }
    if (SUCCEEDED(hr)) {
        root = new (std::nothrow) ArchiveNode;
        uint32_t cursor = ARCHIVE_HEADER_SIZE;
        hr = root != nullptr ? ParseArchiveNode(view, root, directoryEnd, &cursor) : E_OUTOFMEMORY;
    }
    if (FAILED(hr)) {
        // Close's own result is dropped, so the caller gets the failure that stopped the opening.
        Close();
        return hr == KIT_E_FILE_NOT_FOUND ? ARCHIVE_E_NOT_FOUND : hr;
    }
    return S_OK;
}

HRESULT ResourceArchive::Close()
{
    delete file;
    file = nullptr;
    view = nullptr;
    directoryEnd = 0;
    delete root;
    root = nullptr;
    // The count is not reset, since closing the archive does not close its members.
    return openMembers != 0 ? ARCHIVE_E_MEMBERS_OPEN : S_OK;
}
