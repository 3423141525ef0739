/*
 * Runs the built vfspack program through the shell and checks the archives it writes, both with
 * the game's own reader and by extracting them again. Each test gets a fresh folder from the
 * fixture, fills it, calls Run and then looks at the exit code, the captured output and the files
 * left behind. Run replaces the captured output, so checks on it must come before the next Run.
 * The last test starts no program and reads an archive that the build has packed.
 */
#include "archive/ArchiveMemberBuffer.h"
#include "archive/ArchiveStatus.h"
#include "archive/ResourceArchive.h"
#include "os/ModuleFile.h"
#include "tests/archive/ArchiveTestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* const VFSPACK = QUORALITH_BUILD_DIR "/tools/vfspack/vfspack";

// Single quotes keep the shell from splitting names at spaces and from expanding "*.map", so
// vfspack gets the pattern itself. The word must not contain a single quote, which would end the
// quoting early.
std::string Quoted(const std::string& word) { return "'" + word + "'"; }

// A file that cannot be opened gives an empty vector, just as an empty file does, so callers that
// care must check for existence separately.
std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every regular file under folder by its "/"-separated path, with its bytes.
std::map<std::string, std::vector<uint8_t>> ReadTree(const fs::path& folder)
{
    std::map<std::string, std::vector<uint8_t>> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders add no entry, so comparing two trees says nothing about empty folders. The
        // leading "/" is the form in which the reader looks members up: maps/00.map becomes
        // "/maps/00.map".
        if (entry.is_regular_file())
            tree["/" + entry.path().lexically_relative(folder).generic_string()] = ReadFile(entry.path());
    }
    return tree;
}

class VfspackTest : public ::testing::Test {
protected:
    // Runs vfspack with the words given; its standard output and error land in out and err.
    int Run(const std::vector<std::string>& words)
    {
        std::string command = Quoted(VFSPACK);
        for (const std::string& word : words)
            command += " " + Quoted(word);
        // Both capture files lie beside "tree" and not in it, so they never become part of a
        // packed archive.
        command += " >" + Quoted(folder.Native("stdout")) + " 2>" + Quoted(folder.Native("stderr"));
        int status = std::system(command.c_str());
        std::vector<uint8_t> o = ReadFile(folder.Native("stdout")), e = ReadFile(folder.Native("stderr"));
        out.assign(o.begin(), o.end());
        err.assign(e.begin(), e.end());
        // std::system returns a wait status, from which the exit code must be taken. A shell that
        // did not exit normally gives -1, which cannot pass for the 0 of success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Covers the shapes a packer must handle: a file at the top, an empty file, a folder name with
    // a space, deep nesting and a folder with nothing in it.
    void WriteTree()
    {
        folder.Write("tree/readme.txt", Bytes("stored as it is\n"));
        folder.Write("tree/maps/00.map", MixedBytes(4000, 1));
        folder.Write("tree/maps/01.map", {});
        folder.Write("tree/balls/red le/00.png", MixedBytes(300, 2));
        folder.Write("tree/sounds/deep/down/hit.wav", MixedBytes(900, 3));
        // Made directly, because Write always leaves a file in the folder it creates.
        fs::create_directories(folder.Native("tree/empty folder"));
    }

    TempFolder folder;
    std::string out, err;
};

}  // namespace

TEST_F(VfspackTest, PackedTreeReadsBackThroughTheReader)
{
    WriteTree();
    ASSERT_EQ(Run({"pack", folder.Native("tree"), folder.Native("tree.vfs"), "--compress", "*.map", "--compress",
                   "sounds/*"}),
              0)
        << err;
    std::map<std::string, std::vector<uint8_t>> tree = ReadTree(folder.Native("tree"));
    ResourceArchive archive;
    ASSERT_EQ(archive.Open(folder.Wide("tree.vfs").c_str()), S_OK);
    for (const auto& [path, bytes] : tree) {
        std::wstring wide(path.begin(), path.end());
        ArchiveMemberBuffer member;
        ASSERT_EQ(member.Open(&archive, wide.c_str()), S_OK) << path;
        MemberData data{};
        ASSERT_EQ(member.GetData(&data), S_OK);
        EXPECT_EQ(std::vector<uint8_t>(data.data, data.data + data.size), bytes) << path;
        bool compressed = path.find(".map") != std::string::npos || path.rfind("/sounds/", 0) == 0;
        // storedSize is zero for a member stored as it is. The empty 01.map matches "*.map" too,
        // so it must have a stored size other than zero although its data size is 0.
        EXPECT_EQ(member.storedSize != 0, compressed) << path;
    }
    EXPECT_EQ(archive.root->count, 4u);  // balls, maps, readme.txt, sounds: no empty folder

    // The same tree packs to the same bytes again.
    ASSERT_EQ(Run({"pack", folder.Native("tree"), folder.Native("again.vfs"), "--compress", "*.map", "--compress",
                   "sounds/*"}),
              0);
    EXPECT_EQ(ReadFile(folder.Native("tree.vfs")), ReadFile(folder.Native("again.vfs")));
}

TEST_F(VfspackTest, ExtractGivesBackTheTree)
{
    WriteTree();
    // Only the sound is compressed, so that extraction meets both stored and compressed members.
    ASSERT_EQ(Run({"pack", folder.Native("tree"), folder.Native("tree.vfs"), "--compress", "*.wav"}), 0) << err;
    ASSERT_EQ(Run({"extract", folder.Native("tree.vfs"), folder.Native("copy")}), 0) << err;
    EXPECT_EQ(ReadTree(folder.Native("copy")), ReadTree(folder.Native("tree")));
}

TEST_F(VfspackTest, ListShowsEachMember)
{
    folder.Write("tree/a b.txt", Bytes("12345"));
    folder.Write("tree/maps/00.map", std::vector<uint8_t>(1000, 'x'));
    ASSERT_EQ(Run({"pack", folder.Native("tree"), folder.Native("tree.vfs"), "--compress", "*.map"}), 0) << err;
    ASSERT_EQ(Run({"list", folder.Native("tree.vfs")}), 0) << err;
    std::istringstream lines(out);
    std::string first, second, rest;
    std::getline(lines, first);
    std::getline(lines, second);
    // This read finds nothing when the listing has just two lines, and rest stays empty.
    std::getline(lines, rest);
    EXPECT_EQ(first, "/a b.txt\t5\t5\tstored");
    // The prefix is 18 characters: 12 for the path, a tab, 4 digits and a tab. The compressed size
    // that follows depends on the compressor and is left unchecked.
    EXPECT_EQ(second.substr(0, 18), "/maps/00.map\t1000\t");
    EXPECT_NE(second.find("\tcompressed"), std::string::npos);
    EXPECT_TRUE(rest.empty());
}

TEST_F(VfspackTest, FailuresSayWhyAndLeaveNoArchive)
{
    WriteTree();
    // Serves twice: as the damaged archive to extract, and further down as an existing file that a
    // refused pack must leave untouched.
    folder.Write("old.vfs", Bytes("old"));
    struct Case {
        const char* what;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"no command", {}},
        {"unknown command", {"unpack", folder.Native("tree.vfs")}},
        {"dangling option", {"pack", folder.Native("tree"), folder.Native("out.vfs"), "--compress"}},
        {"missing folder", {"pack", folder.Native("none"), folder.Native("out.vfs")}},
        {"unwritable archive", {"pack", folder.Native("tree"), folder.Native("none/out.vfs")}},
        {"missing archive", {"list", folder.Native("none.vfs")}},
        {"damaged archive", {"extract", folder.Native("old.vfs"), folder.Native("copy")}},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Run(c.words), 0) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
    EXPECT_FALSE(fs::exists(folder.Native("out.vfs")));
    EXPECT_FALSE(fs::exists(folder.Native("copy")));

    // Names as long as the format allows pack; a name that the reader could not look up stops the
    // pack before anything is written.
    folder.Write("long/" + std::string(255, 'n') + "/" + std::string(255, 'm'), Bytes("x"));
    EXPECT_EQ(Run({"pack", folder.Native("long"), folder.Native("long.vfs")}), 0) << err;
    folder.Write("backslash/a\\b", Bytes("x"));
    // The target already exists, so opening it for writing before the names are checked would lose
    // its three bytes.
    EXPECT_NE(Run({"pack", folder.Native("backslash"), folder.Native("old.vfs")}), 0);
    EXPECT_NE(err.find("a\\b"), std::string::npos) << err;
    EXPECT_EQ(ReadFile(folder.Native("old.vfs")), Bytes("old"));
}

TEST_F(VfspackTest, ExtractRefusesNamesThatLeaveTheFolder)
{
    // Extracting into copy/inner, ".." would put x at copy/x, while "." and the empty name would
    // put it at copy/inner/x. The two existence checks below look at just these places.
    for (const char* name : {"..", ".", "a/b", ""}) {
        RawArchive raw;
        raw.Directory(1, "").Directory(1, name).File("x", 1, 0, 12).EndDirectory();
        folder.Write("hostile.vfs", raw.bytes);
        EXPECT_NE(Run({"extract", folder.Native("hostile.vfs"), folder.Native("copy/inner")}), 0) << name;
        EXPECT_NE(err.find("cannot be extracted"), std::string::npos) << name;
        EXPECT_FALSE(fs::exists(folder.Native("copy/x")));
        EXPECT_FALSE(fs::exists(folder.Native("copy/inner/x")));
    }
}

TEST_F(VfspackTest, BuildPacksTheTestArchiveBesideTheTests)
{
    // tests/fixtures/demo640x480/ is packed into Resources/ beside the test executable, maps compressed.
    SetModuleFileNameForTests(nullptr);
    ResourceArchive archive;
    ASSERT_EQ(archive.Open(L"Resources/demo640x480.vfs"), S_OK);
    // Members are compared with the source files themselves. The folder packed is the parent of
    // "archive", which is why the member paths begin with "/archive/".
    const fs::path source = fs::path(QUORALITH_SOURCE_DIR) / "tests/fixtures/demo640x480/archive";
    for (const char* name : {"readme.txt", "sample.map"}) {
        std::string path = std::string("/archive/") + name;
        ArchiveMemberBuffer member;
        ASSERT_EQ(member.Open(&archive, std::wstring(path.begin(), path.end()).c_str()), S_OK) << path;
        MemberData data{};
        ASSERT_EQ(member.GetData(&data), S_OK);
        EXPECT_EQ(std::vector<uint8_t>(data.data, data.data + data.size), ReadFile(source / name)) << path;
        EXPECT_EQ(member.storedSize != 0, path.find(".map") != std::string::npos) << path;
    }
}
