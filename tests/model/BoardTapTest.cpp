// A tap on the board during play: hints, direction changers, the shot out of a slot, the marble
// over the cell that keeps a disc still, and the start of a quarter turn with its sound.

#include "model/BoardTap.h"
#include "tests/model/elements/ElementTick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int DISC_COLUMN = 2;
constexpr int DISC_ROW = 2;
constexpr int DISC_X = DISC_COLUMN * CELL_SIZE;
constexpr int DISC_Y = DISC_ROW * CELL_SIZE;

// A red disc with track on every side and an arrow two cells to its right.
class BoardTapping : public ElementTick {
protected:
    void SetUp() override
    {
        ElementTick::SetUp();
        disc().ground = D_OFF;
        disc().discColour = C_RED;
        game->board[DISC_COLUMN][DISC_ROW - 1].ground = ST_UP_DOWN;
        game->board[DISC_COLUMN][DISC_ROW + 1].ground = ST_UP_DOWN;
        game->board[DISC_COLUMN - 1][DISC_ROW].ground = ST_RIGHT_LEFT;
        game->board[DISC_COLUMN + 1][DISC_ROW].ground = ST_RIGHT_LEFT;
        arrow().ground = ST_UP_RIGHT_DOWN_LEFT;
        arrow().extraKind = E_DIRECTION;
        game->drawTicks = 1;
    }

    CellRecord& disc() { return game->board[DISC_COLUMN][DISC_ROW]; }
    CellRecord& arrow() { return game->board[DISC_COLUMN + 2][DISC_ROW]; }

    std::vector<std::wstring> Tap(int x, int y)
    {
        SoundCueList played;
        BoardTap(*game).Tap(x, y, played);
        return {played.begin(), played.end()};
    }

    // The turn sound the generator picks next, leaving it where it was.
    static std::wstring NextTurnSound(unsigned int seed)
    {
        sys::srand(seed);
        const std::wstring sound = sys::rand() % 2 == 0 ? L"TARCSA_FORGATAS3" : L"TARCSA_FORGATAS4";
        sys::srand(seed);
        return sound;
    }
};

TEST_F(BoardTapping, ATapOnASlotShootsItsMarbleOutAndDoesNotTurnTheDisc)
{
    disc().slotColour[2] = C_GREEN;  // facing down at rest
    disc().idleTicks = 150;
    EXPECT_EQ(Tap(DISC_X + 40, DISC_Y + 70), std::vector<std::wstring>{L"BALLS_OUTSHOOT_DISC"});
    ASSERT_EQ(game->balls.size(), 1u);
    EXPECT_EQ(game->balls[0].colour, C_GREEN);
    EXPECT_EQ(game->balls[0].direction, D_DOWN);
    EXPECT_EQ(disc().slotColour[2], 0);
    EXPECT_EQ(disc().discAngle, 360);
    EXPECT_EQ(disc().idleTicks, 0);
}

TEST_F(BoardTapping, ATapOnARestingDiscWithNothingOverItStartsAQuarterTurnWithOneOfTheTwoSounds)
{
    for (unsigned int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        disc().discAngle = 360;
        for (int slot = 0; slot < 4; ++slot) {
            disc().slotAngle[slot] = 90 * slot;
            disc().slotShakeX[slot] = 3;
            disc().slotShakeY[slot] = -2;
        }
        const std::wstring sound = NextTurnSound(seed);
        EXPECT_EQ(Tap(DISC_X + 40, DISC_Y + 40), std::vector<std::wstring>{sound});
        EXPECT_EQ(disc().discAngle, 342);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(disc().slotAngle[slot], 90 * slot - 18);
            EXPECT_EQ(disc().slotShakeX[slot], 0);
            EXPECT_EQ(disc().slotShakeY[slot], 0);
        }
    }
}

TEST_F(BoardTapping, TheTurnBringsTheDiscAngleBackIntoOneCircle)
{
    struct Case {
        int before, after;
    };
    // From rest at 0 the angle wraps to 342; a tap during a turn takes 18 more at once.
    const Case cases[] = {{0, 342}, {360, 342}, {90, 72}, {342, 324}, {18, 0}, {10, 352}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        disc().discAngle = c.before;
        Tap(DISC_X + 40, DISC_Y + 40);
        EXPECT_EQ(disc().discAngle, c.after);
    }
}

TEST_F(BoardTapping, ATurningDiscShootsNothingButTurnsOn)
{
    disc().discAngle = 342;
    disc().slotColour[0] = C_GREEN;
    const std::wstring sound = NextTurnSound(3);
    EXPECT_EQ(Tap(DISC_X + 40, DISC_Y + 70), std::vector<std::wstring>{sound});
    EXPECT_TRUE(game->balls.empty());
    EXPECT_EQ(disc().discAngle, 324);
}

TEST_F(BoardTapping, ACompletingDiscIsLeftAlone)
{
    disc().completionCountdown = 12;
    disc().slotColour[2] = C_RED;
    disc().idleTicks = 40;
    EXPECT_TRUE(Tap(DISC_X + 40, DISC_Y + 70).empty());
    EXPECT_TRUE(Tap(DISC_X + 40, DISC_Y + 40).empty());
    EXPECT_TRUE(game->balls.empty());
    EXPECT_EQ(disc().discAngle, 360);
    EXPECT_EQ(disc().idleTicks, 40);
}

// The marble's box [bx, bx + 27] against the cell's inner [80c + 1, 80c + 79], both closed.
TEST_F(BoardTapping, AMarbleTouchingTheCellsInnerBoxKeepsTheDiscStill)
{
    struct Case {
        float x, y;
        bool keepsStill;
    };
    const Case cases[] = {
        {DISC_X - 26.0f, DISC_Y + 27.0f, true},   // right edge on the first inner column
        {DISC_X - 27.0f, DISC_Y + 27.0f, false},  // right edge on the cell's border
        {DISC_X + 79.0f, DISC_Y + 27.0f, true},   // left edge on the last inner column
        {DISC_X + 80.0f, DISC_Y + 27.0f, false},
        {DISC_X + 27.0f, DISC_Y - 26.0f, true},
        {DISC_X + 27.0f, DISC_Y - 27.0f, false},
        {DISC_X + 27.0f, DISC_Y + 79.0f, true},
        {DISC_X + 27.0f, DISC_Y + 80.0f, false},
        {DISC_X - 26.4f, DISC_Y + 27.0f, true},   // rounds up onto the first inner column
        {DISC_X - 26.5f, DISC_Y + 27.0f, false},  // a half rounds down
        {DISC_X + 79.4f, DISC_Y + 79.4f, true},
        {DISC_X + 79.6f, DISC_Y + 27.0f, false},  // rounds up to 80
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        disc().discAngle = 360;
        game->balls = {Marble(c.x, c.y, D_DOWN)};
        const bool turned = !Tap(DISC_X + 40, DISC_Y + 40).empty();
        EXPECT_EQ(turned, !c.keepsStill);
        EXPECT_EQ(disc().discAngle, c.keepsStill ? 360 : 342);
    }
}

TEST_F(BoardTapping, ATapOnAnArrowTurnsItWithItsSound)
{
    EXPECT_EQ(Tap(DISC_X + 2 * CELL_SIZE + 40, DISC_Y + 40), std::vector<std::wstring>{L"IRANYITO_FORGATAS"});
    EXPECT_EQ(arrow().arrowAngle, 15);
    // A turning arrow takes no tap; the cell under it is no disc, so nothing sounds.
    EXPECT_TRUE(Tap(DISC_X + 2 * CELL_SIZE + 40, DISC_Y + 40).empty());
    EXPECT_EQ(arrow().arrowAngle, 15);
}

TEST_F(BoardTapping, ACellThatIsNoDiscHasOnlyItsAnglesStepped)
{
    CellRecord& track = game->board[DISC_COLUMN][DISC_ROW + 1];
    track.slotShakeX[1] = 4;
    EXPECT_TRUE(Tap(DISC_X + 40, DISC_Y + CELL_SIZE + 40).empty());
    EXPECT_EQ(track.discAngle, 342);
    EXPECT_EQ(track.slotAngle[0], -18);
    EXPECT_EQ(track.slotShakeX[1], 4);
    // Not brought back into a circle either.
    track.discAngle = 0;
    Tap(DISC_X + 40, DISC_Y + CELL_SIZE + 40);
    EXPECT_EQ(track.discAngle, -18);
}

// While a level-up message is timed a tap can still shoot a marble out, but turns neither a disc
// nor an arrow.
TEST_F(BoardTapping, WhileAMessageIsTimedOnlyShotsGoOn)
{
    game->messageStartTick = 5;
    game->messageId = MSG_LEVEL_UP;
    disc().slotColour[2] = C_GREEN;
    EXPECT_EQ(Tap(DISC_X + 40, DISC_Y + 70), std::vector<std::wstring>{L"BALLS_OUTSHOOT_DISC"});
    game->balls.clear();
    EXPECT_TRUE(Tap(DISC_X + 40, DISC_Y + 40).empty());
    EXPECT_EQ(disc().discAngle, 360);
    EXPECT_TRUE(Tap(DISC_X + 2 * CELL_SIZE + 40, DISC_Y + 40).empty());
    EXPECT_EQ(arrow().arrowAngle, 0);
}

TEST_F(BoardTapping, APointBeyondTheBoardTouchesNoCell)
{
    const int points[][2] = {{640, 100}, {-1, 100}, {100, 480}, {100, -1}, {1279, 959}};
    for (const auto& point : points) {
        SCOPED_TRACE(::testing::Message() << point[0] << "," << point[1]);
        EXPECT_TRUE(Tap(point[0], point[1]).empty());
    }
    for (int c = 0; c < BOARD_COLUMNS; ++c)
        for (int r = 0; r < BOARD_ROWS; ++r)
            EXPECT_EQ(game->board[c][r].discAngle, 360) << c << "," << r;
}

TEST_F(BoardTapping, ATapOnAHintDismissesItsKindFirst)
{
    game->arrowHintsDismissed = false;
    game->discHintsDismissed = false;
    game->arrowHints.clear();
    game->discHints.clear();
    game->BuildHintMarkers();
    ASSERT_TRUE(game->hasArrowHints);
    ASSERT_TRUE(game->hasDiscHints);
    const HintMarker arrowHint = game->arrowHints[0];
    Tap(arrowHint.hitX + 10, arrowHint.hitY + 10);
    EXPECT_TRUE(game->arrowHintsDismissed);
    EXPECT_FALSE(game->discHintsDismissed);
    Tap(DISC_X + 40, DISC_Y + 40);
    EXPECT_TRUE(game->discHintsDismissed);
}

}  // namespace
