// Every shipped level, loaded from the built image archive the way the game loads it, is a level
// the rules let the player win.

#include "archive/ArchiveMemberBuffer.h"
#include "archive/ResourceArchive.h"
#include "model/BallPhysics.h"
#include "model/GameRules.h"
#include "model/LevelController.h"
#include "model/LevelMap.h"
#include "model/MapNames.h"
#include "os/ModuleFile.h"
#include "tests/resources/ShippedMaps.h"
#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int MIXED_ARROW_SETTINGS = 100;

// The map text as stored in the archive.
std::string ReadMapText(const WCHAR* member)
{
    ResourceArchive archive;
    ArchiveMemberBuffer buffer;
    std::string text;
    if (SUCCEEDED(archive.Open(L"Resources/demo640x480.vfs")) && SUCCEEDED(buffer.Open(&archive, member))) {
        MemberData data{};
        if (SUCCEEDED(buffer.GetData(&data)))
            text.assign(reinterpret_cast<const char*>(data.data), data.size);
    }
    buffer.Close();
    archive.Close();
    return text;
}

bool IsPictureColour(int colour) { return colour >= C_RED && colour <= C_SILVER; }

bool IsDirection(int direction) { return direction >= D_UP && direction <= D_LEFT; }

// Whether a value is a name of the key's vocabulary, so that the reader takes the line whole.
bool IsKnownLine(const std::string& key, const std::string& value)
{
    static const std::set<std::string> counts = {
        "BALL_COUNT_RED",    "BALL_COUNT_GREEN", "BALL_COUNT_BLUE", "BALL_COUNT_YELLOW", "BALL_COUNT_PINK",
        "BALL_COUNT_SILVER", "BALL_COUNT_JOKER", "GEM_COUNT_TYPE1", "GEM_COUNT_TYPE2",   "GEM_COUNT_TYPE3",
        "GEM_COUNT_TYPE4",   "GEM_COUNT_TYPE5",  "GEM_COUNT_TYPE6", "GEM_COUNT_TYPE7",   "GEM_COUNT_TYPE8"};
    static const std::set<std::string> extras = {"E_SPRING",    "E_BOMB",  "E_DIRECTION", "E_TELEPORT",
                                                 "E_GRAVITRON", "E_ALLOW", "E_PAINT"};
    static const std::set<std::string> directions = {"D_UP", "D_RIGHT", "D_DOWN", "D_LEFT"};
    static const std::set<std::string> trapdoors = {"TD_HORIZONTAL", "TD_VERTICAL"};
    auto isCell = [](const std::string& v) {
        return v.size() == 3 && v[0] >= '0' && v[0] <= '7' && v[2] >= '0' && v[2] <= '5';
    };
    if (counts.count(key))
        return !value.empty() && value.find_first_not_of("0123456789") == std::string::npos && value != "0";
    if (key == "FIELD" || key == "EXTRA_OUT")
        return isCell(value);
    if (key == "TYPE")
        return PieceTypeFromName(value) != 0;
    if (key == "STONE_COLOR" || key == "DISC_COLOR" || key == "EXTRA_COLOR")
        return ColourFromName(value) != 0;
    if (key == "EXTRA")
        return extras.count(value) > 0;
    if (key == "EXTRA_DIRECTION")
        return directions.count(value) > 0;
    if (key == "EXTRA_PLACE" || key == "GEM_PLACE")
        return PlaceFromName(value) != 0;
    if (key == "GEM")
        return GemFromName(value) != 0;
    if (key == "TRAPDOOR")
        return trapdoors.count(value) > 0;
    // The centre has no name: any other value puts the trapdoor there.
    if (key == "TRAPDOOR_PLACE")
        return true;
    return false;
}

class ShippedLevel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        UseBuiltResources();
        std::swprintf(member, 16, L"/maps/%02d.map", GetParam());
        loaded = LoadIntoResetBoard(member, board, supply, gemCounts);
    }

    void TearDown() override { SetModuleFileNameForTests(nullptr); }

    const CellRecord& Cell(int column, int row) const { return board[column][row]; }

    // Cells that some block's picture covers.
    std::set<std::pair<int, int>> BlockCover() const
    {
        std::set<std::pair<int, int>> cover;
        for (int c = 0; c < BOARD_COLUMNS; ++c)
            for (int r = 0; r < BOARD_ROWS; ++r)
                if (IsObstacleBlock(Cell(c, r).ground))
                    for (int i = 0; i < BlockWidth(Cell(c, r).ground); ++i)
                        for (int j = 0; j < BlockHeight(Cell(c, r).ground); ++j)
                            cover.insert({c + i, r + j});
        return cover;
    }

    WCHAR member[16] = {};
    Board board;
    BallSupply supply;
    GemCountList gemCounts;
    bool loaded = false;
};

TEST_P(ShippedLevel, EveryLineIsOneTheReaderTakesWhole)
{
    ASSERT_TRUE(loaded);
    const std::string text = ReadMapText(member);
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);

    std::istringstream lines(text);
    std::string line;
    int countLines = 0;
    std::pair<int, int> lastField{0, 0};
    while (std::getline(lines, line)) {
        const size_t separator = line.find("= ");
        ASSERT_NE(separator, std::string::npos) << line;
        const std::string key = line.substr(0, separator);
        const std::string value = line.substr(separator + 2);
        EXPECT_TRUE(IsKnownLine(key, value)) << line;
        if (key.rfind("BALL_COUNT_", 0) == 0)
            ++countLines;
        if (key == "FIELD")
            lastField = {value[0] - '0', value[2] - '0'};
    }
    // The reader got to the end: the supply has every count and the last cell named has its ground.
    EXPECT_EQ(static_cast<int>(supply.size()), countLines);
    EXPECT_NE(Cell(lastField.first, lastField.second).ground, 0);
}

TEST_P(ShippedLevel, FirstTickFindsTheLevelSolvable)
{
    ASSERT_TRUE(loaded);
    BallSupply dealt = supply;
    LaunchQueue queue;
    BallPhysics().FillLaunchQueue(dealt, queue);
    EXPECT_EQ(GameRules().CheckSolvable(queue, BallList(), board, TransitList()), SOLVE_OK);
}

TEST_P(ShippedLevel, MarblesDropIntoADiscUnderTheRailAndNothingBlocksTheRail)
{
    ASSERT_TRUE(loaded);
    bool discUnderRail = false;
    const auto cover = BlockCover();
    for (int c = 0; c < RAIL_COLUMNS; ++c) {
        discUnderRail = discUnderRail || Cell(c, 1).ground == D_OFF;
        EXPECT_TRUE(Cell(c, 0).ground == 0 || Cell(c, 0).ground == ST_RIGHT_LEFT) << "rail column " << c;
        EXPECT_EQ(cover.count({c, 0}), 0u) << "rail column " << c;
        EXPECT_EQ(Cell(c, 0).extraKind, 0) << "rail column " << c;
    }
    EXPECT_TRUE(discUnderRail);
}

TEST_P(ShippedLevel, EveryDiscStoneGateAndPainterHasAColourWithAPicture)
{
    ASSERT_TRUE(loaded);
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            const CellRecord& cell = Cell(c, r);
            if (IsDisc(cell.ground)) {
                EXPECT_TRUE(IsPictureColour(cell.discColour)) << c << "," << r;
            }
            if (IsTrackPiece(cell.ground)) {
                EXPECT_TRUE(IsPictureColour(cell.stoneColour)) << c << "," << r;
            }
            if (cell.extraKind == E_ALLOW || cell.extraKind == E_PAINT) {
                EXPECT_TRUE(IsPictureColour(cell.extraColour)) << c << "," << r;
            }
        }
    }
}

TEST_P(ShippedLevel, EveryCellOutsideTheRailIsPainted)
{
    ASSERT_TRUE(loaded);
    const auto cover = BlockCover();
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            if (r == 0 && c < RAIL_COLUMNS)
                continue;
            const int ground = Cell(c, r).ground;
            EXPECT_TRUE(IsTrackPiece(ground) || IsDisc(ground) || cover.count({c, r}) > 0) << c << "," << r;
        }
    }
}

TEST_P(ShippedLevel, ExtrasSitOnTrackAndTeleportsLeadToTeleports)
{
    ASSERT_TRUE(loaded);
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            const CellRecord& cell = Cell(c, r);
            if (cell.extraKind != 0) {
                EXPECT_TRUE(IsTrackPiece(cell.ground)) << c << "," << r;
            }
            if (cell.extraKind != E_TELEPORT)
                continue;
            ASSERT_TRUE(cell.exitX >= 0 && cell.exitX % CELL_SIZE == 0 && cell.exitX / CELL_SIZE < BOARD_COLUMNS)
                << c << "," << r;
            ASSERT_TRUE(cell.exitY >= 0 && cell.exitY % CELL_SIZE == 0 && cell.exitY / CELL_SIZE < BOARD_ROWS)
                << c << "," << r;
            const CellRecord& exit = Cell(cell.exitX / CELL_SIZE, cell.exitY / CELL_SIZE);
            EXPECT_EQ(exit.extraKind, E_TELEPORT) << c << "," << r;
            EXPECT_TRUE(IsDirection(exit.extraDirection)) << c << "," << r;
        }
    }
}

// Straight pieces, T pieces and crossings steer nothing: a marble leaving a track side rolls on
// into whatever lies there, so every open side meets track that opens back, a disc or a block.
TEST_P(ShippedLevel, EveryTrackSideLeadsSomewhereAMarbleCanGo)
{
    ASSERT_TRUE(loaded);
    const auto cover = BlockCover();
    struct Side {
        bool (*opens)(int);
        bool (*opensBack)(int);
        int dc, dr;
        const char* name;
    };
    const Side sides[] = {{OpensUp, OpensDown, 0, -1, "up"},
                          {OpensRight, OpensLeft, 1, 0, "right"},
                          {OpensDown, OpensUp, 0, 1, "down"},
                          {OpensLeft, OpensRight, -1, 0, "left"}};
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            const CellRecord& cell = Cell(c, r);
            if (!IsTrackPiece(cell.ground))
                continue;
            for (const Side& side : sides) {
                if (!side.opens(cell.ground))
                    continue;
                const int nc = c + side.dc;
                const int nr = r + side.dr;
                const bool offBoard = nc < 0 || nc >= BOARD_COLUMNS || nr < 0 || nr >= BOARD_ROWS;
                // Only the left edge turns a marble back in sight; elsewhere the extra must take it first.
                const bool extraTakesIt = cell.extraKind == E_SPRING || cell.extraKind == E_BOMB ||
                                          cell.extraKind == E_GRAVITRON || cell.extraKind == E_TELEPORT;
                if (offBoard) {
                    EXPECT_TRUE(nc < 0 || extraTakesIt) << c << "," << r << " " << side.name;
                    continue;
                }
                EXPECT_FALSE(nr == 0 && nc < RAIL_COLUMNS) << c << "," << r << " opens into the rail";
                const int next = Cell(nc, nr).ground;
                EXPECT_TRUE(side.opensBack(next) || cover.count({nc, nr}) > 0) << c << "," << r << " " << side.name;
            }
        }
    }
}

// Shoots a marble out of every side of every disc and rolls it, tick by tick, through the steps
// that move it, turn it on corners and take it into discs. A marble that reaches a cell with an
// extra, a trapdoor or a block is left to those rules; every other one must end in another disc.
TEST_P(ShippedLevel, MarblesShotAlongPlainTrackRollIntoAnotherDisc)
{
    ASSERT_TRUE(loaded);
    const auto cover = BlockCover();
    const int zones[4][2] = {{40, 70}, {40, 10}, {70, 40}, {10, 40}};  // down, up, right, left
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            if (!IsDisc(Cell(c, r).ground))
                continue;
            for (const auto& zone : zones) {
                Board shot;
                std::copy(&board[0][0], &board[0][0] + BOARD_COLUMNS * BOARD_ROWS, &shot[0][0]);
                for (int& slot : shot[c][r].slotColour)
                    slot = C_RED;
                BallPhysics physics;
                BallList balls;
                if (!physics.TapDisc(balls, shot, c * CELL_SIZE + zone[0], r * CELL_SIZE + zone[1]))
                    continue;

                bool leftToOtherRules = false;
                int caughtColumn = -1, caughtRow = -1;
                for (int tick = 0; tick < 400 && caughtColumn < 0 && !leftToOtherRules; ++tick) {
                    ASSERT_EQ(balls.size(), 1u);
                    BallRecord& ball = balls[0];
                    const int mc = (RoundToInt(ball.x) + BALL_SIZE / 2) / CELL_SIZE;
                    const int mr = (RoundToInt(ball.y) + BALL_SIZE / 2) / CELL_SIZE;
                    ASSERT_TRUE(mc >= 0 && mc < BOARD_COLUMNS && mr >= 0 && mr < BOARD_ROWS)
                        << "from " << c << "," << r << " the marble left the board";
                    const CellRecord& here = shot[mc][mr];
                    if (here.extraKind != 0 || here.trapdoorKind != 0 || cover.count({mc, mr}) > 0) {
                        leftToOtherRules = true;
                        break;
                    }
                    ASSERT_NE(here.ground, 0) << "from " << c << "," << r << " the marble rolled off the track";
                    for (auto& column : shot)
                        for (CellRecord& cell : column)
                            physics.TurnOnCorners(ball, cell);
                    physics.EnterDiscsFromSide(balls, shot);
                    physics.MoveBall(ball);
                    physics.StepEntryLocks(balls);
                    for (int dc = 0; dc < BOARD_COLUMNS && caughtColumn < 0; ++dc) {
                        for (int dr = 0; dr < BOARD_ROWS && caughtColumn < 0; ++dr) {
                            if (physics.CaptureAtDiscCentre(balls, shot[dc][dr])) {
                                caughtColumn = dc;
                                caughtRow = dr;
                            }
                        }
                    }
                }
                if (leftToOtherRules)
                    continue;
                ASSERT_GE(caughtColumn, 0) << "from " << c << "," << r << " the marble never came to rest";
                EXPECT_FALSE(caughtColumn == c && caughtRow == r) << "from " << c << "," << r;
            }
        }
    }
}

// A marble coming up a T piece's stem would roll on through its closed side; the arrow turns it.
TEST_P(ShippedLevel, EveryTPieceCarriesADirectionChanger)
{
    ASSERT_TRUE(loaded);
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            const int ground = Cell(c, r).ground;
            const bool tPiece = ground == ST_UP_RIGHT_LEFT || ground == ST_RIGHT_DOWN_LEFT ||
                                ground == ST_UP_RIGHT_DOWN || ground == ST_UP_DOWN_LEFT;
            if (tPiece) {
                EXPECT_EQ(Cell(c, r).extraKind, E_DIRECTION) << c << "," << r;
            }
        }
    }
}

TEST_P(ShippedLevel, SupplyHoldsFourMarblesForEveryDisc)
{
    ASSERT_TRUE(loaded);
    std::map<int, int> marbles;
    int total = 0;
    for (const ColourCount& entry : supply) {
        marbles[entry.colour] += entry.count;
        total += entry.count;
    }
    std::map<int, int> discs;
    std::set<int> painters;
    int discCount = 0;
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            const CellRecord& cell = Cell(c, r);
            if (cell.ground == D_OFF) {
                ++discs[cell.discColour];
                ++discCount;
            }
            if (cell.extraKind == E_PAINT)
                painters.insert(cell.extraColour);
        }
    }
    EXPECT_GT(discCount, 0);
    EXPECT_GE(total, 4 * discCount);
    // A colour that no painter makes comes from the supply, jokers helping out.
    for (const auto& [colour, count] : discs) {
        if (!painters.count(colour)) {
            EXPECT_GE(marbles[colour] + marbles[C_JOKER], 4 * count) << "colour " << colour;
        }
    }
}

TEST_P(ShippedLevel, EveryWantedGemHasACellThatCanSpawnIt)
{
    ASSERT_TRUE(loaded);
    int highestKind = 0;
    for (int c = 0; c < BOARD_COLUMNS; ++c)
        for (int r = 0; r < BOARD_ROWS; ++r)
            if (IsGem(Cell(c, r).gemKind))
                highestKind = std::max(highestKind, Cell(c, r).gemKind);
    for (const GemCount& wanted : gemCounts) {
        EXPECT_GT(wanted.count, 0);
        EXPECT_LE(wanted.kind, highestKind) << "gem kind " << wanted.kind;
    }
}

std::string LevelTestName(const ::testing::TestParamInfo<int>& info)
{
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", info.param);
    return std::string(name);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedLevel, ::testing::Range(0, LEVEL_COUNT), LevelTestName);

// Plays shots through the whole game tick: a level controller in a program folder of its own,
// reading the built image archive, with the level's map on its board.
class ShippedLevelInPlay : public DataFolder, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        LinkBuiltImageArchive();
        game = std::make_unique<LevelController>(nullptr);
        game->ResetLevel();
        WCHAR member[16];
        std::swprintf(member, 16, L"/maps/%02d.map", GetParam());
        ASSERT_TRUE(LoadLevelMap(member, game->board, game->ballSupply, game->gemCounts));
        std::copy(&game->board[0][0], &game->board[0][0] + BOARD_COLUMNS * BOARD_ROWS, &start[0][0]);
        // No level end: the shots are all there is to watch.
        game->messageStartTick = 1;
    }

    void TearDown() override
    {
        game.reset();
        DataFolder::TearDown();
    }

    enum class Outcome { AnotherDisc, Destroyed, CameBack, StillRolling };

    // Shoots a marble of the shot colour (a joker unless told: it passes every gate and keeps its
    // colour) out of the disc with every arrow resting at the angle, and watches it until it settles.
    Outcome Shoot(int column, int row, int tapX, int tapY, int arrowAngle, bool& shot)
    {
        std::pair<int, int> reached;
        return Shoot(
            column, row, tapX, tapY, [arrowAngle] { return arrowAngle; }, shot, reached);
    }

    // As above, each arrow at the angle the setting gives it in turn, naming the disc reached.
    template <class ArrowSetting>
    Outcome Shoot(int column, int row, int tapX, int tapY, ArrowSetting nextAngle, bool& shot,
                  std::pair<int, int>& reached)
    {
        LevelController& g = *game;
        std::copy(&start[0][0], &start[0][0] + BOARD_COLUMNS * BOARD_ROWS, &g.board[0][0]);
        g.balls.clear();
        g.fallingBalls.clear();
        g.gems.clear();
        g.physics->transits.clear();
        g.score = 0;
        for (auto& cells : g.board) {
            for (CellRecord& cell : cells) {
                if (cell.extraKind == E_DIRECTION)
                    cell.arrowAngle = nextAngle();
                // Idle discs would be emptied by the gravitrons, which is not what is watched here.
                cell.idleTicks = -100000;
            }
        }
        CellRecord& origin = g.board[column][row];
        for (int& colour : origin.slotColour)
            colour = shotColour;
        shot = g.physics->TapDisc(g.balls, g.board, tapX, tapY);
        if (!shot)
            return Outcome::StillRolling;
        origin.idleTicks = -100000;

        for (int tick = 0; tick < 600; ++tick) {
            g.Update();
            for (const BallRecord& ball : g.balls) {
                EXPECT_TRUE(ball.x > -40 && ball.x < 680 && ball.y > -40 && ball.y < 520)
                    << "a marble from " << column << "," << row << " left the board at " << ball.x << "," << ball.y;
                if (ball.x <= -40 || ball.x >= 680 || ball.y <= -40 || ball.y >= 520)
                    return Outcome::StillRolling;
            }
            if (g.score < 0)
                return Outcome::Destroyed;
            for (int c = 0; c < BOARD_COLUMNS; ++c) {
                for (int r = 0; r < BOARD_ROWS; ++r) {
                    if (!IsDisc(g.board[c][r].ground) || (c == column && r == row))
                        continue;
                    for (int colour : g.board[c][r].slotColour) {
                        if (colour != 0) {
                            reached = {c, r};
                            reachedColour = colour;
                            return Outcome::AnotherDisc;
                        }
                    }
                }
            }
            if (g.balls.empty() && g.physics->transits.empty())
                return Outcome::CameBack;
        }
        return Outcome::StillRolling;
    }

    std::unique_ptr<LevelController> game;
    Board start;
    int shotColour = C_JOKER;     // what the shot disc is filled with
    int reachedColour = C_JOKER;  // the colour the last shot arrived with
};

// Every side a marble can be shot from leads, for some setting of the arrows, into another disc
// or into a hazard laid there on purpose; none leads off the board.
TEST_P(ShippedLevelInPlay, EveryShotOutOfADiscCanReachAnotherDiscOrAHazard)
{
    bool changers = false;
    for (auto& cells : start)
        for (const CellRecord& cell : cells)
            changers = changers || cell.extraKind == E_DIRECTION;
    const int zones[4][2] = {{40, 70}, {40, 10}, {70, 40}, {10, 40}};  // down, up, right, left
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            if (!IsDisc(start[c][r].ground))
                continue;
            for (const auto& zone : zones) {
                bool shot = false;
                bool arrives = false;
                for (int angle = 0; angle < 360 && !arrives; angle += 90) {
                    const Outcome outcome = Shoot(c, r, c * CELL_SIZE + zone[0], r * CELL_SIZE + zone[1], angle, shot);
                    if (!shot)
                        break;
                    arrives = outcome == Outcome::AnotherDisc || outcome == Outcome::Destroyed;
                    if (!changers)
                        break;
                }
                if (shot) {
                    EXPECT_TRUE(arrives) << "disc " << c << "," << r << " tapped at " << zone[0] << "," << zone[1];
                }
            }
        }
    }
}

// A marble that a disc holds leaves it only by being shot out; if no chain of shots from a disc
// reaches a disc of the marble's colour or a hazard, a wrong colour sent there stays for good and
// the level can no longer be won, while the loss test never fires. The arrows are tried all alike
// and in a fixed run of mixed settings. Where gates stand, each colour is shot for itself, and a
// painter's colour is the one the marble arrives with; only marbles that the rail and the shots
// can bring into a disc are looked at.
TEST_P(ShippedLevelInPlay, NoDiscKeepsAMarbleFromEveryDiscOfItsColour)
{
    bool changers = false;
    bool gates = false;
    std::set<int> colours;
    for (auto& cells : start) {
        for (const CellRecord& cell : cells) {
            changers = changers || cell.extraKind == E_DIRECTION;
            gates = gates || cell.extraKind == E_ALLOW;
            if (IsDisc(cell.ground))
                colours.insert(cell.discColour);
        }
    }
    // A joker stands for every colour where no gate tells them apart.
    const std::set<int> shotColours = gates ? colours : std::set<int>{C_JOKER};
    const int mixedSettings = gates ? MIXED_ARROW_SETTINGS / 4 : MIXED_ARROW_SETTINGS;
    const int zones[4][2] = {{40, 70}, {40, 10}, {70, 40}, {10, 40}};
    using Marble = std::pair<std::pair<int, int>, int>;  // the disc holding it and its colour
    std::map<Marble, std::set<Marble>> shotsTo;
    std::set<Marble> nextToAHazard;
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            if (!IsDisc(start[c][r].ground))
                continue;
            for (int colour : shotColours) {
                const Marble from{{c, r}, colour};
                shotsTo[from];
                shotColour = colour;
                for (const auto& zone : zones) {
                    std::mt19937 mixer(7);
                    for (int setting = 0; setting < 4 + mixedSettings; ++setting) {
                        const auto nextAngle = [&] {
                            return 90 * (setting < 4 ? setting : static_cast<int>(mixer() % 4));
                        };
                        bool shot = false;
                        std::pair<int, int> reached;
                        const Outcome outcome =
                            Shoot(c, r, c * CELL_SIZE + zone[0], r * CELL_SIZE + zone[1], nextAngle, shot, reached);
                        if (!shot)
                            break;
                        const int arrived = gates ? reachedColour : colour;
                        if (outcome == Outcome::AnotherDisc)
                            shotsTo[from].insert({reached, arrived});
                        if (outcome == Outcome::Destroyed)
                            nextToAHazard.insert(from);
                        if (!changers)
                            break;
                    }
                }
            }
        }
    }
    const auto discColour = [&](const std::pair<int, int>& disc) { return start[disc.first][disc.second].discColour; };
    const auto reachesHome = [&](const std::set<Marble>& reachable, int colour) {
        for (const Marble& other : reachable)
            if ((other.second == colour || other.second == C_JOKER) && discColour(other.first) == colour)
                return true;
        return false;
    };
    const auto reachableFrom = [&](std::vector<Marble> open) {
        std::set<Marble> reachable;
        while (!open.empty()) {
            const Marble next = open.back();
            open.pop_back();
            if (!reachable.insert(next).second)
                continue;
            for (const Marble& onward : shotsTo[next])
                open.push_back(onward);
        }
        return reachable;
    };
    // Only what the rail drops and the shots carry on can ever be held.
    std::vector<Marble> dropped;
    for (const ColourCount& entry : game->ballSupply)
        for (int c = 0; c < RAIL_COLUMNS; ++c)
            if (IsDisc(start[c][1].ground) && (!gates || entry.colour != C_JOKER))
                dropped.push_back({{c, 1}, gates ? entry.colour : C_JOKER});
    for (const Marble& held : reachableFrom(dropped)) {
        const std::set<Marble> reachable = reachableFrom({shotsTo[held].begin(), shotsTo[held].end()});
        bool hazard = nextToAHazard.count(held) > 0;
        for (const Marble& next : reachable)
            hazard = hazard || nextToAHazard.count(next) > 0;
        if (hazard)
            continue;
        for (int colour : colours) {
            if (colour == discColour(held.first) || (held.second != C_JOKER && held.second != colour))
                continue;
            // A painted marble is at home in a disc of its new colour.
            bool home = reachesHome(reachable, colour);
            for (int painted : colours)
                home = home || (gates && reachesHome(reachable, painted));
            EXPECT_TRUE(home) << "a marble of colour " << colour << " in disc " << held.first.first << ","
                              << held.first.second << " can never leave for a disc of its colour";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedLevelInPlay, ::testing::Range(0, LEVEL_COUNT), LevelTestName);

TEST(FirstLevel, TeachesTheTapsOnADirectionChangerAndADisc)
{
    UseBuiltResources();
    Board board;
    BallSupply supply;
    GemCountList gemCounts;
    const bool loaded = LoadIntoResetBoard(L"/maps/00.map", board, supply, gemCounts);
    SetModuleFileNameForTests(nullptr);
    ASSERT_TRUE(loaded);
    bool changer = false;
    bool disc = false;
    for (auto& column : board) {
        for (const CellRecord& cell : column) {
            changer = changer || cell.extraKind == E_DIRECTION;
            disc = disc || cell.ground == D_OFF;
        }
    }
    EXPECT_TRUE(changer);
    EXPECT_TRUE(disc);
}

TEST(LevelArchive, HoldsNoMapBeyondTheLast)
{
    UseBuiltResources();
    EXPECT_FALSE(ReadMapText(L"/maps/65.map").empty());
    EXPECT_TRUE(ReadMapText(L"/maps/66.map").empty());
    SetModuleFileNameForTests(nullptr);
}

}  // namespace
