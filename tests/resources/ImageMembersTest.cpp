// The images of the built "Resources/demo640x480.vfs": every member the game reads is there and
// decodes through the kit at the size its drawer needs, with the transparency its loader expects.

#include <gtest/gtest.h>

#include "archive/ArchiveMemberStream.h"
#include "archive/ResourceArchive.h"
#include "platform/kit/KitPixel.h"
#include "platform/kit/KitSurface.h"
#include "tests/resources/ArtMembers.h"
#include "view/GlyphRange.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each byte becomes one wide character with no decoding, so the text passed in must be plain
// ASCII.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Flag sets handed to LoadFromMember. The tests compare colour pixels loaded with kColour, read
// blend weights from surfaces loaded with kAlpha, and look for a colour key on surfaces loaded
// with kPlain.
constexpr unsigned kColour = 0x101;
constexpr unsigned kAlpha = 0x102;
constexpr unsigned kPlain = 0x100;

// AtMost also demands a width and height above zero, because an empty picture would otherwise pass
// under any upper limit. For a 20 x 30 member, 18 x 30 fits AtMost and 20 x 0 does not.
bool FitsSize(const ArtMember& m, unsigned w, unsigned h)
{
    const unsigned mw = static_cast<unsigned>(m.width), mh = static_cast<unsigned>(m.height);
    switch (m.fit) {
    case ArtFit::Exact: return w == mw && h == mh;
    case ArtFit::AtMost: return w > 0 && h > 0 && w <= mw && h <= mh;
    case ArtFit::AtLeast: return w >= mw && h >= mh;
    }
    // Reached only if fit holds a value outside the cases above; such a member fails the size
    // check.
    return false;
}

// googletest builds a new fixture for each test, so the archive is opened afresh and no surface is
// carried from one test to the next. Surfaces made in the tests point at this context and, being
// locals of the test body, are gone before it is.
struct ImageMembersTest : ::testing::Test {
    ResourceArchive archive;
    KitContext context;

    void SetUp() override
    {
        context.SetDisplayOpen(true);
        const std::string path = QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs";
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to read
        // from an archive that did not open.
        ASSERT_EQ(S_OK, archive.Open(Wide(path).c_str())) << path << " (built by the resources target)";
    }

    // Loads one member with the given kit flags; false when it is missing or does not decode.
    bool Load(const std::string& path, unsigned flags, KitSurface* surface)
    {
        ArchiveMemberStream member;
        if (FAILED(member.Open(&archive, Wide(path).c_str())))
            return false;
        return SUCCEEDED(surface->LoadFromMember(flags, &member));
    }

    // The PNG's own colour type, from its header: 4 and 6 carry an alpha channel.
    int ColourType(const std::string& path)
    {
        ArchiveMemberStream member;
        if (FAILED(member.Open(&archive, Wide(path).c_str())))
            return -1;
        // The whole member is read although one byte is wanted. The length check then guards the
        // index below: byte 25 exists only when at least 26 bytes arrived.
        std::vector<uint8_t> bytes(member.size);
        uint32_t length = member.size;
        if (FAILED(member.Read(bytes.data(), &length)) || length < 26)
            return -1;
        // A PNG starts with 8 signature bytes, then 4 of chunk length, 4 of chunk type, 4 of
        // width, 4 of height and 1 of bit depth. That makes 25 bytes, so the colour type is at
        // offset 25.
        return bytes[25];
    }

    // The blend weight the kit reads: the top five bits of the green field.
    static int Weight(const KitSurface& alpha, int x, int y) { return (alpha.Row(y)[x] >> 6) & 0x1F; }
};

TEST_F(ImageMembersTest, EveryImageTheGameReadsDecodesAtTheSizeItsDrawerNeeds)
{
    const std::vector<ArtMember> members = ExpectedArtMembers();
    // Pins the length of the list, so an entry lost from it cannot pass unnoticed as one check
    // fewer. A member added or removed on purpose needs this number changed too.
    ASSERT_EQ(985u, members.size());
    for (const ArtMember& m : members) {
        SCOPED_TRACE(m.path);
        KitSurface colour(&context);
        // A member that does not load ends the whole test here, while a wrong size below is only
        // recorded and the loop goes on.
        ASSERT_TRUE(Load(m.path, m.load == ArtLoad::OwnAlpha ? kColour : kPlain, &colour)) << "missing or unreadable";
        EXPECT_TRUE(FitsSize(m, colour.GetWidth(), colour.GetHeight()))
            << colour.GetWidth() << " x " << colour.GetHeight() << " against " << m.width << " x " << m.height;
    }
}

TEST_F(ImageMembersTest, EachImageHasTheTransparencyItsLoaderExpects)
{
    for (const ArtMember& m : ExpectedArtMembers()) {
        SCOPED_TRACE(m.path);
        // An unreadable member gives -1, which is neither 4 nor 6, so it cannot pass as having an
        // alpha channel.
        const int type = ColourType(m.path);
        KitSurface alpha(&context);
        ASSERT_TRUE(Load(m.path, kAlpha, &alpha));
        const int w = static_cast<int>(alpha.GetWidth()), h = static_cast<int>(alpha.GetHeight());
        if (m.load == ArtLoad::OwnAlpha) {
            EXPECT_TRUE(type == 4 || type == 6) << "no alpha channel: colour type " << type;
        } else if (m.load == ArtLoad::Opaque) {
            int transparent = 0;
            // Anything short of the full weight of 31 counts, so even a slightly soft edge fails
            // an opaque picture.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    transparent += Weight(alpha, x, y) != 31;
            EXPECT_EQ(0, transparent) << "a plain copy would draw these pixels all the same";
        } else if (m.load == ArtLoad::Keyed) {
            // Turned plain copies leave out fully transparent pixels only: the surroundings.
            KitSurface plain(&context);
            ASSERT_TRUE(Load(m.path, kPlain, &plain));
            EXPECT_TRUE(plain.HasColourKey());
            // One byte per pixel, row after row without padding, hence the index y * w + x. In a
            // 40 x 30 picture the centre is 15 * 40 + 20 = 620.
            const uint8_t* transparent = plain.TransparentPixels();
            for (const auto& [x, y] :
                 {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
                EXPECT_TRUE(transparent[y * w + x]) << "corner " << x << "," << y;
            // The centre must be drawn; without this check a wholly transparent picture would pass
            // the corner test.
            EXPECT_FALSE(transparent[(h / 2) * w + w / 2]);
        }
    }
}

TEST_F(ImageMembersTest, FontStripsHoldEveryGlyphInsideItsColumns)
{
    struct Strip {
        const char* path;
        const GlyphRange* glyphs;
        size_t count;
        int lineHeight;
    };
    const Strip strips[] = {{"/font/Brown18.png", Glyphs18, std::size(Glyphs18), 27},
                            {"/font/Green21.png", Glyphs21, std::size(Glyphs21), 30},
                            {"/font/Yellow21.png", Glyphs21, std::size(Glyphs21), 30},
                            {"/font/White21.png", Glyphs21, std::size(Glyphs21), 30}};
    for (const Strip& strip : strips) {
        SCOPED_TRACE(strip.path);
        KitSurface alpha(&context);
        ASSERT_TRUE(Load(strip.path, kAlpha, &alpha));
        // The loops below read rows up to lineHeight, so a shorter strip has to stop the test
        // first.
        ASSERT_GE(alpha.GetHeight(), static_cast<unsigned>(strip.lineHeight));
        const int width = static_cast<int>(alpha.GetWidth());
        // Marks the columns some glyph claims, filled in during the glyph loop and used after it
        // to find stray ink.
        std::vector<bool> inGlyph(width, false);
        for (size_t i = 0; i < strip.count; ++i) {
            const GlyphRange& g = strip.glyphs[i];
            // xEnd is one past the glyph's last column, so it may equal the width. The check must
            // come before the loop that indexes inGlyph and the pixel rows by column.
            ASSERT_LE(g.xEnd, width) << g.character;
            int ink = 0;
            for (int x = g.xStart; x < g.xEnd; ++x) {
                inGlyph[x] = true;
                for (int y = 0; y < strip.lineHeight; ++y)
                    ink += Weight(alpha, x, y) > 0;
            }
            EXPECT_GT(ink, 10) << "glyph " << g.character << " is empty";
            // The ink stays off the box's edges, so neighbouring glyphs never touch.
            for (int y = 0; y < strip.lineHeight; ++y) {
                // Weights up to 28 are let through, so a softened edge may touch the outer columns
                // but nearly solid ink may not.
                EXPECT_EQ(0, Weight(alpha, g.xStart, y) > 28) << g.character << " fills its first column";
                EXPECT_EQ(0, Weight(alpha, g.xEnd - 1, y) > 28) << g.character << " fills its last column";
            }
        }
        int stray = 0;
        // This runs over the strip's full height, so it also covers rows below lineHeight that the
        // glyph loop did not visit.
        for (int y = 0; y < static_cast<int>(alpha.GetHeight()); ++y)
            for (int x = 0; x < width; ++x)
                stray += !inGlyph[x] && Weight(alpha, x, y) > 0;
        EXPECT_EQ(0, stray) << "pixels outside every glyph's columns";
    }
}

TEST_F(ImageMembersTest, MarbleMaskIsACircleAndEveryFrameTurnsThePattern)
{
    for (const char* first : {"/balls/red le/ball27_red_lef_01.png", "/balls/ezust oldal/Ball_ezust_oldal01.png",
                              "/balls/joker le/Ball_joker_le01.png", "/menu/lefthandBall/ball64cyan_old_001.png"}) {
        SCOPED_TRACE(first);
        KitSurface mask(&context);
        ASSERT_TRUE(Load(first, kAlpha, &mask));
        // The width serves as the height as well, so these pictures have to be square.
        const int size = static_cast<int>(mask.GetWidth());
        const double c = size / 2.0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Distance is taken from the pixel's centre, hence the half. At size 20, c is 10:
                // the corner pixel lies about 13.4 away, beyond 10.5, and must be clear, while
                // pixels nearer than 8.5 must be opaque. The ring between is left unchecked, as
                // the soft rim falls there.
                const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
                if (d > c + 0.5) {
                    EXPECT_EQ(0, Weight(mask, x, y)) << x << "," << y << " outside the circle";
                } else if (d < c - 1.5) {
                    EXPECT_EQ(31, Weight(mask, x, y)) << x << "," << y << " inside the circle";
                }
            }
        }
        KitSurface previous(&context);
        ASSERT_TRUE(Load(first, kColour, &previous));
        for (int n = 2; n <= 25; ++n) {
            KitSurface frame(&context);
            ASSERT_TRUE(Load(FrameName(first, n), kColour, &frame));
            int changed = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    changed += frame.Row(y)[x] != previous.Row(y)[x];
            // More than a twentieth of the square must differ: at size 20 that is 400 / 20 = 20,
            // so at least 21 pixels.
            EXPECT_GT(changed, size * size / 20) << "frame " << n << " looks like the one before";
            // The surface is emptied before it is loaded again. It then takes the frame just
            // checked, so each frame is compared with its direct predecessor and not with the
            // first.
            previous.FreePixels();
            ASSERT_TRUE(Load(FrameName(first, n), kColour, &previous));
        }
    }
}

TEST_F(ImageMembersTest, ImagesThatTurnKeepTheirContentInsideTheirCircle)
{
    for (const char* path : {"/elements/disc/tarcsa_red.png", "/elements/disc/tarcsa_gold.png",
                             "/elements/quoralith_game.png", "/elements/extra/extra_iranyito.png"}) {
        SCOPED_TRACE(path);
        KitSurface alpha(&context);
        ASSERT_TRUE(Load(path, kAlpha, &alpha));
        const int w = static_cast<int>(alpha.GetWidth()), h = static_cast<int>(alpha.GetHeight());
        // The largest circle that fits the picture, set by its shorter side. Ink beyond it, with
        // half a pixel allowed, could leave the picture's bounds as it turns.
        const double r = std::min(w, h) / 2.0;
        int outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                outside += std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) > r + 0.5 && Weight(alpha, x, y) > 0;
        EXPECT_EQ(0, outside);
    }
}

TEST_F(ImageMembersTest, ImagesDrawnAsOnePairShareTheirSize)
{
    // Both logos are paired with the same weight image, which ties the two logos to one size as
    // well.
    const std::pair<const char*, const char*> pairs[] = {
        {"/message/PleaseWaitLoadingGreen.png", "/message/PleaseWaitLoadingYellow.png"},
        {"/menu/Slider_a.png", "/menu/Slider_b.png"},
        {"/menu/mm_newGame_a.png", "/menu/mm_newGame_b.png"},
        {"/menu/mg_freegame_b.png", "/menu/mg_freegame_d.png"},
        {"/menu/back_a.png", "/menu/back_b.png"},
        {"/menu/mc_up_a.png", "/menu/mc_up_b.png"},
        {"/logo/tq7m.png", "/logo/tq7m_alfa.png"},
        {"/logo/owlrise.png", "/logo/tq7m_alfa.png"},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(std::string(first) + " and " + second);
        KitSurface a(&context), b(&context);
        ASSERT_TRUE(Load(first, kColour, &a));
        ASSERT_TRUE(Load(second, kColour, &b));
        EXPECT_EQ(a.GetWidth(), b.GetWidth());
        EXPECT_EQ(a.GetHeight(), b.GetHeight());
    }
    // The slider's hit band runs the label's height, which must reach past the bar below it.
    KitSurface label(&context), bar(&context);
    ASSERT_TRUE(Load("/menu/mo_music.png", kColour, &label));
    ASSERT_TRUE(Load("/menu/Slider_a.png", kColour, &bar));
    // With a bar 12 pixels high, the label must be at least 22.
    EXPECT_GE(label.GetHeight(), 10 + bar.GetHeight());
}

TEST_F(ImageMembersTest, LogoWeightImageLetsTheLogosShow)
{
    KitSurface weight(&context);
    ASSERT_TRUE(Load("/logo/tq7m_alfa.png", kPlain, &weight));
    // The width must hold before the samples below, which read as far as column 639.
    ASSERT_EQ(640u, weight.GetWidth());
    for (const auto& [x, y] : {std::pair{320, 240}, std::pair{0, 0}, std::pair{639, 479}})
        EXPECT_EQ(GreyPixel(255), weight.Row(y)[x]);
}

}  // namespace
