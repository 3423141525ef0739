/*
 * Works out whether a level can still be finished and applies the rules of discs, the win, the
 * rail, gems and the cell reset. AnalyseReach floods the board and leaves in each cell's reachMask
 * the colours that may arrive there; CheckSolvable reads those masks, so it needs them to be up to
 * date with the board. CheckDisc changes a disc's ground as it completes, and both IsLevelWon and
 * CheckSolvable go by that ground. The functions keep no state between calls: everything lives in
 * the records passed in and in the game's random generator, which UpdateGems draws from.
 */
#include "model/GameRules.h"

#include "model/BoardGeometry.h"
#include "os/Random.h"

#include <algorithm>
#include <vector>

namespace {

// In a reachMask, bits 0 to 5 stand for red to silver arriving in their own colour, and bits 6 to
// 11 for the same colours arriving from a painter. A mask of 64 or more therefore holds at least
// one painted colour.
constexpr int ALL_COLOUR_BITS = 0x3F;
constexpr int PAINT_BITS_START = 64;

// Whether a marble can roll from the cell into its neighbour one step in the given direction.
bool Connected(const Board& board, int column, int row, int direction)
{
    const int ground = board[column][row].ground;
    switch (direction) {
    // The bounds test comes first in each case, so the neighbour is read only if it exists. Both
    // cells must be open towards each other; one open side is not enough.
    case D_UP: return row > 0 && OpensUp(ground) && OpensDown(board[column][row - 1].ground);
    case D_DOWN: return row < BOARD_ROWS - 1 && OpensDown(ground) && OpensUp(board[column][row + 1].ground);
    case D_LEFT: return column > 0 && OpensLeft(ground) && OpensRight(board[column - 1][row].ground);
    case D_RIGHT: return column < BOARD_COLUMNS - 1 && OpensRight(ground) && OpensLeft(board[column + 1][row].ground);
    default: return false;
    }
}

// Does no bounds check, so callers test Connected for the same direction first.
void Step(int direction, int& column, int& row)
{
    switch (direction) {
    case D_UP: --row; break;
    case D_DOWN: ++row; break;
    case D_LEFT: --column; break;
    case D_RIGHT: ++column; break;
    default: break;
    }
}

// The kind matters only at a gate: a Paint flood may pass a gate of its own colour, while the
// other two stop at every gate.
enum class Flood { Paint, Allow, FromRail };

// The step that the paint, gate and rail floods share.
void FloodColours(Board& board, int column, int row, int bits, int direction, Flood kind)
{
    if (!OnBoard(column, row))
        return;
    CellRecord& cell = board[column][row];
    // This ends the recursion: a cell is flooded further only if it gains at least one new bit, so
    // loops of track and teleports run out. It also stops a flood whose bits are 0 at its first
    // cell.
    if ((cell.reachMask & bits) == bits)
        return;
    // A spring cell is marked as reached, but nothing flows on beyond it.
    if (cell.extraKind == E_SPRING) {
        cell.reachMask |= bits;
        return;
    }
    // A marble does not keep its colour past a painter, so the flood ends here unmarked; the
    // painter starts a flood of its own in AnalyseReach.
    if (cell.extraKind == E_PAINT)
        return;
    // A red gate (400) lets only the paint bit 64 through. Plain red stops here too, because the
    // gate sends out its own red flood.
    if (cell.extraKind == E_ALLOW && !(kind == Flood::Paint && bits == GameRules::PaintBit(cell.extraColour)))
        return;
    if (cell.reachMark == MARK_BLOCKED || cell.reachMark == MARK_DANGER)
        return;
    cell.reachMask |= bits;

    if (cell.extraKind == E_TELEPORT) {
        // Truncating division: a teleport without a destination (-1, -1) continues at cell (0, 0).
        const int exitColumn = cell.exitX / CELL_SIZE;
        const int exitRow = cell.exitY / CELL_SIZE;
        // The flood goes on from the exit in the exit cell's own direction. The teleport cell's
        // open sides are still followed below.
        if (OnBoard(exitColumn, exitRow))
            FloodColours(board, exitColumn, exitRow, bits, board[exitColumn][exitRow].extraDirection, kind);
    }

    const int sides[4][2] = {{D_LEFT, D_RIGHT}, {D_RIGHT, D_LEFT}, {D_DOWN, D_UP}, {D_UP, D_DOWN}};
    for (const auto& side : sides) {
        const int onward = side[0];
        // Skips the side the flood came in by: moving right, it does not turn back left. A
        // direction that is none of the four skips nothing.
        if (direction == side[1])
            continue;
        if (!Connected(board, column, row, onward))
            continue;
        int nextColumn = column, nextRow = row;
        Step(onward, nextColumn, nextRow);
        FloodColours(board, nextColumn, nextRow, bits, onward, kind);
    }
}

// Floods from a painter or gate into each connected neighbour: upper, lower, left, right.
void FloodFromSource(Board& board, int column, int row, int bits, Flood kind)
{
    for (int direction : {D_UP, D_DOWN, D_LEFT, D_RIGHT}) {
        if (!Connected(board, column, row, direction))
            continue;
        int nextColumn = column, nextRow = row;
        Step(direction, nextColumn, nextRow);
        FloodColours(board, nextColumn, nextRow, bits, direction, kind);
    }
}

int CountBits(int mask)
{
    // Looks at the six plain colour bits only; paint bits are not counted.
    int count = 0;
    for (int bit = 0; bit < 6; ++bit)
        if (mask & (1 << bit))
            ++count;
    return count;
}

// Lifetime of a gem by the kind that its cell names.
constexpr int GEM_LIFETIMES[8] = {2010, 1710, 1510, 1110, 1010, 910, 810, 710};

}  // namespace

// ---- Reachability ----

void GameRules::AnalyseReach(Board& board)
{
    // The order of the passes matters. Blocked and spring marks must stand before the danger
    // flood, which enters only free cells, and the danger marks must stand before the colour
    // floods, which stop at them.
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            board[column][row].reachMark = MARK_FREE;
            board[column][row].reachMask = 0;
        }
    for (int column = 0; column < RAIL_COLUMNS; ++column)
        board[column][0].reachMark = MARK_BLOCKED;

    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            CellRecord& cell = board[column][row];
            if (IsObstacleBlock(cell.ground)) {
                // A block is named in its top-left cell and covers cells to the right and below;
                // the limits cut off whatever would reach past the board's edge.
                const int lastColumn = std::min(column + BlockWidth(cell.ground), BOARD_COLUMNS);
                const int lastRow = std::min(row + BlockHeight(cell.ground), BOARD_ROWS);
                for (int c = column; c < lastColumn; ++c)
                    for (int r = row; r < lastRow; ++r)
                        board[c][r].reachMark = MARK_BLOCKED;
            }
            if (cell.extraKind == E_SPRING)
                cell.reachMark = MARK_SPRING;
        }

    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const int extra = board[column][row].extraKind;
            if (extra == E_BOMB || extra == E_GRAVITRON)
                FloodDanger(column, row, board);
        }

    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            CellRecord& cell = board[column][row];
            if (cell.extraKind != E_PAINT)
                continue;
            cell.reachMask |= PaintBit(cell.extraColour);
            FloodFromSource(board, column, row, PaintBit(cell.extraColour), Flood::Paint);
        }

    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            CellRecord& cell = board[column][row];
            if (cell.extraKind != E_ALLOW)
                continue;
            // A gate counts as a source of its colour whether or not another flood reaches it.
            cell.reachMask |= ColourBit(cell.extraColour);
            FloodFromSource(board, column, row, ColourBit(cell.extraColour), Flood::Allow);
        }

    // Discs in the row under the rail are taken to receive every plain colour. The flood leaves
    // them downwards and sideways but not upwards, where the rail lies.
    for (int column = 0; column < RAIL_COLUMNS; ++column) {
        CellRecord& cell = board[column][1];
        if (!IsDisc(cell.ground))
            continue;
        cell.reachMask |= ALL_COLOUR_BITS;
        if (Connected(board, column, 1, D_DOWN))
            FloodFromRail(column, 2, board, D_DOWN);
        if (column > 0 && Connected(board, column, 1, D_LEFT))
            FloodFromRail(column - 1, 1, board, D_LEFT);
        if (Connected(board, column, 1, D_RIGHT))
            FloodFromRail(column + 1, 1, board, D_RIGHT);
    }
}

int GameRules::ColourBit(int colour)
{
    // Joker, gold and any other code outside red to silver give 0, which the floods and
    // CheckSolvable take as no colour. Blue (402) gives 4, and its paint bit is 4 << 6 = 256.
    if (colour < C_RED || colour > C_SILVER)
        return 0;
    return 1 << (colour - C_RED);
}

int GameRules::PaintBit(int colour) { return ColourBit(colour) << 6; }

// Marks the track from which a bomb or gravitron can be reached with no disc, teleport or
// direction changer in between. Those three end the flood and stay unmarked, so colours can still
// flow through them. Marking the cell before recursing keeps loops from running forever.
void GameRules::FloodDanger(int column, int row, Board& board)
{
    if (!OnBoard(column, row))
        return;
    CellRecord& cell = board[column][row];
    if (cell.reachMark != MARK_FREE)
        return;
    if (cell.extraKind == E_DIRECTION || cell.extraKind == E_TELEPORT || IsDisc(cell.ground))
        return;
    cell.reachMark = MARK_DANGER;
    for (int direction : {D_LEFT, D_RIGHT, D_DOWN, D_UP}) {
        if (!Connected(board, column, row, direction))
            continue;
        int nextColumn = column, nextRow = row;
        Step(direction, nextColumn, nextRow);
        FloodDanger(nextColumn, nextRow, board);
    }
}

void GameRules::FloodPaint(int column, int row, Board& board, int bit, int direction)
{
    FloodColours(board, column, row, bit, direction, Flood::Paint);
}

void GameRules::FloodAllow(int column, int row, Board& board, int bit, int direction)
{
    FloodColours(board, column, row, bit, direction, Flood::Allow);
}

void GameRules::FloodFromRail(int column, int row, Board& board, int direction)
{
    FloodColours(board, column, row, ALL_COLOUR_BITS, direction, Flood::FromRail);
}

// ---- Solvability ----

int GameRules::CheckSolvable(const LaunchQueue& queue, const BallList& balls, const Board& board,
                             const TransitList& transits)
{
    // Counts the marbles in the queue, on the board, in disc slots and in teleports, then hands
    // them out greedily to the discs still off. The counts are local copies, so the game itself is
    // left untouched.
    bool painter[6] = {false, false, false, false, false, false};
    int counts[MARBLE_COLOURS] = {0, 0, 0, 0, 0, 0, 0};
    auto countMarble = [&counts](int colour) {
        if (IsMarbleColour(colour))
            ++counts[colour - C_RED];
    };

    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = board[column][row];
            if (cell.extraKind == E_PAINT && ColourBit(cell.extraColour) != 0)
                painter[cell.extraColour - C_RED] = true;
        }
    for (const QueuedBall& queued : queue)
        countMarble(queued.colour);
    for (const BallRecord& ball : balls)
        countMarble(ball.colour);
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = board[column][row];
            if (!IsDisc(cell.ground))
                continue;
            for (int slot = 0; slot < 4; ++slot)
                countMarble(cell.slotColour[slot]);
        }
    for (const TransitRecord& transit : transits)
        countMarble(transit.ball.colour);

    int total = 0;
    for (int count : counts)
        total += count;
    int jokers = counts[C_JOKER - C_RED];

    int needed = 0;
    std::vector<int> undecided;
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = board[column][row];
            if (cell.ground != D_OFF)
                continue;
            needed += 4;
            // A disc that some painted colour reaches is taken as solvable and asks for no
            // particular colour; it still adds four marbles to the total needed.
            if (cell.reachMask < PAINT_BITS_START)
                undecided.push_back(cell.reachMask);
        }

    if (total < needed)
        return SOLVE_TOO_FEW_MARBLES;

    bool inList[6] = {true, true, true, true, true, true};
    while (!undecided.empty()) {
        // A colour with fewer than two marbles and no painter on the board is struck from every
        // mask. Counts only fall from here on, so a colour once struck never returns.
        for (int colour = 0; colour < 6; ++colour) {
            if (!inList[colour] || painter[colour] || counts[colour] > 1)
                continue;
            inList[colour] = false;
            for (int& mask : undecided)
                mask &= ~(1 << colour);
        }
        // No colour is left for this disc, which also covers a disc that no flood reached.
        for (int mask : undecided)
            if (mask == 0)
                return SOLVE_TOO_FEW_COLOURS;

        // The disc with the fewest possible colours is served first, since it has the least
        // choice; on a tie the earlier one in the list goes first.
        size_t chosen = 0;
        for (size_t i = 1; i < undecided.size(); ++i)
            if (CountBits(undecided[i]) < CountBits(undecided[chosen]))
                chosen = i;

        int best = -1;
        int bestColour = -1;
        for (int colour = 0; colour < 6; ++colour) {
            if (!inList[colour] || !(undecided[chosen] & (1 << colour)))
                continue;
            if (counts[colour] > best) {
                best = counts[colour];
                bestColour = colour;
            }
        }
        // Jokers may fill at most two of the four slots. This test also keeps the joker count from
        // going negative below: two marbles imply at least two jokers here, and three imply at
        // least one.
        if (best < 2 || best + jokers < 4)
            return SOLVE_TOO_FEW_COLOURS;

        // With 3 blue marbles and 2 jokers, a disc takes all 3 blue and 1 joker, leaving 1 joker
        // for the discs after it.
        if (best == 2) {
            counts[bestColour] -= 2;
            jokers -= 2;
        } else if (best == 3) {
            counts[bestColour] -= 3;
            jokers -= 1;
        } else {
            counts[bestColour] -= 4;
        }
        undecided.erase(undecided.begin() + static_cast<long>(chosen));
    }
    return SOLVE_OK;
}

// ---- Discs, the win, the rail, gems and the cell reset ----

int GameRules::CheckDisc(int& score, CellRecord& cell)
{
    // A glow started at 0 counts up to 20 and stays there; -1 means it never started.
    if (cell.glowTicks >= 0 && cell.glowTicks <= 19)
        ++cell.glowTicks;

    int colour = 0;
    // Finds the first marble that is not a joker. Four jokers give no colour, so they never
    // complete a disc.
    for (int slot : {0, 2, 1, 3}) {
        const int held = cell.slotColour[slot];
        if (held != 0 && held != C_JOKER) {
            colour = held;
            break;
        }
    }
    if (colour == 0)
        return DISC_UNCHANGED;
    // An empty slot holds 0 and fails this test too. The countdown then keeps its value instead of
    // starting over.
    for (int held : cell.slotColour)
        if (held != colour && held != C_JOKER)
            return DISC_UNCHANGED;

    // A disc that is off takes any single colour, but one that is on takes only its own. From 20
    // the countdown falls below 0 on the 21st matching call, and BoardTap refuses shots and turns
    // on the disc meanwhile.
    if (cell.ground == D_OFF || (cell.ground == D_ON && colour == cell.discColour))
        --cell.completionCountdown;
    if (cell.completionCountdown >= 0)
        return DISC_UNCHANGED;
    cell.completionCountdown = RESTING_COUNTDOWN;

    int result = DISC_UNCHANGED;
    if (cell.ground == D_OFF) {
        ++cell.emergeFrame;
        cell.completedAngle = cell.discAngle;
        // Filling the disc's own colour at once skips the on state and scores 600; going by way of
        // it scores 200 and later 300.
        if (colour == cell.discColour) {
            cell.ground = D_OK;
            cell.discColour = C_GOLD;
            cell.glowTicks = 0;
            score += 600;
            result = DISC_TO_OK;
        } else {
            cell.ground = D_ON;
            score += 200;
            result = DISC_TO_ON;
        }
    } else if (cell.ground == D_ON) {
        cell.ground = D_OK;
        score += 300;
        cell.discColour = C_GOLD;
        cell.glowTicks = 0;
        result = DISC_ON_TO_OK;
    }
    // The four marbles are used up, so CheckSolvable no longer counts them.
    for (int& held : cell.slotColour)
        held = 0;
    return result;
}

bool GameRules::IsLevelWon(const Board& board)
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = board[column][row];
            if (cell.ground == D_OFF)
                return false;
            // A completed disc holds back the win until its pieceAlpha has risen from -1 to at
            // least 1. A board without discs counts as won.
            if ((cell.ground == D_ON || cell.ground == D_OK) && cell.pieceAlpha < 1)
                return false;
        }
    return true;
}

bool GameRules::FindRailBall(const BallList& balls, int& index)
{
    for (size_t i = 0; i < balls.size(); ++i) {
        // The rail is the top row's first six columns, so the rounded y must be below 80 and x
        // below 480. The first match in the list wins, and index is left alone when there is none.
        if (RoundToInt(balls[i].y) < CELL_SIZE && RoundToInt(balls[i].x) < RAIL_COLUMNS * CELL_SIZE) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void GameRules::UpdateGems(GemList& gems, GemCountList& gemCounts, const Board& board)
{
    // Ages rise by 2 a call, so a lifetime of 710 ends on the 356th call, when the age reaches
    // 712.
    for (GemRecord& gem : gems)
        gem.age += 2;
    gems.erase(std::remove_if(gems.begin(), gems.end(), [](const GemRecord& gem) { return gem.age > gem.lifetime; }),
               gems.end());
    if (gems.size() >= 3)
        return;
    // A new gem is tried on one outcome in 40, and only while fewer than three lie on the board.
    // Adding or reordering draws here changes what the game's generator yields afterwards.
    if (sys::rand() % 40 != 1)
        return;

    // n runs from 6 to 39, which makes the row 1 to 6, so the top row never gets a gem. Values
    // from 36 give row 6 and are turned away by OnBoard.
    const int n = 6 + sys::rand() % 34;
    const int column = n % 8;
    const int row = n / 6;
    if (!OnBoard(column, row))
        return;
    const CellRecord& cell = board[column][row];
    if (!IsGem(cell.gemKind))
        return;
    for (const GemRecord& gem : gems)
        if (gem.x == cell.x && gem.y == cell.y)
            return;

    // The cell names the highest kind it can yield: for 1202 the draw picks 1200, 1201 or 1202.
    // The lifetime follows the cell's kind, not the kind drawn, so all three last 1510.
    const int wanted = cell.gemKind - G_TYPE1;
    const int kind = wanted == 0 ? G_TYPE1 : GemKindFromIndex(sys::rand() % (wanted + 1));
    const GemRecord gem{cell.x, cell.y, kind, 0, 0, GEM_LIFETIMES[wanted]};
    // A kind the level no longer wants places no gem, and this call does not try another.
    for (const GemCount& entry : gemCounts)
        if (entry.kind == kind && entry.count > 0)
            gems.push_back(gem);
}

int GameRules::GemKindFromIndex(int index)
{
    if (index < 0 || index > 7)
        return 0;
    return G_TYPE1 + index;
}

void GameRules::ResetCell(CellRecord& cell)
{
    // A fresh record holds the reset values; the reset keeps these fields from the level before.
    const CellRecord kept = cell;
    // The position goes back to 0 as well, and UpdateGems places gems by it, so x and y must be
    // set again after a reset.
    cell = CellRecord();
    std::copy(kept.slotFrame, kept.slotFrame + 4, cell.slotFrame);
    std::copy(kept.slotSpriteSet, kept.slotSpriteSet + 4, cell.slotSpriteSet);
    cell.mapDiscColour = kept.mapDiscColour;
    cell.trapdoorPlace = kept.trapdoorPlace;
    cell.reachMark = kept.reachMark;
    cell.reachMask = kept.reachMask;
}
