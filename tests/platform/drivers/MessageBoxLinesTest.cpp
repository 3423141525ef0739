// A message box's text broken into lines that fit the box: measured here in the X server's fixed
// font, 7 pixels a character, on a 640-pixel screen (610 pixels for the text, 87 characters).

#include "platform/drivers/MessageBoxLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kCharWidth = 7;
constexpr int kScreenTextWidth = 610;

// Measures by character count alone, so the expected breaks can be counted by hand: 87 characters
// take 609 of the 610 pixels, 88 would take 616.
int FixedWidth(const std::wstring& line) { return static_cast<int>(line.size()) * kCharWidth; }

// Splits at each newline and keeps empty lines, so a text with two newlines in a row gives an
// empty entry between its neighbours, and an empty text gives one empty line.
std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    for (size_t start = 0;;) {
        size_t end = text.find(L'\n', start);
        // On the last line end is npos, so end - start is a huge count, which substr cuts down to
        // what is left of the text.
        lines.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos)
            return lines;
        start = end + 1;
    }
}

struct BreakCase {
    const char* name;
    std::wstring text;
    int width;
    std::vector<std::wstring> lines;
};

// GoogleTest finds this through the argument's type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

class MessageBoxLinesBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(MessageBoxLinesBreak, GivesTheLines)
{
    const BreakCase& c = GetParam();
    EXPECT_EQ(Lines(MessageBoxLines::Break(c.text, c.width, FixedWidth)), c.lines);
}

// Up to the slash after "games" this is 82 characters, up to the one after "quoralith" 92, so with
// 87 to a line the first cut falls after "games/".
const std::wstring kLongPath =
    L"\"/home/ada/a-folder-with-a-rather-long-name/another-folder-with-a-long-name/games/quoralith/Resources/"
    L"demo640x480.vfs\"";

// A line may fill the width exactly: "could not be loaded." is 20 characters in a width of 20. A
// path gets its own line even where it would fit behind the words before it (18 + 47 characters of
// 87), while the tail of a cut word shares its line with the next word, as in "01234 ok.". In the
// last case the width of 3 is less than one character's 7, and a line still takes one character,
// so the breaking always moves on.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageBoxLinesBreak,
    ::testing::Values(
        BreakCase{"ShortTextStaysWhole",
                  L"Could not change display mode.",
                  kScreenTextWidth,
                  {L"Could not change display mode."}},
        BreakCase{"ItsOwnLinesStay",
                  L"Could not open display.\nError code=0xc86600a0.",
                  kScreenTextWidth,
                  {L"Could not open display.", L"Error code=0xc86600a0."}},
        BreakCase{"AnEmptyLineStays", L"One.\n\nTwo.", kScreenTextWidth, {L"One.", L"", L"Two."}},
        BreakCase{"APathThatFitsStandsOnALineOfItsOwn",
                  L"The image archive \"/home/ada/quoralith/Resources/demo640x480.vfs\" is missing or damaged.\n"
                  L"Error code=0xc8660170.",
                  kScreenTextWidth,
                  {L"The image archive", L"\"/home/ada/quoralith/Resources/demo640x480.vfs\"",
                   L"is missing or damaged.", L"Error code=0xc8660170."}},
        BreakCase{"ALongPathIsCutAfterTheLastSlashThatFits",
                  L"The image archive " + kLongPath + L" is missing or damaged.",
                  kScreenTextWidth,
                  {L"The image archive",
                   L"\"/home/ada/a-folder-with-a-rather-long-name/another-folder-with-a-long-name/games/",
                   L"quoralith/Resources/demo640x480.vfs\"", L"is missing or damaged."}},
        BreakCase{"AFolderNameWiderThanALineIsCutWhereTheLineEnds",
                  L"/games/abcdefghijklmnopqrstuvwxyz/x.vfs",
                  10 * kCharWidth,
                  {L"/games/", L"abcdefghij", L"klmnopqrst", L"uvwxyz/", L"x.vfs"}},
        BreakCase{"ALongWordIsCutWhereTheLineEndsAndTheNextWordsFollowIt",
                  L"A 0123456789012345678901234 ok.",
                  10 * kCharWidth,
                  {L"A", L"0123456789", L"0123456789", L"01234 ok."}},
        BreakCase{"WordsFillEachLineUpToTheWidth",
                  L"The menu's pictures could not be loaded.",
                  20 * kCharWidth,
                  {L"The menu's pictures", L"could not be loaded."}},
        BreakCase{"SpacesAtABreakAreDropped", L"Two  words", 4 * kCharWidth, {L"Two", L"word", L"s"}},
        BreakCase{"ALineHoldsOneCharacterWhereNoneFits", L"Ab c", 3, {L"A", L"b", L"c"}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(MessageBoxLines, AVeryLongPathKeepsEveryCharacterOnLinesThatFit)
{
    std::wstring path = L"\"";
    // The finished path has 378 characters with its quotes, more than four full lines of 87 can
    // hold.
    for (int folder = 0; folder < 40; ++folder)
        path += L"/folder" + std::to_wstring(folder);
    path += L"/Resources/demo640x480.vfs\"";
    const std::wstring text = L"The image archive " + path + L" is missing or damaged.";

    const std::wstring broken = MessageBoxLines::Break(text, kScreenTextWidth, FixedWidth);

    const std::vector<std::wstring> lines = Lines(broken);
    EXPECT_GT(lines.size(), 4u);
    for (const std::wstring& line : lines)
        EXPECT_LE(FixedWidth(line), kScreenTextWidth) << std::string(line.begin(), line.end());
    std::wstring joined;
    // The first and last lines hold the sentence's words around the path, so only the lines
    // between are joined. They must give the path back exactly: a cut inside it may neither drop a
    // character nor add one.
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        joined += lines[i];
    EXPECT_EQ(joined, path);
}

}  // namespace
