/*
 * Checks that ArchiveWriter packs members into images that ResourceArchive can read back, and that
 * it refuses what could not be found again. A shared tree of members is packed, written to a
 * temporary folder and opened with the real reader, so writer and reader are tested against each
 * other and not against fixed bytes. The refusal tests use AddMember and AddFile alone, which
 * return false and fill an error text. WriteFile is checked by looking at the folder after it
 * succeeds and after it fails.
 */
#include "archive/ArchiveWriter.h"
#include "archive/ArchiveMemberBuffer.h"
#include "archive/ArchiveStatus.h"
#include "archive/ResourceArchive.h"
#include "tests/archive/ArchiveTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

// The order is deliberately unsorted. The names cover one that begins another ("ab", "abc"), even
// and odd lengths, a space, and the same file name in two folders; the members include an empty
// one of each kind.
const std::vector<TestMember> TREE = {
    {"/maps/01.map", MixedBytes(3000, 1), true},
    {"/maps/00.map", MixedBytes(2000, 2), true},
    {"/balls/red le/00.png", MixedBytes(77, 3), false},
    {"/balls/blue/00.png", MixedBytes(1, 4), false},
    {"/ab", Bytes("odd"), false},
    {"/abc", {}, false},
    {"/z", {}, true},
};

// A name in the directory has a length byte and no closing zero, so the string must be built from
// pointer and length.
std::string Name(const ArchiveNode& node)
{
    return std::string(reinterpret_cast<const char*>(node.NameBytes()), node.NameLength());
}

}  // namespace

TEST(ArchiveWriter, SameMembersGiveTheSameBytesInAnyOrder)
{
    std::vector<TestMember> reversed(TREE.rbegin(), TREE.rend());
    // Comparing whole images, not just contents, means that nothing in the output may depend on
    // the order of the AddMember calls.
    EXPECT_EQ(PackArchive(TREE), PackArchive(reversed));
}

TEST(ArchiveWriter, ReaderGetsBackEveryMember)
{
    TempFolder folder;
    ResourceArchive archive;
    ASSERT_EQ(archive.Open(folder.Write("test.vfs", PackArchive(TREE)).c_str()), S_OK);
    for (const TestMember& member : TREE) {
        // Widening character by character is enough because the paths in TREE are plain ASCII.
        std::wstring path(member.path.begin(), member.path.end());
        ArchiveMemberBuffer buffer;
        ASSERT_EQ(buffer.Open(&archive, path.c_str()), S_OK) << member.path;
        MemberData data{};
        ASSERT_EQ(buffer.GetData(&data), S_OK);
        EXPECT_EQ(std::vector<uint8_t>(data.data, data.data + data.size), member.bytes) << member.path;
        MemberInfo info{};
        ASSERT_EQ(buffer.GetInfo(&info), S_OK);
        // Even the empty member "/z" must keep its compressed mark and "/abc" its stored one, so
        // emptiness does not decide the kind.
        EXPECT_EQ(info.compressed, member.compressed ? 1 : 0) << member.path;
    }
}

TEST(ArchiveWriter, NodesStartEvenAndNamesAreSorted)
{
    TempFolder folder;
    ResourceArchive archive;
    ASSERT_EQ(archive.Open(folder.Write("test.vfs", PackArchive(TREE)).c_str()), S_OK);
    size_t nodes = 0;
    // The lambda calls itself for the children, which it can do only through a named std::function
    // captured by reference.
    std::function<void(const ArchiveNode&)> check = [&](const ArchiveNode& node) {
        ++nodes;
        // The name's length byte follows the 2-byte count of a node that starts at an even offset.
        EXPECT_EQ((node.name - archive.view) % 2, 0) << Name(node);
        // The children are walked only for folders, since a file node has none.
        for (uint32_t i = 0; !node.IsFile() && i < node.count; ++i) {
            if (i > 0) {
                // Strictly less also rules out two children of one folder with the same name.
                EXPECT_LT(Name(node.children[i - 1]), Name(node.children[i]));
            }
            check(node.children[i]);
        }
    };
    check(*archive.root);
    EXPECT_EQ(nodes, 1 + TREE.size() + 4u);  // the root, the members and maps, balls, red le, blue
    EXPECT_EQ(Name(*archive.root), "");
    // At the root the order is ab, abc, balls, maps, z: a name sorts before a longer one that
    // begins with it.
    EXPECT_EQ(Name(archive.root->children[0]), "ab");
}

TEST(ArchiveWriter, RefusesPathsTheReaderCannotFind)
{
    const char* bad[] = {"", "a", "/", "/a/", "//a", "/a//b", "/a\\b"};
    for (const char* path : bad) {
        // A fresh writer for each path makes sure that a refusal is due to the path and not to a
        // clash with an earlier one.
        ArchiveWriter writer;
        std::string error;
        EXPECT_FALSE(writer.AddMember(path, Bytes("x"), false, &error)) << path;
        EXPECT_FALSE(error.empty());
    }
    ArchiveWriter writer;
    std::string error;
    // The directory keeps a name's length in one byte, so 255 is the longest that fits.
    EXPECT_TRUE(writer.AddMember("/" + std::string(255, 'n'), {}, false, &error));
    EXPECT_FALSE(writer.AddMember("/" + std::string(256, 'n'), {}, false, &error));
    // The explicit length of 4 keeps the zero byte inside the path; without it the string would
    // end at "/a", which is a valid path.
    EXPECT_FALSE(writer.AddMember(std::string("/a\0b", 4), {}, false, &error));
}

TEST(ArchiveWriter, RefusesClashingMembers)
{
    ArchiveWriter writer;
    std::string error;
    ASSERT_TRUE(writer.AddMember("/a/b", Bytes("1"), false, &error));
    EXPECT_FALSE(writer.AddMember("/a/b", Bytes("2"), true, &error));     // twice
    EXPECT_FALSE(writer.AddMember("/a", Bytes("3"), false, &error));      // over a folder
    EXPECT_FALSE(writer.AddMember("/a/b/c", Bytes("4"), false, &error));  // through a file
    // The writer is still usable after three refusals, and the folder "/a" still takes new
    // members.
    EXPECT_TRUE(writer.AddMember("/a/c", Bytes("5"), false, &error));
}

TEST(ArchiveWriter, WriteFileReplacesWholeOrLeavesTheOldFile)
{
    TempFolder folder;
    std::string target = folder.Native("out.vfs");
    ArchiveWriter writer;
    std::string error;
    ASSERT_TRUE(writer.AddMember("/a", Bytes("new"), true, &error));
    folder.Write("out.vfs", Bytes("old"));
    ASSERT_TRUE(writer.WriteFile(target, &error)) << error;
    ResourceArchive archive;
    // The old content was three bytes, shorter than a header, so a successful open proves that the
    // new archive took its place.
    EXPECT_EQ(archive.Open(folder.Wide("out.vfs").c_str()), S_OK);

    // A folder in the way: the write fails and leaves neither a temporary file nor a change.
    std::filesystem::create_directory(folder.Native("busy.vfs"));
    // The inner folder makes busy.vfs non-empty, so neither a rename over it nor a plain remove
    // can clear it out of the way.
    std::filesystem::create_directory(folder.Native("busy.vfs/inside"));
    EXPECT_FALSE(writer.WriteFile(folder.Native("busy.vfs"), &error));
    EXPECT_NE(error.find("busy.vfs"), std::string::npos);
    EXPECT_FALSE(writer.WriteFile(folder.Native("no such folder/x.vfs"), &error));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before the exact comparison.
    // A leftover temporary file or a newly made "no such folder" would show up as an extra name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"busy.vfs", "out.vfs"}));
}

TEST(ArchiveWriter, AddFileNeedsAReadableFile)
{
    TempFolder folder;
    folder.Write("member.bin", Bytes("bytes"));
    ArchiveWriter writer;
    std::string error;
    EXPECT_TRUE(writer.AddFile("/member.bin", folder.Native("member.bin"), false, &error));
    EXPECT_FALSE(writer.AddFile("/missing", folder.Native("missing"), false, &error));
    // The message must tell which file could not be read.
    EXPECT_NE(error.find("missing"), std::string::npos);
}
