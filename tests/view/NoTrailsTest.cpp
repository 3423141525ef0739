// The board is never cleared while a level is played: each draw repaints only the cells the redraw
// marking flagged. After a long, busy game the screen must still show what one whole repaint of the
// same moment shows: no trail of a rolling marble, no stale slot marble after a disc has turned, no
// ghost of a gem, an effect or a message; and so must every tick after the moments that the
// marking once left traces of: edge pictures, effects that run out, turning and trembling discs.

#include "harness/HeadlessLevel.h"
#include "harness/RandomPlayer.h"
#include "tests/view/BusyArchive.h"
#include "tests/view/TrailCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct BusyGame {
    int level;
    bool shadows;
    bool specialEffects;
    unsigned seed;
    bool hints;
};

class NoTrails : public ::testing::TestWithParam<BusyGame> {};

std::string Name(const ::testing::TestParamInfo<BusyGame>& info)
{
    const BusyGame& game = info.param;
    return "Level" + std::to_string(game.level) + (game.shadows ? "Shadows" : "NoShadows") +
           (game.specialEffects ? "Effects" : "NoEffects") + (game.hints ? "Hints" : "") + "Seed" +
           std::to_string(game.seed);
}

TEST_P(NoTrails, TwoThousandTicksOfDirtyCellRepaintLeaveTheFrameOfAWholeRepaint)
{
    const BusyGame& busy = GetParam();
    LevelOptions options;
    options.level = busy.level;
    options.seed = busy.seed;
    options.shadows = busy.shadows;
    options.specialEffects = busy.specialEffects;
    options.hints = busy.hints;
    HeadlessLevel level(QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs", options);
    level.SetPlayer(RandomPlayer(busy.seed, 3));

    for (int stretch = 1; stretch <= 20; ++stretch) {
        level.Play(100);
        ASSERT_TRUE(DrawsWithoutTrail(level, Name({busy, 0}) + "-after-" + std::to_string(stretch * 100)));
    }
}

INSTANTIATE_TEST_SUITE_P(BusyLevels, NoTrails,
                         ::testing::Values(BusyGame{64, true, true, 4242, true},
                                           BusyGame{64, false, false, 4242, false}, BusyGame{65, true, true, 77, false},
                                           BusyGame{40, true, false, 9, true}, BusyGame{59, false, true, 123, false},
                                           BusyGame{13, true, true, 5, false}),
                         Name);

}  // namespace

namespace {

// One moment the marking must paint over once it has passed, set up on the busy fixture level
// before the first tick; a seeded player keeps marbles rolling meanwhile.
struct TrailScenario {
    const char* name;
    bool shadows;
    bool specialEffects;
    int ticks;
    std::function<void(LevelController&)> setUp;
    bool player = true;
};

CellRecord& At(LevelController& game, int column, int row) { return game.board[column][row]; }

// The busy fixture level 20 ticks in, seeded, played as by a player who has dismissed the hints.
class BusyMoment {
public:
    BusyMoment(const std::string& name, bool shadows, bool specialEffects)
        : archive(name), level(archive.Path(), Options(shadows, specialEffects))
    {
        level.Play(20);
    }

    HeadlessLevel& Level() { return level; }

private:
    static LevelOptions Options(bool shadows, bool specialEffects)
    {
        LevelOptions options;
        options.seed = 99;
        options.shadows = shadows;
        options.specialEffects = specialEffects;
        options.hints = false;
        return options;
    }

    BusyArchive archive;
    HeadlessLevel level;
};

void FillSlots(CellRecord& disc)
{
    const int colours[4] = {C_RED, C_GREEN, C_YELLOW, C_PINK};
    for (int slot = 0; slot < 4; ++slot) {
        disc.slotColour[slot] = colours[slot];
        disc.slotSpriteSet[slot] = SPRITES_SIDE;
    }
}

const TrailScenario SCENARIOS[] = {
    {"GemFlashAtARightEdgeGemPlace", true, true, 30,
     [](LevelController& game) {
         At(game, 3, 3).gemPlace = P_RIGHT;
         At(game, 3, 3).gemHitFrame = 0;
     }},
    {"GemFlashAtAnUpperEdgeGemPlace", false, true, 30,
     [](LevelController& game) {
         At(game, 5, 3).gemPlace = P_UP;
         At(game, 5, 3).gemHitFrame = 0;
     }},
    {"BombExplosionRunsOut", true, true, 30, [](LevelController& game) { At(game, 5, 2).bombFrame = 0; }},
    {"TeleportFlashRunsOut", false, true, 30, [](LevelController& game) { At(game, 5, 3).teleportFrame = 0; }},
    {"GravitronSwirlRunsOut", true, true, 30, [](LevelController& game) { At(game, 4, 4).gravitronFrame = 0; }},
    {"PaintBlotFadesOut", false, true, 50, [](LevelController& game) { At(game, 2, 4).painterFrame = 0; }},
    {"RailExplosionBesideTheStripsEnd", true, true, 20,
     [](LevelController& game) {
         game.railExplosion = RailExplosion{470, 0};
     }},
    {"DiscTurningWithFourMarbles", true, true, 20,
     [](LevelController& game) {
         CellRecord& disc = At(game, 2, 1);
         FillSlots(disc);
         disc.discAngle -= 18;
         for (int& angle : disc.slotAngle)
             angle -= 18;
     }},
    {"DiscTurningWithoutShadowsOrEffects", false, false, 20,
     [](LevelController& game) {
         CellRecord& disc = At(game, 7, 3);
         FillSlots(disc);
         disc.discAngle -= 18;
     }},
    {"MarbleFallingFromATrapdoorAtTheLeftEdge", true, true, 60,
     [](LevelController& game) {
         At(game, 1, 3).trapdoorPlace = P_LEFT;
         At(game, 1, 3).trapdoorOpening = 12;
         FallingBall ball;
         ball.x = 67.0f;
         ball.y = 266.0f;
         ball.colour = C_BLUE;
         ball.spriteSet = SPRITES_SIDE;
         ball.life = 100;
         game.fallingBalls.push_back(ball);
     }},
    {"TremblingSlotMarblesNearAGravitron", true, true, 120,
     [](LevelController& game) {
         CellRecord& disc = At(game, 4, 1);
         FillSlots(disc);
         disc.idleTicks = 150;
     },
     false},
    {"TremblingSlotMarblesWithoutShadowsOrEffects", false, false, 120,
     [](LevelController& game) {
         CellRecord& disc = At(game, 4, 1);
         FillSlots(disc);
         disc.idleTicks = 150;
     },
     false},
    {"ExtrasAtTheirEdgesWithoutShadowsOrEffects", false, false, 600,
     [](LevelController& game) {
         At(game, 2, 3).extraPlace = P_LEFT;
         At(game, 4, 3).extraPlace = P_UP;
         At(game, 0, 3).extraPlace = P_RIGHT;
         At(game, 6, 3).extraPlace = P_DOWN;
     }},
    {"ExtrasAtTheirEdgesWithShadowsAndEffects", true, true, 600,
     [](LevelController& game) {
         At(game, 2, 3).extraPlace = P_LEFT;
         At(game, 4, 3).extraPlace = P_UP;
         At(game, 0, 3).extraPlace = P_RIGHT;
         At(game, 6, 3).extraPlace = P_DOWN;
     }},
};

class NoTrailAfter : public ::testing::TestWithParam<TrailScenario> {};

TEST_P(NoTrailAfter, EveryTickDrawsAsAWholeRepaint)
{
    const TrailScenario& scenario = GetParam();
    BusyMoment busy(std::string("trail-") + scenario.name, scenario.shadows, scenario.specialEffects);
    HeadlessLevel& level = busy.Level();
    // Set up as the level's map would have it: drawn whole once.
    scenario.setUp(level.Game());
    for (auto& column : level.Game().board)
        for (CellRecord& cell : column)
            cell.redrawCount = 1;
    level.Draw();
    if (scenario.player)
        level.SetPlayer(RandomPlayer(99, 5));
    for (int tick = 1; tick <= scenario.ticks; ++tick) {
        level.Play(1);
        ASSERT_TRUE(DrawsWithoutTrail(level, std::string(scenario.name) + "-tick-" + std::to_string(tick)));
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, NoTrailAfter, ::testing::ValuesIn(SCENARIOS),
                         [](const ::testing::TestParamInfo<TrailScenario>& info) {
                             return std::string(info.param.name);
                         });

// A disc of the busy level filled by hand with four marbles of one colour, and once its piece shows
// whole with four of the next: the slot marbles fade out, the piece emerges and fades in, a disc
// completed in its own colour glows gold over it. Every tick of each, its last included, must draw
// as a whole repaint, while the seeded player keeps the rest of the board busy.
struct CompletionTrail {
    const char* name;
    bool shadows;
    bool specialEffects;
    std::vector<int> fillings;
};

void PrintTo(const CompletionTrail& trail, std::ostream* out) { *out << trail.name; }

class NoTrailThroughCompletions : public ::testing::TestWithParam<CompletionTrail> {};

TEST_P(NoTrailThroughCompletions, EveryTickOfADiscsCompletionsDrawsAsAWholeRepaint)
{
    const CompletionTrail& trail = GetParam();
    BusyMoment busy(std::string("completion-") + trail.name, trail.shadows, trail.specialEffects);
    HeadlessLevel& level = busy.Level();
    level.SetPlayer(RandomPlayer(99, 5));
    CellRecord& disc = At(level.Game(), 0, 1);
    for (const int colour : trail.fillings) {
        for (int slot = 0; slot < 4; ++slot) {
            disc.slotColour[slot] = colour;
            disc.slotSpriteSet[slot] = SPRITES_SIDE;
        }
        disc.redrawCount = 1;
        for (int tick = 1; tick <= 100; ++tick) {
            level.Play(1);
            ASSERT_TRUE(DrawsWithoutTrail(level, std::string(trail.name) + "-colour-" + std::to_string(colour) +
                                                     "-tick-" + std::to_string(tick)));
        }
        ASSERT_EQ(disc.pieceAlpha, 255) << "colour " << colour;
    }
    EXPECT_EQ(disc.ground, trail.fillings.back() == disc.mapDiscColour ? D_OK : D_ON);
}

INSTANTIATE_TEST_SUITE_P(
    Completions, NoTrailThroughCompletions,
    ::testing::Values(CompletionTrail{"InItsOwnColour", true, true, {C_RED}},
                      CompletionTrail{"InAnotherColourThenInItsOwn", true, true, {C_BLUE, C_RED}},
                      CompletionTrail{
                          "InAnotherColourThenInItsOwnWithoutShadowsOrEffects", false, false, {C_GREEN, C_RED}}),
    [](const ::testing::TestParamInfo<CompletionTrail>& info) { return std::string(info.param.name); });

}  // namespace
