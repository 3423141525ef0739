// The redraw marking against where the draw pass puts its pictures: shipped levels played tick by
// tick with random taps, each tick marked as the frame dispatcher marks it, and after every tick
// every cell a picture lies over, lay over, or reaches must be repainted.

#include "tests/view/DrawnFootprints.h"
#include "tests/view/MarkingBoard.h"

#include "harness/RandomPlayer.h"
#include "model/LevelController.h"
#include "os/Random.h"
#include "os/SystemClock.h"
#include "store/Settings.h"
#include "tests/store/DataFolder.h"
#include "view/RedrawMarking.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct PlayCase {
    int level;
    bool shadows;
    bool effects;
    bool edgePlaces;  // extras, gems and trapdoors moved to the edges of their cells
};

std::string CaseName(const ::testing::TestParamInfo<PlayCase>& info)
{
    std::ostringstream name;
    name << "Level" << info.param.level << (info.param.shadows ? "Shadows" : "")
         << (info.param.effects ? "Effects" : "") << (info.param.edgePlaces ? "AtEdges" : "")
         << (info.param.shadows || info.param.effects ? "" : "Plain");
    return name.str();
}

class MarkedPlay : public DataFolder, public ::testing::WithParamInterface<PlayCase> {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        LinkBuiltImageArchive();
        SetTickCountForTests(4242);
        sys::srand(1234);
        game = std::make_unique<LevelController>(nullptr);
        game->ResetLevel();
        game->settings->shadows = GetParam().shadows;
        game->settings->specialEffects = GetParam().effects;
        game->StartNewGame();
        Load();
        marking = std::make_unique<RedrawMarking>(*game);
    }

    void TearDown() override
    {
        marking.reset();
        game.reset();
        DataFolder::TearDown();
    }

    void Load()
    {
        game->level = GetParam().level;
        game->messageId = 0;
        game->messageStartTick = 0;
        game->LoadCurrentLevel();
        if (GetParam().edgePlaces)
            MoveToEdges();
    }

    void MoveToEdges()
    {
        static const int places[] = {P_LEFT, P_UP, P_RIGHT, P_DOWN};
        int next = 0;
        for (auto& column : game->board) {
            for (CellRecord& cell : column) {
                if (cell.extraKind != 0)
                    cell.extraPlace = places[next++ % 4];
                cell.gemPlace = places[next++ % 4];
                if (cell.trapdoorKind != 0)
                    cell.trapdoorPlace = places[next++ % 4];
            }
        }
        game->arrowHints.clear();
        game->discHints.clear();
        game->BuildHintMarkers();
    }

    std::unique_ptr<LevelController> game;
    std::unique_ptr<RedrawMarking> marking;
    // Taps as the player makes them between ticks, on every third tick.
    RandomPlayer player{7, 3};
};

TEST_P(MarkedPlay, EveryCellAPictureLiesOverLayOverOrReachesIsRepainted)
{
    TraceWatch watch(*game);
    int failures = 0;
    for (int tick = 1; tick <= 2000 && failures < 5; ++tick) {
        game->Draw(nullptr);
        player(*game);
        if (tick % 300 == 0)
            game->railTimer = 214.5f;  // the marble on the rail, if any, has waited too long
        game->Update();
        marking->MarkAfterTick();
        const std::string traces = watch.Check(*game);
        if (!traces.empty()) {
            ++failures;
            ADD_FAILURE() << "tick " << tick << ": " << traces;
        }
        if (game->messageId != 0) {  // the level is over: play it again from a fresh board
            Load();
            watch.Restart(*game);
        }
    }
}

// Every level twice, with opposite settings of the two options and the placements of the level
// and moved to the edges, the four settings taken in turn.
std::vector<PlayCase> PlayCases()
{
    std::vector<PlayCase> cases;
    for (int level = 0; level < 66; ++level) {
        const int options = level % 4;
        const bool edges = level / 4 % 2 == 1;
        cases.push_back({level, (options & 1) != 0, (options & 2) != 0, edges});
        cases.push_back({level, (options & 1) == 0, (options & 2) == 0, !edges});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, MarkedPlay, ::testing::ValuesIn(PlayCases()), CaseName);

// A disc left alone beside a gravitron: its marble trembles from idle tick 101, its offsets drawn
// at random and often both 0, and is pulled out at 201 into the gravitron, which swallows it.
class TremblingUnderAGravitron : public MarkingBoard, public ::testing::WithParamInterface<bool> {};

TEST_P(TremblingUnderAGravitron, ATremblingMarbleAndItsEndLeaveNoTrace)
{
    SetOptions(GetParam(), GetParam());
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        for (int row = 1; row < BOARD_ROWS; ++row)
            game->board[column][row].ground = 801;
    CellRecord& disc = DiscAt(*game, 2, 2);
    disc.slotColour[SLOT_RIGHT] = C_RED;
    disc.slotColour[SLOT_DOWN] = C_BLUE;
    disc.idleTicks = 100;
    ExtraAt(*game, 3, 2, E_GRAVITRON);
    TrackAt(*game, 4, 2);
    TraceWatch watch(*game);
    int trembles = 0;
    for (int tick = 1; tick <= 130; ++tick) {
        game->Update();
        marking->MarkAfterTick();
        trembles += disc.slotShakeY[SLOT_RIGHT] != 0;
        EXPECT_EQ(watch.Check(*game), "") << "tick " << tick;
    }
    EXPECT_EQ(disc.slotColour[SLOT_RIGHT], 0);
    EXPECT_GT(trembles, 10);
}

INSTANTIATE_TEST_SUITE_P(Options, TremblingUnderAGravitron, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

// A red disc filled with four marbles of one colour, then, once its piece shows whole, with four of
// another: the slot marbles fade out, the piece emerges and fades in, a gold disc glows over its
// own colour. Every step is repainted, the last of each fade too.
struct CompletionCase {
    const char* name;
    bool options;  // the shadow and special-effects options
    std::vector<int> fillings;
};

void PrintTo(const CompletionCase& c, std::ostream* out) { *out << c.name; }

class CompletedDisc : public MarkingBoard, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletedDisc, EveryStepOfItsCompletionsIsRepainted)
{
    SetOptions(GetParam().options, GetParam().options);
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        for (int row = 0; row < BOARD_ROWS; ++row)
            game->board[column][row].ground = 801;
    CellRecord& disc = DiscAt(*game, 3, 2);
    TraceWatch watch(*game);
    for (const int colour : GetParam().fillings) {
        for (int slot = 0; slot < 4; ++slot) {
            disc.slotColour[slot] = colour;
            disc.slotSpriteSet[slot] = SPRITES_SIDE;
        }
        for (int tick = 1; tick <= 100; ++tick) {
            game->Update();
            marking->MarkAfterTick();
            EXPECT_EQ(watch.Check(*game), "") << "colour " << colour << ", tick " << tick;
        }
        EXPECT_EQ(disc.pieceAlpha, 255);
    }
    EXPECT_EQ(disc.ground, GetParam().fillings.back() == C_RED ? D_OK : D_ON);
}

const CompletionCase COMPLETION_CASES[] = {
    {"InItsOwnColour", false, {C_RED}},
    {"InAnotherColour", true, {C_BLUE}},
    {"InAnotherColourThenInItsOwn", false, {C_BLUE, C_RED}},
    {"InAnotherColourThenInItsOwnWithShadowsAndEffects", true, {C_BLUE, C_RED}},
};

INSTANTIATE_TEST_SUITE_P(Completions, CompletedDisc, ::testing::ValuesIn(COMPLETION_CASES),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
