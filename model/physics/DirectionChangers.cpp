// BallPhysics: direction changers sending marbles on, and their arrows turning.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"

using namespace physics;

namespace {

// Sends marbles along a changer's arrow and turns that arrow. ApplyDirectionChanger acts on
// marbles well inside the changer's box, and the arrow's angle decides the outcome.
// TapDirectionChanger only starts a quarter turn; repeated calls of TurnArrows carry it on in
// steps of 15 until it rests on an open side.
bool InDirectionChanger(const CellRecord& cell, Corner at)
{
    // Together the limits keep the marble's corner 22 to 32 pixels into the cell on both axes,
    // around the centred 27.
    return InCellStrictly(cell, at) && at.x + 2 >= cell.x + 24 && at.x + 25 <= cell.x + 57 && at.y + 2 >= cell.y + 24 &&
           at.y + 25 <= cell.y + 57;
}

bool ArrowTurning(const CellRecord& cell) { return cell.arrowAngle % 90 != 0; }

// An arrow on a T piece does not rest pointing at the closed side.
bool ArrowFacesClosedSide(const CellRecord& cell)
{
    const int points = cell.arrowAngle % 360;
    return (cell.ground == ST_UP_DOWN_LEFT && points == 90) || (cell.ground == ST_UP_RIGHT_LEFT && points == 180) ||
           (cell.ground == ST_UP_RIGHT_DOWN && points == 270) || (cell.ground == ST_RIGHT_DOWN_LEFT && points == 0);
}

}  // namespace

bool BallPhysics::ApplyDirectionChanger(BallList& balls, CellRecord& cell)
{
    if (cell.extraKind != E_DIRECTION)
        return false;
    const float centreLineX = static_cast<float>(cell.x + 27);
    const float centreLineY = static_cast<float>(cell.y + 27);
    for (BallRecord& ball : balls) {
        if (!InDirectionChanger(cell, RoundedCorner(ball)))
            continue;
        if (ArrowTurning(cell)) {
            // A turning arrow throws the marble back, which does not count toward the result.
            Reverse(ball);
            continue;
        }
        switch (cell.arrowAngle % 360) {
        case 0:
            ball.direction = D_UP;
            ball.x = centreLineX;
            break;
        case 90:
            ball.direction = D_RIGHT;
            ball.y = centreLineY;
            break;
        case 180:
            ball.direction = D_DOWN;
            ball.x = centreLineX;
            break;
        default:
            ball.direction = D_LEFT;
            ball.y = centreLineY;
            break;
        }
        // One marble is sent on per call; those after it in the list wait for a later one.
        return true;
    }
    return false;
}

// A tap off the board turns nothing, whatever the cell.
bool BallPhysics::TapDirectionChanger(CellRecord& cell, int tapX, int tapY)
{
    if (!PointOnBoard(tapX, tapY))
        return false;
    if (cell.extraKind != E_DIRECTION || ArrowTurning(cell))
        return false;
    if (tapX < cell.x + 23 || tapX > cell.x + 57 || tapY < cell.y + 23 || tapY > cell.y + 57)
        return false;
    cell.arrowAngle += 15;
    if (cell.arrowAngle > 360)
        cell.arrowAngle -= 360;
    return true;
}

void BallPhysics::TurnArrows(CellRecord& cell)
{
    // On ST_UP_DOWN_LEFT a tap at 0 gives 15, five calls reach 90, the closed side, and six more
    // reach 180. The angle is not wrapped here, so it has to be read modulo 360.
    if (ArrowTurning(cell) || ArrowFacesClosedSide(cell))
        cell.arrowAngle += 15;
}
