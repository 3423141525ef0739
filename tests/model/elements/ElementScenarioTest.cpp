#include "tests/model/elements/ElementTick.h"

#include "model/BoardTap.h"
#include "view/Menu.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where every marble of a level is: the places it can be in play, and the ways it can leave.
struct Census {
    int queued = 0;
    int rolling = 0;
    int inSlots = 0;
    int inTeleports = 0;

    int InPlay() const { return queued + rolling + inSlots + inTeleports; }
};

Census Count(const LevelController& game)
{
    Census census;
    census.queued = static_cast<int>(game.launchQueue.size());
    census.rolling = static_cast<int>(game.balls.size());
    census.inTeleports = static_cast<int>(game.physics->transits.size());
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        for (int row = 0; row < BOARD_ROWS; ++row)
            if (IsDisc(game.board[column][row].ground))
                for (int colour : game.board[column][row].slotColour)
                    census.inSlots += colour != 0;
    return census;
}

// Every frame counter of a cell stays within its idle value and its last frame.
struct FrameRange {
    const char* name;
    int CellRecord::*frame;
    int low, high;
};

// The low end is -1 where a counter has a separate idle value; emerge and trapdoor rest at 0.
constexpr FrameRange CELL_FRAMES[] = {
    {"bomb", &CellRecord::bombFrame, -1, 17},
    {"gravitron", &CellRecord::gravitronFrame, -1, 16},
    {"teleport", &CellRecord::teleportFrame, -1, 16},
    {"paint", &CellRecord::painterFrame, -1, 15},
    {"paint cool-down", &CellRecord::painterCooldown, -1, 19},
    {"gem hit", &CellRecord::gemHitFrame, -1, 15},
    {"emerge", &CellRecord::emergeFrame, 0, 13},
    {"egg", &CellRecord::eggFrame, -1, 16},
    {"piece", &CellRecord::pieceAlpha, -1, 255},
    {"trapdoor", &CellRecord::trapdoorOpening, 0, 12},
};

int GemValue(int kind)
{
    // Indexed from G_TYPE1, so kind must be one of eight consecutive values; G_TYPE1 + 2 gives
    // 1000.
    constexpr int VALUES[] = {500, 800, 1000, 1200, 1500, 1700, 2000, 2500};
    return VALUES[kind - G_TYPE1];
}

// A level of fixture maps played through the tick, with the board taps a player makes.
class ElementScenario : public ElementTick {
protected:
    void Play(int level)
    {
        std::wcscpy(game->menu->playerName, L"ELSA");
        game->StartNewGame();
        // The level is set after StartNewGame, which begins a game of its own; the load that
        // follows then takes the map of the wanted level.
        game->level = level;
        game->LoadCurrentLevel();
        ASSERT_TRUE(game->levelMapLoaded);
        supply = Count(*game).InPlay();
    }

    // A tap on the board during play, through the game's tap: arrows, a shot out of a disc, or a
    // quarter turn.
    void TapBoard(int x, int y)
    {
        SoundCueList played;
        BoardTap(*game).Tap(x, y, played);
    }

    // One tick, checking that every marble that left play went a known way and cost its penalty.
    void TickAndAccount()
    {
        const Census before = Count(*game);
        const int scoreBefore = game->score;
        const GemCountList wantedBefore = game->gemCounts;

        ++game->drawTicks;  // the board is drawn before each tick
        game->Update();
        for (const wchar_t* cue : game->soundCues)
            ++cues[cue];

        const Census after = Count(*game);
        const int completions = CountCues(*game, L"QUORALITH_ON") + CountCues(*game, L"QUORALITH_OK") +
                                CountCues(*game, L"QUORALITH_ON2OK");
        const int completionGain = 200 * CountCues(*game, L"QUORALITH_ON") + 600 * CountCues(*game, L"QUORALITH_OK") +
                                   300 * CountCues(*game, L"QUORALITH_ON2OK");
        int gemGain = 0;
        for (size_t i = 0; i < wantedBefore.size(); ++i)
            gemGain += (wantedBefore[i].count - game->gemCounts[i].count) * GemValue(wantedBefore[i].kind);
        // Frame 1 means the rail explosion began in this tick; it takes one marble but costs no
        // points, so it is absent from the score check below.
        const int exploded = game->railExplosion.frame == 1 ? 1 : 0;
        int fell = 0;
        // A falling ball is counted in the one tick when its life reads 98, so it is not counted
        // again on later ticks.
        for (const FallingBall& falling : game->fallingBalls)
            fell += falling.life == 98;
        // What remains after the known ways out. With 50 before, 45 after and one completion it is
        // 50 - 45 - 4 = 1, which must then be explained by a bomb or gravitron cue.
        const int destroyed = before.InPlay() - after.InPlay() - 4 * completions - exploded - fell;

        ASSERT_GE(destroyed, 0) << "marbles appeared from nowhere";
        if (destroyed > 0) {
            ASSERT_TRUE(CountCues(*game, L"BOMBA") + CountCues(*game, L"GRAVITRON") > 0) << "marbles vanished";
        }
        // A completion worth 600 with one marble destroyed in the same tick must change the score
        // by 500.
        ASSERT_EQ(game->score - scoreBefore, gemGain + completionGain - 100 * (fell + destroyed));

        consumed += 4 * completions;
        lost += exploded + fell + destroyed;
        // Within a tick destroyed absorbs any difference, so a sum that held before still holds.
        // It fails when marbles appear or vanish between two ticks, for example through a tap.
        ASSERT_EQ(after.InPlay() + consumed + lost, supply);
    }

    // The player fills this disc first: a quarter turn whenever a marble has dropped into its
    // up-facing slot, until it completes. Random taps leave it alone until then.
    void FillByTurning(int column, int row)
    {
        const CellRecord& disc = Cell(column, row);
        if (disc.ground != D_OFF || disc.discAngle % 90 != 0 || disc.completionCountdown != RESTING_COUNTDOWN)
            return;
        if (disc.slotColour[(disc.discAngle / 90) % 4] != 0)
            TapBoard(disc.x + 40, disc.y + 40);
    }

    bool FilledByTurning(int column, int row) const
    {
        return fillColumn == column && fillRow == row && game->board[column][row].ground == D_OFF;
    }

    // Taps fall on the discs and arrows of the board, at random points of their cells.
    void Run(int ticks, unsigned tapSeed)
    {
        std::vector<std::pair<int, int>> targets;
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            for (int row = 1; row < BOARD_ROWS; ++row)
                if (IsDisc(Cell(column, row).ground) || Cell(column, row).extraKind == E_DIRECTION)
                    targets.push_back({column, row});
        std::minstd_rand taps(tapSeed);
        for (int tick = 0; tick < ticks; ++tick) {
            if (tick % 4 == 0 && !targets.empty()) {
                const auto [column, row] = targets[taps() % targets.size()];
                const int x = CELL_SIZE * column + static_cast<int>(taps() % 80);
                const int y = CELL_SIZE * row + static_cast<int>(taps() % 80);
                // The three draws are made before this test, so skipping the tap does not shift
                // the sequence for later ones.
                if (!FilledByTurning(column, row))
                    TapBoard(x, y);
            }
            if (fillColumn >= 0)
                FillByTurning(fillColumn, fillRow);
            TickAndAccount();
            // An ASSERT in TickAndAccount leaves just that function, so Run has to look for the
            // failure and stop itself.
            if (HasFatalFailure())
                return;
            for (int column = 0; column < BOARD_COLUMNS; ++column) {
                for (int row = 0; row < BOARD_ROWS; ++row) {
                    const CellRecord& cell = game->board[column][row];
                    for (const FrameRange& range : CELL_FRAMES) {
                        ASSERT_GE(cell.*range.frame, range.low) << range.name;
                        ASSERT_LE(cell.*range.frame, range.high) << range.name;
                    }
                }
            }
            for (const BallRecord& ball : game->balls) {
                ASSERT_TRUE(IsMarbleColour(ball.colour));
                ASSERT_GE(ball.rollFrame, 0);
                ASSERT_LE(ball.rollFrame, 24);
            }
            for (const GemRecord& gem : game->gems) {
                ASSERT_GE(gem.sparkleFrame, 0);
                ASSERT_LE(gem.sparkleFrame, 14);
            }
            for (const FallingBall& falling : game->fallingBalls) {
                ASSERT_GE(falling.life, 0);
                ASSERT_LE(falling.life, 100);
            }
        }
    }

    // A column of -1 means that no disc is filled by turning, as in the second scenario.
    int fillColumn = -1;
    int fillRow = -1;
    int supply = 0;
    int consumed = 0;
    int lost = 0;
    std::map<std::wstring, int> cues;
};

TEST_F(ElementScenario, EveryElementActsOnTheMarblesAndNoMarbleIsLostUnaccounted)
{
    Play(31);
    EXPECT_EQ(supply, 56);
    // The first disc under the rail paints every marble dropping into it blue, its own colour.
    fillColumn = 4;
    fillRow = 1;
    ASSERT_EQ(Cell(fillColumn, fillRow).extraKind, E_PAINT);
    // The seed fixes the tap sequence, so changing it or the length can leave one of the cues
    // below unheard.
    Run(5000, 1);
    EXPECT_EQ(Cell(fillColumn, fillRow).ground, D_OK);
    EXPECT_GT(cues[L"QUORALITH_OK"], 0);
    EXPECT_GT(consumed, 0);
    for (const wchar_t* cue : {L"BALLK_UTKOZESE", L"COLORGATE", L"RUGO", L"PAINTING", L"TELEPORT_IN", L"TELEPORT_OUT",
                               L"GEM_UTKOZES", L"BOMBA", L"GRAVITRON", L"TRAPDOOR"}) {
        // A cue that was not heard reads as 0, because operator[] adds a missing key with that
        // value.
        EXPECT_GT(cues[cue], 0) << cue;
    }
    EXPECT_GT(lost, 0);
}

TEST_F(ElementScenario, ALevelWithOddlyPlacedElementsPlaysWithinTheBoard)
{
    Play(30);
    // Nothing is checked after the run: the counter ranges and the marble account inside it are
    // the test.
    Run(3000, 2);
}

}  // namespace
