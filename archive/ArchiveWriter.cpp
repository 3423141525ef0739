/*
 * Collects members in a tree of entries and lays them out as one archive image. AddMember takes a
 * path apart, makes the folders on the way and keeps the bytes as they will be stored, compressed
 * or not. Build writes the header and directory first, through the recursive WriteNode, with zeros
 * where values are not known yet; it then appends the member bytes and fills those places in.
 * WriteFile puts the finished image on disk. Failure is reported as false, and Fail adds the
 * reason where the caller wants one.
 */
#include "archive/ArchiveWriter.h"

#include "archive/ResourceArchive.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// The directory stores a name's length in one byte.
constexpr size_t MAX_NAME_LENGTH = 255;

void PutU16(std::vector<uint8_t>* image, uint32_t value)
{
    image->push_back(static_cast<uint8_t>(value));
    image->push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>* image, uint32_t value)
{
    PutU16(image, value & 0xFFFF);
    PutU16(image, value >> 16);
}

void SetU32(std::vector<uint8_t>* image, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        (*image)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The names of path, or false when one is empty, too long, or holds a byte that the reader's
// lookup cannot match ("\" reads as a folder separator, a zero byte ends the path).
bool SplitMemberPath(const std::string& path, std::vector<std::string>* names)
{
    if (path.size() < 2 || path[0] != '/')
        return false;
    // For "/maps/00.map" the loop cuts "maps" from 1 up to 5, then "00.map" from 6 to the end; a
    // trailing "/" leaves an empty last name and is refused.
    size_t start = 1;
    for (;;) {
        size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The length 2 keeps the zero byte in the search set; without it the string would end
        // there.
        if (name.empty() || name.size() > MAX_NAME_LENGTH ||
            name.find_first_of(std::string("\\\0", 2)) != std::string::npos)
            return false;
        names->push_back(name);
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

bool Compress(const std::vector<uint8_t>& bytes, std::vector<uint8_t>* stored)
{
    // compressBound gives the worst case for this input; compress2 then lowers length to the bytes
    // it used, and the second resize cuts off the rest.
    uLongf length = compressBound(bytes.size());
    stored->resize(length);
    if (compress2(stored->data(), &length, bytes.data(), bytes.size(), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    stored->resize(length);
    return true;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of no bytes sets no errno, so EIO is put there to give the caller's strerror
            // a reason to show.
            errno = n == 0 ? EIO : errno;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

bool Fail(std::string* error, const std::string& reason)
{
    if (error != nullptr)
        *error = reason;
    return false;
}

}  // namespace

ArchiveWriter::ArchiveWriter() = default;
ArchiveWriter::~ArchiveWriter() = default;

bool ArchiveWriter::AddMember(const std::string& path, const std::vector<uint8_t>& bytes, bool compress,
                              std::string* error)
{
    std::vector<std::string> names;
    if (!SplitMemberPath(path, &names))
        return Fail(error, "bad member path \"" + path + "\"");
    if (bytes.size() > UINT32_MAX)
        return Fail(error, "member \"" + path + "\" is too large");

    Entry* directory = &root;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        std::unique_ptr<Entry>& child = directory->children[names[i]];
        if (!child)
            child = std::make_unique<Entry>();
        if (child->isFile)
            return Fail(error, "member \"" + path + "\" runs through a file");
        directory = child.get();
    }
    std::unique_ptr<Entry>& member = directory->children[names.back()];
    // A folder counts too: "/maps" cannot be added once "/maps/00.map" has made it a folder.
    if (member)
        return Fail(error, "member \"" + path + "\" is already in the archive");

    auto entry = std::make_unique<Entry>();
    entry->isFile = true;
    entry->size = static_cast<uint32_t>(bytes.size());
    entry->compressed = compress;
    if (!compress)
        entry->stored = bytes;
    else if (!Compress(bytes, &entry->stored))
        return Fail(error, "cannot compress \"" + path + "\"");
    member = std::move(entry);
    return true;
}

bool ArchiveWriter::AddFile(const std::string& path, const std::string& nativeFile, bool compress, std::string* error)
{
    std::ifstream in(nativeFile, std::ios::binary);
    if (!in.is_open())
        return Fail(error, "cannot open " + nativeFile);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Fail(error, "cannot read " + nativeFile);
    return AddMember(path, bytes, compress, error);
}

bool ArchiveWriter::WriteNode(const std::string& name, const Entry& entry, std::vector<uint8_t>* image,
                              std::vector<std::pair<size_t, const Entry*>>* records, std::string* error)
{
    // A count of 0xFFFF marks a file, so a folder can hold at most 65534 members.
    if (!entry.isFile && entry.children.size() >= ARCHIVE_FILE_COUNT)
        return Fail(error, "folder \"" + name + "\" has too many members");
    PutU16(image, entry.isFile ? ARCHIVE_FILE_COUNT : static_cast<uint32_t>(entry.children.size()));
    image->push_back(static_cast<uint8_t>(name.size()));
    image->insert(image->end(), name.begin(), name.end());
    // Pads the length byte and name to an even length, just as the reader skips them: "00.map"
    // takes 1 + 6 = 7 bytes and one zero.
    if ((1 + name.size()) % 2 != 0)
        image->push_back(0);
    if (entry.isFile) {
        PutU32(image, entry.size);
        // 0 means stored plain. A zlib stream is never empty, so even an empty compressed member
        // gets a length other than 0.
        PutU32(image, entry.compressed ? static_cast<uint32_t>(entry.stored.size()) : 0);
        // The offset is not known until the whole directory is written, so its place is noted here
        // and Build fills it in.
        records->emplace_back(image->size(), &entry);
        PutU32(image, 0);
        return true;
    }
    for (const auto& [childName, child] : entry.children) {
        if (!WriteNode(childName, *child, image, records, error))
            return false;
    }
    return true;
}

bool ArchiveWriter::Build(std::vector<uint8_t>* image, std::string* error) const
{
    image->clear();
    for (char magic : {'G', 'D', 'v', 'f'})
        image->push_back(static_cast<uint8_t>(magic));
    PutU32(image, ARCHIVE_VERSION);
    PutU32(image, 0);
    std::vector<std::pair<size_t, const Entry*>> records;
    if (!WriteNode("", root, image, &records, error))
        return false;
    // The directory's end, counted from the start of the file, replaces the 0 written above as the
    // header's last word.
    SetU32(image, ARCHIVE_HEADER_SIZE - 4, static_cast<uint32_t>(image->size()));
    for (const auto& [recordAt, entry] : records) {
        // Checked before the bytes are added, so that each member's offset and stored length fit
        // their 32-bit fields.
        if (image->size() + entry->stored.size() > UINT32_MAX)
            return Fail(error, "archive is too large");
        SetU32(image, recordAt, static_cast<uint32_t>(image->size()));
        image->insert(image->end(), entry->stored.begin(), entry->stored.end());
    }
    return true;
}

bool ArchiveWriter::WriteFile(const std::string& nativePath, std::string* error) const
{
    std::vector<uint8_t> image;
    if (!Build(&image, error))
        return false;
    std::string temporary = nativePath + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0)
        return Fail(error, "cannot write " + nativePath + ": " + std::strerror(errno));
    // mkstemp makes the file accessible to its owner only, hence the fchmod; fsync puts the bytes
    // on disk before the rename makes them the archive.
    bool complete = WriteAll(fd, image) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    // errno is kept at once, because close and unlink may change it.
    std::string reason = complete ? "" : std::strerror(errno);
    if (::close(fd) != 0 && complete) {
        complete = false;
        reason = std::strerror(errno);
    }
    if (complete && std::rename(temporary.c_str(), nativePath.c_str()) != 0) {
        complete = false;
        reason = std::strerror(errno);
    }
    if (!complete) {
        unlink(temporary.c_str());
        return Fail(error, "cannot write " + nativePath + ": " + reason);
    }
    return true;
}
