#include "model/BoardTap.h"

#include "model/BoardGeometry.h"
#include "model/LevelController.h"
#include "model/SoundCues.h"
#include "os/Random.h"

void BoardTap::DismissHints(int x, int y) { game.DismissHintMarkers(x, y); }

void BoardTap::Tap(int x, int y, SoundCueList& played)
{
    DismissHints(x, y);
    Act(x, y, played);
}

void BoardTap::Act(int x, int y, SoundCueList& played)
{
    if (game.messageStartTick == 0)
        TurnChangers(x, y, played);
    // A point beyond the board names no cell: the discs leave it alone.
    if (!PointOnBoard(x, y))
        return;

    const int column = x / CELL_SIZE;
    const int row = y / CELL_SIZE;
    CellRecord& cell = game.board[column][row];
    // Shooting out goes on while a level-up message is timed; turning does not.
    if (cell.completionCountdown == RESTING_COUNTDOWN && cell.discAngle % 90 == 0 &&
        game.physics->TapDisc(game.balls, game.board, x, y))
        played.push_back(CUE_SHOT_OUT);
    // A marble over the cell, the one just shot out included, keeps the disc still.
    if (MarbleOverlaps(column, row))
        return;
    if (game.messageStartTick == 0 && cell.completionCountdown == RESTING_COUNTDOWN)
        StartTurn(cell, played);
}

void BoardTap::TurnChangers(int x, int y, SoundCueList& played)
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            if (game.physics->TapDirectionChanger(game.board[column][row], x, y))
                played.push_back(CUE_ARROW_TURN);
}

bool BoardTap::MarbleOverlaps(int column, int row) const
{
    const int left = CELL_SIZE * column + 1, right = CELL_SIZE * column + 79;
    const int top = CELL_SIZE * row + 1, bottom = CELL_SIZE * row + 79;
    for (const BallRecord& ball : game.balls) {
        const int bx = RoundToInt(ball.x);
        const int by = RoundToInt(ball.y);
        if (bx <= right && left <= bx + BALL_SIZE && by <= bottom && top <= by + BALL_SIZE)
            return true;
    }
    return false;
}

// The first step of the quarter turn; the tick's disc rotation does the rest. Any cell tapped has
// its angles stepped, but only a disc shakes off its tremble, sounds and wraps its angle.
void BoardTap::StartTurn(CellRecord& cell, SoundCueList& played)
{
    cell.discAngle -= DISC_TURN_STEP;
    for (int& angle : cell.slotAngle)
        angle -= DISC_TURN_STEP;
    if (!IsDisc(cell.ground))
        return;
    for (int slot = 0; slot < 4; ++slot)
        cell.slotShakeX[slot] = cell.slotShakeY[slot] = 0;
    played.push_back(sys::rand() % 2 == 0 ? CUE_DISC_TURN_3 : CUE_DISC_TURN_4);
    if (cell.discAngle < 0)
        cell.discAngle += 360;
    if (cell.discAngle > 359)
        cell.discAngle -= 360;
}
