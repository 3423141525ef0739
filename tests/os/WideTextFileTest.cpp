/*
 * These tests cover a text file class that reads UTF-8 as wide tokens and numbers and writes wide
 * text as UTF-8. Reading goes token by token, and a token that does not parse as a number stays
 * for the next read. Writing goes to a second file with ".new" added to the name, which takes the
 * place of the old one when Close succeeds. The helpers prepare files in a data folder and run one
 * complete read or write, and many tests then compare the bytes left on disk.
 */
#include "os/WideTextFile.h"

#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

class WideTextFileTest : public DataFolder {
protected:
    // Widens byte by byte, which is right for the plain ASCII names used here but not for UTF-8
    // ones.
    std::wstring WidePath(const std::string& name) const
    {
        std::string path = Resource(name).string();
        return std::wstring(path.begin(), path.end());
    }

    // The capacity counts the terminator, so tokens hold at most capacity - 1 characters.
    std::vector<std::wstring> ReadTokens(const std::string& bytes, size_t capacity = 64)
    {
        WriteResource("tokens.dat", bytes);
        WideTextFile file;
        EXPECT_TRUE(file.OpenForReading(WidePath("tokens.dat").c_str()));
        std::vector<std::wstring> tokens;
        std::vector<WCHAR> token(capacity);
        while (file.ReadToken(token.data(), capacity))
            tokens.push_back(token.data());
        return tokens;
    }

    // False when the file cannot be opened or when Close fails. The result of Print is not looked
    // at, so a write error has to show up in Close.
    bool WriteNewFile(const std::string& name, const WCHAR* text)
    {
        WideTextFile file;
        if (!file.OpenForWriting(WidePath(name).c_str()))
            return false;
        file.Print(L"%ls", text);
        return file.Close();
    }
};

using TokenList = std::vector<std::wstring>;

TEST_F(WideTextFileTest, AnyWhiteSpaceSeparatesTokens)
{
    EXPECT_EQ(ReadTokens("  a\tbb\n\r\nccc  \v\fd"), (TokenList{L"a", L"bb", L"ccc", L"d"}));
    EXPECT_EQ(ReadTokens(""), TokenList{});
    EXPECT_EQ(ReadTokens(" \n\t "), TokenList{});
}

TEST_F(WideTextFileTest, OverLongTokenIsCutAndItsRestSkipped)
{
    // Room for 5 leaves "abcd"; "efghij" is dropped rather than returned as a second token.
    EXPECT_EQ(ReadTokens("abcdefghij next", 5), (TokenList{L"abcd", L"next"}));
    EXPECT_EQ(ReadTokens("abcd", 5), (TokenList{L"abcd"}));
}

TEST_F(WideTextFileTest, NulBytesSeparateTokens)
{
    // The length is given because the string would otherwise end at the first NUL.
    EXPECT_EQ(ReadTokens(std::string("ab\0cd\0\0", 7)), (TokenList{L"ab", L"cd"}));
}

TEST_F(WideTextFileTest, MalformedUtf8ReadsAsReplacementCharacters)
{
    // The lone lead byte \xc3 gives one replacement and leaves the x after it intact. The cut
    // sequence \xe2\x82 gives a single replacement for its two bytes, whereas \xc0\xaf gives two,
    // since \xc0 can start nothing.
    EXPECT_EQ(ReadTokens("\xff\xc3x \xe2\x82"), (TokenList{L"\uFFFD\uFFFDx", L"\uFFFD"}));
    EXPECT_EQ(ReadTokens("\xc0\xaf"), (TokenList{L"\uFFFD\uFFFD"}));
}

TEST_F(WideTextFileTest, WideTextIsStoredAsUtf8AndReadBack)
{
    ASSERT_TRUE(WriteNewFile("text.dat", L"caf\u00e9 \u20ac\U0001F600\n"));
    EXPECT_EQ(ReadResource("text.dat"), "caf\xc3\xa9 \xe2\x82\xac\xf0\x9f\x98\x80\n");
    EXPECT_EQ(ReadTokens(ReadResource("text.dat")), (TokenList{L"caf\u00e9", L"\u20ac\U0001F600"}));
}

TEST_F(WideTextFileTest, PrintFormatsWideStringsAndNumbers)
{
    WideTextFile file;
    ASSERT_TRUE(file.OpenForWriting(WidePath("out.dat").c_str()));
    file.Print(L"%ls\t%i %x\n", L"name", -3, 255u);
    // Long output must arrive whole and not be cut at the size of some formatting buffer.
    file.Print(L"%ls\n", std::wstring(5000, L'w').c_str());
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadResource("out.dat"), "name\t-3 ff\n" + std::string(5000, 'w') + "\n");
}

// The value is a long long so that one table type holds both the lowest int and 0xFFFFFFFF. It is
// not used when valid is false.
struct NumberCase {
    const char* token;
    bool valid;
    long long value;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << '"' << c.token << '"'; }

class ReadIntTest : public WideTextFileTest, public ::testing::WithParamInterface<NumberCase> {};
class ReadHexTest : public WideTextFileTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ReadIntTest, ReadsWholeTokensAsInts)
{
    WriteResource("n.dat", std::string(GetParam().token) + "\n");
    WideTextFile file;
    ASSERT_TRUE(file.OpenForReading(WidePath("n.dat").c_str()));
    // A marker that shows whether a failed read leaves the caller's variable alone.
    int value = 777;
    EXPECT_EQ(file.ReadInt(value), GetParam().valid);
    EXPECT_EQ(value, GetParam().valid ? GetParam().value : 777);
}

TEST_P(ReadHexTest, ReadsWholeTokensAs32BitHex)
{
    WriteResource("n.dat", std::string(GetParam().token) + "\n");
    WideTextFile file;
    ASSERT_TRUE(file.OpenForReading(WidePath("n.dat").c_str()));
    uint32_t value = 777;
    EXPECT_EQ(file.ReadHex(value), GetParam().valid);
    EXPECT_EQ(value, GetParam().valid ? GetParam().value : 777);
}

// The prefix picks the base: 0x1f is 31 and 010 is octal 8. Numbers one past the int range, and
// tokens with letters left over, are refused whole. The empty case leaves just a newline, so there
// is no token to read.
INSTANTIATE_TEST_SUITE_P(Tokens, ReadIntTest,
                         ::testing::Values(NumberCase{"42", true, 42}, NumberCase{"-5", true, -5},
                                           NumberCase{"+7", true, 7}, NumberCase{"0x1f", true, 31},
                                           NumberCase{"010", true, 8}, NumberCase{"2147483647", true, 2147483647},
                                           NumberCase{"-2147483648", true, -2147483648LL},
                                           NumberCase{"2147483648", false, 0},
                                           NumberCase{"99999999999999999999", false, 0}, NumberCase{"12abc", false, 0},
                                           NumberCase{"abc", false, 0}, NumberCase{"-", false, 0},
                                           NumberCase{"", false, 0}));

// The 0x prefix is optional here. 100000000 needs 33 bits and is refused, and so is a minus sign,
// which the C library's unsigned parsers would accept and wrap.
INSTANTIATE_TEST_SUITE_P(Tokens, ReadHexTest,
                         ::testing::Values(NumberCase{"ff", true, 255}, NumberCase{"FFFFFFFF", true, 0xFFFFFFFFLL},
                                           NumberCase{"0x10", true, 16}, NumberCase{"0", true, 0},
                                           NumberCase{"100000000", false, 0}, NumberCase{"-1", false, 0},
                                           NumberCase{"fg", false, 0}, NumberCase{"", false, 0}));

TEST_F(WideTextFileTest, TokenThatIsNoNumberIsReadNext)
{
    WriteResource("n.dat", "music=\nsound=\t20\n");
    WideTextFile file;
    ASSERT_TRUE(file.OpenForReading(WidePath("n.dat").c_str()));
    WCHAR token[16];
    ASSERT_TRUE(file.ReadToken(token, 16));
    int value = 5;
    // The value after "music=" is missing, so the read looks past the line end and meets "sound=".
    // It must leave that token there, or the next setting would lose its name.
    EXPECT_FALSE(file.ReadInt(value));
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(file.AtEnd());
    ASSERT_TRUE(file.ReadToken(token, 16));
    EXPECT_STREQ(token, L"sound=");
    EXPECT_TRUE(file.ReadInt(value));
    EXPECT_EQ(value, 20);
    // The newline that remains does not count: the end means that no further token is left.
    EXPECT_TRUE(file.AtEnd());
}

TEST_F(WideTextFileTest, LinesCanBeFollowedAndSkipped)
{
    WriteResource("n.dat", "ann 1 lots more\t \r\nbob \n\ncid 2");
    WideTextFile file;
    ASSERT_TRUE(file.OpenForReading(WidePath("n.dat").c_str()));
    WCHAR token[16];
    int value = 0;
    ASSERT_TRUE(file.ReadToken(token, 16));
    EXPECT_TRUE(file.TokenFollowsOnLine());
    EXPECT_TRUE(file.ReadInt(value));
    // The next token is "lots"; value keeps the 1 just read.
    EXPECT_FALSE(file.ReadInt(value));
    EXPECT_TRUE(file.TokenFollowsOnLine()) << "the token that is no number waits";
    file.SkipRestOfLine();
    ASSERT_TRUE(file.ReadToken(token, 16));
    EXPECT_STREQ(token, L"bob");
    // A space still follows "bob", but no token before the line end.
    EXPECT_FALSE(file.TokenFollowsOnLine());
    file.SkipRestOfLine();
    ASSERT_TRUE(file.ReadToken(token, 16));
    EXPECT_STREQ(token, L"cid") << "blank lines are skipped before a token";
    EXPECT_TRUE(file.TokenFollowsOnLine());
    EXPECT_TRUE(file.ReadInt(value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(file.TokenFollowsOnLine());
    // Skipping at the end of the file, with no newline left, must return and change nothing.
    file.SkipRestOfLine();
    EXPECT_TRUE(file.AtEnd());
}

TEST_F(WideTextFileTest, MissingFileDoesNotOpen)
{
    WideTextFile file;
    EXPECT_FALSE(file.OpenForReading(WidePath("missing.dat").c_str()));
    EXPECT_FALSE(file.OpenForReading(nullptr));
    WCHAR token[4];
    // A file that did not open behaves like an empty one, so read loops end at once.
    EXPECT_FALSE(file.ReadToken(token, 4));
    EXPECT_TRUE(file.AtEnd());
}

TEST_F(WideTextFileTest, RewriteReplacesTheOldFileOnlyOnClose)
{
    WriteResource("data.dat", "old\n");
    WideTextFile file;
    ASSERT_TRUE(file.OpenForWriting(WidePath("data.dat").c_str()));
    file.Print(L"new\n");
    // Until Close, a reader of the old name sees the old text in full.
    EXPECT_EQ(ReadResource("data.dat"), "old\n");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadResource("data.dat"), "new\n");
    EXPECT_FALSE(ResourceExists("data.dat.new"));
}

TEST_F(WideTextFileTest, InterruptedRewriteLeavesTheOldFile)
{
    WriteResource("data.dat", "old\n");
    {
        WideTextFile file;
        ASSERT_TRUE(file.OpenForWriting(WidePath("data.dat").c_str()));
        file.Print(L"half a fi");
    }
    EXPECT_EQ(ReadResource("data.dat"), "old\n");
    EXPECT_FALSE(ResourceExists("data.dat.new"));
}

TEST_F(WideTextFileTest, OldFileSurvivesWhenTheNewOneCannotBeCreated)
{
    WriteResource("data.dat", "old\n");
    // A folder under the name of the new file makes its creation fail.
    std::filesystem::create_directory(Resource("data.dat.new"));
    EXPECT_FALSE(WriteNewFile("data.dat", L"new\n"));
    EXPECT_EQ(ReadResource("data.dat"), "old\n");
}

TEST_F(WideTextFileTest, OldFileSurvivesWhenWritingTheNewOneFails)
{
    WriteResource("data.dat", "old\n");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Just the soft limit is lowered, so it can be raised again without privileges. The 200 bytes
    // written below then exceed the 16 allowed.
    small.rlim_cur = 16;
    // By default this signal ends the process; when it is ignored, the write fails with an error
    // instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = WriteNewFile("data.dat", std::wstring(200, L'n').c_str());
    // Limit and handler belong to the whole process, so both are put back before any check can
    // fail.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadResource("data.dat"), "old\n");
    EXPECT_FALSE(ResourceExists("data.dat.new"));
}

TEST_F(WideTextFileTest, LeftoverNewFileIsReplacedAndALinkThereIsNotFollowed)
{
    WriteResource("elsewhere.dat", "keep\n");
    // Opening the leftover name through the link would write into elsewhere.dat.
    std::filesystem::create_symlink(Resource("elsewhere.dat"), Resource("data.dat.new"));
    ASSERT_TRUE(WriteNewFile("data.dat", L"new\n"));
    EXPECT_EQ(ReadResource("data.dat"), "new\n");
    EXPECT_EQ(ReadResource("elsewhere.dat"), "keep\n");
}

TEST_F(WideTextFileTest, RewrittenFileKeepsItsMode)
{
    // The new file always had mode 644, so a private 600 file became readable by everyone.
    using std::filesystem::perms;
    // The last mode has write bits for group and others, which a usual umask strips at creation,
    // so the mode must be set apart from creating the file.
    for (perms mode :
         {perms::owner_read | perms::owner_write, perms::owner_read | perms::owner_write | perms::group_read,
          perms::owner_all | perms::group_all | perms::others_all}) {
        WriteResource("data.dat", "old\n");
        std::filesystem::permissions(Resource("data.dat"), mode);
        ASSERT_TRUE(WriteNewFile("data.dat", L"new\n"));
        EXPECT_EQ(ReadResource("data.dat"), "new\n");
        EXPECT_EQ(ResourceMode("data.dat"), mode);
    }
}

TEST_F(WideTextFileTest, FileItsUserMayNotWriteIsLeftAsItIs)
{
    // The rename went over a read-only file all the same, and left it writable.
    WriteResource("data.dat", "old\n");
    std::filesystem::permissions(Resource("data.dat"), std::filesystem::perms::owner_read);
    std::string whyNot;
    // Root passes permission checks regardless of the mode, so the write runs without privileges.
    // A negative result means that this could not be arranged, and the test is skipped.
    const int written = RunUnprivileged([this] { return WriteNewFile("data.dat", L"new\n") ? 1 : 0; }, &whyNot);
    if (written < 0)
        GTEST_SKIP() << whyNot;
    EXPECT_EQ(written, 0);
    EXPECT_EQ(ReadResource("data.dat"), "old\n");
    EXPECT_EQ(ResourceMode("data.dat"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(ResourceExists("data.dat.new"));
}

TEST_F(WideTextFileTest, OnlyAMissingFileFailsToOpenForWantOfAFile)
{
    WideTextFile file;
    EXPECT_FALSE(file.OpenForReading(WidePath("missing.dat").c_str()));
    EXPECT_TRUE(file.NoSuchFile());
    EXPECT_FALSE(file.OpenForReading(nullptr));
    // The answer belongs to the latest attempt: the null path must clear what the missing file
    // set.
    EXPECT_FALSE(file.NoSuchFile());

    WriteResource("locked.dat", "x\n");
    std::filesystem::permissions(Resource("locked.dat"), std::filesystem::perms::none);
    std::string whyNot;
    const int result = RunUnprivileged(
        [this] {
            WideTextFile locked;
            // The outcomes are 1 for opened, 2 for refused as missing and 0 for refused for
            // another reason, which is the one wanted here.
            return locked.OpenForReading(WidePath("locked.dat").c_str()) ? 1 : locked.NoSuchFile() ? 2 : 0;
        },
        &whyNot);
    if (result < 0)
        GTEST_SKIP() << whyNot;
    EXPECT_EQ(result, 0);
}

TEST_F(WideTextFileTest, NewFileIsCreatedWhereNoneWas)
{
    // With no old file there is no mode to carry over, and that must not stop the write.
    ASSERT_TRUE(WriteNewFile("fresh.dat", L"x\n"));
    EXPECT_EQ(ReadResource("fresh.dat"), "x\n");
}

}  // namespace
