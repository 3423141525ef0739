// BallPhysics: the effect and completion counters of the cells, and the gems' sparkle.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"

#include <algorithm>

using namespace physics;

namespace {

// An effect runs frames 0 to lastFrame, one per tick, then goes idle at -1. Returns true when it ended.
bool StepEffect(int& frame, int lastFrame)
{
    // An idle effect stays idle until its frame is set to 0 elsewhere; a frame beyond the last is
    // left alone too.
    if (frame < 0 || frame > lastFrame)
        return false;
    ++frame;
    // With lastFrame 17, an effect started at 0 shows 17 after 17 calls, and the 18th ends it.
    if (frame <= lastFrame)
        return false;
    frame = -1;
    return true;
}

}  // namespace

void BallPhysics::StepBombFrame(CellRecord& cell)
{
    if (cell.extraKind == E_BOMB)
        StepEffect(cell.bombFrame, 17);
}

void BallPhysics::StepGravitronFrames(Board& board)
{
    // Walks the whole board itself, so it belongs once in a tick, not once per cell.
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            if (board[column][row].extraKind == E_GRAVITRON)
                StepEffect(board[column][row].gravitronFrame, 16);
}

void BallPhysics::StepTeleportFrame(CellRecord& cell)
{
    if (cell.extraKind == E_TELEPORT)
        StepEffect(cell.teleportFrame, 16);
}

void BallPhysics::StepPainterFrame(CellRecord& cell)
{
    if (cell.extraKind != E_PAINT)
        return;
    // The cooldown already loses one in the call that sets it, so it stands at 19 after the
    // effect's last tick.
    if (StepEffect(cell.painterFrame, 15))
        cell.painterCooldown = 20;
    if (cell.painterCooldown > 0)
        --cell.painterCooldown;
}

void BallPhysics::FadeInPiece(CellRecord& cell)
{
    // Waits for the 13 at which StepEmergeFrame stops. From 0, the alpha takes 64 calls to reach
    // 255, the last one capped.
    if ((cell.ground != D_ON && cell.ground != D_OK) || cell.emergeFrame < 13 || cell.pieceAlpha >= 255)
        return;
    cell.pieceAlpha = std::min(cell.pieceAlpha + 4, 255);
}

void BallPhysics::StepGemHitFrame(CellRecord& cell) { StepEffect(cell.gemHitFrame, 15); }

void BallPhysics::StepEmergeFrame(CellRecord& cell)
{
    // 0 does not start by itself, and 13 is the resting value.
    if (cell.emergeFrame >= 1 && cell.emergeFrame <= 12)
        ++cell.emergeFrame;
}

void BallPhysics::StepEggFrame(CellRecord& cell)
{
    // Starts one frame before the emerging ends and stays at 16.
    if (IsDisc(cell.ground) && cell.emergeFrame >= 12 && cell.eggFrame < 16)
        ++cell.eggFrame;
}

// The sparkle cycles through frames 0 to 14.
void BallPhysics::StepGemSparkle(GemList& gems)
{
    for (GemRecord& gem : gems) {
        // A negative frame also restarts at 0.
        const bool last = gem.sparkleFrame >= 14 || gem.sparkleFrame < 0;
        gem.sparkleFrame = last ? 0 : gem.sparkleFrame + 1;
    }
}
