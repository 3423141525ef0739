/*
 * Checks how ResourceArchive opens, parses and closes an archive file, mostly on images laid out
 * byte by byte with RawArchive. Directory faults must fail the open and leave the object closed,
 * while a record that points outside the file fails only when that member is opened. Further tests
 * bound the memory and the nesting that a directory can claim, and follow the mapping, the
 * descriptor and the count of open members until the archive is closed or deleted.
 */
#include "archive/ResourceArchive.h"
#include "archive/ArchiveMemberStream.h"
#include "archive/ArchiveStatus.h"
#include "tests/archive/ArchiveTestFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// Besides returning the code, it checks for every image that view and root are set exactly when
// the open succeeds. The archive closes on return, so the same file name can be written again for
// the next image.
HRESULT OpenImage(const TempFolder& folder, const std::vector<uint8_t>& image)
{
    ResourceArchive archive;
    HRESULT hr = archive.Open(folder.Write("test.vfs", image).c_str());
    EXPECT_EQ(archive.view == nullptr, FAILED(hr));
    EXPECT_EQ(archive.root == nullptr, FAILED(hr));
    return hr;
}

// On Linux ru_maxrss is the highest resident size so far in kilobytes. It never falls, so a test
// compares it before and after.
long PeakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// How often the process maps the file, and how many of its descriptors are open on it.
int MappingsOf(const std::string& file)
{
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) {
        // A line of the maps file ends with the path of the mapped file, so the comparison is made
        // on its tail. A file mapped in several pieces counts once for each.
        if (line.size() >= file.size() && line.compare(line.size() - file.size(), file.size(), file) == 0)
            ++count;
    }
    return count;
}

int DescriptorsOf(const std::string& file)
{
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code ignored;
        // Each entry is a link to what the descriptor is open on. A link that cannot be read gives
        // an empty path and no exception, so it is simply not counted.
        if (std::filesystem::read_symlink(entry.path(), ignored) == file)
            ++count;
    }
    return count;
}

std::vector<uint8_t> OneFileArchive()
{
    // Root "" (pad), file "a.txt" (odd length, no pad), its 3 bytes after the directory.
    RawArchive raw;
    // The offset is the header's 12 bytes, the root's 4 and the file node's 20: marker 2, length
    // byte and name 6, record 12. The data therefore starts at 36, which is also directoryEnd.
    raw.Directory(1, "").File("a.txt", 3, 0, 12 + 4 + 20).EndDirectory().Data(Bytes("abc"));
    return raw.bytes;
}

}  // namespace

TEST(ResourceArchive, OpensAnArchiveAndParsesItsTree)
{
    TempFolder folder;
    std::vector<uint8_t> image = OneFileArchive();
    ResourceArchive archive;
    ASSERT_EQ(archive.Open(folder.Write("test.vfs", image).c_str()), S_OK);
    EXPECT_EQ(archive.directoryEnd, 36u);
    ASSERT_NE(archive.root, nullptr);
    EXPECT_EQ(archive.root->count, 1u);
    const ArchiveNode& file = archive.root->children[0];
    EXPECT_TRUE(file.IsFile());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.NameBytes()), file.NameLength()), "a.txt");
    // The root ends at 16 and the file's 2-byte marker comes first, so name points at 18, the
    // length byte and not the first letter.
    EXPECT_EQ(file.name, archive.view + 18);
    EXPECT_EQ(file.size, 3u);
    EXPECT_EQ(file.offset, 36u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(archive.view + file.offset), 3), "abc");
    EXPECT_EQ(archive.Close(), S_OK);
    EXPECT_EQ(archive.view, nullptr);
    // Close also resets directoryEnd, so nothing of the old archive is left to bound a later
    // parse.
    EXPECT_EQ(archive.directoryEnd, 0u);
}

TEST(ResourceArchive, HeaderFaultsGiveTheirCodes)
{
    std::vector<uint8_t> good = OneFileArchive();
    // Changes one byte of a good image, so each case has a single fault. Numbers are stored lowest
    // byte first: byte 4 is the low byte of the version, bytes 8 to 11 are directoryEnd.
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> image = good;
        image[at] = value;
        return image;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        HRESULT expected;
    };
    // The file has 39 bytes, so a directoryEnd of 40 is one too many, and 13 leaves a single byte
    // after the header for the root. An 11-byte file has the right magic but still gives the
    // directory code, as does an empty one.
    const Case cases[] = {
        {"intact", good, S_OK},
        {"magic", with(3, 'F'), ARCHIVE_E_BAD_MAGIC},
        {"magic case", with(0, 'g'), ARCHIVE_E_BAD_MAGIC},
        {"version 2", with(4, 2), ARCHIVE_E_BAD_VERSION},
        {"version 0", with(4, 0), ARCHIVE_E_BAD_VERSION},
        {"empty file", {}, ARCHIVE_E_BAD_DIRECTORY},
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 11), ARCHIVE_E_BAD_DIRECTORY},
        {"directoryEnd past the file", with(8, 40), ARCHIVE_E_BAD_DIRECTORY},
        {"directoryEnd far past the file", with(11, 0x80), ARCHIVE_E_BAD_DIRECTORY},
        {"directoryEnd before the root", with(8, 13), ARCHIVE_E_BAD_DIRECTORY},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        EXPECT_EQ(OpenImage(folder, c.image), c.expected) << c.what;
    }
}

TEST(ResourceArchive, EveryDirectoryFieldMustEndByDirectoryEnd)
{
    // Root "": count 12-13, length 14, pad 15. File "ab": count 16-17, length 18, name 19-20,
    // pad 21, record 22-33. Its bytes lie at 34 and are not part of the directory.
    auto image = [](uint32_t directoryEnd) {
        RawArchive raw;
        // The end is set by the case and not by the layout, so the bytes beyond it do exist in the
        // file. A parser that checked against the file's size alone would accept the short cases.
        raw.Directory(1, "").File("ab", 2, 0, 34).SetDirectoryEnd(directoryEnd).Data(Bytes("xy"));
        return raw.bytes;
    };
    struct Case {
        uint32_t directoryEnd;
        HRESULT expected;
    };
    // With 15 and 21 the end falls just before a pad byte: a name counts as complete without its
    // pad, and the failure comes from what should follow.
    const Case cases[] = {
        {12, ARCHIVE_E_BAD_DIRECTORY},  // no room for the root's count
        {14, ARCHIVE_E_BAD_DIRECTORY},  // count ends exactly at the end: its length byte lies beyond
        {15, ARCHIVE_E_BAD_DIRECTORY},  // the root's name fits, its child does not
        {21, ARCHIVE_E_BAD_DIRECTORY},  // the child's name ends at the end, its record lies beyond
        {33, ARCHIVE_E_BAD_DIRECTORY},  // one byte of the record beyond
        {34, S_OK},                     // the record ends exactly at the end
        {36, S_OK},                     // the cursor need not reach the end
    };
    for (const Case& c : cases) {
        TempFolder folder;
        EXPECT_EQ(OpenImage(folder, image(c.directoryEnd)), c.expected) << "directoryEnd " << c.directoryEnd;
    }
}

TEST(ResourceArchive, MemberBytesPastTheFileFailOnlyThatMemberAsItOpens)
{
    struct Case {
        const char* what;
        uint32_t size, storedSize, offset;
        HRESULT expected;
    };
    // The file is 54 + 8 bytes long: the member's bytes at 54, then the bytes of "/ok".
    const Case cases[] = {
        {"stored, to the last byte", 8, 0, 54, S_OK},
        {"stored, one byte past", 9, 0, 54, ARCHIVE_E_BAD_DATA},
        {"compressed, to the last byte", 1000, 8, 54, S_OK},
        {"compressed, one byte past", 1, 9, 54, ARCHIVE_E_BAD_DATA},
        {"empty member at the end", 0, 0, 62, S_OK},
        {"offset past the end", 0, 0, 63, ARCHIVE_E_BAD_DATA},
        {"offset and size wrap round", 0x10, 0, 0xFFFFFFF8u, ARCHIVE_E_BAD_DATA},
        {"huge size", 0xFFFFFFFFu, 0, 54, ARCHIVE_E_BAD_DATA},
    };
    for (const Case& c : cases) {
        RawArchive raw;
        // The nodes take 12 + 4 + 20 + 18 = 54 bytes; "ok" has an even length and so a pad byte.
        // The offset 58 skips the four bytes "wxyz" and lands on "good".
        raw.Directory(2, "").File("a.txt", c.size, c.storedSize, c.offset).File("ok", 4, 0, 58).EndDirectory();
        raw.Data(Bytes("wxyzgood"));
        ASSERT_EQ(raw.Size(), 62u);
        TempFolder folder;
        // A truncated archive still opens; each member is checked when it opens.
        ResourceArchive archive;
        ASSERT_EQ(archive.Open(folder.Write("test.vfs", raw.bytes).c_str()), S_OK) << c.what;
        ArchiveMemberStream member;
        EXPECT_EQ(member.Open(&archive, L"/a.txt"), c.expected) << c.what;
        EXPECT_EQ(member.isOpen, c.expected == S_OK ? 1 : 0) << c.what;
        // Close is called whether or not the open succeeded; on a member that isn't open it leaves
        // the count alone, as the final check shows.
        member.Close();
        ArchiveMemberStream other;
        // The neighbour must open and read in full in every case, so a bad record harms its own
        // member alone.
        ASSERT_EQ(other.Open(&archive, L"/ok"), S_OK) << c.what;
        char bytes[4];
        uint32_t length = sizeof bytes;
        EXPECT_EQ(other.Read(bytes, &length), S_OK);
        EXPECT_EQ(std::string(bytes, length), "good") << c.what;
        other.Close();
        EXPECT_EQ(archive.openMembers, 0u);
    }
}

TEST(ResourceArchive, HostileChildCountFailsBeforeAllocating)
{
    // 65534 children claimed, room for two.
    RawArchive raw;
    // 0xFFFF marks a file, which makes 0xFFFE the largest count that a folder can claim.
    raw.Directory(0xFFFE, "").File("a", 0, 0, 12).File("b", 0, 0, 12).EndDirectory();
    TempFolder folder;
    EXPECT_EQ(OpenImage(folder, raw.bytes), ARCHIVE_E_BAD_DIRECTORY);

    RawArchive exact;
    // Four folder nodes of 4 bytes follow the 12-byte header, 28 bytes in all, so three children
    // fill the directory exactly.
    exact.Directory(3, "").Directory(0, "").Directory(0, "x").Directory(0, "").EndDirectory();
    EXPECT_EQ(OpenImage(folder, exact.bytes), S_OK);
    // The end is now 27: the last child has its count at 24-25 and its length byte at 26. A check
    // that wanted 4 full bytes for every child would wrongly refuse this.
    exact.SetDirectoryEnd(exact.Size() - 1);  // the last child's pad lies past the end: unread
    EXPECT_EQ(OpenImage(folder, exact.bytes), S_OK);
    // At 26 the last child's length byte itself lies outside.
    exact.SetDirectoryEnd(exact.Size() - 2);
    EXPECT_EQ(OpenImage(folder, exact.bytes), ARCHIVE_E_BAD_DIRECTORY);
}

TEST(ResourceArchive, NestedHostileCountsFailWithinTheDirectorysBytes)
{
    // Each folder claims every node that the bytes after it could hold, its first child again.
    RawArchive raw;
    const uint32_t nodes = 60000;
    // Folder i is followed by 60000 - 1 - i nodes and claims them all, so each count is believable
    // by itself. The next node is its first child and claims the rest again, so the claims add up
    // to many times what the directory holds.
    for (uint32_t i = 0; i < ARCHIVE_MAX_DEPTH; ++i)
        raw.Directory(static_cast<uint16_t>(nodes - 1 - i), "");
    // Empty folders fill up the promised number of nodes, so the bytes are really there for the
    // root's claim.
    for (uint32_t i = ARCHIVE_MAX_DEPTH; i < nodes; ++i)
        raw.Directory(0, "");
    raw.EndDirectory();
    TempFolder folder;
    // Taken after the image has been built, so that the memory for building it is not counted
    // against the open.
    long peakBefore = PeakMemoryKb();
    EXPECT_EQ(OpenImage(folder, raw.bytes), ARCHIVE_E_BAD_DIRECTORY);
    // Counted against the bytes left in the whole directory, these folders take about 240 MB.
    EXPECT_LT(PeakMemoryKb() - peakBefore, 32 * 1024);
}

TEST(ResourceArchive, PadByteFollowsOnlyEvenLengthNames)
{
    const std::string names[] = {"", "a", "ab", "abc", "abcd"};
    RawArchive raw;
    raw.Directory(5, "");
    std::vector<uint32_t> nameAt;
    for (uint32_t i = 0; i < 5; ++i) {
        // Size() is where the next node starts, and the 2-byte marker comes before the length
        // byte, so the position is noted before the node is added.
        nameAt.push_back(raw.Size() + 2);
        raw.File(names[i], i, 0, 12);
    }
    raw.EndDirectory();
    // The steps between nodes are 16, 16, 18 and 18: a node takes 2 + 1 + name + 12 bytes, plus a
    // pad for the lengths 0, 2 and 4.
    EXPECT_EQ(nameAt, (std::vector<uint32_t>{18, 34, 50, 68, 86}));

    TempFolder folder;
    ResourceArchive archive;
    ASSERT_EQ(archive.Open(folder.Write("test.vfs", raw.bytes).c_str()), S_OK);
    for (uint32_t i = 0; i < 5; ++i) {
        const ArchiveNode& node = archive.root->children[i];
        // One wrong pad would shift every node after it, so the position, size and offset of each
        // are checked.
        EXPECT_EQ(node.name, archive.view + nameAt[i]) << names[i];
        EXPECT_EQ(node.size, i) << names[i];
        EXPECT_EQ(node.offset, 12u) << names[i];
    }
}

TEST(ResourceArchive, NestingTooDeepIsADamagedDirectory)
{
    // Folders inside folders, 4 bytes each: enough of them would exhaust the stack.
    RawArchive deep;
    for (int i = 0; i < 200000; ++i)
        deep.Directory(1, "");
    // The innermost folder is empty and every count is true, so depth is the sole reason for the
    // refusal.
    deep.Directory(0, "").EndDirectory();
    TempFolder folder;
    EXPECT_EQ(OpenImage(folder, deep.bytes), ARCHIVE_E_BAD_DIRECTORY);

    RawArchive allowed;
    // The root counts as one of the ARCHIVE_MAX_DEPTH folders, and the innermost may still hold a
    // file. A change of the limit has to keep this case opening.
    for (int i = 0; i < ARCHIVE_MAX_DEPTH; ++i)
        allowed.Directory(1, "d");
    allowed.File("f", 0, 0, 12).EndDirectory();
    EXPECT_EQ(OpenImage(folder, allowed.bytes), S_OK);
}

TEST(ResourceArchive, MissingFileIsNotFound)
{
    TempFolder folder;
    ResourceArchive archive;
    EXPECT_EQ(archive.Open(folder.Wide("missing.vfs").c_str()), ARCHIVE_E_NOT_FOUND);
    EXPECT_EQ(archive.Open(folder.Wide("").c_str()), ARCHIVE_E_NOT_FOUND);  // a folder is no archive
    EXPECT_EQ(archive.Open(nullptr), E_INVALIDARG);
    // Three failed opens in a row leave the object as it was, closed.
    EXPECT_EQ(archive.view, nullptr);
}

TEST(ResourceArchive, OpeningAnOpenArchiveClosesTheOldOne)
{
    TempFolder folder;
    std::wstring first = folder.Write("first.vfs", PackArchive({{"/one", Bytes("1"), false}}));
    std::wstring second = folder.Write("second.vfs", PackArchive({{"/two", Bytes("22"), false}}));
    ResourceArchive archive;
    ASSERT_EQ(archive.Open(first.c_str()), S_OK);
    ASSERT_EQ(archive.Open(second.c_str()), S_OK);
    HRESULT hr;
    // root now belongs to the second archive's tree, so a name from the first must not be found
    // there.
    EXPECT_EQ(FindArchiveNode("/one", archive.root, &hr), nullptr);
    EXPECT_NE(FindArchiveNode("/two", archive.root, &hr), nullptr);

    // A failed open leaves it closed.
    EXPECT_EQ(archive.Open(folder.Write("bad.vfs", Bytes("GDvx")).c_str()), ARCHIVE_E_BAD_DIRECTORY);
    // The failed open has closed second.vfs as well: the old archive is not kept as a fallback.
    // The 4-byte file is shorter than a header, hence the directory code and not the one for the
    // magic.
    EXPECT_EQ(archive.view, nullptr);
    EXPECT_EQ(archive.root, nullptr);
}

TEST(ResourceArchive, CloseWithMembersOpenReportsItAndClosesAllTheSame)
{
    TempFolder folder;
    std::wstring path = folder.Write("test.vfs", PackArchive({{"/a", Bytes("1"), false}, {"/b", Bytes("2"), true}}));
    ResourceArchive archive;
    ASSERT_EQ(archive.Open(path.c_str()), S_OK);
    ArchiveMemberStream a, b, missing;
    ASSERT_EQ(a.Open(&archive, L"/a"), S_OK);
    ASSERT_EQ(b.Open(&archive, L"/b"), S_OK);
    EXPECT_EQ(missing.Open(&archive, L"/c"), ARCHIVE_E_MEMBER_NOT_FOUND);
    // The failed open of "/c" is not counted.
    EXPECT_EQ(archive.openMembers, 2u);
    a.Close();
    // Closing a second time must not lower the count again, or the archive would believe that b is
    // closed too.
    a.Close();
    EXPECT_EQ(archive.openMembers, 1u);
    // The code is a report and not a refusal: the view and the tree are gone afterwards, so b must
    // not be read from any more.
    EXPECT_EQ(archive.Close(), ARCHIVE_E_MEMBERS_OPEN);
    EXPECT_EQ(archive.view, nullptr);
    EXPECT_EQ(archive.root, nullptr);
    // b can still be closed after its archive, and it lowers the count that Close left standing.
    // The archive object itself must therefore outlive its members.
    b.Close();
    EXPECT_EQ(archive.openMembers, 0u);
    // Closing an archive that is already closed succeeds once no member is open.
    EXPECT_EQ(archive.Close(), S_OK);
}

TEST(ResourceArchive, DeletingTheArchiveClosesIt)
{
    TempFolder folder;
    std::wstring path = folder.Write("test.vfs", PackArchive({{"/a", Bytes("1"), false}}));
    const std::string native = folder.Native("test.vfs");
    // Created with new so that the destructor runs at a chosen point, before the checks below.
    ResourceArchive* archive = new ResourceArchive;
    ASSERT_EQ(archive->Open(path.c_str()), S_OK);
    // An open archive holds one mapping and one descriptor on its file; counting both first proves
    // that the zeros after the delete mean something.
    EXPECT_EQ(MappingsOf(native), 1);
    EXPECT_EQ(DescriptorsOf(native), 1);
    delete archive;  // the sanitizer build reports a leaked tree
    EXPECT_EQ(MappingsOf(native), 0);
    EXPECT_EQ(DescriptorsOf(native), 0);
}
