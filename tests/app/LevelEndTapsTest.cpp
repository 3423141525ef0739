// Taps on the board while a level-end message shows: for its first 50 draws they move nothing on;
// after that a tap ends the message at once, to the score table or to the level played again. The
// closing pictures of a won game never move on at a tap.

#include "tests/app/GameRun.h"

#include "model/ElementCodes.h"

#include <ostream>
#include <string>

namespace {

struct MessageCase {
    const char* name;
    int id;
    int stateAfter;  // after a tap past the first 50 draws
    bool cleared;    // that tap ends the message
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class LevelEndTaps : public GameRun, public ::testing::WithParamInterface<MessageCase> {
protected:
    // The message shown for that many draws, and a tap on the board where no disc lies.
    void TapAfter(WatchedGame& game, int draws) const
    {
        LevelController& level = game.Game();
        level.messageStartTick = static_cast<int>(level.drawTicks) - draws;
        for (int row = 0; row < BOARD_ROWS; ++row)
            for (int column = 0; column < BOARD_COLUMNS; ++column)
                if (!IsDisc(level.board[column][row].ground)) {
                    Tap(column * CELL_SIZE + CELL_SIZE / 2, row * CELL_SIZE + CELL_SIZE / 2);
                    return;
                }
        ADD_FAILURE() << "no cell without a disc";
    }
    ScenarioStep TapAfterDraws(int draws) const
    {
        return Then("a tap after " + std::to_string(draws) + " draws",
                    [this, draws](WatchedGame& game) { TapAfter(game, draws); });
    }
    static ScenarioStep StillShown(int draws)
    {
        return Then("the message after the tap at " + std::to_string(draws), [draws](WatchedGame& game) {
            EXPECT_EQ(game.Game().state, STATE_PLAYING) << draws;
            EXPECT_EQ(game.Game().messageId, GetParam().id) << draws;
            EXPECT_NE(game.Game().messageStartTick, 0) << draws;
        });
    }
};

TEST_P(LevelEndTaps, AreIgnoredForTheFirst50DrawsAndThenMoveOn)
{
    const MessageCase& c = GetParam();
    Play(Join({NewGamePlaying("TAP"),
               {Then("the message",
                     [&c](WatchedGame& game) {
                         LevelController& level = game.Game();
                         level.lives = 2;
                         level.drawTicks = 1000;
                         if (c.id == MSG_GAME_WON) {
                             level.level = 66;
                             level.gameFinished = true;
                         }
                         ShowMessage(level, c.id, static_cast<int>(level.drawTicks));
                     }),
                TapAfterDraws(49), StillShown(49), TapAfterDraws(50), StillShown(50), TapAfterDraws(51),
                Then("the tap after 51 draws", [&c](WatchedGame& game) {
                    EXPECT_EQ(game.Game().state, c.stateAfter);
                    EXPECT_EQ(game.Game().messageId, c.cleared ? 0 : c.id);
                    if (c.cleared && c.stateAfter == STATE_PLAYING) {
                        EXPECT_LT(game.Game().drawTicks, 5u) << "the level loaded again";
                    }
                })}}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelEndTaps,
                         ::testing::Values(MessageCase{"LevelUp", MSG_LEVEL_UP, STATE_SCORE_TABLE, true},
                                           MessageCase{"LevelFailed", MSG_LEVEL_FAILED, STATE_PLAYING, true},
                                           MessageCase{"NotEnoughColours", MSG_NOT_ENOUGH_COLOURS, STATE_PLAYING, true},
                                           MessageCase{"NotEnoughMarbles", MSG_NOT_ENOUGH_MARBLES, STATE_PLAYING, true},
                                           MessageCase{"GameWon", MSG_GAME_WON, STATE_PLAYING, false}),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
