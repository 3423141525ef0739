/*
 * The tests open files through a read-only mapping and check the status code together with the
 * view, size and handle fields, which Close puts back to null, 0 and -1.
 */
#include "os/MappedFile.h"
#include "os/KitStatus.h"
#include "tests/archive/TempFolder.h"

#include <gtest/gtest.h>

TEST(MappedFile, MapsTheWholeFileReadOnly)
{
    TempFolder folder;
    std::vector<uint8_t> bytes = MixedBytes(10000, 9);
    std::wstring path = folder.Write("data.bin", bytes);
    MappedFile file;
    ASSERT_EQ(file.Open(path.c_str()), S_OK);
    ASSERT_NE(file.view, nullptr);
    EXPECT_GE(file.fileHandle, 0);
    EXPECT_EQ(std::vector<uint8_t>(file.view, file.view + file.size), bytes);
    file.Close();
    EXPECT_EQ(file.view, nullptr);
    EXPECT_EQ(file.fileHandle, -1);
    EXPECT_EQ(file.size, 0u);
}

TEST(MappedFile, ProgramPathsWithBackslashesOpen)
{
    TempFolder folder;
    folder.Write("Resources/data.bin", Bytes("abc"));
    // On the host a backslash is an ordinary character in a name, so this opens only if Open turns
    // it into a folder separator.
    std::wstring path = folder.Wide("Resources\\data.bin");
    MappedFile file;
    ASSERT_EQ(file.Open(path.c_str()), S_OK);
    EXPECT_EQ(file.size, 3u);
}

TEST(MappedFile, EmptyFileOpensWithNothingMapped)
{
    TempFolder folder;
    MappedFile file;
    ASSERT_EQ(file.Open(folder.Write("empty", {}).c_str()), S_OK);
    EXPECT_EQ(file.size, 0u);
    // A mapping of length zero is not possible, so success does not promise a view; check size
    // before reading through it.
    EXPECT_EQ(file.view, nullptr);
}

TEST(MappedFile, OnlyExistingRegularFilesOpen)
{
    TempFolder folder;
    MappedFile file;
    EXPECT_EQ(file.Open(folder.Wide("missing").c_str()), KIT_E_FILE_NOT_FOUND);
    EXPECT_EQ(file.Open(folder.Wide("").c_str()), KIT_E_FILE_NOT_FOUND);
    // A null path has its own status, apart from a file that is not found.
    EXPECT_EQ(file.Open(nullptr), E_INVALIDARG);
    EXPECT_EQ(file.fileHandle, -1);
}
