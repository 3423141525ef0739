/*
 * Checks that GetModuleFileNameW reports the program's path with backslashes, and that NativePath
 * turns such a path into one with slashes, in UTF-8.
 */
#include "platform/os/ModuleFile.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

TEST(ModuleFile, ReportsTheExecutableWithBackslashes)
{
    // Null drops a name set for tests, so the running executable is reported.
    SetModuleFileNameForTests(nullptr);
    WCHAR buffer[260];
    DWORD length = GetModuleFileNameW(nullptr, buffer, 260);
    ASSERT_GT(length, 0u);
    std::wstring name(buffer, length);
    EXPECT_EQ(name.find(L'/'), std::wstring::npos);
    EXPECT_EQ(name.front(), L'\\');
    EXPECT_NE(name.find(L"quoralith_os_tests"), std::wstring::npos);
}

TEST(ModuleFile, TooSmallBufferGivesZero)
{
    SetModuleFileNameForTests(L"/tmp/game/quoralith");
    WCHAR buffer[8];
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 8), 0u);
    // The path has 19 characters, and the ending null makes 20, so this buffer is the smallest
    // that works.
    WCHAR exact[20];
    EXPECT_EQ(GetModuleFileNameW(nullptr, exact, 20), 19u);
    EXPECT_STREQ(exact, L"\\tmp\\game\\quoralith");
    // The set name would outlast this test.
    SetModuleFileNameForTests(nullptr);
}

TEST(ModuleFile, NativePathTurnsBackslashesIntoFolders)
{
    EXPECT_EQ(NativePath(L"\\tmp\\game\\Resources\\config.dat"), "/tmp/game/Resources/config.dat");
    EXPECT_EQ(NativePath(L"\\tmp\\game\\Resources/demo640x480.vfs"), "/tmp/game/Resources/demo640x480.vfs");
    EXPECT_EQ(NativePath(L"caf\u00e9"), "caf\xc3\xa9");
    EXPECT_EQ(NativePath(nullptr), "");
}
