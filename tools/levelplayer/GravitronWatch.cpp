/*
 * Finds the discs exposed to gravitrons and names one that has been idle too long. The constructor
 * walks the track from each gravitron once and stores the pulls; DiscToTurn then checks those
 * against the current board. The grounds are not read again, so a new board needs a new watch.
 */
#include "GravitronWatch.h"

#include "BoardReading.h"

#include <algorithm>

using namespace sides;

GravitronWatch::GravitronWatch(const Board& board)
{
    for (int c = 0; c < BOARD_COLUMNS; ++c)
        for (int r = 0; r < BOARD_ROWS; ++r)
            if (board[c][r].extraKind == E_GRAVITRON)
                Walk(board, c, r, 0);
}

std::optional<std::pair<int, int>> GravitronWatch::DiscToTurn(const Board& board, int idleLimit,
                                                              std::pair<int, int> spared) const
{
    for (const Pull& pull : pulls) {
        const CellRecord& disc = board[pull.column][pull.row];
        // A disc qualifies only if a tap can turn it now, its idle count is above the limit, and
        // the slot facing the pull holds a marble. The first match in the order of the walk is
        // returned, not the longest idle.
        if (!reading::Ready(disc) || disc.idleTicks <= idleLimit || Facing(disc, pull.side) == 0)
            continue;
        if (std::make_pair(pull.column, pull.row) == spared)
            continue;
        return std::make_pair(pull.column, pull.row);
    }
    return std::nullopt;
}

// Depth 0 is the gravitron's own cell and depth 3 the last one examined. No visited cells are
// remembered, so the walk may step back on itself; the depth limit ends it.
void GravitronWatch::Walk(const Board& board, int column, int row, int depth)
{
    struct Step {
        int side;
        bool (*ownOpens)(int);
        bool (*nextOpens)(int);
    };
    static constexpr Step STEPS[] = {{UP, TrackOpensUp, TrackOpensDown},
                                     {DOWN, TrackOpensDown, TrackOpensUp},
                                     {LEFT, TrackOpensLeft, TrackOpensRight},
                                     {RIGHT, TrackOpensRight, TrackOpensLeft}};
    // The pull reaches no disc in the rail's row, and its walk never steps from column 1 to 0.
    const auto within = [column, row](int side, int leftmost) {
        return (side == UP && row > 1) || (side == DOWN && row < 5) || (side == LEFT && column > leftmost) ||
               (side == RIGHT && column < 7);
    };
    const int ground = board[column][row].ground;
    for (const Step& step : STEPS) {
        if (!within(step.side, 0) || !step.ownOpens(ground))
            continue;
        const int dc = column + COLUMN_STEP[step.side], dr = row + ROW_STEP[step.side];
        if (!IsDisc(board[dc][dr].ground))
            continue;
        // The side is seen from the disc: a disc to the left of the track, side 1, faces the pull
        // with its right, side 3.
        const Pull pull{dc, dr, Opposite(step.side)};
        // Crossing paths and several gravitrons can reach the same disc from the same side, which
        // is stored once.
        const bool known = std::any_of(pulls.begin(), pulls.end(), [&pull](const Pull& p) {
            return p.column == pull.column && p.row == pull.row && p.side == pull.side;
        });
        if (!known)
            pulls.push_back(pull);
    }
    if (depth >= 3)
        return;
    for (const Step& step : STEPS) {
        if (!within(step.side, 1) || !step.ownOpens(ground))
            continue;
        const int nc = column + COLUMN_STEP[step.side], nr = row + ROW_STEP[step.side];
        // A step needs an opening on both sides of the border, whereas a disc above needs only the
        // track's own.
        if (step.nextOpens(board[nc][nr].ground))
            Walk(board, nc, nr, depth + 1);
    }
}
