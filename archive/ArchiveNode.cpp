#include "archive/ArchiveNode.h"

#include "archive/ArchiveStatus.h"

#include <cstring>
#include <new>

namespace {

// Every node takes at least its count, its length byte and a pad or one name byte; only the last
// one's pad may lie past the directory's end.
constexpr uint64_t SMALLEST_NODE = 4;

// Deflate codes at least two bits for a match of at most 258 bytes, so no zlib stream inflates to
// more than about 1032 bytes for each of its own.
constexpr uint64_t DEFLATE_MOST_BYTES_PER_BYTE = 1032;

bool NameMatches(const ArchiveNode& node, const char* component, size_t length)
{
    return node.NameLength() == length && std::memcmp(node.NameBytes(), component, length) == 0;
}

bool PathStartsWithRootName(const char* path, const ArchiveNode& root)
{
    for (size_t i = 0; i < root.NameLength(); ++i) {
        if (path[i] == '\0' || static_cast<uint8_t>(path[i]) != root.NameBytes()[i])
            return false;
    }
    return true;
}

}  // namespace

HRESULT ParseArchiveNode(const uint8_t* view, ArchiveNode* node, uint32_t directoryEnd, uint32_t* cursor, int depth)
{
    const uint64_t end = directoryEnd;
    uint64_t at = *cursor;
    if (at + 2 > end)
        return ARCHIVE_E_BAD_DIRECTORY;
    node->count = ReadArchiveU16(view + at);
    at += 2;
    if (at + 1 > end || at + 1 + view[at] > end)
        return ARCHIVE_E_BAD_DIRECTORY;
    node->name = view + at;
    uint32_t nameField = 1u + view[at];
    at += nameField + (nameField & 1u);

    if (node->IsFile()) {
        if (at + 12 > end)
            return ARCHIVE_E_BAD_DIRECTORY;
        node->size = ReadArchiveU32(view + at);
        node->storedSize = ReadArchiveU32(view + at + 4);
        node->offset = ReadArchiveU32(view + at + 8);
        at += 12;
        *cursor = static_cast<uint32_t>(at);
        return S_OK;
    }

    *cursor = static_cast<uint32_t>(at);
    if (node->count == 0)
        return S_OK;
    uint64_t remaining = end > at ? end - at : 0;
    if (depth >= ARCHIVE_MAX_DEPTH || node->count * SMALLEST_NODE - 1 > remaining)
        return ARCHIVE_E_BAD_DIRECTORY;
    node->children.reset(new (std::nothrow) ArchiveNode[node->count]);
    if (!node->children)
        return E_OUTOFMEMORY;
    for (uint32_t i = 0; i < node->count; ++i) {
        // A child may not take the bytes that its later siblings need at least, so that nested
        // hostile counts cannot allocate more nodes than the directory could hold.
        uint64_t later = node->count - 1 - i;
        uint32_t childEnd = static_cast<uint32_t>(later > 0 ? end - (later * SMALLEST_NODE - 1) : end);
        HRESULT hr = ParseArchiveNode(view, &node->children[i], childEnd, cursor, depth + 1);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT CheckMemberBytes(const ArchiveNode& node, uint64_t fileSize)
{
    const uint64_t storedBytes = node.storedSize != 0 ? node.storedSize : node.size;
    if (uint64_t{node.offset} + storedBytes > fileSize)
        return ARCHIVE_E_BAD_DATA;
    if (node.storedSize != 0 && node.size > (uint64_t{node.storedSize} + 1) * DEFLATE_MOST_BYTES_PER_BYTE)
        return ARCHIVE_E_BAD_DATA;
    return S_OK;
}

void SplitArchivePath(const char* path, size_t* start, size_t* end)
{
    size_t i = *start;
    while (path[i] != '\0' && path[i] != '/')
        ++i;
    if (path[i] == '/')
        ++i;
    *start = i;
    while (path[i] != '\0' && path[i] != '/')
        ++i;
    *end = i;
}

const ArchiveNode* FindArchiveNode(const char* path, const ArchiveNode* root, HRESULT* result)
{
    *result = ARCHIVE_E_MEMBER_NOT_FOUND;
    if (path == nullptr || root == nullptr || root->IsFile() || path[0] != '/' || !PathStartsWithRootName(path, *root))
        return nullptr;

    const ArchiveNode* directory = root;
    size_t start = 0;
    size_t end = 0;
    for (;;) {
        SplitArchivePath(path, &start, &end);
        if (path[start] == '\0')
            return nullptr;
        const ArchiveNode* child = nullptr;
        for (uint32_t i = 0; i < directory->count && child == nullptr; ++i) {
            if (NameMatches(directory->children[i], path + start, end - start))
                child = &directory->children[i];
        }
        if (child == nullptr)
            return nullptr;
        if (path[end] == '\0') {
            if (!child->IsFile())
                return nullptr;
            *result = S_OK;
            return child;
        }
        if (child->IsFile())
            return nullptr;
        directory = child;
        start = end;
    }
}
