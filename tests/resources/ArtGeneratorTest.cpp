// artgen itself: it writes every image member into the staging folder, the same bytes on every
// run, and its manifest describes what it writes.

#include <gtest/gtest.h>

#include "tests/archive/ArchiveTestFiles.h"
#include "tests/resources/ArtMembers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

// The path is put into a shell command without quotes, so the build folder must hold no spaces or
// shell characters.
const std::string kArtgen = QUORALITH_BUILD_DIR "/tools/artgen/artgen";

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below the folder, by member name ("/balls/red le/ball27_red_lef_01.png").
std::map<std::string, std::vector<uint8_t>> ReadTree(const std::string& folder)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files["/" + std::filesystem::relative(entry.path(), folder).string()] = ReadFile(entry.path());
    }
    return files;
}

// The command goes through the shell, so callers quote their folders and may add redirections. 0
// means that the program ran and succeeded.
int RunArtgen(const std::string& arguments) { return std::system((kArtgen + " " + arguments).c_str()); }

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at)
{
    // The bytes are widened before shifting, since a byte of 0x80 or more shifted by 24 would not
    // fit a signed int. The bytes 00 00 02 80 give 640. The caller must make sure that four bytes
    // are there.
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

TEST(ArtGeneratorTest, WritesTheSameBytesOnEveryRun)
{
    TempFolder first, second;
    ASSERT_EQ(0, RunArtgen("'" + first.path + "'"));
    ASSERT_EQ(0, RunArtgen("'" + second.path + "'"));
    const auto a = ReadTree(first.path), b = ReadTree(second.path);
    // Equal counts, together with finding each name of the first run in the second, prove that
    // both runs wrote the same set of files.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
}

TEST(ArtGeneratorTest, ManifestDescribesExactlyTheImagesWritten)
{
    TempFolder folder;
    const std::string manifest = folder.Native("manifest.txt"), staging = folder.Native("staging");
    // The manifest and the images come from separate runs, so the two modes are checked against
    // each other.
    ASSERT_EQ(0, RunArtgen("--manifest '" + manifest + "'"));
    ASSERT_EQ(0, RunArtgen("'" + staging + "'"));
    const auto files = ReadTree(staging);

    std::set<std::string> expected;
    for (const ArtMember& m : ExpectedArtMembers())
        expected.insert(m.path);
    std::set<std::string> listed;
    std::ifstream in(manifest);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string path, width, height, alpha;
        // Three fields end at a tab and the last takes the rest of the line; a line with fewer
        // fields stops the test and is shown.
        ASSERT_TRUE(std::getline(fields, path, '\t') && std::getline(fields, width, '\t') &&
                    std::getline(fields, height, '\t') && std::getline(fields, alpha))
            << line;
        SCOPED_TRACE(path);
        // The insert reports false for a path that is already in the set, which a plain comparison
        // of sets would hide.
        EXPECT_TRUE(listed.insert(path).second) << "listed twice";
        const auto file = files.find(path);
        ASSERT_NE(file, files.end()) << "listed but not written";
        const std::vector<uint8_t>& png = file->second;
        // A PNG starts with an 8-byte signature and the IHDR chunk's 8-byte header, so the width
        // is at byte 16, the height at 20 and the colour type at 25. Reading that last one needs
        // 26 bytes.
        ASSERT_GE(png.size(), 26u);
        EXPECT_EQ(std::to_string(BigEndian(png, 16)), width);
        EXPECT_EQ(std::to_string(BigEndian(png, 20)), height);
        // Colour type 6 is RGB with an alpha channel; any other type must be listed as opaque.
        EXPECT_EQ(png[25] == 6 ? "alpha" : "opaque", alpha);
    }
    EXPECT_EQ(expected, listed);
    // Each listed path was found among the files and none was listed twice, so equal counts leave
    // no file unlisted.
    EXPECT_EQ(files.size(), listed.size()) << "written but not listed";
}

TEST(ArtGeneratorTest, RefusesAMissingStagingFolderArgument)
{
    // The shell takes the redirections for itself, so the program starts with no argument here,
    // and below with "--manifest" but no file name after it.
    EXPECT_NE(0, RunArtgen("> /dev/null 2>&1"));
    EXPECT_NE(0, RunArtgen("--manifest > /dev/null 2>&1"));
}

}  // namespace
