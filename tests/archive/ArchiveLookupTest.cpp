/*
 * Builds small archives in memory, writes them to a temporary folder, opens them and checks which
 * member a path leads to. Most cases go through the fixture's Find, which calls FindArchiveNode on
 * the opened root and reports the member's size, so the members in a test get different sizes to
 * tell them apart. PackArchive makes ordinary archives, while RawArchive spells out the entries
 * one by one for odd trees. The last tests open a member through a stream and step
 * SplitArchivePath along a path by itself.
 */
#include "archive/ArchiveMemberStream.h"
#include "archive/ArchiveStatus.h"
#include "archive/ResourceArchive.h"
#include "tests/archive/ArchiveTestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ArchiveLookupTest : public ::testing::Test {
protected:
    void Open(const std::vector<uint8_t>& image)
    {
        // A test may open several images in turn on the same archive object, so the one before is
        // closed first.
        archive.Close();
        ASSERT_EQ(archive.Open(folder.Write("test.vfs", image).c_str()), S_OK);
    }
    // The size of the member found at path, or -1 when none is.
    long long Find(const std::string& path)
    {
        // A heap copy of exactly the path's length, so that a read past its end is seen.
        std::unique_ptr<char[]> exact(new char[path.size() + 1]);
        std::copy(path.c_str(), path.c_str() + path.size() + 1, exact.get());
        // Starts as a value that neither outcome allows, so the check below also proves that the
        // lookup sets it.
        HRESULT hr = E_FAIL;
        const ArchiveNode* node = FindArchiveNode(exact.get(), archive.root, &hr);
        EXPECT_EQ(hr, node != nullptr ? S_OK : ARCHIVE_E_MEMBER_NOT_FOUND) << path;
        // The -1 keeps "not found" apart from a member of size 0.
        return node != nullptr ? static_cast<long long>(node->size) : -1;
    }

    TempFolder folder;
    ResourceArchive archive;
};

}  // namespace

TEST_F(ArchiveLookupTest, PathsMatchExactlyNameByName)
{
    Open(PackArchive({{"/maps/00.map", Bytes("1"), true},
                      {"/balls/red le/00.png", Bytes("22"), false},
                      {"/a/b/c/deep.txt", Bytes("333"), true},
                      {"/Readme", Bytes("4444"), false}}));
    struct Case {
        const char* path;
        long long size;
    };
    const Case cases[] = {
        {"/maps/00.map", 1},
        {"/balls/red le/00.png", 2},
        {"/a/b/c/deep.txt", 3},
        {"/Readme", 4},
        {"/maps", -1},  // a folder is no member
        {"/maps/", -1},
        {"/MAPS/00.map", -1},  // case counts
        {"/maps/00.MAP", -1},
        {"/readme", -1},
        {"/balls/red le", -1},
        {"/balls/red/00.png", -1},
        {"maps/00.map", -1},  // no leading slash
        {"/", -1},
        {"", -1},
        {"//maps/00.map", -1},  // an empty name matches only an empty name
        {"/maps//00.map", -1},
        {"/maps/00.map/", -1},  // a file is no folder
        {"/maps/00.map/x", -1},
        {"/a/b/c/deep.tx", -1},
        {"/a/b/c/deep.txtx", -1},
        {"/./maps/00.map", -1},  // no "." or ".."
        {"/a/../maps/00.map", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.path), c.size) << c.path;
}

TEST_F(ArchiveLookupTest, RootNameMustBeginThePath)
{
    // Root "/gfx" holding a folder "gfx" and a folder "snd": the components still start at the
    // path's first "/".
    RawArchive raw;
    // A folder's number is the count of its direct children, and the entries follow depth first:
    // the root has two folders, each with one file. EndDirectory comes once, after the last entry,
    // not after each folder.
    raw.Directory(2, "/gfx")
        .Directory(1, "gfx")
        .File("a.png", 5, 0, 12)
        .Directory(1, "snd")
        .File("a.wav", 6, 0, 12)
        .EndDirectory()
        .Data(Bytes("abcdef"));
    Open(raw.bytes);
    // The root's name "/gfx" is only checked as the start of the path and not used up. The
    // components are then "gfx" and "a.png", which leads to the 5 bytes. "/snd/a.wav" names an
    // existing file but fails that first check.
    EXPECT_EQ(Find("/gfx/a.png"), 5);
    EXPECT_EQ(Find("/snd/a.wav"), -1);
    EXPECT_EQ(Find("/gf"), -1);  // shorter than the root's name: not read past its end
    EXPECT_EQ(Find("/"), -1);

    RawArchive slash;
    slash.Directory(1, "/").File("x", 1, 0, 12).EndDirectory();
    Open(slash.bytes);
    EXPECT_EQ(Find("/x"), 1);
}

TEST_F(ArchiveLookupTest, FirstChildOfAMatchingNameWins)
{
    // A file "a" before a folder "a", then two files "b".
    RawArchive raw;
    // Four direct children: the file "a", the folder "a" and the two files "b". "x" belongs to the
    // folder and is not counted here.
    raw.Directory(4, "")
        .File("a", 1, 0, 12)
        .Directory(1, "a")
        .File("x", 2, 0, 12)
        .File("b", 3, 0, 12)
        .File("b", 4, 0, 12)
        .EndDirectory()
        .Data(Bytes("1234"));
    Open(raw.bytes);
    EXPECT_EQ(Find("/a"), 1);
    // The search settles on the file "a" and does not go back to try the folder of the same name,
    // so "x" cannot be reached.
    EXPECT_EQ(Find("/a/x"), -1);
    EXPECT_EQ(Find("/b"), 3);
}

TEST_F(ArchiveLookupTest, EmptyNamesMatchEmptyComponents)
{
    RawArchive raw;
    raw.Directory(1, "").Directory(1, "a").Directory(1, "").File("b", 7, 0, 12).EndDirectory().Data(Bytes("1234567"));
    Open(raw.bytes);
    // The components are "a", an empty name and "b", one for each level below the root. In "/a/b"
    // the second component is "b", but the only child of "a" has the empty name.
    EXPECT_EQ(Find("/a//b"), 7);
    EXPECT_EQ(Find("/a/b"), -1);
}

TEST_F(ArchiveLookupTest, RootThatIsAFileHoldsNothing)
{
    RawArchive raw;
    raw.File("", 0, 0, 12).EndDirectory();
    Open(raw.bytes);
    EXPECT_EQ(Find("/"), -1);
    EXPECT_EQ(Find("/x"), -1);
}

TEST_F(ArchiveLookupTest, NullPathOrRootIsNotFound)
{
    // Preset to success so that the checks show the lookup overwriting it, here and again before
    // the second call.
    HRESULT hr = S_OK;
    EXPECT_EQ(FindArchiveNode(nullptr, archive.root, &hr), nullptr);
    EXPECT_EQ(hr, ARCHIVE_E_MEMBER_NOT_FOUND);
    hr = S_OK;
    EXPECT_EQ(FindArchiveNode("/x", nullptr, &hr), nullptr);
    EXPECT_EQ(hr, ARCHIVE_E_MEMBER_NOT_FOUND);
}

TEST_F(ArchiveLookupTest, MembersOpenByWidePath)
{
    Open(PackArchive({{"/balls/red le/00.png", Bytes("red"), true}}));
    ArchiveMemberStream member;
    ASSERT_EQ(member.Open(&archive, L"/balls/red le/00.png"), S_OK);
    EXPECT_EQ(member.size, 3u);
    // The stream is still open on the first member. After the failed second Open, openMembers is
    // 0, so the first member has been let go as well.
    EXPECT_EQ(member.Open(&archive, L"/balls/Red le/00.png"), ARCHIVE_E_MEMBER_NOT_FOUND);
    EXPECT_EQ(archive.openMembers, 0u);
}

TEST(SplitArchivePath, StepsFromComponentToComponent)
{
    const char* path = "/maps//00.map";
    // The function reads the old end and continues from there, so both start at 0, on the leading
    // slash. Each step begins one past the old end and runs to the next slash or the end of the
    // text: 1 to 5 is "maps".
    size_t start = 0, end = 0;
    SplitArchivePath(path, &start, &end);
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 5u);
    SplitArchivePath(path, &start, &end);
    // Slashes at 5 and 6 enclose an empty component, so start and end are both 6.
    EXPECT_EQ(start, 6u);
    EXPECT_EQ(end, 6u);
    SplitArchivePath(path, &start, &end);
    EXPECT_EQ(start, 7u);
    EXPECT_EQ(end, 13u);
    // The path is 13 characters long. At its end a further step stays at 13 instead of moving past
    // the terminator; an empty component also has start equal to end, but there the character at
    // end is a slash.
    SplitArchivePath(path, &start, &end);
    EXPECT_EQ(start, 13u);
    EXPECT_EQ(end, 13u);
}
