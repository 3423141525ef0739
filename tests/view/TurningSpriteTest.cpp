// Discs, turned sprites and marbles: a growing angle turns clockwise on the screen (y down), quarter
// angles of a marble come from its pre-turned copies, and a zoom scales about the image's centre.

#include "tests/view/SpriteFixture.h"

#include "view/BallAnimation.h"
#include "view/DiscSprite.h"
#include "view/RotoSprite.h"

#include <optional>
#include <ostream>
#include <vector>

namespace {

enum class Corner { TopLeft, TopRight, BottomRight, BottomLeft };

class TurningSpriteTest : public SpriteFixture {
protected:
    // The turn image drawn whole at (left, top): blue with its green marker in one corner.
    void ExpectMarker(int left, int top, Corner corner)
    {
        const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
        const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
        for (int y = 0; y < kTurnSize; ++y) {
            for (int x = 0; x < kTurnSize; ++x) {
                const bool inX = right ? x >= kTurnSize - 2 : x < 2;
                const bool inY = bottom ? y >= kTurnSize - 2 : y < 2;
                ASSERT_EQ(inX && inY ? kGreen : kBlue, At(left + x, top + y)) << x << "," << y;
            }
        }
        ExpectBackgroundOutside(left, top, kTurnSize, kTurnSize);
    }

    // The turn image scaled to half about its centre, in its box at (left, top): rows and
    // columns 2 to 5, the marker's quarter in the given corner of that square.
    void ExpectHalfSizeMarker(int left, int top, Corner corner)
    {
        const int markerX = corner == Corner::TopRight ? 5 : 2;
        for (int y = 2; y < 6; ++y)
            for (int x = 2; x < 6; ++x)
                EXPECT_EQ(x == markerX && y == 2 ? kGreen : kBlue, At(left + x, top + y)) << x << "," << y;
        ExpectBackgroundOutside(left + 2, top + 2, 4, 4);
    }

    // A fresh disc, so that no earlier turn is left in its scratch surfaces.
    void DrawDisc(const wchar_t* path, int x, int y, int angle)
    {
        ClearDest();
        DiscSprite disc(&context);
        disc.Load(&archive, path);
        disc.SetPosition(x, y);
        disc.SetAngle(angle);
        disc.Draw(&dest);
    }

    // The mean column and row of the bright pixels.
    std::pair<double, double> BrightCentre() const
    {
        double sumX = 0, sumY = 0;
        int count = 0;
        for (int y = 0; y < kDestHeight; ++y) {
            for (int x = 0; x < kDestWidth; ++x) {
                if (PixelRed(At(x, y)) > 128) {
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                    ++count;
                }
            }
        }
        EXPECT_GT(count, 0);
        return {sumX / count, sumY / count};
    }
};

TEST_F(TurningSpriteTest, TurnedDiscTurnsClockwiseOnTheScreenWithAGrowingAngle)
{
    const double centre = kDiscSize / 2.0;
    double previousX = centre;
    for (int angle : {20, 45, 70}) {
        SCOPED_TRACE(angle);
        DrawDisc(L"/disc.png", 0, 0, angle);
        const auto [x, y] = BrightCentre();
        EXPECT_GT(x, previousX + 1) << "the bar at the top moves right as the angle grows";
        EXPECT_LT(y, centre - 2) << "and stays in the top half";
        previousX = x;
    }
    DrawDisc(L"/disc.png", 0, 0, -45);
    EXPECT_LT(BrightCentre().first, centre - 2);
}

TEST_F(TurningSpriteTest, TurnedDiscShowsNothingOfAnEarlierTurn)
{
    // One disc sprite serves every disc of its colour; the corners a turn leaves uncovered kept
    // what an earlier turn had put into its scratch surfaces.
    DrawDisc(L"/disc.png", 0, 0, 45);
    std::vector<Pixel> fresh;
    for (int y = 0; y < kDestHeight; ++y)
        for (int x = 0; x < kDestWidth; ++x)
            fresh.push_back(At(x, y));
    DiscSprite disc(&context);
    disc.Load(&archive, L"/disc.png");
    for (int angle : {20, 70, 45}) {
        ClearDest();
        disc.SetAngle(angle);
        disc.Draw(&dest);
    }
    for (int y = 0; y < kDestHeight; ++y)
        for (int x = 0; x < kDestWidth; ++x)
            ASSERT_EQ(fresh[y * kDestWidth + x], At(x, y)) << x << "," << y;
}

TEST_F(TurningSpriteTest, DiscAtAMultipleOfNinetyDegreesIsDrawnUnturned)
{
    for (int angle : {0, 90, 180, 360, -90}) {
        SCOPED_TRACE(angle);
        DrawDisc(L"/turn.png", 5, 3, angle);
        ExpectMarker(5, 3, Corner::TopLeft);
    }
}

TEST_F(TurningSpriteTest, RotoSpriteIsTurnedByItsAngleModuloAFullTurn)
{
    const std::pair<int, Corner> cases[] = {{0, Corner::TopLeft},      {90, Corner::TopRight},
                                            {450, Corner::TopRight},   {180, Corner::BottomRight},
                                            {-90, Corner::BottomLeft}, {630, Corner::BottomLeft}};
    for (const auto& [angle, corner] : cases) {
        SCOPED_TRACE(angle);
        ClearDest();
        RotoSprite sprite(&context);
        sprite.Load(&archive, L"/turn.png");
        sprite.SetPosition(6, 2);
        sprite.SetAngle(angle);
        sprite.Draw(&dest);
        ExpectMarker(6, 2, corner);
    }
}

TEST_F(TurningSpriteTest, RotoSpriteZoomScalesAboutTheCentreOfItsOwnBox)
{
    RotoSprite sprite(&context);
    sprite.Load(&archive, L"/turn.png");
    sprite.SetPosition(6, 2);
    sprite.SetZoom(50);
    sprite.Draw(&dest);
    ExpectHalfSizeMarker(6, 2, Corner::TopLeft);
}

// A marble drawn with the angle set before the frame (and, where given, changed after it).
struct MarbleCase {
    const char* name;
    int angle;
    int zoom;
    std::optional<int> angleAfterFrame;
    enum { Whole, HalfSize, EighthTurn } shape;
    Corner corner;
};

void PrintTo(const MarbleCase& c, std::ostream* out) { *out << c.name; }

class MarbleAngleTest : public TurningSpriteTest, public ::testing::WithParamInterface<MarbleCase> {};

TEST_P(MarbleAngleTest, DrawsTheCopyAndTurnItsAngleAndZoomCallFor)
{
    const MarbleCase& c = GetParam();
    BallAnimation marble(&context);
    marble.LoadMask(&archive, L"/turn.png");
    marble.AddFrame(&archive, L"/turn.png");
    marble.SetPosition(9, 4);
    marble.SetZoom(c.zoom);
    marble.SetAngle(c.angle);
    marble.SetFrame(0);
    if (c.angleAfterFrame)
        marble.SetAngle(*c.angleAfterFrame);
    marble.Draw(&dest);

    switch (c.shape) {
    case MarbleCase::Whole: ExpectMarker(9, 4, c.corner); break;
    case MarbleCase::HalfSize: ExpectHalfSizeMarker(9, 4, c.corner); break;
    case MarbleCase::EighthTurn:
        // The frame is turned, the mask is not: the corners the turned frame leaves are drawn black.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{7, 0}, std::pair{0, 7}, std::pair{7, 7}})
            EXPECT_EQ(kBlack, At(9 + x, 4 + y)) << x << "," << y;
        EXPECT_EQ(kBlue, At(9 + 4, 4 + 4));
        ExpectBackgroundOutside(9, 4, kTurnSize, kTurnSize);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AnglesAndZooms, MarbleAngleTest,
    ::testing::Values(
        MarbleCase{"Unturned", 0, 100, {}, MarbleCase::Whole, Corner::TopLeft},
        MarbleCase{"QuarterTurn", 90, 100, {}, MarbleCase::Whole, Corner::TopRight},
        MarbleCase{"HalfTurn", 180, 100, {}, MarbleCase::Whole, Corner::BottomRight},
        MarbleCase{"ThreeQuarterTurn", 270, 100, {}, MarbleCase::Whole, Corner::BottomLeft},
        MarbleCase{"BeyondAFullTurn", 450, 100, {}, MarbleCase::Whole, Corner::TopRight},
        MarbleCase{"NegativeQuarterUsesTheUnturnedFrames", -90, 100, {}, MarbleCase::Whole, Corner::TopLeft},
        MarbleCase{"AngleSetAfterTheFrameKeepsTheCopyChosen", 0, 100, 90, MarbleCase::Whole, Corner::TopLeft},
        MarbleCase{"EighthTurnTurnsTheFrameNotTheMask", 45, 100, {}, MarbleCase::EighthTurn, Corner::TopLeft},
        MarbleCase{"HalfZoomScalesFrameAndMask", 0, 50, {}, MarbleCase::HalfSize, Corner::TopLeft},
        MarbleCase{"HalfZoomAtAQuarterScalesTheTurnedCopy", 90, 50, {}, MarbleCase::HalfSize, Corner::TopRight}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
