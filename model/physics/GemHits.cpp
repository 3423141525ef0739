// BallPhysics: marbles collecting gems.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"

#include <cstddef>

using namespace physics;

namespace {

// Lets marbles collect the gems lying in one cell. For each marble, LeadingPoint finds the middle
// of its front edge and tells whether it is in the cell, MeetsGem tests that point against a gem's
// hit box, and GemCollectable bars gems that are too new or about to vanish. CollectGems then adds
// the value, removes the gem and resets the cell's hit frame.
int GemValue(int kind)
{
    constexpr int VALUES[] = {500, 800, 1000, 1200, 1500, 1700, 2000, 2500};
    return IsGem(kind) ? VALUES[kind - G_TYPE1] : 0;
}

// With a lifetime of 300 a gem can be taken at ages 26 to 274.
bool GemCollectable(const GemRecord& gem) { return gem.age > 25 && gem.lifetime - gem.age > 25; }

// The middle of the marble's front edge, when its leading corner lies in the cell.
bool LeadingPoint(const BallRecord& ball, const CellRecord& cell, Corner& point)
{
    const Corner at = RoundedCorner(ball);
    int column = at.x / CELL_SIZE;
    int row = at.y / CELL_SIZE;
    switch (ball.direction) {
    case D_UP: point = {at.x + 13, at.y}; break;
    case D_RIGHT:
        column = RoundToInt(ball.x + 27.0f) / CELL_SIZE;
        point = {at.x + 27, at.y + 13};
        break;
    case D_DOWN:
        row = RoundToInt(ball.y + 27.0f) / CELL_SIZE;
        point = {at.x + 13, at.y + 27};
        break;
    case D_LEFT: point = {at.x, at.y + 13}; break;
    default: return false;
    }
    return column == cell.x / CELL_SIZE && row == cell.y / CELL_SIZE;
}

bool MeetsGem(const GemRecord& gem, const CellRecord& cell, Corner point)
{
    int x1, y1, x2, y2;
    GemHitBox(cell.gemPlace, x1, y1, x2, y2);
    // The hit box is narrowed by 2 pixels on every side, its limits included.
    return gem.x + x1 + 2 <= point.x && point.x <= gem.x + x2 - 2 && gem.y + y1 + 2 <= point.y &&
           point.y <= gem.y + y2 - 2;
}

}  // namespace

int BallPhysics::CollectGems(BallList& balls, GemList& gems, CellRecord& cell, int& score)
{
    int collected = 0;
    for (BallRecord& ball : balls) {
        Corner point;
        if (!LeadingPoint(ball, cell, point))
            continue;
        for (size_t g = 0; g < gems.size();) {
            if (!MeetsGem(gems[g], cell, point) || !GemCollectable(gems[g])) {
                ++g;
                continue;
            }
            score += GemValue(gems[g].kind);
            // When several gems are hit, all of them score but only the kind of the last is
            // returned; 0 remains when none was hit.
            collected = gems[g].kind;
            cell.gemHitFrame = 0;
            // The next gem moves into place g, so g stays.
            gems.erase(gems.begin() + static_cast<std::ptrdiff_t>(g));
            ball.speed = 1.0f;
        }
    }
    return collected;
}
