// The level player looks ahead on the game itself and comes back to where it stood. Taken while a
// marble is inside a teleport, a snapshot brings that marble back with the rest, and the game then
// plays on as it did the first time.

#include "GameSnapshot.h"
#include "harness/RandomPlayer.h"
#include "model/LevelController.h"
#include "os/SystemClock.h"
#include "tests/store/DataFolder.h"
#include "view/Menu.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int TELEPORT_LEVEL = 9;

class GameSnapshotTaken : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        LinkBuiltImageArchive();
        SetTickCountForTests(4242);
        game = std::make_unique<LevelController>(nullptr);
        game->ResetLevel();
        std::wcscpy(game->menu->playerName, L"SNAP");
        game->StartNewGame();
        game->level = TELEPORT_LEVEL;
        game->LoadCurrentLevel();
    }

    void TearDown() override
    {
        game.reset();
        DataFolder::TearDown();
    }

    // Where every marble in play is, and the score, after each of that many ticks.
    std::vector<std::string> TicksOn(int ticks)
    {
        std::vector<std::string> seen;
        for (int tick = 0; tick < ticks; ++tick) {
            game->Update();
            std::ostringstream line;
            line << "score " << game->score << " rolling";
            for (const BallRecord& ball : game->balls)
                line << ' ' << ball.colour << '@' << ball.x << ',' << ball.y;
            line << " inside";
            for (const TransitRecord& transit : game->physics->transits)
                line << ' ' << transit.ball.colour << '@' << transit.ball.x << ',' << transit.ball.y << '+'
                     << transit.ticks;
            seen.push_back(line.str());
        }
        return seen;
    }

    std::unique_ptr<LevelController> game;
};

TEST_F(GameSnapshotTaken, WhileAMarbleIsInsideATeleportBringsItBack)
{
    RandomPlayer player(5, 4);
    for (int tick = 0; tick < 5000 && game->messageId == 0 && game->physics->transits.empty(); ++tick) {
        ++game->drawTicks;
        player(*game);
        game->Update();
    }
    ASSERT_EQ(game->physics->transits.size(), 1u) << "no marble went into a teleport";
    const TransitRecord inside = game->physics->transits[0];

    GameSnapshot snapshot;
    snapshot.Take(*game);
    const std::vector<std::string> first = TicksOn(100);
    ASSERT_TRUE(game->physics->transits.empty()) << "the marble is still inside";
    snapshot.Restore(*game);

    ASSERT_EQ(game->physics->transits.size(), 1u);
    EXPECT_EQ(game->physics->transits[0].ball.colour, inside.ball.colour);
    EXPECT_EQ(game->physics->transits[0].ticks, inside.ticks);
    EXPECT_EQ(TicksOn(100), first);
}

}  // namespace
