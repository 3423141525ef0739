// The font set over the built image archive: every glyph of the four strips lies in the columns its
// table gives, and texts and numbers come out at the tables' widths in the colours each font serves.

#include "view/FontSet.h"
#include "archive/ResourceArchive.h"
#include "model/ElementCodes.h"
#include "os/KitStatus.h"
#include "os/ModuleFile.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitSurface.h"
#include "tests/platform/kit/KitTestSurfaces.h"
#include "view/GlyphRange.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The canvas shared by the fixture's tests. The origin (10, 5) leaves blank pixels on each side of
// the text, so ink that strays left of or above its box is seen; the tallest line, 30 pixels, ends
// at row 35 of 40.
constexpr int kWidth = 1000;
constexpr int kHeight = 40;
constexpr int kLeft = 10;
constexpr int kTop = 5;

// Widens char by char with no decoding, so it is right for ASCII text only.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The program pointed at the build folder, whose Resources hold the built archives.
class FontSetTest : public ::testing::Test {
protected:
    // The module name goes in before the font set is built, as the last test does with a folder
    // that does not exist: the name in force at construction is the one that counts there.
    void SetUp() override
    {
        SetModuleFileNameForTests(Wide(QUORALITH_BUILD_DIR "/quoralith").c_str());
        context.SetDisplayOpen(true);
        fonts = std::make_unique<FontSet>(&context);
    }
    // The name is held outside the fixture, so it is reset here or the next test in the process
    // would inherit it.
    void TearDown() override { SetModuleFileNameForTests(nullptr); }

    // Gives a surface its size and a zeroed start. The ink helpers take any non-zero pixel as ink,
    // so this must come before the first draw.
    static void Clear(KitSurface* surface)
    {
        surface->Create(KIT_CREATE_CLEAR, kWidth, kHeight);
        surface->SetClipRect(nullptr);
    }

    // Every pixel that is not black lies inside the box.
    static void ExpectInkOnlyInside(const KitSurface& surface, int left, int top, int right, int bottom)
    {
        // The right and bottom edges are exclusive. The ASSERT leaves this helper at the first
        // stray pixel, giving one failure instead of up to 40,000, but the calling test goes on.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= left && x < right && y >= top && y < bottom;
                ASSERT_TRUE(inside || surface.Row(y)[x] == 0) << "ink at " << x << "," << y;
            }
        }
    }

    // Used as a floor beside the picture comparisons: two blank surfaces are equal too, so
    // equality alone would not show that something was drawn.
    static int InkCount(const KitSurface& surface)
    {
        int ink = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ink += surface.Row(y)[x] != 0;
        return ink;
    }

    // Declared before the fonts, which hold its address, so that it is destroyed after them.
    KitContext context;
    std::unique_ptr<FontSet> fonts;
};

// One strip of the archive with the colour and size that select it in DrawText. The count travels
// with the table because a pointer loses the array's length.
struct Font {
    const char* member;
    int colour;
    int size;
    int lineHeight;
    const GlyphRange* glyphs;
    size_t count;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Font;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Font& font, std::ostream* out) { *out << font.member; }

// The three size 21 strips share one table, so their art must keep the same columns; a glyph moved
// in one strip alone fails that strip's run.
const Font kFonts[] = {
    {"/font/Brown18.png", C_BROWN, 18, 27, Glyphs18, std::size(Glyphs18)},
    {"/font/Green21.png", C_GREEN, 21, 30, Glyphs21, std::size(Glyphs21)},
    {"/font/Yellow21.png", C_YELLOW, 21, 30, Glyphs21, std::size(Glyphs21)},
    {"/font/White21.png", C_WHITE, 21, 30, Glyphs21, std::size(Glyphs21)},
};

class FontStripTest : public FontSetTest, public ::testing::WithParamInterface<Font> {};

// Checks the table twice: against the strip read straight from the archive, then through DrawText,
// which has to cut the same columns.
TEST_P(FontStripTest, EveryGlyphLiesInItsColumnsOfTheBuiltStrip)
{
    const Font& font = GetParam();
    ResourceArchive archive;
    ASSERT_EQ(S_OK, archive.Open(L"Resources/demo640x480.vfs")) << "built by the resources target";
    KitSurface alpha(&context);
    ASSERT_EQ(S_OK, alpha.LoadFromArchive(KIT_LOAD_ALPHA, &archive, Wide(font.member).c_str()));
    ASSERT_GE(static_cast<int>(alpha.GetHeight()), font.lineHeight);
    const int stripWidth = static_cast<int>(alpha.GetWidth());

    // Marks each column that belongs to some glyph, xEnd exclusive. Ink in an unmarked column
    // would be art that no character shows.
    std::vector<bool> inGlyph(static_cast<size_t>(stripWidth), false);
    for (size_t i = 0; i < font.count; ++i) {
        const GlyphRange& glyph = font.glyphs[i];
        // Stops the test before the loop below could write past the end of inGlyph.
        ASSERT_LE(glyph.xEnd, stripWidth) << glyph.character;
        for (int x = glyph.xStart; x < glyph.xEnd; ++x)
            inGlyph[static_cast<size_t>(x)] = true;
    }
    for (int y = 0; y < static_cast<int>(alpha.GetHeight()); ++y)
        for (int x = 0; x < stripWidth; ++x)
            ASSERT_TRUE(inGlyph[static_cast<size_t>(x)] || PixelWeight(alpha.Row(y)[x]) == 0)
                << "ink outside every glyph at " << x << "," << y;

    // Drawn alone, each glyph inks its own box and nothing else.
    for (size_t i = 0; i < font.count; ++i) {
        const GlyphRange& glyph = font.glyphs[i];
        SCOPED_TRACE(glyph.character);
        KitSurface dest(&context);
        Clear(&dest);
        const wchar_t text[] = {static_cast<wchar_t>(glyph.character), 0};
        fonts->DrawText(&dest, kLeft, kTop, font.colour, font.size, text);
        EXPECT_GT(InkCount(dest), 10);
        // A glyph 12 columns wide at size 18 may ink x 10 to 21 and y 5 to 31.
        ExpectInkOnlyInside(dest, kLeft, kTop, kLeft + glyph.xEnd - glyph.xStart, kTop + font.lineHeight);
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so the folder (6
// characters) and the extension (4) are cut: "/font/Brown18.png" gives "Brown18".
INSTANTIATE_TEST_SUITE_P(FourFonts, FontStripTest, ::testing::ValuesIn(kFonts), [](const auto& info) {
    std::string name = info.param.member + 6;
    return name.substr(0, name.size() - 4);
});

// A text and where its glyphs land: each listed character drawn alone at its offset, in the
// reference colour and size, gives the same picture.
struct TextCase {
    // Becomes the end of the test's name, so it must be unique and free of spaces and punctuation.
    const char* name;
    const wchar_t* text;
    int colour;
    int size;
    // Offsets are pixels from the start of the text, not from the previous glyph. A character of
    // the text that is left out here must draw nothing.
    std::vector<std::pair<wchar_t, int>> placed;
    // Kept apart from the colour so that a case can show the requested colour being ignored, as
    // white at size 18 coming out brown.
    int referenceColour;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class FontTextTest : public FontSetTest, public ::testing::WithParamInterface<TextCase> {};

// The reference is built from single-glyph draws, which FontStripTest checks on their own, so a
// mismatch here points to the advance between glyphs or to a character that should have been
// skipped.
TEST_P(FontTextTest, GlyphsLandAtTheTablesWidths)
{
    const TextCase& c = GetParam();
    KitSurface drawn(&context), expected(&context);
    Clear(&drawn);
    Clear(&expected);
    fonts->DrawText(&drawn, kLeft, kTop, c.colour, c.size, c.text);
    for (const auto& [character, offset] : c.placed) {
        const wchar_t one[] = {character, 0};
        fonts->DrawText(&expected, kLeft + offset, kTop, c.referenceColour, c.size, one);
    }
    EXPECT_TRUE(Picture(drawn) == Picture(expected));
    if (c.placed.empty()) {
        EXPECT_EQ(0, InkCount(drawn));
    }
}

// Each offset is the sum of the advances before it. At size 18 an A takes 12 and a space 10, so
// the second A of "A A" lands at 22. At size 21 the C after "GEMS " lands at 72: S starts at 47,
// takes 13, and the space takes 12. Changing one width in a table moves all later offsets of the
// line.
INSTANTIATE_TEST_SUITE_P(
    Texts, FontTextTest,
    ::testing::Values(TextCase{"LabelAtSize18",
                               L"GEMS COLLECTED:",
                               C_BROWN,
                               18,
                               {{'G', 0},
                                {'E', 12},
                                {'M', 22},
                                {'S', 38},
                                {'C', 59},
                                {'O', 70},
                                {'L', 83},
                                {'L', 89},
                                {'E', 95},
                                {'C', 105},
                                {'T', 116},
                                {'E', 125},
                                {'D', 135},
                                {':', 147}},
                               C_BROWN},
                      TextCase{"LabelAtSize21SkipsTheColonWithoutRoom",
                               L"GEMS COLLECTED:",
                               C_WHITE,
                               21,
                               {{'G', 0},
                                {'E', 15},
                                {'M', 27},
                                {'S', 47},
                                {'C', 72},
                                {'O', 85},
                                {'L', 101},
                                {'L', 111},
                                {'E', 121},
                                {'C', 133},
                                {'T', 146},
                                {'E', 157},
                                {'D', 169}},
                               C_WHITE},
                      TextCase{"DotsTakeNoRoom",
                               L"1.234.567",
                               C_YELLOW,
                               21,
                               {{'1', 0}, {'2', 10}, {'3', 25}, {'4', 38}, {'5', 51}, {'6', 64}, {'7', 77}},
                               C_YELLOW},
                      TextCase{"UnderscoreAdvancesLikeASpace", L"_A", C_GREEN, 21, {{'A', 12}}, C_GREEN},
                      TextCase{"SpaceAtSize18IsTenPixels", L"A A", C_BROWN, 18, {{'A', 0}, {'A', 22}}, C_BROWN},
                      TextCase{"Size18IsBrownWhateverTheColour", L"AB", C_WHITE, 18, {{'A', 0}, {'B', 12}}, C_BROWN},
                      TextCase{"LowerCaseDrawsNothing", L"gems collected", C_WHITE, 21, {}, C_WHITE},
                      TextCase{"Size21InAColourItDoesNotServeDrawsNothing", L"GEMS 12", C_BROWN, 21, {}, C_BROWN},
                      TextCase{"Size20DrawsNothing", L"GEMS 12", C_WHITE, 20, {}, C_WHITE},
                      TextCase{"EmptyTextDrawsNothing", L"", C_WHITE, 21, {}, C_WHITE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontSetTest, NumbersAreDrawnAsTheirDigitsWithTheMinusTakingNoRoom)
{
    // The dots in the third text take no room, so it matches the plain digits. The last value is
    // the smallest int, written as a subtraction because 2147483648 does not fit an int; its
    // magnitude does not either, so negating it as an int would overflow.
    const std::pair<int, const wchar_t*> cases[] = {
        {-5, L"5"}, {0, L"0"}, {1234567, L"1.234.567"}, {-2147483647 - 1, L"2147483648"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        KitSurface drawn(&context), expected(&context);
        Clear(&drawn);
        Clear(&expected);
        fonts->DrawNumber(&drawn, kLeft, kTop, C_YELLOW, 21, value);
        fonts->DrawText(&expected, kLeft, kTop, C_YELLOW, 21, text);
        EXPECT_GT(InkCount(drawn), 10);
        EXPECT_TRUE(Picture(drawn) == Picture(expected));
    }
}

TEST_F(FontSetTest, TextPastTheScreenEdgeIsClippedNotDropped)
{
    KitSurface drawn(&context);
    Clear(&drawn);
    // Starts 20 pixels from the right edge and 4 above the top. What remains must lie in the last
    // 20 columns and in rows 0 to 25, since a 30-pixel line from -4 ends at 26.
    fonts->DrawText(&drawn, kWidth - 20, -4, C_WHITE, 21, L"WWW");
    EXPECT_GT(InkCount(drawn), 10);
    ExpectInkOnlyInside(drawn, kWidth - 20, 0, kWidth, 26);
}

// A plain TEST, because the fixture would point the program at the build folder, where the fonts
// are found.
TEST(FontSetWithoutArchiveTest, FontsThatCannotBeLoadedDrawNothing)
{
    SetModuleFileNameForTests(L"/nonexistent/quoralith");
    KitContext context;
    context.SetDisplayOpen(true);
    FontSet fonts(&context);
    // Reset at once, before any ASSERT can leave the test early, so the false folder never reaches
    // another test.
    SetModuleFileNameForTests(nullptr);
    KitSurface dest(&context);
    dest.Create(KIT_CREATE_CLEAR, 200, 40);
    dest.SetClipRect(nullptr);
    // All eight pairs of colour and size are tried, those that no font serves included; each has
    // to return with the surface still blank.
    for (int colour : {C_BROWN, C_GREEN, C_YELLOW, C_WHITE})
        for (int size : {18, 21})
            fonts.DrawText(&dest, 0, 0, colour, size, L"GEMS 123");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(0, dest.Row(y)[x]);
}

}  // namespace
