#include "TapPlanner.h"

#include "BoardReading.h"
#include "ShotRehearsal.h"
#include "model/LevelController.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace sides;
using reading::Completes;
using reading::OnRail;
using reading::Ready;

namespace {

constexpr int IDLE_LIMIT = 130;       // a gravitron ejects from a disc left alone past 200 ticks
constexpr int EJECT_IDLE = 190;       // with a little room to spare
constexpr int FRESH_IDLE = 30;        // a disc turned this recently needs no turning again
constexpr int SHOT_PATIENCE = 400;    // draws a planned shot may wait for its moment
constexpr int RAIL_HURRY = 100;       // the rail's timer explodes its marble past 214
constexpr int DROP_WINDOW_LEFT = 27;  // a rail marble drops at 27 to 31 px into a disc's column
constexpr int RAIL_END = 450;         // where a marble turns back at the rail's right end

bool IsTPiece(int ground)
{
    return ground == ST_UP_RIGHT_LEFT || ground == ST_RIGHT_DOWN_LEFT || ground == ST_UP_RIGHT_DOWN ||
           ground == ST_UP_DOWN_LEFT;
}

}  // namespace

TapPlanner::TapPlanner(LevelController& game) : game(game), tracer(game.board), gravitrons(game.board) {}

std::optional<TapPoint> TapPlanner::Choose()
{
    ++draws;
    targets.Update(game.board, game.balls, game.launchQueue, game.physics->transits);
    if (flight && (draws > flight->until || MarblesOnTrack() == 0))
        flight.reset();

    if (auto tap = KeepGravitronsAway(IDLE_LIMIT))
        return tap;
    if (flight && flight->quiet)
        return std::nullopt;
    if (auto tap = ServeRail(true))
        return tap;
    if (!shot && !flight)
        ChooseShot();
    if (auto tap = FollowShot())
        return tap;
    if (auto tap = ServeRail(false))
        return tap;
    return std::nullopt;
}

// ---- What the board holds ----

const std::vector<Route>& TapPlanner::Routes(int column, int row, int side, int colour)
{
    const auto key = std::make_tuple(column, row, side, colour);
    auto found = routes.find(key);
    if (found == routes.end())
        found = routes.emplace(key, tracer.RoutesFrom(column, row, side, colour)).first;
    return found->second;
}

// Free slots, less the one a marble on its way will take.
int TapPlanner::Room(int column, int row) const
{
    const CellRecord& disc = game.board[column][row];
    if (!IsDisc(disc.ground))
        return 0;
    return 4 - Filled(disc) - (FlightHolds(column, row) ? 1 : 0);
}

// Shots from disc to disc, breadth first: each disc on the way must have room (unless full ones
// are let in, to find what blocks the way), and an open one must not be completed by the marble
// it passes on. Among the shortest ways, the first shot that takes the fewest taps.
std::optional<TapPlanner::Hop> TapPlanner::WayHome(int column, int row, int slot, int colour, bool throughFull,
                                                   Goal goal)
{
    struct Place {
        int column, row, colour;
        Hop first;
    };
    constexpr int MOST_SHOTS = 5;
    std::vector<Place> layer{{column, row, colour, {}}};
    std::vector<std::tuple<int, int, int>> seen{{column, row, colour}};
    for (int shots = 1; shots <= MOST_SHOTS && !layer.empty(); ++shots) {
        std::optional<Hop> best;
        std::vector<Place> next;
        for (const Place& place : layer) {
            const CellRecord& from = game.board[place.column][place.row];
            for (int side = 0; side < 4; ++side) {
                for (const Route& route : Routes(place.column, place.row, side, place.colour)) {
                    if (route.destroyed)
                        continue;
                    // Back into the same disc only by way of a painter.
                    const bool back = route.toColumn == place.column && route.toRow == place.row;
                    if (back && route.colour == place.colour)
                        continue;
                    if (!back && route.toColumn == column && route.toRow == row)
                        continue;
                    const CellRecord& to = game.board[route.toColumn][route.toRow];
                    if (to.completionCountdown != RESTING_COUNTDOWN)
                        continue;
                    const bool full = Room(route.toColumn, route.toRow) <= 0;
                    if (full && (!throughFull || to.ground == D_OFF))
                        continue;
                    Hop first = shots == 1 ? Hop{side, route, 1, ShotCost(from, slot, side, route)} : place.first;
                    first.shots = shots;
                    if (full && first.fullColumn < 0) {
                        first.fullColumn = route.toColumn;
                        first.fullRow = route.toRow;
                    }
                    const bool arrives = goal == Goal::Wanted
                                             ? targets.Wants(to, route.toColumn, route.toRow, route.colour)
                                             : to.ground != D_OFF;
                    if (!full && arrives) {
                        if (!best || first.cost < best->cost)
                            best = first;
                        continue;
                    }
                    int alike = 1;
                    for (int held : to.slotColour)
                        alike += held == route.colour || held == C_JOKER;
                    if (to.ground == D_OFF && alike >= 4)
                        continue;
                    const auto key = std::make_tuple(route.toColumn, route.toRow, route.colour);
                    if (std::find(seen.begin(), seen.end(), key) != seen.end())
                        continue;
                    seen.push_back(key);
                    next.push_back({route.toColumn, route.toRow, route.colour, first});
                }
            }
        }
        if (best)
            return best;
        layer = next;
    }
    return std::nullopt;
}

// Whether marbles wait for the rail while no disc under it has room.
bool TapPlanner::RailBlocked() const
{
    bool waiting = !game.launchQueue.empty();
    for (const BallRecord& ball : game.balls)
        waiting = waiting || OnRail(ball);
    if (!waiting)
        return false;
    for (int c = 0; c < RAIL_COLUMNS; ++c)
        if (Room(c, 1) > 0)
            return false;
    return true;
}

// Draws enough for a marble to roll its route, at about four pixels a tick.
int TapPlanner::FlightTicks(const Route& route) { return 60 + 30 * static_cast<int>(route.cells.size()); }

// Marbles in play beyond what the open discs need.
int TapPlanner::Spare() const
{
    int marbles = static_cast<int>(game.launchQueue.size() + game.balls.size() + game.physics->transits.size());
    int open = 0;
    for (const auto& cells : game.board) {
        for (const CellRecord& cell : cells) {
            if (!IsDisc(cell.ground))
                continue;
            marbles += Filled(cell);
            open += cell.ground == D_OFF;
        }
    }
    return marbles - 4 * open;
}

// A shot that takes a marble out of the way: into a disc done with room, or else (when let) an open
// disc it cannot complete, or else (when let) a bomb or a gravitron.
std::optional<TapPlanner::Shot> TapPlanner::Park(int column, int row, int slot, Refuge refuge)
{
    const CellRecord& disc = game.board[column][row];
    const int colour = disc.slotColour[slot];
    std::optional<Shot> best;
    int bestCost = 0;
    for (int side = 0; side < 4; ++side) {
        for (const Route& route : Routes(column, row, side, colour)) {
            int cost = ShotCost(disc, slot, side, route);
            if (route.destroyed) {
                if (refuge != Refuge::Hazard)
                    continue;
                cost += 200;
            } else {
                if (route.toColumn == column && route.toRow == row)
                    continue;
                const CellRecord& to = game.board[route.toColumn][route.toRow];
                const bool open = to.ground == D_OFF;
                if (open && refuge == Refuge::DiscDone)
                    continue;
                if (Room(route.toColumn, route.toRow) <= (open ? 1 : 0))
                    continue;
                if (to.completionCountdown != RESTING_COUNTDOWN)
                    continue;
                if (open) {
                    int alike = 1;
                    for (int held : to.slotColour)
                        alike += held == route.colour || held == C_JOKER;
                    if (alike >= 4)
                        continue;
                    cost += 100;
                }
            }
            if (!best || cost < bestCost) {
                best = Shot{column, row, slot, side, colour, route, draws, false};
                bestCost = cost;
            }
        }
    }
    return best;
}

int TapPlanner::ShotCost(const CellRecord& disc, int slot, int side, const Route& route) const
{
    int cost = 6 * TurnsToFace(disc, slot, side) + 2 * static_cast<int>(route.cells.size()) +
               25 * static_cast<int>(route.trapdoors.size());
    for (const ArrowSetting& arrow : route.arrows)
        cost += 7 * ArrowTaps(arrow);
    return cost;
}

bool TapPlanner::FlightHolds(int column, int row) const
{
    return flight && flight->column == column && flight->row == row;
}

bool TapPlanner::ArrowHeld(int column, int row) const
{
    const auto holds = [column, row](const std::vector<ArrowSetting>& arrows) {
        for (const ArrowSetting& arrow : arrows)
            if (arrow.column == column && arrow.row == row)
                return true;
        return false;
    };
    return (flight && holds(flight->arrows)) || (shot && holds(shot->route.arrows));
}

// Taps that bring a resting arrow round to the angle; a T piece's arrow passes its closed side.
int TapPlanner::ArrowTaps(const ArrowSetting& setting) const
{
    const CellRecord& cell = game.board[setting.column][setting.row];
    int angle = cell.arrowAngle % 360;
    int taps = 0;
    while (angle != setting.angle && taps < 8) {
        angle = (angle + 90) % 360;
        if (IsTPiece(cell.ground) && !Opens(cell.ground, SideOfArrow(angle)))
            angle = (angle + 90) % 360;
        ++taps;
    }
    return taps;
}

int TapPlanner::MarblesOnTrack() const { return reading::MarblesOnTrack(game); }

bool TapPlanner::MarbleOver(int column, int row) const { return reading::MarbleOver(game, column, row); }

// ---- The taps ----

// A disc the gravitron pulls at, with a marble facing the pull and left alone too long, is turned:
// the tap starts its idle count again.
std::optional<TapPoint> TapPlanner::KeepGravitronsAway(int idleLimit)
{
    const std::pair<int, int> awaited = flight ? std::make_pair(flight->column, flight->row) : std::make_pair(-1, -1);
    if (const auto disc = gravitrons.DiscToTurn(game.board, idleLimit, awaited))
        return Centre(disc->first, disc->second);
    return std::nullopt;
}

// The marble on the rail, or the next one to come, drops into the first disc under the rail that
// rests with its up slot free as the marble passes. The player picks the disc that should take it
// and turns the others it passes first so that they do not.
std::optional<TapPoint> TapPlanner::ServeRail(bool urgentOnly)
{
    int colour = 0;
    float x = RAIL_END;
    bool leftward = true;
    for (const BallRecord& ball : game.balls) {
        if (!OnRail(ball) || ball.direction == D_DOWN)
            continue;
        colour = ball.colour;
        // Still in the launch lane: it turns down and comes back along the rail from its end.
        const bool inLane = ball.y < 40.0f;
        x = inLane ? RAIL_END : ball.x;
        leftward = inLane || ball.direction == D_LEFT;
        break;
    }
    if (colour == 0) {
        for (const BallRecord& ball : game.balls)
            if (OnRail(ball))
                return std::nullopt;  // one is dropping
        if (game.launchQueue.empty())
            return std::nullopt;
        colour = game.launchQueue.front().colour;
    }

    // The rail discs in the order the marble meets them, this way and then back.
    const auto window = [](int column) { return static_cast<float>(CELL_SIZE * column + DROP_WINDOW_LEFT + 2); };
    std::vector<int> order;
    const auto add = [&](int column, bool ahead) {
        if (!IsDisc(game.board[column][1].ground) || !ahead)
            return;
        if (std::find(order.begin(), order.end(), column) == order.end())
            order.push_back(column);
    };
    for (int c = 0; c < RAIL_COLUMNS; ++c) {
        const int column = leftward ? RAIL_COLUMNS - 1 - c : c;
        add(column, leftward ? window(column) <= x + 2 : window(column) >= x - 2);
    }
    for (int c = 0; c < RAIL_COLUMNS; ++c)
        add(leftward ? c : RAIL_COLUMNS - 1 - c, true);

    const bool hurry = game.railTimer > RAIL_HURRY;
    int catcher = -1, best = 0;
    for (int column : order) {
        const CellRecord& disc = game.board[column][1];
        if (Room(column, 1) <= 0 || disc.completionCountdown != RESTING_COUNTDOWN || FlightHolds(column, 1))
            continue;
        int score = 1;
        if (targets.Wants(disc, column, 1, colour))
            score = 4;
        else if (hurry)
            score = 3;
        else if (WayHome(column, 1, FacingSlot(disc, UP), colour))
            score = disc.ground != D_OFF ? 3 : 2;
        if (score > best)
            best = score, catcher = column;
    }
    if (catcher < 0)
        return std::nullopt;

    const auto distance = [&](int column) { return leftward ? x - window(column) : window(column) - x; };
    for (int column : order) {
        const CellRecord& disc = game.board[column][1];
        if (column == catcher) {
            if (urgentOnly || !Ready(disc) || Facing(disc, UP) == 0)
                return std::nullopt;
            if (shot && shot->column == column && shot->row == 1)
                return std::nullopt;
            if (MarbleOver(column, 1))
                return std::nullopt;
            return Centre(column, 1);
        }
        // A disc before the one chosen must not take the marble: a full slot up, or turning as it passes.
        if (!Ready(disc) || Facing(disc, UP) != 0 || FlightHolds(column, 1) || MarbleOver(column, 1))
            continue;
        const float away = distance(column);
        const bool turnsFull = disc.slotColour[FacingAfter(disc, UP, 1)] != 0;
        if (away < 0 || away > 60)
            continue;
        if ((turnsFull && away < 60) || (away >= 3 && away <= 14))
            return Centre(column, 1);
    }
    return std::nullopt;
}

// Sets a shot that puts one of the marbles out of the way: into a disc done nearby, or one reached
// by way of other discs, or else (from a full disc, or any when told) into an open disc or a hazard.
bool TapPlanner::PutAside(const std::vector<Stuck>& marbles, bool fromAny, Refuge fallback)
{
    for (const Stuck& stuck : marbles)
        if ((shot = Park(stuck.column, stuck.row, stuck.slot, Refuge::DiscDone)))
            return true;
    for (const Stuck& stuck : marbles) {
        const int colour = game.board[stuck.column][stuck.row].slotColour[stuck.slot];
        if (const auto hop = WayHome(stuck.column, stuck.row, stuck.slot, colour, false, Goal::DiscDone)) {
            shot = Shot{stuck.column, stuck.row, stuck.slot, hop->side, colour, hop->route, draws, false};
            return true;
        }
    }
    for (const Stuck& stuck : marbles) {
        if (!fromAny && Filled(game.board[stuck.column][stuck.row]) < 4)
            continue;
        for (const Refuge refuge : {Refuge::OpenDisc, fallback})
            if ((shot = Park(stuck.column, stuck.row, stuck.slot, refuge)))
                return true;
    }
    return false;
}

// Picks the marble to send next: of the marbles in a disc they do not belong in, the one with the
// shortest way to a disc that wants it. Failing that, a marble that fills an open disc is put out
// of the way; and failing that, a full disc that stands on some marble's way home makes room.
void TapPlanner::ChooseShot()
{
    std::optional<Shot> best;
    int bestShots = 0, bestCost = 0;
    std::vector<Stuck> blocking, waiting;
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            const CellRecord& disc = game.board[c][r];
            if (!IsDisc(disc.ground) || disc.completionCountdown != RESTING_COUNTDOWN)
                continue;
            for (int slot = 0; slot < 4; ++slot) {
                const int colour = disc.slotColour[slot];
                if (colour == 0 || targets.Keeps(disc, c, r, colour))
                    continue;
                if (const auto hop = WayHome(c, r, slot, colour)) {
                    if (!best || hop->shots < bestShots || (hop->shots == bestShots && hop->cost < bestCost)) {
                        best = Shot{c, r, slot, hop->side, colour, hop->route, draws, hop->shots == 1};
                        bestShots = hop->shots;
                        bestCost = hop->cost;
                    }
                } else {
                    waiting.push_back({c, r, slot});
                    if (disc.ground == D_OFF)
                        blocking.push_back({c, r, slot});
                }
            }
        }
    }
    if (best) {
        shot = best;
        return;
    }
    // Out of the open discs they fill: first into discs done, near or by way of other discs, then,
    // from a full disc, into an open one or, with marbles to spare, a hazard.
    const Refuge fallback = Spare() >= 2 ? Refuge::Hazard : Refuge::OpenDisc;
    if (PutAside(blocking, false, fallback))
        return;
    // Rail discs all full while marbles keep coming: one of them lets a marble go.
    if (RailBlocked()) {
        std::vector<Stuck> rail;
        for (int c = 0; c < RAIL_COLUMNS; ++c) {
            const CellRecord& disc = game.board[c][1];
            if (!IsDisc(disc.ground) || disc.completionCountdown != RESTING_COUNTDOWN)
                continue;
            for (int slot = 0; slot < 4; ++slot)
                if (disc.slotColour[slot] != 0 && !targets.Keeps(disc, c, 1, disc.slotColour[slot]))
                    rail.push_back({c, 1, slot});
        }
        if (PutAside(rail, true, fallback))
            return;
    }
    // A full disc on a marble's way home lets one of its marbles go.
    for (const Stuck& stuck : waiting) {
        const int colour = game.board[stuck.column][stuck.row].slotColour[stuck.slot];
        const auto hop = WayHome(stuck.column, stuck.row, stuck.slot, colour, true);
        if (!hop || hop->fullColumn < 0)
            continue;
        const CellRecord& full = game.board[hop->fullColumn][hop->fullRow];
        for (int slot = 0; slot < 4; ++slot) {
            if (full.slotColour[slot] == 0)
                continue;
            if ((shot = Park(hop->fullColumn, hop->fullRow, slot, fallback))) {
                // Not back into the disc the way is for.
                if (shot->route.toColumn == stuck.column && shot->route.toRow == stuck.row)
                    continue;
                return;
            }
        }
    }
    shot.reset();
}

// Turns the disc until the marble faces its way out, sets the arrows, and shoots once the track is
// clear and the disc it goes to has its slot free.
std::optional<TapPoint> TapPlanner::FollowShot()
{
    if (!shot)
        return std::nullopt;
    const Shot& plan = *shot;
    const CellRecord& disc = game.board[plan.column][plan.row];
    // A marble sent into a bomb or a gravitron goes to no disc.
    const bool intoDisc = !plan.route.destroyed;
    const CellRecord* to = intoDisc ? &game.board[plan.route.toColumn][plan.route.toRow] : nullptr;
    const bool stillWanted =
        !intoDisc || (Room(plan.route.toColumn, plan.route.toRow) > 0 && to->completionCountdown == RESTING_COUNTDOWN &&
                      (!plan.home || targets.Wants(*to, plan.route.toColumn, plan.route.toRow, plan.route.colour)));
    if (disc.slotColour[plan.slot] != plan.colour || disc.completionCountdown != RESTING_COUNTDOWN || !stillWanted ||
        draws - plan.madeAt > SHOT_PATIENCE) {
        shot.reset();
        return std::nullopt;
    }
    if (!Rests(disc))
        return std::nullopt;
    if (FacingSlot(disc, plan.side) != plan.slot) {
        if (MarbleOver(plan.column, plan.row))
            return std::nullopt;
        return Centre(plan.column, plan.row);
    }
    for (const ArrowSetting& arrow : plan.route.arrows) {
        const CellRecord& cell = game.board[arrow.column][arrow.row];
        if (cell.arrowAngle % 90 != 0)
            return std::nullopt;
        if (cell.arrowAngle % 360 != arrow.angle) {
            if (flight && ArrowHeld(arrow.column, arrow.row))
                return std::nullopt;
            return Centre(arrow.column, arrow.row);
        }
    }
    if (intoDisc) {
        // The disc it goes to turns a free slot toward it.
        if (Ready(*to) && Facing(*to, plan.route.toSide) != 0 && !FlightHolds(plan.route.toColumn, plan.route.toRow)) {
            if (MarbleOver(plan.route.toColumn, plan.route.toRow))
                return std::nullopt;
            return Centre(plan.route.toColumn, plan.route.toRow);
        }
        if (!Rests(*to) || Facing(*to, plan.route.toSide) != 0)
            return std::nullopt;
    }
    if (MarblesOnTrack() > 0)
        return std::nullopt;
    // Over trapdoors nothing may be turned while the marble rolls: the discs a gravitron pulls at
    // are turned now if they would need it on the way.
    if (!plan.route.trapdoors.empty()) {
        const int rolling = 20 + 22 * static_cast<int>(plan.route.cells.size());
        if (auto refresh = KeepGravitronsAway(std::max(FRESH_IDLE, EJECT_IDLE - rolling)))
            return refresh;
    }
    // Look ahead now and then while waiting for the moment.
    if (draws < nextLookAhead)
        return std::nullopt;
    if (!ShotRehearsal::Arrives(game, plan.column, plan.row, plan.side, plan.route)) {
        nextLookAhead = draws + 4;
        return std::nullopt;
    }

    flight = Flight{plan.route.toColumn,
                    plan.route.toRow,
                    plan.route.toSide,
                    plan.route.arrows,
                    draws + FlightTicks(plan.route),
                    !plan.route.trapdoors.empty()};
    const TapPoint tap{CELL_SIZE * plan.column + SHOT_X[plan.side], CELL_SIZE * plan.row + SHOT_Y[plan.side]};
    shot.reset();
    return tap;
}

std::string TapPlanner::Intent() const
{
    std::string intent;
    if (shot)
        intent += "shot " + std::to_string(shot->column) + "," + std::to_string(shot->row) + " side " +
                  std::to_string(shot->side) + " to " + std::to_string(shot->route.toColumn) + "," +
                  std::to_string(shot->route.toRow);
    if (flight)
        intent += " flight to " + std::to_string(flight->column) + "," + std::to_string(flight->row);
    return intent;
}
