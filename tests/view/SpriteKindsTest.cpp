// Every sprite kind that blends draws its image at its position and opacity through its alpha
// image, partly off the screen too, and a missing or damaged image leaves it empty.

#include "tests/view/SpriteFixture.h"

#include "view/BallAnimation.h"
#include "view/DiscSprite.h"
#include "view/RotoSprite.h"
#include "view/Sprite.h"
#include "view/SpriteAnimation.h"
#include "view/WaveSprite.h"

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <tuple>

namespace {

using Paths = std::initializer_list<const wchar_t*>;

// One sprite kind: loads the paths into one fresh sprite in turn (for an animation, one frame each,
// the last one shown), places it, sets its opacity and draws it.
struct SpriteKind {
    // Becomes part of the generated test names, so it must be unique in kKinds and hold only
    // letters, digits and underscores.
    const char* name;
    // A std::function, so that the table can hold both instances of DrawLoaded and lambdas for the
    // kinds that need other calls.
    std::function<void(KitContext*, ResourceArchive*, Paths, int x, int y, int opacity, KitSurface*)> draw;
};

// The kinds loaded with Load and drawn with Draw at their own opacity.
template <class Kind>
void DrawLoaded(KitContext* c, ResourceArchive* a, Paths paths, int x, int y, int opacity, KitSurface* dest)
{
    Kind sprite(c);
    // All paths go into the same sprite, so with a good path followed by a bad one the draw shows
    // whether the failed load cleared the earlier image.
    for (const wchar_t* path : paths)
        sprite.Load(a, path);
    sprite.SetPosition(x, y);
    sprite.SetOpacity(opacity);
    sprite.Draw(dest);
}

const SpriteKind kKinds[] = {
    {"Sprite", DrawLoaded<Sprite>},
    {"DiscSprite", DrawLoaded<DiscSprite>},
    {"RotoSprite", DrawLoaded<RotoSprite>},
    {"WaveSprite",
     [](KitContext* c, ResourceArchive* a, Paths paths, int x, int y, int opacity, KitSurface* dest) {
         WaveSprite sprite(c);
         for (const wchar_t* path : paths)
             sprite.Load(a, path);
         sprite.SetPosition(x, y);
         // The opacity under test goes in as the last argument of DrawWave, while the sprite's own
         // stays at 255. The amplitude of 0.0f gives every column an offset of 0, so the image
         // keeps the plain rectangle the shared checks expect.
         sprite.SetOpacity(255);
         sprite.DrawWave(dest, 3, 2.5f, 0.0f, opacity);
     }},
    {"SpriteAnimation",
     [](KitContext* c, ResourceArchive* a, Paths paths, int x, int y, int opacity, KitSurface* dest) {
         SpriteAnimation animation(c);
         // A green frame in front of the tested ones: were the wrong frame shown, its green would
         // fail checks that expect red or background.
         animation.AddFrame(a, L"/green.png");
         for (const wchar_t* path : paths)
             animation.AddFrame(a, path);
         animation.SetPosition(x, y);
         animation.SetOpacity(opacity);
         // The last frame is the one from the last path. After a bad path the load test expects
         // nothing drawn, so a failed frame must not leave the red one before it on show.
         animation.SetFrame(animation.FrameCount() - 1);
         animation.Draw(dest);
     }},
    {"BallAnimation",
     [](KitContext* c, ResourceArchive* a, Paths paths, int x, int y, int opacity, KitSurface* dest) {
         BallAnimation animation(c);
         animation.AddFrame(a, L"/green.png");
         for (const wchar_t* path : paths) {
             // Each path serves as mask and as frame, so the clear last column of plain.png comes
             // from the mask, and a bad path damages both.
             animation.LoadMask(a, path);
             animation.AddFrame(a, path);
         }
         animation.SetPosition(x, y);
         animation.SetOpacity(opacity);
         animation.SetFrame(animation.FrameCount() - 1);
         animation.Draw(dest);
     }},
};

struct Placement {
    int x, y;
};

// GoogleTest finds these by argument-dependent lookup, so they have to stay in the namespace of
// their types; without them a failure would print raw bytes.
void PrintTo(const SpriteKind& kind, std::ostream* out) { *out << kind.name; }
void PrintTo(const Placement& at, std::ostream* out) { *out << "(" << at.x << ", " << at.y << ")"; }

class SpriteKindDrawTest : public SpriteFixture,
                           public ::testing::WithParamInterface<std::tuple<SpriteKind, int, Placement>> {};

TEST_P(SpriteKindDrawTest, DrawsAtItsPositionAndOpacityThroughItsAlpha)
{
    const auto& [kind, opacity, at] = GetParam();
    kind.draw(&context, &archive, {L"/plain.png"}, at.x, at.y, opacity, &dest);

    // The values -1 and 256 lie outside the range and are expected to draw nothing, just like 0,
    // rather than being clamped.
    const bool drawn = opacity > 0 && opacity <= 255;
    // Opacity 128 is expected to match BlendPixel to the bit, and 255 to give pure red with no
    // rounding loss.
    const Pixel inside = !drawn           ? kBackground
                         : opacity == 255 ? kRed
                                          : BlendPixel(kBackground, kRed, BlendFraction(FullWeight, opacity));
    // Only the part on the surface can be read back. At (-2, -1) that is columns 0 to 3 and rows 0
    // to 2, with the clear column at x = 3; at (28, 22) it is columns 28 to 31 and rows 22 and 23,
    // and the clear column falls off the edge.
    for (int y = std::max(at.y, 0); y < std::min(at.y + kPlainHeight, kDestHeight); ++y) {
        for (int x = std::max(at.x, 0); x < std::min(at.x + kPlainWidth, kDestWidth); ++x) {
            const bool clear = x == at.x + kPlainWidth - 1;
            ASSERT_EQ(clear ? kBackground : inside, At(x, y)) << x << "," << y;
        }
    }
    ExpectBackgroundOutside(at.x, at.y, kPlainWidth, kPlainHeight);
}

// Six kinds, five opacities and three places make 90 tests.
INSTANTIATE_TEST_SUITE_P(KindsOpacitiesAndPlaces, SpriteKindDrawTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Values(255, 128, 0, -1, 256),
                                            ::testing::Values(Placement{7, 5}, Placement{-2, -1}, Placement{28, 22})),
                         [](const auto& info) {
                             const Placement at = std::get<2>(info.param);
                             std::string name = std::string(std::get<0>(info.param).name) + "_opacity" +
                                                std::to_string(std::get<1>(info.param)) + "_at" + std::to_string(at.x) +
                                                "_" + std::to_string(at.y);
                             // GoogleTest does not accept a minus sign in a test name, so -1 at
                             // (-2, -1) ends as "_opacitym1_atm2_m1".
                             for (char& c : name)
                                 if (c == '-')
                                     c = 'm';
                             return name;
                         });

class SpriteKindLoadTest : public SpriteFixture,
                           public ::testing::WithParamInterface<std::tuple<SpriteKind, const wchar_t*>> {};

TEST_P(SpriteKindLoadTest, MissingOrDamagedImageLeavesTheSpriteEmptyAfterAGoodOne)
{
    const auto& [kind, bad] = GetParam();
    // The good image goes first at full opacity, so anything left of it would show as red at (7,
    // 5).
    kind.draw(&context, &archive, {L"/plain.png", bad}, 7, 5, 255, &dest);
    ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(KindsAndBadMembers, SpriteKindLoadTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(L"/missing.png", L"/damaged.png")),
                         [](const auto& info) {
                             // Compared as a std::wstring because comparing the bare pointers
                             // would compare addresses, not text.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::wstring(std::get<1>(info.param)) == L"/missing.png" ? "_missing"
                                                                                              : "_damaged");
                         });

}  // namespace
