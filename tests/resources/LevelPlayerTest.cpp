// The level player plays the shipped levels through the game's tick with board taps alone, at
// most one tap per board draw, and wins every one of them for at least four seeds in five.

#include "LevelPlayer.h"
#include "LevelSession.h"
#include "model/LevelController.h"
#include "tests/resources/ShippedMaps.h"
#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// CI may play fewer seeds; the full five run by default (QUORALITH_PLAYER_SEEDS sets the count).
int SeedCount()
{
    const char* seeds = std::getenv("QUORALITH_PLAYER_SEEDS");
    const int count = seeds ? std::atoi(seeds) : LevelPlayer::SEEDS;
    return count > 0 && count <= LevelPlayer::SEEDS ? count : LevelPlayer::SEEDS;
}

class Played : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        LinkBuiltImageArchive();
    }
};

class ShippedLevelPlayed : public Played, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelPlayed, IsWonForFourSeedsInFive)
{
    const int seeds = SeedCount();
    int wins = 0;
    for (int index = 0; index < seeds; ++index) {
        const LevelFigures figures = LevelPlayer::Play(GetParam(), LevelPlayer::Seed(index));
        wins += figures.won;
        if (!figures.won)
            std::printf("level %02d seed %u: lost after %d ticks and %d taps, %d marbles lost\n", GetParam(),
                        figures.seed, figures.ticks, figures.taps, figures.marblesLost);
    }
    EXPECT_GE(wins * 5, seeds * 4) << wins << " of " << seeds << " seeds won";
}

std::string LevelName(const ::testing::TestParamInfo<int>& info)
{
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", info.param);
    return std::string(name);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedLevelPlayed, ::testing::Range(0, LEVEL_COUNT), LevelName);

// Nothing but the taps decides a play: the same taps on a fresh game from the same seed come to
// the same end, tick for tick, and so does a second replay.
TEST_F(Played, TheSameTapsFromTheSameSeedComeToTheSameEnd)
{
    for (const int level : {12, 46, 54}) {
        SCOPED_TRACE(level);
        const LevelPlayer::Plan plan = LevelPlayer::Think(level, LevelPlayer::Seed(1));
        ASSERT_FALSE(plan.taps.empty());
        for (int replay = 0; replay < 2; ++replay) {
            const LevelFigures again = LevelPlayer::Replay(level, LevelPlayer::Seed(1), plan.taps);
            EXPECT_EQ(again.won, plan.figures.won);
            EXPECT_EQ(again.ticks, plan.figures.ticks);
            EXPECT_EQ(again.taps, plan.figures.taps);
            EXPECT_EQ(again.score, plan.figures.score);
            EXPECT_EQ(again.marblesLost, plan.figures.marblesLost);
        }
    }
}

// The board is drawn every 35 ms and ticks every 40 ms: eight draws to seven ticks, and a tap only
// after a draw, one at that.
TEST_F(Played, ATapFollowsEachBoardDrawAndNoMore)
{
    LevelSession session(1, LevelPlayer::Seed(0));
    EXPECT_FALSE(session.Tap(200, 120));
    int draws = 0;
    const int ticksBefore = session.Figures().ticks;
    for (int draw = 0; draw < 80; ++draw) {
        ASSERT_TRUE(session.NextDraw());
        ++draws;
        EXPECT_TRUE(session.Tap(630, 470));
        EXPECT_FALSE(session.Tap(630, 470));
    }
    EXPECT_EQ(session.Figures().ticks - ticksBefore, 70);
    EXPECT_EQ(session.Taps().size(), 80u);
    EXPECT_EQ(session.Taps().back().draw, draws);
}

// Seeds deal different queues, and the player's figures are what the level took.
TEST_F(Played, TheFiguresOfAPlayTellWhatTheLevelTook)
{
    const LevelFigures first = LevelPlayer::Play(0, LevelPlayer::Seed(0));
    EXPECT_TRUE(first.won);
    EXPECT_EQ(first.discs, 1);
    EXPECT_EQ(first.colours, 1);
    EXPECT_EQ(first.livesUsed, 0);
    EXPECT_EQ(first.marblesLost, 0);
    // Four marbles complete the disc and go; what is left of the five is spare.
    EXPECT_EQ(first.marblesSpare, first.marbles - 4);
    EXPECT_GT(first.taps, 0);
    EXPECT_GT(first.ticks, 0);
}

// The first level is the quickest of the teaching levels to win.
TEST_F(Played, TheFirstLevelIsWonSoonerThanEveryOtherTeachingLevel)
{
    const LevelFigures first = LevelPlayer::Play(0, LevelPlayer::Seed(0));
    ASSERT_TRUE(first.won);
    for (int level = 1; level < 15; ++level) {
        const LevelFigures other = LevelPlayer::Play(level, LevelPlayer::Seed(0));
        EXPECT_LT(first.ticks, other.ticks) << "level " << level;
    }
}

}  // namespace
