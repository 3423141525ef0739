/*
 * Turns a path into a byte range of the mapped archive and keeps the archive's openMembers count
 * in step with the members open on it. Open copies the offset and sizes out of the directory node,
 * and StoredBytes adds that offset to the archive's current view. Derived members open through
 * OpenClosingFirst.
 */
#include "archive/ArchiveMember.h"

#include "archive/ArchiveStatus.h"
#include "archive/ResourceArchive.h"
#include "os/MappedFile.h"
#include "os/ModuleFile.h"

ArchiveMember::~ArchiveMember() { ArchiveMember::Close(); }

HRESULT ArchiveMember::Open(ResourceArchive* archive, const WCHAR* path)
{
    if (archive == nullptr || path == nullptr)
        return E_INVALIDARG;
    if (archive->view == nullptr)
        return ARCHIVE_E_NOT_OPEN;
    HRESULT hr;
    const ArchiveNode* node = FindArchiveNode(NativePath(path).c_str(), archive->root, &hr);
    if (node == nullptr)
        return hr;
    hr = CheckMemberBytes(*node, archive->file->size);
    if (FAILED(hr))
        return hr;
    offset = node->offset;
    size = node->size;
    storedSize = node->storedSize;
    this->archive = archive;
    isOpen = 1;
    ++archive->openMembers;
    return S_OK;
}

HRESULT ArchiveMember::Close()
{
    // A second Close, such as the base destructor's after a derived one, finds archive null and
    // does not lower the count twice.
    if (archive != nullptr) {
        --archive->openMembers;
        archive = nullptr;
    }
    isOpen = 0;
    return S_OK;
}

HRESULT ArchiveMember::GetInfo(MemberInfo* info)
{
    if (info == nullptr)
        return E_INVALIDARG;
    if (!isOpen)
        return ARCHIVE_E_MEMBER_NOT_OPEN;
    info->size = size;
    info->compressed = storedSize != 0 ? 1 : 0;
    return S_OK;
}

HRESULT ArchiveMember::OpenClosingFirst(ResourceArchive* archive, const WCHAR* path)
{
    if (archive == nullptr || path == nullptr)
        return E_INVALIDARG;
    if (isOpen)
        Close();
    // The base Open is named outright, since a virtual call would land in the derived Open and
    // come back here.
    HRESULT hr = ArchiveMember::Open(archive, path);
    if (FAILED(hr)) {
        Close();
        // Nothing left of an earlier member: a stream that did not open is at its end at once.
        offset = 0;
        size = 0;
        storedSize = 0;
    }
    return hr;
}

const uint8_t* ArchiveMember::StoredBytes() const { return archive->view + offset; }
