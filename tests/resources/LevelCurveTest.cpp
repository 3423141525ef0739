// The shape of the 66 levels taken together: every level is a board of its own, the supply
// tightens as the game goes on, the late levels bring every hazard, and the first is the simplest.

#include "tests/resources/ShippedMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <tuple>
#include <vector>

namespace {

constexpr int FIRST_OWN_BOARD = 15;  // levels from here on put their discs in places of their own
constexpr int LAST_THIRD = 44;
constexpr int FIRST_LATE = 42;
constexpr int FEWEST_CELLS_APART = 8;

class ShippedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        UseBuiltResources();
        for (int level = 0; level < LEVEL_COUNT; ++level)
            maps.push_back(std::make_unique<ShippedMap>(level));
        SetModuleFileNameForTests(nullptr);
    }

    static void TearDownTestSuite() { maps.clear(); }

    void SetUp() override
    {
        for (int level = 0; level < LEVEL_COUNT; ++level)
            ASSERT_TRUE(maps[level]->loaded) << "level " << level;
    }

    static const Board& BoardOf(int level) { return maps[level]->board; }

    static std::set<std::pair<int, int>> DiscPlaces(int level)
    {
        std::set<std::pair<int, int>> places;
        for (int c = 0; c < BOARD_COLUMNS; ++c)
            for (int r = 0; r < BOARD_ROWS; ++r)
                if (IsDisc(BoardOf(level)[c][r].ground))
                    places.insert({c, r});
        return places;
    }

    // What a cell gives the player: its track or disc, colours, extra, trapdoor and gem.
    using Play = std::tuple<int, int, int, int, int, bool, int>;
    static Play PlayOf(const CellRecord& cell)
    {
        const bool playable = IsTrackPiece(cell.ground) || IsDisc(cell.ground);
        if (!playable)
            return {};
        return {cell.ground,         cell.discColour,        cell.extraKind, cell.extraColour,
                cell.extraDirection, cell.trapdoorKind != 0, cell.gemKind};
    }

    static int CellsApart(int a, int b)
    {
        int apart = 0;
        for (int c = 0; c < BOARD_COLUMNS; ++c)
            for (int r = 0; r < BOARD_ROWS; ++r)
                apart += PlayOf(BoardOf(a)[c][r]) != PlayOf(BoardOf(b)[c][r]);
        return apart;
    }

    static int OpenDiscs(int level) { return static_cast<int>(DiscPlaces(level).size()); }

    static int Marbles(int level)
    {
        int marbles = 0;
        for (const ColourCount& entry : maps[level]->supply)
            marbles += entry.count;
        return marbles;
    }

    static double SupplyOverNeed(int level) { return static_cast<double>(Marbles(level)) / (4 * OpenDiscs(level)); }

    static double MeanSupplyOverNeed(int first, int last)
    {
        double sum = 0;
        for (int level = first; level <= last; ++level)
            sum += SupplyOverNeed(level);
        return sum / (last - first + 1);
    }

    static int Colours(int level)
    {
        std::set<int> colours;
        for (const auto& cells : BoardOf(level))
            for (const CellRecord& cell : cells)
                if (IsDisc(cell.ground))
                    colours.insert(cell.discColour);
        return static_cast<int>(colours.size());
    }

    // The kinds of element on the board: the extras, trapdoors, gems, and jokers in the supply.
    static std::set<int> Kinds(int level)
    {
        std::set<int> kinds;
        for (const auto& cells : BoardOf(level)) {
            for (const CellRecord& cell : cells) {
                if (cell.extraKind != 0)
                    kinds.insert(cell.extraKind);
                if (cell.trapdoorKind != 0)
                    kinds.insert(TD_VERTICAL);
                if (IsGem(cell.gemKind))
                    kinds.insert(G_TYPE1);
            }
        }
        for (const ColourCount& entry : maps[level]->supply)
            if (entry.colour == C_JOKER)
                kinds.insert(C_JOKER);
        return kinds;
    }

    static std::vector<std::unique_ptr<ShippedMap>> maps;
};

std::vector<std::unique_ptr<ShippedMap>> ShippedLevels::maps;

TEST_F(ShippedLevels, NoTwoLevelsFromFifteenOnShareTheirDiscPlaces)
{
    for (int a = FIRST_OWN_BOARD; a < LEVEL_COUNT; ++a)
        for (int b = a + 1; b < LEVEL_COUNT; ++b)
            EXPECT_NE(DiscPlaces(a), DiscPlaces(b)) << "levels " << a << " and " << b;
}

// Every level, the teaching ones too, is a board of its own and not an earlier one retouched.
TEST_F(ShippedLevels, NoTwoLevelsDifferInFewerThanEightPlayableCells)
{
    for (int a = 0; a < LEVEL_COUNT; ++a)
        for (int b = a + 1; b < LEVEL_COUNT; ++b)
            EXPECT_GE(CellsApart(a, b), FEWEST_CELLS_APART) << "levels " << a << " and " << b;
}

// The marbles dealt over what the open discs need: each third of the game gives less to spare,
// down to about a tenth in the last.
TEST_F(ShippedLevels, TheSupplyTightensTowardATenthOverNeedInTheLastThird)
{
    const double first = MeanSupplyOverNeed(0, 21);
    const double middle = MeanSupplyOverNeed(22, LAST_THIRD - 1);
    const double last = MeanSupplyOverNeed(LAST_THIRD, LEVEL_COUNT - 1);
    EXPECT_GT(first, middle);
    EXPECT_GT(middle, last);
    EXPECT_GE(last, 1.05);
    EXPECT_LE(last, 1.15);
    for (int level = LAST_THIRD; level < LEVEL_COUNT; ++level) {
        EXPECT_LE(SupplyOverNeed(level), 1.2) << "level " << level;
        EXPECT_GE(SupplyOverNeed(level), 1.0) << "level " << level;
    }
}

TEST_F(ShippedLevels, EveryHazardAndHelpReturnsAcrossTheLateLevels)
{
    const int kinds[] = {E_SPRING, E_BOMB, E_TELEPORT, E_ALLOW, E_PAINT, E_GRAVITRON, TD_VERTICAL, G_TYPE1, C_JOKER};
    for (int kind : kinds) {
        int levels = 0;
        for (int level = FIRST_LATE; level < LEVEL_COUNT; ++level)
            levels += Kinds(level).count(kind) > 0;
        EXPECT_GE(levels, 3) << "kind " << kind;
    }
}

TEST_F(ShippedLevels, TheFirstLevelIsTheSimplest)
{
    EXPECT_EQ(OpenDiscs(0), 1);
    EXPECT_EQ(Colours(0), 1);
    EXPECT_LE(Kinds(0).size(), 1u);
    for (int level = 1; level < LEVEL_COUNT; ++level) {
        EXPECT_LE(OpenDiscs(0), OpenDiscs(level)) << "level " << level;
        EXPECT_LE(Colours(0), Colours(level)) << "level " << level;
        EXPECT_LE(Marbles(0), Marbles(level)) << "level " << level;
    }
}

}  // namespace
