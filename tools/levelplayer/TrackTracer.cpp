/*
 * Traces a marble cell by cell out of a disc's side and gathers the routes that end in a disc or
 * in the marble's destruction. The constructor marks once which cells the obstacle blocks cover.
 * RoutesFrom checks the first step and hands a Walk to Follow, which extends one Route until it
 * ends. At an arrow with no setting yet, Follow copies the route for each open side and calls
 * itself, so the branches append to one shared result vector. The board is read afresh at each
 * call, whereas the cover stays as it was at construction.
 */
#include "TrackTracer.h"

#include "BoardSides.h"

#include <cstddef>

namespace {

// A branch inherits the steps already taken, so 48 bounds the whole way. A marble caught in a loop
// runs out of steps and adds no route.
constexpr int STEP_LIMIT = 48;
constexpr size_t ROUTE_LIMIT = 512;

// The side a marble that came in by one side leaves a plain track piece by: corners turn it, every
// other piece lets it roll straight on.
int PieceExit(int ground, int inSide)
{
    using namespace sides;
    switch (ground) {
    case ST_UP_RIGHT:
        if (inSide == UP)
            return RIGHT;
        if (inSide == RIGHT)
            return UP;
        break;
    case ST_DOWN_LEFT:
        if (inSide == DOWN)
            return LEFT;
        if (inSide == LEFT)
            return DOWN;
        break;
    case ST_RIGHT_DOWN:
        if (inSide == RIGHT)
            return DOWN;
        if (inSide == DOWN)
            return RIGHT;
        break;
    case ST_UP_LEFT:
        if (inSide == UP)
            return LEFT;
        if (inSide == LEFT)
            return UP;
        break;
    default: break;
    }
    // A corner entered by a side it does not join also ends up here: ST_UP_RIGHT turns UP into
    // RIGHT, but a marble coming in by LEFT leaves by RIGHT.
    return Opposite(inSide);
}

bool OnBoard(int column, int row) { return column >= 0 && row >= 0 && column < BOARD_COLUMNS && row < BOARD_ROWS; }

bool OnRail(int column, int row) { return row == 0 && column < RAIL_COLUMNS; }

const ArrowSetting* SettingFor(const Route& route, int column, int row)
{
    for (const ArrowSetting& setting : route.arrows)
        if (setting.column == column && setting.row == row)
            return &setting;
    return nullptr;
}

}  // namespace

TrackTracer::TrackTracer(const Board& board) : board(board)
{
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            const int ground = board[c][r].ground;
            if (!IsObstacleBlock(ground))
                continue;
            // The record sits in the block's lowest column and row: a block 2 wide and 3 high at
            // (4, 5) covers columns 4 to 5 and rows 5 to 7, less whatever lies off the board.
            for (int i = 0; i < BlockWidth(ground); ++i)
                for (int j = 0; j < BlockHeight(ground); ++j)
                    if (OnBoard(c + i, r + j))
                        cover[c + i][r + j] = true;
        }
    }
}

std::vector<Route> TrackTracer::RoutesFrom(int column, int row, int side, int colour) const
{
    std::vector<Route> routes;
    // A tap shoots only toward a neighbour that opens back toward the disc.
    const int nc = column + sides::COLUMN_STEP[side], nr = row + sides::ROW_STEP[side];
    if (!OnBoard(nc, nr) || Covered(nc, nr) || !sides::Opens(board[nc][nr].ground, sides::Opposite(side)))
        return routes;
    Route route;
    route.colour = colour;
    Follow({column, row, side, colour, 0}, route, routes);
    return routes;
}

void TrackTracer::Follow(Walk walk, Route& route, std::vector<Route>& routes) const
{
    using namespace sides;
    while (walk.steps++ < STEP_LIMIT && routes.size() < ROUTE_LIMIT) {
        int nc = walk.column + COLUMN_STEP[walk.side];
        int nr = walk.row + ROW_STEP[walk.side];
        int inSide = Opposite(walk.side);
        // The screen's edges and the blocks send a marble back into the cell it was leaving.
        if (!OnBoard(nc, nr) || Covered(nc, nr)) {
            // Entering the same cell by the side it was leaving turns the marble round: blocked on
            // the RIGHT of a straight piece, it leaves by LEFT. The cell's element acts on it
            // again.
            nc = walk.column;
            nr = walk.row;
            inSide = walk.side;
        }
        if (OnRail(nc, nr))
            return;
        const CellRecord& cell = board[nc][nr];
        if (IsDisc(cell.ground)) {
            Route arrived = route;
            arrived.toColumn = nc;
            arrived.toRow = nr;
            arrived.toSide = inSide;
            arrived.colour = walk.colour;
            routes.push_back(arrived);
            return;
        }
        route.cells.push_back({nc, nr});
        if (cell.trapdoorKind != 0)
            route.trapdoors.push_back({nc, nr});
        walk.column = nc;
        walk.row = nr;
        switch (cell.extraKind) {
        case E_BOMB:
        case E_GRAVITRON: {
            Route destroyed = route;
            destroyed.destroyed = true;
            destroyed.colour = walk.colour;
            routes.push_back(destroyed);
            return;
        }
        case E_SPRING: walk.side = inSide; continue;
        case E_ALLOW:
            // A joker passes every gate, and below it also keeps its colour through a painter.
            if (walk.colour != C_JOKER && walk.colour != cell.extraColour) {
                walk.side = inSide;
                continue;
            }
            break;
        case E_PAINT:
            if (walk.colour != C_JOKER)
                walk.colour = cell.extraColour;
            break;
        case E_TELEPORT: {
            const int ec = cell.exitX / CELL_SIZE;
            const int er = cell.exitY / CELL_SIZE;
            // The sign is tested on the pixels, as a small negative value divided by CELL_SIZE
            // truncates to 0 and would pass for a cell on the board.
            if (cell.exitX < 0 || cell.exitY < 0 || !OnBoard(ec, er))
                return;
            const CellRecord& exit = board[ec][er];
            if (exit.extraKind != E_TELEPORT || exit.extraDirection < D_UP || exit.extraDirection > D_LEFT)
                return;
            // The walk resumes as if leaving the exit cell, so the exit's own teleport does not
            // act and send the marble back.
            walk.column = ec;
            walk.row = er;
            walk.side = OfDirection(exit.extraDirection);
            route.cells.push_back({ec, er});
            continue;
        }
        case E_DIRECTION: {
            // An arrow met a second time on one route must keep its first setting, as it can point
            // only one way for the shot.
            if (const ArrowSetting* set = SettingFor(route, nc, nr)) {
                walk.side = SideOfArrow(set->angle);
                continue;
            }
            for (int out = 0; out < 4; ++out) {
                if (!Opens(cell.ground, out))
                    continue;
                Route branch = route;
                branch.arrows.push_back({nc, nr, ArrowAngle(out)});
                Follow({nc, nr, out, walk.colour, walk.steps}, branch, routes);
            }
            return;
        }
        default: break;
        }
        walk.side = PieceExit(cell.ground, inSide);
    }
}
