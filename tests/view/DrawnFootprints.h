#pragma once
// Where the board draw pass puts its pictures, cell by cell, as a check on the redraw marking: the
// rectangles of every marble, gem, effect, hint and message drawn on every draw, and of every
// picture a cell's ground layers draw when the cell is repainted, from the drawers' positions and
// the art's sizes. A picture lying over a cell that is not repainted leaves a trace.

#include "model/LevelController.h"
#include "store/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

// A set of board cells, one bit per cell, bit 8 x row + column.
using CellSet = std::uint64_t;

inline CellSet CellBit(int column, int row) { return CellSet{1} << (row * BOARD_COLUMNS + column); }

// The cells a rectangle covers, its top-left at (left, top), cut to the board.
inline CellSet CellsUnder(long long left, long long top, long long width, long long height)
{
    const long long x0 = std::max(left, 0LL), y0 = std::max(top, 0LL);
    const long long x1 = std::min(left + width, 640LL), y1 = std::min(top + height, 480LL);
    CellSet cells = 0;
    if (x0 >= x1 || y0 >= y1)
        return 0;
    for (long long row = y0 / CELL_SIZE; row <= (y1 - 1) / CELL_SIZE; ++row)
        for (long long column = x0 / CELL_SIZE; column <= (x1 - 1) / CELL_SIZE; ++column)
            cells |= CellBit(static_cast<int>(column), static_cast<int>(row));
    return cells;
}

// The rail strip along the top, 480 x 80, is copied on every draw before the marbles.
constexpr CellSet RAIL_STRIP = 0x3F;

struct CellPictures {
    CellSet blended = 0;  // drawn through an alpha image: drawn again, it shows darker
    CellSet opaque = 0;   // plain copies: drawn again unchanged, nothing shows
    // What the ground drawers read from the cell.
    std::vector<int> look;
};

struct BoardFootprint {
    CellSet overlays = 0;  // drawn on every draw, repainted or not
    CellPictures cells[BOARD_COLUMNS][BOARD_ROWS];
    CellSet flagged = 0;
    CellSet neverPainted = 0;  // no ground and no block: nothing paints the cell at all
};

inline CellSet MarbleCells(int x, int y, bool shadows)
{
    CellSet cells = CellsUnder(x, y, BALL_SIZE, BALL_SIZE);
    if (shadows)
        cells |= CellsUnder(x + 4, y + 4, BALL_SIZE, BALL_SIZE);
    return cells;
}

inline void AddSlotMarbles(const CellRecord& cell, bool shadows, CellPictures& pictures)
{
    static const int offsets[4] = {225, 135, 45, 315};
    const int opacity = static_cast<int>(static_cast<float>(cell.completionCountdown) / 20.0f * 255.0f);
    if (opacity <= 0)
        return;  // the last step of a completion shows no slot marbles
    for (int k = 0; k < 4; ++k) {
        if (cell.slotColour[k] == 0)
            continue;
        const double r = static_cast<double>(static_cast<float>(cell.discAngle + offsets[k]) * 0.0174444f);
        const double dx = 18.75 * std::cos(r) - 18.75 * std::sin(r);
        const double dy = 18.75 * std::sin(r) + 18.75 * std::cos(r);
        const int left = static_cast<int>(cell.x + dx + (cell.slotShakeX[k] + 27));
        const int top = static_cast<int>(cell.y + dy + (cell.slotShakeY[k] + 27));
        pictures.blended |= MarbleCells(left, top, shadows);
    }
}

// The extra's 85-pixel rectangle, less the transparent margin every extra picture keeps (its art
// is drawn within 18 to 68 of 86 pixels, turned or not).
inline CellSet ExtraCells(const CellRecord& cell)
{
    constexpr int margin = 12;
    int x1, y1, x2, y2;
    ExtraHitBox(cell.extraPlace, x1, y1, x2, y2);
    const double X = cell.x + x1, Y = cell.y + y1;
    const int left = static_cast<int>(X - 25.2), top = static_cast<int>(Y - 25.2);
    const int right = static_cast<int>(X + 35 + 25.2), bottom = static_cast<int>(Y + 35 + 25.2);
    return CellsUnder(left + margin, top + margin, right - left - 2 * margin, bottom - top - 2 * margin);
}

inline CellPictures GroundPictures(const CellRecord& cell, bool shadows)
{
    CellPictures pictures;
    const CellSet own = CellsUnder(cell.x, cell.y, CELL_SIZE, CELL_SIZE);
    if (IsObstacleBlock(cell.ground))
        pictures.opaque |=
            CellsUnder(cell.x, cell.y, CELL_SIZE * BlockWidth(cell.ground), CELL_SIZE * BlockHeight(cell.ground));
    if (IsTrackPiece(cell.ground))
        pictures.opaque |= own;
    if (cell.trapdoorKind != 0) {
        int cx, cy;
        TrapdoorCentre(cell.trapdoorPlace, cx, cy);
        pictures.blended |= CellsUnder(cell.x + cx - 13, cell.y + cy - 13, 26, 26);
    }
    if (IsDisc(cell.ground)) {
        pictures.opaque |= own;
        pictures.blended |= own;  // disc sprite, hub egg, emerging and finished piece
        AddSlotMarbles(cell, shadows, pictures);
    }
    if (cell.extraKind != 0) {
        int x1, y1, x2, y2;
        ExtraHitBox(cell.extraPlace, x1, y1, x2, y2);
        // The extra's 47-pixel shadow, drawn within 3 to 43.
        if (shadows)
            pictures.blended |= CellsUnder(cell.x + x1 - 6 + 3, cell.y + y1 - 6 + 3, 41, 41);
        pictures.opaque |= ExtraCells(cell);
    }
    pictures.look = {cell.ground,          cell.stoneColour,         cell.discAngle,      cell.discColour,
                     cell.mapDiscColour,   cell.completionCountdown, cell.glowTicks,      cell.emergeFrame,
                     cell.eggFrame,        cell.pieceAlpha,          cell.completedAngle, cell.extraKind,
                     cell.extraColour,     cell.extraPlace,          cell.arrowAngle,     cell.trapdoorKind,
                     cell.trapdoorOpening, cell.trapdoorPlace};
    for (int k = 0; k < 4; ++k) {
        const int held[] = {cell.slotColour[k],    cell.slotAngle[k],  cell.slotFrame[k],
                            cell.slotSpriteSet[k], cell.slotShakeX[k], cell.slotShakeY[k]};
        pictures.look.insert(pictures.look.end(), std::begin(held), std::end(held));
    }
    return pictures;
}

inline CellSet OverlayCells(const LevelController& game)
{
    const bool shadows = game.settings->shadows, effects = game.settings->specialEffects;
    CellSet cells = 0;
    for (const FallingBall& ball : game.fallingBalls)
        if (ball.life > 0)
            cells |= MarbleCells(RoundToInt(ball.x), RoundToInt(ball.y), false);
    for (const QueuedBall& ball : game.launchQueue)
        if (ball.x >= -36)
            cells |= MarbleCells(ball.x, ball.y, shadows);
    for (const BallRecord& ball : game.balls)
        cells |= MarbleCells(static_cast<int>(ball.x), static_cast<int>(ball.y), shadows);
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = game.board[column][row];
            int cx, cy, gx, gy;
            ExtraCentre(cell.extraPlace, cx, cy);
            GemCentre(cell.gemPlace, gx, gy);
            for (const GemRecord& gem : game.gems)
                if (gem.x == cell.x && gem.y == cell.y)
                    cells |= CellsUnder(gem.x + gx - 13, gem.y + gy - 13, 26, 26);
            if (!effects)
                continue;
            const bool blot = cell.extraKind == E_PAINT && cell.extraColour >= C_RED && cell.extraColour <= C_SILVER &&
                              (cell.painterFrame >= 0 || cell.painterCooldown >= 1);
            if (blot || (cell.extraKind == E_BOMB && cell.bombFrame >= 0))
                cells |= CellsUnder(cell.x + cx - 32, cell.y + cy - 32, 64, 64);
            if ((cell.extraKind == E_GRAVITRON && cell.gravitronFrame >= 0) ||
                (cell.extraKind == E_TELEPORT && cell.teleportFrame >= 0))
                cells |= CellsUnder(cell.x + cx - 40, cell.y + cy - 40, 80, 80);
            if (cell.gemHitFrame >= 0)
                cells |= CellsUnder(cell.x + gx - 32, cell.y + gy - 32, 64, 64);
        }
    }
    if (effects && game.railExplosion.frame >= 0 && game.railExplosion.frame <= 7)
        cells |= CellsUnder(game.railExplosion.x - 19, 40, 64, 40);
    if (game.messageStartTick > 0 && game.messageId >= MSG_GAME_OVER && game.messageId <= MSG_NOT_ENOUGH_MARBLES)
        cells |= CellsUnder(80, 90, 480, 230);
    if (!game.arrowHintsDismissed && game.hasArrowHints)
        for (const HintMarker& hint : game.arrowHints)
            cells |= CellsUnder(hint.drawX, hint.drawY, 64, 64);
    if (!game.discHintsDismissed && game.hasDiscHints)
        for (const HintMarker& hint : game.discHints)
            cells |= CellsUnder(hint.drawX, hint.drawY, 80, 80);
    return cells;
}

inline BoardFootprint TakeFootprint(const LevelController& game)
{
    BoardFootprint footprint;
    footprint.overlays = OverlayCells(game);
    CellSet painted = RAIL_STRIP;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellRecord& cell = game.board[column][row];
            footprint.cells[column][row] = GroundPictures(cell, game.settings->shadows);
            if (cell.redrawCount != 0)
                footprint.flagged |= CellBit(column, row);
            if (IsObstacleBlock(cell.ground))
                painted |= footprint.cells[column][row].opaque;
            if (cell.ground != 0)
                painted |= CellBit(column, row);
        }
    }
    footprint.neverPainted = ~painted & ((CellSet{1} << 48) - 1);
    return footprint;
}

// What a draw after the tick gets wrong, as the cells concerned; 0 when the picture is the one a
// full repaint gives.
struct Traces {
    CellSet overlaysOnCleanCells = 0;   // drawn again and again over a cell that is not repainted
    CellSet staleOverlays = 0;          // drawn last tick over a cell this tick does not repaint
    CellSet overhangsOnCleanCells = 0;  // a repainted cell's blended picture over a clean neighbour
    CellSet cutOverhangs = 0;           // a clean cell whose picture a repainted neighbour paints over
    CellSet changedButClean = 0;        // a cell whose picture changed, or what it reached, left clean
    bool Any() const
    {
        return (overlaysOnCleanCells | staleOverlays | overhangsOnCleanCells | cutOverhangs | changedButClean) != 0;
    }
};

inline Traces FindTraces(const BoardFootprint& before, const BoardFootprint& now)
{
    Traces traces;
    const CellSet exempt = RAIL_STRIP | now.neverPainted;
    const CellSet clean = ~now.flagged & ~exempt & ((CellSet{1} << 48) - 1);
    traces.overlaysOnCleanCells = now.overlays & clean;
    traces.staleOverlays = before.overlays & clean;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const CellSet self = CellBit(column, row);
            const CellPictures& was = before.cells[column][row];
            const CellPictures& is = now.cells[column][row];
            const CellSet reach = is.blended | is.opaque;
            if (now.flagged & self)
                traces.overhangsOnCleanCells |= is.blended & clean;
            else if (reach & now.flagged & ~self)
                traces.cutOverhangs |= self;
            if (was.look != is.look)
                traces.changedButClean |= (self | was.blended | was.opaque | is.blended | is.opaque) & clean;
        }
    }
    return traces;
}

inline std::string CellList(CellSet cells)
{
    std::string text;
    for (int bit = 0; bit < 48; ++bit)
        if (cells & (CellSet{1} << bit))
            text += "(" + std::to_string(bit % 8) + "," + std::to_string(bit / 8) + ")";
    return text;
}

// Follows a game tick by tick: after each tick has been marked, what its draws get wrong.
class TraceWatch {
public:
    explicit TraceWatch(const LevelController& game) { Restart(game); }

    // A freshly loaded board is painted whole.
    void Restart(const LevelController& game)
    {
        before = TakeFootprint(game);
        before.overlays = 0;
    }

    // The traces of the tick just marked, as text; empty when there are none.
    std::string Check(const LevelController& game)
    {
        const BoardFootprint now = TakeFootprint(game);
        const Traces traces = FindTraces(before, now);
        before = now;
        if (!traces.Any())
            return {};
        return "overlays on clean cells " + CellList(traces.overlaysOnCleanCells) + ", stale overlays " +
               CellList(traces.staleOverlays) + ", overhangs on clean cells " + CellList(traces.overhangsOnCleanCells) +
               ", cut overhangs " + CellList(traces.cutOverhangs) + ", changed but clean " +
               CellList(traces.changedButClean);
    }

private:
    BoardFootprint before;
};
