// A simple player plays shipped levels through the game tick with taps alone: it sends every
// marble that sits in a disc of another colour on its way, setting the arrows toward a disc that
// wants it, keeps a free slot under the rail and toward marbles coming in, and now and then, while
// nothing rolls, turns an arrow. The levels it wins are held to that.

#include "GameSnapshot.h"
#include "harness/PlayerTap.h"
#include "model/LevelController.h"
#include "model/SoundCues.h"
#include "os/Random.h"
#include "os/SystemClock.h"
#include "tests/store/DataFolder.h"
#include "view/Menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int TICK_LIMIT = 15000;
constexpr float RAIL_PATIENCE = 100.0f;  // of the rail's timer, which explodes its marble past 214

class LevelPlay : public DataFolder, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        LinkBuiltImageArchive();
        SetTickCountForTests(4242);
        sys::srand(1234);
        game = std::make_unique<LevelController>(nullptr);
        game->ResetLevel();
        std::wcscpy(game->menu->playerName, L"BOT");
        game->StartNewGame();
        game->level = GetParam();
        game->LoadCurrentLevel();
    }

    void TearDown() override
    {
        game.reset();
        DataFolder::TearDown();
    }

    static bool Ready(const CellRecord& cell)
    {
        return IsDisc(cell.ground) && cell.discAngle % 90 == 0 && cell.completionCountdown == 20;
    }

    // A completed disc still catches marbles: while some disc is open they may belong there, by
    // way of a painter perhaps; the way out decides.
    bool Misplaced(const CellRecord& disc, int colour) const
    {
        if (colour == 0)
            return false;
        if (disc.ground == D_OFF)
            return colour != C_JOKER && colour != disc.discColour;
        for (const auto& cells : game->board)
            for (const CellRecord& cell : cells)
                if (cell.ground == D_OFF)
                    return true;
        return false;
    }

    // A tap on the board, as the player makes it between ticks.
    void Tap(int x, int y) { PlayerTap(*game, x, y); }

    // A tap near a side that shoots out that slot's marble; one that would turn the disc instead
    // is taken back.
    bool Shoots(int x, int y)
    {
        GameSnapshot before;
        before.Take(*game);
        for (const wchar_t* cue : PlayerTap(*game, x, y))
            if (std::wcscmp(cue, CUE_SHOT_OUT) == 0)
                return true;
        before.Restore(*game);
        return false;
    }

    // The colour of the marble on the rail, or 0.
    int RailColour() const
    {
        for (const BallRecord& ball : game->balls)
            if (RoundToInt(ball.y) < CELL_SIZE && RoundToInt(ball.x) < RAIL_COLUMNS * CELL_SIZE)
                return ball.colour;
        return 0;
    }

    // Whether the rail disc in this column should catch a marble of the colour: it wants it, or
    // no other rail disc does.
    bool Catches(int column, int colour) const
    {
        const auto wants = [colour](const CellRecord& disc) {
            return disc.ground == D_OFF && (colour == C_JOKER || colour == disc.discColour);
        };
        if (wants(game->board[column][1]))
            return true;
        for (int c = 0; c < RAIL_COLUMNS; ++c)
            if (c != column && wants(game->board[c][1]))
                return false;
        return true;
    }

    int MarblesOnTrack() const
    {
        int rolling = 0;
        for (const BallRecord& ball : game->balls)
            rolling +=
                RoundToInt(ball.y) >= CELL_SIZE - BALL_SIZE / 2 || RoundToInt(ball.x) >= RAIL_COLUMNS * CELL_SIZE;
        return rolling + static_cast<int>(game->physics->transits.size());
    }

    // The sides of a disc, with the slot each faces at angle 0 and the tap zone that shoots there.
    struct Side {
        int angle, x, y, dc, dr;
        bool (*opensBack)(int ground);
    };

    // Whether marbles can come in from this side: the rail above, track opening back, a disc.
    bool Entry(int c, int r, const Side& side) const
    {
        if (side.dr == -1 && r == 1 && c < RAIL_COLUMNS)
            return true;
        const int nc = c + side.dc, nr = r + side.dr;
        if (nc < 0 || nc >= BOARD_COLUMNS || nr < 0 || nr >= BOARD_ROWS)
            return false;
        const int ground = game->board[nc][nr].ground;
        return IsDisc(ground) || side.opensBack(ground);
    }

    static bool Opens(int ground, int direction)
    {
        switch (direction) {
        case D_UP: return OpensUp(ground);
        case D_RIGHT: return OpensRight(ground);
        case D_DOWN: return OpensDown(ground);
        default: return OpensLeft(ground);
        }
    }

    // Whether a disc done has a way on for a marble of the colour to a disc that wants it.
    bool LeadsOn(int c, int r, int colour) const
    {
        for (int out = D_UP; out <= D_LEFT; ++out) {
            std::map<std::pair<int, int>, int> plan;
            if (Route(c, r, out, colour, 0, plan))
                return true;
        }
        return false;
    }

    // Follows the track from a cell toward a direction and sets, in the plan, the arrows that take
    // a marble of the colour into an open disc that wants it. Whether there is such a way.
    bool Route(int c, int r, int direction, int colour, int depth, std::map<std::pair<int, int>, int>& plan,
               bool toAnyRoom = false, bool relay = false) const
    {
        static const int dcs[] = {0, 1, 0, -1}, drs[] = {-1, 0, 1, 0};
        for (int step = 0; step < 24 && depth < 6; ++step) {
            const int k = direction - D_UP;
            c += dcs[k];
            r += drs[k];
            if (c < 0 || c >= BOARD_COLUMNS || r < 1 || r >= BOARD_ROWS)
                return false;
            const CellRecord& cell = game->board[c][r];
            if (IsDisc(cell.ground)) {
                const bool wanted = cell.ground == D_OFF && (colour == C_JOKER || colour == cell.discColour);
                int filled = 0;
                for (int held : cell.slotColour)
                    filled += held != 0;
                if (filled == 4)
                    return false;
                if (wanted || (toAnyRoom && cell.ground != D_OFF))
                    return true;
                return relay && cell.ground != D_OFF && LeadsOn(c, r, colour);
            }
            if (!IsTrackPiece(cell.ground))
                return false;
            switch (cell.extraKind) {
            case E_BOMB:
            case E_GRAVITRON:
            case E_SPRING: return false;
            case E_ALLOW:
                if (colour != C_JOKER && colour != cell.extraColour)
                    return false;
                break;
            case E_PAINT: colour = cell.extraColour; break;
            case E_TELEPORT:
                c = cell.exitX / CELL_SIZE;
                r = cell.exitY / CELL_SIZE;
                direction = game->board[c][r].extraDirection;
                continue;
            case E_DIRECTION:
                for (int out = D_UP; out <= D_LEFT; ++out) {
                    if (!Opens(cell.ground, out) || out == ((direction - D_UP + 2) % 4) + D_UP)
                        continue;
                    std::map<std::pair<int, int>, int> branch = plan;
                    branch[{c, r}] = 90 * (out - D_UP);
                    if (Route(c, r, out, colour, depth + 1, branch, toAnyRoom, relay)) {
                        plan = branch;
                        return true;
                    }
                }
                return false;
            default: break;
            }
            if (Opens(cell.ground, direction))
                continue;
            const int back = ((direction - D_UP + 2) % 4) + D_UP;
            int turn = 0;
            for (int out = D_UP; out <= D_LEFT; ++out)
                if (out != back && Opens(cell.ground, out))
                    turn = out;
            if (turn == 0)
                return false;
            direction = turn;
        }
        return false;
    }

    // Whether a marble in the next cell on this side rolls toward the disc.
    bool Approaching(int c, int r, const Side& side) const
    {
        static const int towards[] = {D_DOWN, D_RIGHT, D_UP, D_LEFT};  // up, left, down, right sides
        for (const BallRecord& ball : game->balls) {
            const int bc = (RoundToInt(ball.x) + BALL_SIZE / 2) / CELL_SIZE;
            const int br = (RoundToInt(ball.y) + BALL_SIZE / 2) / CELL_SIZE;
            if (bc == c + side.dc && br == r + side.dr && br > 0 && ball.direction == towards[side.angle / 90])
                return true;
        }
        return false;
    }

    void PlayDisc(int c, int r)
    {
        static const Side sides[] = {{0, 40, 10, 0, -1, OpensDown},
                                     {90, 10, 40, -1, 0, OpensRight},
                                     {180, 40, 70, 0, 1, OpensUp},
                                     {270, 70, 40, 1, 0, OpensLeft}};
        const CellRecord& disc = game->board[c][r];
        const auto facing = [&disc](const Side& side) {
            return disc.slotColour[((disc.discAngle + side.angle) / 90) % 4];
        };
        bool misplaced = false;
        int filled = 0;
        for (int colour : disc.slotColour) {
            misplaced = misplaced || Misplaced(disc, colour);
            filled += colour != 0;
        }
        // Marbles waiting on the rail explode before long: a disc under it makes room first.
        const bool underRail = r == 1 && c < RAIL_COLUMNS;
        const bool railWaiting = game->railTimer > RAIL_PATIENCE;
        if (underRail && railWaiting && facing(sides[0]) != 0) {
            if (filled < 4) {
                Tap(c * CELL_SIZE + 40, r * CELL_SIZE + 40);
                return;
            }
            for (const Side& side : sides)
                if (Shoots(c * CELL_SIZE + side.x, r * CELL_SIZE + side.y))
                    return;
        }
        // One marble on the track at a time, as marbles that meet turn back and can jam; but a full
        // disc under the rail must make room.
        if (misplaced && (MarblesOnTrack() == 0 || (underRail && filled == 4))) {
            static const int outward[] = {D_UP, D_LEFT, D_DOWN, D_RIGHT};
            for (const Side& side : sides) {
                if (!Misplaced(disc, facing(side)))
                    continue;
                // Into a disc that wants the marble, or else one already done that has room; from a
                // disc done, into another done one that has a way on.
                std::map<std::pair<int, int>, int> plan;
                const int out = outward[side.angle / 90];
                if (!Route(c, r, out, facing(side), 0, plan) &&
                    (disc.ground != D_OFF || !Route(c, r, out, facing(side), 0, plan = {}, true)) &&
                    (disc.ground == D_OFF || !Route(c, r, out, facing(side), 0, plan = {}, false, true)))
                    continue;
                // Set the arrows first; shoot once they all rest where the plan wants them.
                bool set = true;
                for (const auto& [at, angle] : plan) {
                    CellRecord& changer = game->board[at.first][at.second];
                    if (changer.arrowAngle % 360 == angle)
                        continue;
                    set = false;
                    Tap(at.first * CELL_SIZE + 40, at.second * CELL_SIZE + 40);
                }
                if (set)
                    Tap(c * CELL_SIZE + side.x, r * CELL_SIZE + side.y);
                return;
            }
            // No way out for any of them yet: turn another marble to face its way, unless a
            // marble on the rail is about to drop in.
            const int coming = RailColour();
            if (!(underRail && coming != 0 && facing(sides[0]) == 0 && Catches(c, coming)))
                Tap(c * CELL_SIZE + 40, r * CELL_SIZE + 40);
            return;
        }
        // Turn an empty slot toward a marble on its way in, else toward the rail, where marbles
        // wait and explode, else toward some way in.
        bool open = false;
        for (const Side& side : sides)
            open = open || (Entry(c, r, side) && facing(side) == 0);
        if (underRail) {
            // Let a marble on the rail roll on to a rail disc that wants it.
            const int coming = RailColour();
            if (coming != 0 && !railWaiting && filled > 0 && !Catches(c, coming)) {
                if (facing(sides[0]) == 0)
                    Tap(c * CELL_SIZE + 40, r * CELL_SIZE + 40);
                return;
            }
            open = facing(sides[0]) == 0;
        }
        for (const Side& side : sides)
            if (Approaching(c, r, side) && facing(side) != 0)
                open = false;
        if (filled < 4 && !open)
            Tap(c * CELL_SIZE + 40, r * CELL_SIZE + 40);
    }

    void Play()
    {
        for (int c = 0; c < BOARD_COLUMNS; ++c) {
            for (int r = 0; r < BOARD_ROWS; ++r) {
                CellRecord& cell = game->board[c][r];
                if (Ready(cell))
                    PlayDisc(c, r);
                // An arrow turned under a rolling marble sends it astray.
                if (cell.extraKind == E_DIRECTION && mixer() % 90 == 0 && MarblesOnTrack() == 0)
                    Tap(c * CELL_SIZE + 40, r * CELL_SIZE + 40);
            }
        }
    }

    // Plays until the level ends; the message that ends it.
    int PlayToTheEnd()
    {
        for (int tick = 0; tick < TICK_LIMIT && game->messageId == 0; ++tick) {
            game->Draw(nullptr);
            game->Update();
            if (game->messageId == 0)
                Play();
        }
        return game->messageId;
    }

    std::unique_ptr<LevelController> game;
    std::mt19937 mixer{99};
};

TEST_P(LevelPlay, ASimplePlayerWinsTheLevel) { EXPECT_EQ(PlayToTheEnd(), MSG_LEVEL_UP); }

std::string LevelName(const ::testing::TestParamInfo<int>& info)
{
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", info.param);
    return std::string(name);
}

// The teaching levels, all of which this player wins.
INSTANTIATE_TEST_SUITE_P(WonLevels, LevelPlay, ::testing::Range(0, 15), LevelName);

}  // namespace
