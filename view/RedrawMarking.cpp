#include "view/RedrawMarking.h"

#include "model/BoardGeometry.h"
#include "model/LevelController.h"
#include "store/Settings.h"

#include <algorithm>

namespace {

constexpr int BOARD_WIDTH = BOARD_COLUMNS * CELL_SIZE;
constexpr int BOARD_HEIGHT = BOARD_ROWS * CELL_SIZE;

// The pictures placed by a position rather than by a cell. The art keeps the direction hint within
// 72 x 84, which holds a centred hint to its own column and the rows of the arrow and above it.
constexpr int ARROW_HINT_WIDTH = 72;
constexpr int ARROW_HINT_HEIGHT = 84;
constexpr int RAIL_EXPLOSION_LEFT = -19;
constexpr int RAIL_EXPLOSION_TOP = 40;
constexpr int RAIL_EXPLOSION_WIDTH = 64;
constexpr int RAIL_EXPLOSION_HEIGHT = 40;
constexpr int RAIL_EXPLOSION_FRAMES = 8;

// A marble position far outside the board (or not a number) names no cell and is not converted.
constexpr float FARTHEST_PIXEL = 1.0e6f;

// The slot facing a side, at any angle: a disc turned below 0 still names one of its four slots.
int SlotFacingAtAnyAngle(int discAngle, int side)
{
    const int slot = static_cast<int>(((static_cast<long long>(discAngle) + side) / 90) % 4);
    return slot < 0 ? slot + 4 : slot;
}

bool HoldsMarbleFacing(const CellRecord& cell, int side)
{
    return cell.slotColour[SlotFacingAtAnyAngle(cell.discAngle, side)] != 0;
}

bool Shaken(const CellRecord& cell, int slot) { return cell.slotShakeX[slot] != 0 || cell.slotShakeY[slot] != 0; }

bool ExtraAt(const CellRecord& cell, int place) { return cell.extraKind != 0 && cell.extraPlace == place; }

// What a cell draws past its right or lower border: the shadow of a slot marble facing that way
// (while either option is on) and an extra placed at that side.
bool ReachesRight(const CellRecord& cell, bool slotsReach)
{
    return (slotsReach && IsDisc(cell.ground) && HoldsMarbleFacing(cell, SIDE_RIGHT)) || ExtraAt(cell, P_RIGHT);
}

bool ReachesDown(const CellRecord& cell, bool slotsReach)
{
    return (slotsReach && IsDisc(cell.ground) && HoldsMarbleFacing(cell, SIDE_DOWN)) || ExtraAt(cell, P_DOWN);
}

bool TruncatedPixel(float value, int& pixel)
{
    if (!(value > -FARTHEST_PIXEL && value < FARTHEST_PIXEL))
        return false;
    pixel = static_cast<int>(value);
    return true;
}

bool RoundedPixel(float value, int& pixel)
{
    if (!(value > -FARTHEST_PIXEL && value < FARTHEST_PIXEL))
        return false;
    pixel = RoundToInt(value);
    return true;
}

// The neighbour on the side an element is placed at; the centre names the cell itself.
void StepToPlace(int place, int& column, int& row)
{
    switch (place) {
    case P_UP: --row; break;
    case P_RIGHT: ++column; break;
    case P_DOWN: ++row; break;
    case P_LEFT: --column; break;
    default: break;
    }
}

}  // namespace

RedrawMarking::RedrawMarking(LevelController& level) : level(level) {}

void RedrawMarking::MarkAfterTick()
{
    LowerCounters();
    FlagDirtyCells();
}

void RedrawMarking::LowerCounters()
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            if (Counter(column, row) > 0)
                --Counter(column, row);
}

void RedrawMarking::FlagDirtyCells()
{
    MarkTremblingSlots();
    MarkTrembleNeighbours();
    MarkGems(1);
    MarkMessage();
    MarkArrowHints();
    MarkDiscHints();
    if (SpecialEffects()) {
        MarkEffects();
        MarkGemFlashes();
        MarkRailExplosion();
    }
    MarkCompletionSequence();
    MarkGoldGlow();
    MarkTurningDiscs();
    MarkFallingBalls();
    MarkTrapdoors();
    MarkGems(2);
    MarkMovingBalls();
    MarkTurningArrows();
    MarkCompletingDiscs();
    if (Shadows())
        MarkSlotShadowNeighbours();
    MarkEdgeExtraNeighbours();
    MarkObstacleBlocks();
    SpreadEveryCell();
    // A block repainted for a cell the spread marked paints over what its neighbours drew into
    // it: spread again until no block is added (each round marks a clean cell, so at most 48).
    while (MarkObstacleBlocks())
        SpreadEveryCell();
}

void RedrawMarking::SpreadDirtyCell(int column, int row)
{
    if (!OnBoard(column, row))
        return;
    const bool slotsReach = Shadows() || SpecialEffects();
    const CellRecord& cell = level.board[column][row];
    const auto dirty = [&] { return Counter(column, row) > 0; };

    // Sideways: what the left cell draws into this one, what this one draws into the right cell,
    // and an extra placed at the left side of this cell or of the right cell.
    if (column > 0 && Counter(column - 1, row) == 0 && dirty() &&
        ReachesRight(level.board[column - 1][row], slotsReach))
        MarkAndSpread(column - 1, row);
    if (column < BOARD_COLUMNS - 1 && Counter(column + 1, row) == 0 && ReachesRight(cell, slotsReach))
        MarkAndSpread(column + 1, row);
    if (column > 0 && Counter(column - 1, row) == 0 && dirty() && ExtraAt(cell, P_LEFT))
        MarkAndSpread(column - 1, row);
    if (column < BOARD_COLUMNS - 1 && Counter(column + 1, row) == 0 && dirty() &&
        ExtraAt(level.board[column + 1][row], P_LEFT))
        MarkAndSpread(column + 1, row);

    // Up and down, the same way.
    if (row > 0 && Counter(column, row - 1) == 0 && dirty() && ReachesDown(level.board[column][row - 1], slotsReach))
        MarkAndSpread(column, row - 1);
    if (row < BOARD_ROWS - 1 && Counter(column, row + 1) == 0 && ReachesDown(cell, slotsReach))
        MarkAndSpread(column, row + 1);
    if (row > 0 && Counter(column, row - 1) == 0 && dirty() && ExtraAt(cell, P_UP))
        MarkAndSpread(column, row - 1);
    if (row < BOARD_ROWS - 1 && Counter(column, row + 1) == 0 && dirty() && ExtraAt(level.board[column][row + 1], P_UP))
        MarkAndSpread(column, row + 1);
}

// ---- The rules ----

// A trembling slot marble (the gravitron's pull) moves on every tick. Its next offsets may both be
// 0, or a capture may clear them, so the disc is painted once more after the last tremble.
void RedrawMarking::MarkTremblingSlots()
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            for (int slot = 0; slot < 4; ++slot)
                if (Shaken(level.board[column][row], slot))
                    Mark(column, row, 2);
}

// A trembling marble reaches up to 5 pixels into the cell its slot faces, whatever lies there; the
// tremble can end inside a tick (a capture clears it), so the cell is painted once more after.
void RedrawMarking::MarkTrembleNeighbours()
{
    struct Facing {
        int side, dx, dy;
    };
    static constexpr Facing FACINGS[] = {{SIDE_DOWN, 0, 1}, {SIDE_UP, 0, -1}, {SIDE_RIGHT, 1, 0}, {SIDE_LEFT, -1, 0}};
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = level.board[column][row];
            for (const Facing& facing : FACINGS)
                if (Shaken(cell, SlotFacingAtAnyAngle(cell.discAngle, facing.side)))
                    Mark(column + facing.dx, row + facing.dy, 2);
        }
    }
}

void RedrawMarking::MarkGems(int value)
{
    for (const GemRecord& gem : level.gems)
        Mark(gem.x / CELL_SIZE, gem.y / CELL_SIZE, value);
}

// The message waves over rows 1 to 3 of columns 0 to 6.
void RedrawMarking::MarkMessage()
{
    if (level.state != STATE_PLAYING || level.messageId == 0)
        return;
    for (int row = 1; row <= 3; ++row)
        for (int column = 0; column < BOARD_COLUMNS - 1; ++column)
            Mark(column, row, 1);
}

// The hints pulse on every draw, so their cells are painted on every tick; a hint beside an arrow
// placed at an edge also reaches the cells under its other corners.
void RedrawMarking::MarkArrowHints()
{
    if (!level.hasArrowHints)
        return;
    for (const HintMarker& hint : level.arrowHints) {
        const int column = hint.drawX / CELL_SIZE, row = hint.drawY / CELL_SIZE;
        Mark(column, row, 1);
        Mark(column, row + 1, 1);
        MarkPicture(hint.drawX, hint.drawY, ARROW_HINT_WIDTH, ARROW_HINT_HEIGHT, 1);
    }
}

void RedrawMarking::MarkDiscHints()
{
    if (!level.hasDiscHints)
        return;
    for (const HintMarker& hint : level.discHints)
        Mark(hint.drawX / CELL_SIZE, hint.drawY / CELL_SIZE, 1);
}

// Bomb, gravitron and teleport animations end: their cells are painted once more after the last
// frame. A painter's cell is painted on every tick (its idle frame passes the test too).
void RedrawMarking::MarkEffects()
{
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = level.board[column][row];
            if (cell.extraKind == E_BOMB && cell.bombFrame >= 0)
                Mark(column, row, 2);
            if (cell.extraKind == E_GRAVITRON && cell.gravitronFrame >= 0)
                Mark(column, row, 2);
            if (cell.extraKind == E_TELEPORT && cell.teleportFrame >= 0)
                Mark(column, row, 2);
            if (cell.extraKind == E_PAINT) {
                if (cell.painterFrame <= 15)
                    Mark(column, row, 1);
                if (cell.painterCooldown > 0)
                    Mark(column, row, 1);
            }
        }
    }
}

// The flash of a collected gem, centred on the gem's place: a gem placed at an edge flashes over
// the neighbour on that side as well.
void RedrawMarking::MarkGemFlashes()
{
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = level.board[column][row];
            if (cell.gemHitFrame < 0)
                continue;
            Mark(column, row, 2);
            int sideColumn = column, sideRow = row;
            StepToPlace(cell.gemPlace, sideColumn, sideRow);
            Mark(sideColumn, sideRow, 2);
        }
    }
}

// The rail explosion is drawn over the rail strip, which covers it again on every draw, but it
// reaches past the strip's right end into the cells beside it.
void RedrawMarking::MarkRailExplosion()
{
    const RailExplosion& explosion = level.railExplosion;
    if (explosion.frame < 0 || explosion.frame >= RAIL_EXPLOSION_FRAMES)
        return;
    MarkPicture(static_cast<long long>(explosion.x) + RAIL_EXPLOSION_LEFT, RAIL_EXPLOSION_TOP, RAIL_EXPLOSION_WIDTH,
                RAIL_EXPLOSION_HEIGHT, 2);
}

// The piece emerging on a disc, the egg in its hub and the piece fading in. The fade ends: its cell
// is painted once more at full opacity.
void RedrawMarking::MarkCompletionSequence()
{
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = level.board[column][row];
            if (!IsDisc(cell.ground))
                continue;
            if (cell.emergeFrame >= 1 && cell.emergeFrame <= 11)
                Mark(column, row, 1);
            if (cell.eggFrame >= 0 && cell.eggFrame <= 15)
                Mark(column, row, 1);
            if (cell.pieceAlpha >= 1 && cell.pieceAlpha <= 254)
                Mark(column, row, 2);
        }
    }
}

// The gold fading in over a disc completed in its own colour; painted once more when it is whole.
void RedrawMarking::MarkGoldGlow()
{
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = level.board[column][row];
            if (IsDisc(cell.ground) && cell.glowTicks >= 0 && cell.glowTicks <= 19)
                Mark(column, row, 2);
        }
    }
}

// A turning disc's slot marbles cast their shadows into the cells to its right and below.
void RedrawMarking::MarkTurningDiscs()
{
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = level.board[column][row];
            if (!IsDisc(cell.ground) || cell.discAngle % 90 == 0)
                continue;
            Mark(column, row, 2);
            Mark(column + 1, row, 2);
            Mark(column, row + 1, 2);
        }
    }
}

// A falling marble is drawn in its 27-pixel box at its rounded position; from a trapdoor at an edge
// the box reaches into the neighbour.
void RedrawMarking::MarkFallingBalls()
{
    for (const FallingBall& ball : level.fallingBalls) {
        int x = 0, y = 0;
        if (ball.life <= 0 || !RoundedPixel(ball.x, x) || !RoundedPixel(ball.y, y))
            continue;
        Mark(x / CELL_SIZE, y / CELL_SIZE, 2);
        MarkPicture(x, y, BALL_SIZE, BALL_SIZE, 2);
    }
}

void RedrawMarking::MarkTrapdoors()
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const int opening = level.board[column][row].trapdoorOpening;
            if (opening >= 1 && opening <= 11)
                Mark(column, row, 2);
        }
}

// The corners of a rolling marble's picture, and of its shadow when shadows are on, at the whole
// pixel where it is drawn.
void RedrawMarking::MarkMovingBalls()
{
    const int reach = BALL_SIZE + (Shadows() ? SHADOW_OFFSET : 0);
    for (const BallRecord& ball : level.balls) {
        int x = 0, y = 0;
        if (!TruncatedPixel(ball.x, x) || !TruncatedPixel(ball.y, y))
            continue;
        MarkPoint(x, y, 2);
        MarkPoint(x + reach, y, 2);
        MarkPoint(x, y + reach, 2);
        MarkPoint(x + reach, y + reach, 2);
    }
}

void RedrawMarking::MarkTurningArrows()
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = level.board[column][row];
            if (cell.extraKind == E_DIRECTION && cell.arrowAngle % 90 != 0)
                Mark(column, row, 2);
        }
}

// The slot marbles of a completing disc fade out.
void RedrawMarking::MarkCompletingDiscs()
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = level.board[column][row];
            if (IsDisc(cell.ground) && cell.completionCountdown < RESTING_COUNTDOWN)
                Mark(column, row, 1);
        }
}

// A repainted disc draws the shadows of its right- and down-facing marbles over an empty neighbour.
void RedrawMarking::MarkSlotShadowNeighbours()
{
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = level.board[column][row];
            if (!IsDisc(cell.ground) || Counter(column, row) == 0)
                continue;
            if (row < BOARD_ROWS - 1 && HoldsMarbleFacing(cell, SIDE_DOWN) && level.board[column][row + 1].ground == 0)
                Mark(column, row + 1, 1);
            if (column < BOARD_COLUMNS - 1 && HoldsMarbleFacing(cell, SIDE_RIGHT) &&
                level.board[column + 1][row].ground == 0)
                Mark(column + 1, row, 1);
        }
    }
}

// A repainted extra at the right or lower edge reaches over an empty neighbour.
void RedrawMarking::MarkEdgeExtraNeighbours()
{
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = level.board[column][row];
            if (Counter(column, row) == 0 || cell.extraKind == 0)
                continue;
            if (cell.extraPlace == P_RIGHT && column < BOARD_COLUMNS - 1 && level.board[column + 1][row].ground == 0)
                Mark(column + 1, row, 1);
            if (cell.extraPlace == P_DOWN && row < BOARD_ROWS - 1 && level.board[column][row + 1].ground == 0)
                Mark(column, row + 1, 1);
        }
    }
}

// A block is drawn from its top-left cell over every cell it covers: when any of them is repainted
// the block is drawn again, and painting it over all of them repaints them all. Counters already
// set keep their values. Whether a clean cell was marked.
bool RedrawMarking::MarkObstacleBlocks()
{
    bool marked = false;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const int ground = level.board[column][row].ground;
            if (!IsObstacleBlock(ground))
                continue;
            const int lastColumn = std::min(column + BlockWidth(ground), BOARD_COLUMNS) - 1;
            const int lastRow = std::min(row + BlockHeight(ground), BOARD_ROWS) - 1;
            bool touched = false;
            for (int r = row; r <= lastRow; ++r)
                for (int c = column; c <= lastColumn; ++c)
                    touched = touched || Counter(c, r) != 0;
            if (!touched)
                continue;
            for (int r = row; r <= lastRow; ++r)
                for (int c = column; c <= lastColumn; ++c)
                    marked = MarkIfClean(c, r) || marked;
        }
    }
    return marked;
}

void RedrawMarking::SpreadEveryCell()
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            SpreadDirtyCell(column, row);
}

// ---- Helpers ----

bool RedrawMarking::Shadows() const { return level.settings && level.settings->shadows; }

bool RedrawMarking::SpecialEffects() const { return level.settings && level.settings->specialEffects; }

int& RedrawMarking::Counter(int column, int row) { return level.board[column][row].redrawCount; }

void RedrawMarking::Mark(int column, int row, int value)
{
    if (OnBoard(column, row))
        Counter(column, row) = value;
}

bool RedrawMarking::MarkIfClean(int column, int row)
{
    if (!OnBoard(column, row) || Counter(column, row) != 0)
        return false;
    Counter(column, row) = 1;
    return true;
}

// Every cell under a picture of the given size, its top-left at (left, top).
void RedrawMarking::MarkPicture(long long left, long long top, int width, int height, int value)
{
    const long long x0 = std::max(left, 0LL), y0 = std::max(top, 0LL);
    const long long x1 = std::min(left + width, static_cast<long long>(BOARD_WIDTH));
    const long long y1 = std::min(top + height, static_cast<long long>(BOARD_HEIGHT));
    if (x0 >= x1 || y0 >= y1)
        return;
    for (long long row = y0 / CELL_SIZE; row <= (y1 - 1) / CELL_SIZE; ++row)
        for (long long column = x0 / CELL_SIZE; column <= (x1 - 1) / CELL_SIZE; ++column)
            Mark(static_cast<int>(column), static_cast<int>(row), value);
}

// The cell of a point, both coordinates divided by 80 toward zero: a point from -79 to -1 lies in
// column or row 0.
void RedrawMarking::MarkPoint(int x, int y, int value) { Mark(x / CELL_SIZE, y / CELL_SIZE, value); }

void RedrawMarking::MarkAndSpread(int column, int row)
{
    Counter(column, row) = 1;
    SpreadDirtyCell(column, row);
}
