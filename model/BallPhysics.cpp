#include "model/BallPhysics.h"

#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// ---- Motion and corner turns ----

void BallPhysics::MoveBall(BallRecord& /*ball*/) {}

void BallPhysics::TurnOnCorners(BallRecord& /*ball*/, CellRecord /*cell*/) {}

// ---- Feed rail, launch queue and rail timer ----

int BallPhysics::FillLaunchQueue(BallSupply& /*supply*/, LaunchQueue& /*queue*/) { return 0; }

void BallPhysics::SlideQueue(LaunchQueue& /*queue*/) {}

bool BallPhysics::LaunchNextBall(BallList& /*balls*/, LaunchQueue& /*queue*/) { return false; }

bool BallPhysics::DropFromRail(BallList& /*balls*/, const Board& /*board*/) { return false; }

bool BallPhysics::CheckRailTimeout(float /*railTimer*/, int /*index*/, BallList& /*balls*/,
                                   RailExplosion& /*explosion*/) {
    return false;
}

void BallPhysics::StepRailExplosion(RailExplosion& /*explosion*/) {}

// ---- Discs ----

bool BallPhysics::EnterDiscsFromSide(BallList& /*balls*/, Board& /*board*/) { return false; }

void BallPhysics::StepEntryLocks(BallList& /*balls*/) {}

bool BallPhysics::CaptureAtDiscCentre(BallList& /*balls*/, CellRecord& /*cell*/) { return false; }

bool BallPhysics::TapDisc(BallList& /*balls*/, Board& /*board*/, int /*tapX*/, int /*tapY*/) { return false; }

void BallPhysics::RotateDisc(CellRecord& /*cell*/) {}

void BallPhysics::CountIdleTicks(CellRecord& /*cell*/) {}

// ---- Collisions and bounces ----

namespace {

constexpr int SIDE_UP = 0;
constexpr int SIDE_LEFT = 90;
constexpr int SIDE_DOWN = 180;
constexpr int SIDE_RIGHT = 270;

// A marble's corner in whole pixels.
struct Corner {
    int x, y;
};

Corner RoundedCorner(const BallRecord& ball) { return {RoundToInt(ball.x), RoundToInt(ball.y)}; }

bool OnBoard(int column, int row) { return column >= 0 && column < BOARD_COLUMNS && row >= 0 && row < BOARD_ROWS; }

// The cell that holds the corner, or null when it lies off the board.
CellRecord* CellAt(Board& board, Corner corner) {
    const int column = corner.x / CELL_SIZE;
    const int row = corner.y / CELL_SIZE;
    return OnBoard(column, row) ? &board[column][row] : nullptr;
}

// The slot of a disc facing side (0 up, 90 left, 180 down, 270 right).
int FacingSlot(const CellRecord& cell, int side) { return ((cell.discAngle + side) / 90) % 4; }

bool IsHorizontal(int direction) { return direction == D_RIGHT || direction == D_LEFT; }
bool IsVertical(int direction) { return direction == D_UP || direction == D_DOWN; }

void Reverse(BallRecord& ball) { ball.direction = OppositeDirection(ball.direction); }

float Scaled(float speed, double factor) { return static_cast<float>(speed * factor); }

// Edges of the screen and the right end of the feed rail.
void TurnAtScreenEdges(BallRecord& ball) {
    const Corner at = RoundedCorner(ball);
    if (at.x > 640 && ball.direction == D_RIGHT) ball.direction = D_LEFT;
    if (at.x <= 1 && ball.direction == D_LEFT) ball.direction = D_RIGHT;
    if (at.y > 480 && ball.direction == D_DOWN) ball.direction = D_UP;
    if (at.y <= 1 && ball.direction == D_UP) ball.direction = D_DOWN;
    const int column = at.x / CELL_SIZE;
    if (at.y < CELL_SIZE && RoundToInt((ball.x + 27.0f) + 4.0f) > 480 && ball.direction == D_RIGHT &&
        column != 6 && column != 7)
        ball.direction = D_LEFT;
}

// A marble about to roll into a disc whose facing slot is taken turns back.
bool TurnAtTakenSlots(BallRecord& ball, const Board& board) {
    struct SlotTest {
        int direction;
        int side;
    };
    constexpr SlotTest TESTS[] = {{D_RIGHT, SIDE_LEFT}, {D_LEFT, SIDE_RIGHT}, {D_DOWN, SIDE_UP}, {D_UP, SIDE_DOWN}};
    bool turned = false;
    for (const SlotTest& test : TESTS) {
        if (ball.direction != test.direction) continue;
        const Corner at = RoundedCorner(ball);
        int column = at.x / CELL_SIZE;
        int row = at.y / CELL_SIZE;
        switch (test.direction) {
        case D_RIGHT: column = (at.x + BALL_SIZE) / CELL_SIZE; break;
        case D_LEFT: column = RoundToInt(ball.x - 1.0f) / CELL_SIZE; break;
        case D_DOWN: row = (at.y + BALL_SIZE) / CELL_SIZE; break;
        default: row = (at.y - 1) / CELL_SIZE; break;
        }
        if (!OnBoard(column, row)) continue;
        const CellRecord& cell = board[column][row];
        if (!IsDisc(cell.ground) || cell.slotColour[FacingSlot(cell, test.side)] == 0) continue;
        Reverse(ball);
        turned = true;
    }
    return turned;
}

void ClearGateFlags(BallRecord& a, BallRecord& b) {
    a.gateBounced = false;
    b.gateBounced = false;
}

bool MeetHeadOn(BallRecord& a, BallRecord& b, float mean) {
    const bool alongX = (a.direction == D_RIGHT && b.direction == D_LEFT && a.x < b.x) ||
                        (a.direction == D_LEFT && b.direction == D_RIGHT && b.x < a.x);
    const bool alongY = (a.direction == D_UP && b.direction == D_DOWN && a.y > b.y) ||
                        (a.direction == D_DOWN && b.direction == D_UP && b.y > a.y);
    if (!alongX && !alongY) return false;
    for (BallRecord* ball : {&a, &b}) {
        Reverse(*ball);
        ball->speed = mean;
        if (ball->lockTicks > 0) ball->lockState = ENTRY_LOCK_FALLING;
    }
    ClearGateFlags(a, b);
    return true;
}

// The front marble of two going the same way speeds up, the one behind slows down; on a tie the
// later marble of the list counts as the front one.
bool MeetFromBehind(BallRecord& earlier, BallRecord& later, float mean) {
    if (earlier.direction != later.direction) return false;
    bool earlierInFront = false;
    switch (earlier.direction) {
    case D_RIGHT: earlierInFront = earlier.x > later.x; break;
    case D_LEFT: earlierInFront = earlier.x < later.x; break;
    case D_UP: earlierInFront = earlier.y < later.y; break;
    case D_DOWN: earlierInFront = earlier.y > later.y; break;
    default: return false;
    }
    BallRecord& front = earlierInFront ? earlier : later;
    BallRecord& behind = earlierInFront ? later : earlier;
    front.speed = Scaled(mean, 1.2);
    behind.speed = Scaled(mean, 0.8);
    ClearGateFlags(earlier, later);
    return true;
}

bool Approaches(const BallRecord& mover, const BallRecord& other) {
    switch (mover.direction) {
    case D_RIGHT: return other.x > mover.x;
    case D_LEFT: return other.x < mover.x;
    case D_DOWN: return other.y > mover.y;
    case D_UP: return other.y < mover.y;
    default: return false;
    }
}

bool MeetCrossing(BallRecord& a, BallRecord& b, float mean) {
    const bool crossing = (IsHorizontal(a.direction) && IsVertical(b.direction)) ||
                          (IsVertical(a.direction) && IsHorizontal(b.direction));
    if (!crossing) return false;
    const bool aApproaches = Approaches(a, b);
    const bool bApproaches = Approaches(b, a);
    if (!aApproaches && !bApproaches) return false;
    if (aApproaches && bApproaches) {
        Reverse(a);
        Reverse(b);
        a.speed = mean;
        b.speed = mean;
    } else {
        BallRecord& mover = aApproaches ? a : b;
        BallRecord& other = aApproaches ? b : a;
        Reverse(mover);
        mover.speed = Scaled(mean, 0.8);
        other.speed = Scaled(mean, 1.2);
    }
    ClearGateFlags(a, b);
    return true;
}

bool MeetEachOther(BallRecord& a, BallRecord& b) {
    const Corner at = RoundedCorner(a);
    const double dx = static_cast<double>(at.x + 13) - static_cast<double>(b.x + 13.0f);
    const double dy = static_cast<double>(at.y + 13) - static_cast<double>(b.y + 13.0f);
    if (std::sqrt(dx * dx + dy * dy) > 27.0) return false;
    const float mean = (a.speed + b.speed) / 2.0f;
    return MeetHeadOn(a, b, mean) || MeetFromBehind(a, b, mean) || MeetCrossing(a, b, mean);
}

}  // namespace

bool BallPhysics::ResolveCollisions(BallList& balls, Board& board) {
    for (BallRecord& ball : balls) TurnAtScreenEdges(ball);
    bool reacted = false;
    for (BallRecord& ball : balls) reacted |= TurnAtTakenSlots(ball, board);
    for (size_t i = 0; i < balls.size(); ++i)
        for (size_t j = i + 1; j < balls.size(); ++j) reacted |= MeetEachOther(balls[i], balls[j]);
    return reacted;
}

void BallPhysics::BounceOffBlocks(BallList& balls, CellRecord cell) {
    if (!IsObstacleBlock(cell.ground)) return;
    const float left = static_cast<float>(cell.x + 2);
    const float right = static_cast<float>(cell.x + CELL_SIZE * BlockWidth(cell.ground) - 2);
    const float top = static_cast<float>(cell.y + 2);
    const float bottom = static_cast<float>(cell.y + CELL_SIZE * BlockHeight(cell.ground) - 2);
    for (BallRecord& ball : balls) {
        if (ball.x <= right && ball.x + 27.0f >= left && ball.y <= bottom && ball.y + 27.0f >= top) Reverse(ball);
    }
}

// ---- Extras acting on marbles ----

namespace {

// The marble's image, inset by 2 pixels, lies strictly inside the extra's hit box.
bool InsideExtraBox(const CellRecord& cell, Corner at) {
    int x1, y1, x2, y2;
    ExtraHitBox(cell.extraPlace, x1, y1, x2, y2);
    return cell.x + x1 < at.x + 2 && at.x + 25 < cell.x + x2 && cell.y + y1 < at.y + 2 && at.y + 25 < cell.y + y2;
}

// The corner lies in the cell, its edges included.
bool InCellWithEdges(const CellRecord& cell, Corner at) {
    return cell.x <= at.x && at.x <= cell.x + CELL_SIZE && cell.y <= at.y && at.y <= cell.y + CELL_SIZE;
}

// The corner lies strictly inside the cell.
bool InCellStrictly(const CellRecord& cell, Corner at) {
    return cell.x < at.x && at.x < cell.x + CELL_SIZE && cell.y < at.y && at.y < cell.y + CELL_SIZE;
}

// The extra of the given kind in the cell of the marble's corner, or null.
CellRecord* ExtraUnder(Board& board, const BallRecord& ball, int kind) {
    CellRecord* cell = CellAt(board, RoundedCorner(ball));
    return cell && cell->extraKind == kind ? cell : nullptr;
}

bool GateLetsThrough(const CellRecord& gate, const BallRecord& ball) {
    return ball.colour == C_JOKER || ball.colour == gate.extraColour;
}

}  // namespace

bool BallPhysics::ApplyColourGates(BallList& balls, Board& board) {
    for (BallRecord& ball : balls) {
        const CellRecord* gate = ExtraUnder(board, ball, E_ALLOW);
        if (!gate || GateLetsThrough(*gate, ball)) continue;
        if (!InsideExtraBox(*gate, RoundedCorner(ball))) {
            ball.gateBounced = false;
        } else if (!ball.gateBounced) {
            Reverse(ball);
            ball.gateBounced = true;
        }
    }
    bool crossing = false;
    for (BallRecord& ball : balls) {
        const CellRecord* gate = ExtraUnder(board, ball, E_ALLOW);
        if (!gate) continue;
        if (!InsideExtraBox(*gate, RoundedCorner(ball)))
            ball.gateBounced = false;
        else if (!ball.gateBounced)
            crossing = true;
    }
    return crossing;
}

bool BallPhysics::ApplySprings(BallList& balls, Board& board) {
    bool sprung = false;
    for (BallRecord& ball : balls) {
        const CellRecord* spring = ExtraUnder(board, ball, E_SPRING);
        if (!spring || !InsideExtraBox(*spring, RoundedCorner(ball))) continue;
        Reverse(ball);
        ball.speed = 2.0f;
        sprung = true;
    }
    return sprung;
}

// A painter without a marble colour paints nothing: its marbles would leave every count.
bool BallPhysics::ApplyPainter(BallList& balls, CellRecord& cell) {
    if (cell.extraKind != E_PAINT || !IsMarbleColour(cell.extraColour)) return false;
    for (BallRecord& ball : balls) {
        const Corner at = RoundedCorner(ball);
        if (ball.colour == C_JOKER || ball.colour == cell.extraColour || !InCellWithEdges(cell, at)) continue;
        if (!InsideExtraBox(cell, at)) continue;
        ball.colour = cell.extraColour;
        ball.speed = 1.0f;
        cell.painterFrame = 0;
        return true;
    }
    return false;
}

bool BallPhysics::ApplyBomb(BallList& balls, CellRecord& cell, int& score) {
    if (cell.extraKind != E_BOMB) return false;
    bool exploded = false;
    for (size_t i = 0; i < balls.size();) {
        const Corner at = RoundedCorner(balls[i]);
        if (!InCellStrictly(cell, at) || !InsideExtraBox(cell, at)) {
            ++i;
            continue;
        }
        score -= 100;
        cell.bombFrame = 0;
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        exploded = true;
    }
    return exploded;
}

bool BallPhysics::ApplyGravitrons(BallList& balls, Board& board, int& score) {
    bool swallowed = false;
    for (size_t i = 0; i < balls.size();) {
        CellRecord* gravitron = ExtraUnder(board, balls[i], E_GRAVITRON);
        if (!gravitron || !InsideExtraBox(*gravitron, RoundedCorner(balls[i]))) {
            ++i;
            continue;
        }
        score -= 100;
        gravitron->gravitronFrame = 0;
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        swallowed = true;
    }
    return swallowed;
}

// ---- Gem hits ----

namespace {

int GemValue(int kind) {
    constexpr int VALUES[] = {500, 800, 1000, 1200, 1500, 1700, 2000, 2500};
    return IsGem(kind) ? VALUES[kind - G_TYPE1] : 0;
}

bool GemCollectable(const GemRecord& gem) { return gem.age > 25 && gem.lifetime - gem.age > 25; }

// The middle of the marble's front edge, when its leading corner lies in the cell.
bool LeadingPoint(const BallRecord& ball, const CellRecord& cell, Corner& point) {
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

bool MeetsGem(const GemRecord& gem, const CellRecord& cell, Corner point) {
    int x1, y1, x2, y2;
    GemHitBox(cell.gemPlace, x1, y1, x2, y2);
    return gem.x + x1 + 2 <= point.x && point.x <= gem.x + x2 - 2 && gem.y + y1 + 2 <= point.y &&
           point.y <= gem.y + y2 - 2;
}

}  // namespace

int BallPhysics::CollectGems(BallList& balls, GemList& gems, CellRecord& cell, int& score) {
    int collected = 0;
    for (BallRecord& ball : balls) {
        Corner point;
        if (!LeadingPoint(ball, cell, point)) continue;
        for (size_t g = 0; g < gems.size();) {
            if (!MeetsGem(gems[g], cell, point) || !GemCollectable(gems[g])) {
                ++g;
                continue;
            }
            score += GemValue(gems[g].kind);
            collected = gems[g].kind;
            cell.gemHitFrame = 0;
            gems.erase(gems.begin() + static_cast<std::ptrdiff_t>(g));
            ball.speed = 1.0f;
        }
    }
    return collected;
}

// ---- Teleports ----

namespace {

// The marble's whole image lies strictly inside the extra's hit box.
bool WhollyInsideExtraBox(const CellRecord& cell, Corner at) {
    int x1, y1, x2, y2;
    ExtraHitBox(cell.extraPlace, x1, y1, x2, y2);
    return cell.x + x1 < at.x && at.x + BALL_SIZE < cell.x + x2 && cell.y + y1 < at.y && at.y + BALL_SIZE < cell.y + y2;
}

// A marble, its corner truncated, touches or overlaps the teleport's hit box.
bool BlocksExit(const CellRecord& cell, const BallRecord& ball) {
    int x1, y1, x2, y2;
    ExtraHitBox(cell.extraPlace, x1, y1, x2, y2);
    const int tx = static_cast<int>(ball.x);
    const int ty = static_cast<int>(ball.y);
    return tx + BALL_SIZE >= cell.x + x1 && cell.x + x2 >= tx && ty + BALL_SIZE >= cell.y + y1 && cell.y + y2 >= ty;
}

// Where a marble comes out of a teleport, from the cell's corner.
Corner ExitOffset(int place) {
    switch (place) {
    case P_UP: return {27, 1};
    case P_RIGHT: return {52, 27};
    case P_DOWN: return {27, 52};
    case P_LEFT: return {1, 27};
    default: return {27, 27};
    }
}

}  // namespace

bool BallPhysics::EnterTeleports(BallList& balls, CellRecord& cell) {
    if (cell.extraKind != E_TELEPORT) return false;
    bool entered = false;
    for (size_t i = 0; i < balls.size();) {
        const BallRecord& ball = balls[i];
        const Corner at = RoundedCorner(ball);
        if (ball.justTeleported || !InCellWithEdges(cell, at) || !InsideExtraBox(cell, at)) {
            ++i;
            continue;
        }
        TransitRecord transit{ball, 0};
        transit.ball.x = static_cast<float>(cell.exitX);
        transit.ball.y = static_cast<float>(cell.exitY);
        transit.ball.speed = 1.0f;
        transit.ball.justTeleported = true;
        cell.teleportFrame = 0;
        transits.push_back(transit);
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        entered = true;
    }
    for (BallRecord& ball : balls) {
        const Corner at = RoundedCorner(ball);
        if (ball.justTeleported && InCellWithEdges(cell, at) && !WhollyInsideExtraBox(cell, at))
            ball.justTeleported = false;
    }
    return entered;
}

bool BallPhysics::ExitTeleports(BallList& balls, CellRecord& cell) {
    if (cell.extraKind != E_TELEPORT) return false;
    bool left = false;
    for (size_t t = 0; t < transits.size();) {
        BallRecord& ball = transits[t].ball;
        const bool blocked = std::any_of(balls.begin(), balls.end(),
                                         [&cell](const BallRecord& other) { return BlocksExit(cell, other); });
        const bool here = ball.x == static_cast<float>(cell.x) && ball.y == static_cast<float>(cell.y);
        if (transits[t].ticks <= 20 || blocked || !here) {
            ++t;
            continue;
        }
        const Corner offset = ExitOffset(cell.extraPlace);
        ball.direction = cell.extraDirection;
        ball.x = static_cast<float>(cell.x + offset.x);
        ball.y = static_cast<float>(cell.y + offset.y);
        balls.push_back(ball);
        transits.erase(transits.begin() + static_cast<std::ptrdiff_t>(t));
        cell.teleportFrame = 0;
        left = true;
    }
    return left;
}

void BallPhysics::AgeTransits() {
    for (TransitRecord& transit : transits) ++transit.ticks;
}

// ---- Gravitron pull ----

namespace {

// One side of a visited cell: the neighbour's offset, whether the walk may step there, and the
// marble a disc there would eject toward the visited cell.
struct PullSide {
    int dc, dr;
    bool (*ownOpens)(int);
    bool (*neighbourOpens)(int);
    int discSide;
    int ejectX, ejectY;
    int ejectDirection;
};

constexpr PullSide PULL_SIDES[] = {
    {0, -1, TrackOpensUp, TrackOpensDown, SIDE_DOWN, 27, -27, D_DOWN},
    {0, 1, TrackOpensDown, TrackOpensUp, SIDE_UP, 27, 80, D_UP},
    {-1, 0, TrackOpensLeft, TrackOpensRight, SIDE_RIGHT, -27, 27, D_RIGHT},
    {1, 0, TrackOpensRight, TrackOpensLeft, SIDE_LEFT, 80, 27, D_LEFT},
};

// The pull never reaches into the rail row; the walk also never steps into column 0.
bool MayPull(const PullSide& side, int column, int row) {
    if (side.dr < 0) return row > 1;
    if (side.dr > 0) return row < BOARD_ROWS - 1;
    if (side.dc < 0) return column > 0;
    return column < BOARD_COLUMNS - 1;
}

bool MayWalk(const PullSide& side, int column, int row) { return side.dc < 0 ? column > 1 : MayPull(side, column, row); }

void Tremble(CellRecord& disc, int slot) {
    const int over = disc.idleTicks - 100;
    const int amplitude = over / 10 + 1;
    const int half = (over / 10) / 2;
    disc.slotShakeX[slot] = half - sys::rand() % amplitude;
    disc.slotShakeY[slot] = half - sys::rand() % amplitude;
}

BallRecord Ejected(CellRecord& disc, int slot, int x, int y, int direction) {
    BallRecord ball;
    ball.x = static_cast<float>(x);
    ball.y = static_cast<float>(y);
    ball.direction = direction;
    ball.spriteAngle = disc.slotAngle[slot];
    ball.colour = disc.slotColour[slot];
    ball.rollFrame = 0;
    ball.lockState = ENTRY_LOCK_RISING;
    ball.lockTicks = 0;
    ball.speed = 1.6f;
    ball.gateBounced = false;
    ball.spriteSet = disc.slotSpriteSet[slot];
    ball.justTeleported = false;
    return ball;
}

}  // namespace

void BallPhysics::PullFromDiscs(BallList& balls, Board& board, int column, int row, int depth) {
    if (!OnBoard(column, row)) return;
    const int ground = board[column][row].ground;
    const int cx = CELL_SIZE * column;
    const int cy = CELL_SIZE * row;
    for (const PullSide& side : PULL_SIDES) {
        if (!MayPull(side, column, row) || !side.ownOpens(ground)) continue;
        CellRecord& disc = board[column + side.dc][row + side.dr];
        if (!IsDisc(disc.ground)) continue;
        const int slot = FacingSlot(disc, side.discSide);
        if (disc.slotColour[slot] == 0) continue;
        if (disc.idleTicks > 200) {
            balls.push_back(Ejected(disc, slot, cx + side.ejectX, cy + side.ejectY, side.ejectDirection));
            disc.slotColour[slot] = 0;
        } else if (disc.idleTicks > 100) {
            Tremble(disc, slot);
        }
    }
    if (depth >= 3) return;
    for (const PullSide& side : PULL_SIDES) {
        if (!MayWalk(side, column, row) || !side.ownOpens(ground)) continue;
        if (!side.neighbourOpens(board[column + side.dc][row + side.dr].ground)) continue;
        PullFromDiscs(balls, board, column + side.dc, row + side.dr, depth + 1);
    }
}

// ---- Direction changers ----

namespace {

bool InDirectionChanger(const CellRecord& cell, Corner at) {
    return InCellStrictly(cell, at) && at.x + 2 >= cell.x + 24 && at.x + 25 <= cell.x + 57 &&
           at.y + 2 >= cell.y + 24 && at.y + 25 <= cell.y + 57;
}

bool ArrowTurning(const CellRecord& cell) { return cell.arrowAngle % 90 != 0; }

// An arrow on a T piece does not rest pointing at the closed side.
bool ArrowFacesClosedSide(const CellRecord& cell) {
    const int points = cell.arrowAngle % 360;
    return (cell.ground == ST_UP_DOWN_LEFT && points == 90) || (cell.ground == ST_UP_RIGHT_LEFT && points == 180) ||
           (cell.ground == ST_UP_RIGHT_DOWN && points == 270) || (cell.ground == ST_RIGHT_DOWN_LEFT && points == 0);
}

}  // namespace

bool BallPhysics::ApplyDirectionChanger(BallList& balls, CellRecord& cell) {
    if (cell.extraKind != E_DIRECTION) return false;
    const float centreLineX = static_cast<float>(cell.x + 27);
    const float centreLineY = static_cast<float>(cell.y + 27);
    for (BallRecord& ball : balls) {
        if (!InDirectionChanger(cell, RoundedCorner(ball))) continue;
        if (ArrowTurning(cell)) {
            Reverse(ball);
            continue;
        }
        switch (cell.arrowAngle % 360) {
        case 0: ball.direction = D_UP; ball.x = centreLineX; break;
        case 90: ball.direction = D_RIGHT; ball.y = centreLineY; break;
        case 180: ball.direction = D_DOWN; ball.x = centreLineX; break;
        default: ball.direction = D_LEFT; ball.y = centreLineY; break;
        }
        return true;
    }
    return false;
}

// A tap off the board turns nothing, whatever the cell.
bool BallPhysics::TapDirectionChanger(CellRecord& cell, int tapX, int tapY) {
    if (tapX < 0 || tapX >= CELL_SIZE * BOARD_COLUMNS || tapY < 0 || tapY >= CELL_SIZE * BOARD_ROWS) return false;
    if (cell.extraKind != E_DIRECTION || ArrowTurning(cell)) return false;
    if (tapX < cell.x + 23 || tapX > cell.x + 57 || tapY < cell.y + 23 || tapY > cell.y + 57) return false;
    cell.arrowAngle += 15;
    if (cell.arrowAngle > 360) cell.arrowAngle -= 360;
    return true;
}

void BallPhysics::TurnArrows(CellRecord& cell) {
    if (ArrowTurning(cell) || ArrowFacesClosedSide(cell)) cell.arrowAngle += 15;
}

// ---- Trapdoors and falling marbles ----

void BallPhysics::AnimateTrapdoors(Board& board) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            CellRecord& cell = board[column][row];
            if (cell.trapdoorKind == 0) continue;
            const int draw = sys::rand() % 100;
            if (cell.trapdoorMotion == TD_OPENING && cell.trapdoorOpening < 12) ++cell.trapdoorOpening;
            if (cell.trapdoorMotion == TD_CLOSING && cell.trapdoorOpening > 0) --cell.trapdoorOpening;
            if (cell.trapdoorMotion == 0) continue;
            if (draw == 79) cell.trapdoorMotion = TD_OPENING;
            if (draw == 18) cell.trapdoorMotion = TD_CLOSING;
        }
    }
}

namespace {

// The marble lies wholly inside the cell's open trapdoor, its box grown by 4 pixels.
bool OverOpenTrapdoor(const CellRecord& cell, int cx, int cy, Corner at) {
    if (cell.trapdoorKind == 0 || cell.trapdoorOpening <= 9) return false;
    int x1, y1, x2, y2;
    TrapdoorHitBox(cell.trapdoorPlace, x1, y1, x2, y2);
    return cx + x1 - 4 < at.x && at.x + BALL_SIZE < cx + x2 + 4 && cy + y1 - 4 < at.y &&
           at.y + BALL_SIZE < cy + y2 + 4;
}

FallingBall FallingFrom(const BallRecord& ball, float x, float y) {
    FallingBall falling;
    falling.x = x;
    falling.y = y;
    falling.direction = ball.direction;
    falling.spriteAngle = ball.spriteAngle;
    falling.spriteSet = ball.spriteSet;
    falling.colour = ball.colour;
    falling.rollFrame = ball.rollFrame;
    falling.life = 100;
    return falling;
}

}  // namespace

bool BallPhysics::DropIntoTrapdoors(BallList& balls, FallingBallList& fallingBalls, Board& board, int& score) {
    bool fell = false;
    for (size_t i = 0; i < balls.size();) {
        const Corner at = RoundedCorner(balls[i]);
        const CellRecord* cell = CellAt(board, at);
        const int cx = at.x / CELL_SIZE * CELL_SIZE;
        const int cy = at.y / CELL_SIZE * CELL_SIZE;
        if (!cell || !OverOpenTrapdoor(*cell, cx, cy, at)) {
            ++i;
            continue;
        }
        int x1, y1, x2, y2;
        TrapdoorHitBox(cell->trapdoorPlace, x1, y1, x2, y2);
        score -= 100;
        fallingBalls.push_back(FallingFrom(balls[i], static_cast<float>(cx + x1), static_cast<float>(cy + y1)));
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        fell = true;
    }
    return fell;
}

void BallPhysics::StepFallingBalls(FallingBallList& fallingBalls) {
    for (size_t i = 0; i < fallingBalls.size();) {
        FallingBall& falling = fallingBalls[i];
        if (falling.life < 1) {
            fallingBalls.erase(fallingBalls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        falling.life -= 2;
        switch (falling.direction) {
        case D_UP: falling.y -= 0.25f; break;
        case D_RIGHT: falling.x += 0.25f; break;
        case D_DOWN: falling.y += 0.25f; break;
        case D_LEFT: falling.x -= 0.25f; break;
        default: break;
        }
        ++i;
    }
}

// ---- Animation counters ----

namespace {

// An effect runs frames 0 to lastFrame, one per tick, then goes idle at -1. Returns true when it ended.
bool StepEffect(int& frame, int lastFrame) {
    if (frame < 0 || frame > lastFrame) return false;
    ++frame;
    if (frame <= lastFrame) return false;
    frame = -1;
    return true;
}

}  // namespace

void BallPhysics::StepBombFrame(CellRecord& cell) {
    if (cell.extraKind == E_BOMB) StepEffect(cell.bombFrame, 17);
}

void BallPhysics::StepGravitronFrames(Board& board) {
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            if (board[column][row].extraKind == E_GRAVITRON) StepEffect(board[column][row].gravitronFrame, 16);
}

void BallPhysics::StepTeleportFrame(CellRecord& cell) {
    if (cell.extraKind == E_TELEPORT) StepEffect(cell.teleportFrame, 16);
}

void BallPhysics::StepPainterFrame(CellRecord& cell) {
    if (cell.extraKind != E_PAINT) return;
    if (StepEffect(cell.painterFrame, 15)) cell.painterCooldown = 20;
    if (cell.painterCooldown > 0) --cell.painterCooldown;
}

void BallPhysics::FadeInPiece(CellRecord& cell) {
    if ((cell.ground != D_ON && cell.ground != D_OK) || cell.emergeFrame < 13 || cell.pieceAlpha >= 255) return;
    cell.pieceAlpha = std::min(cell.pieceAlpha + 4, 255);
}

void BallPhysics::StepGemHitFrame(CellRecord& cell) { StepEffect(cell.gemHitFrame, 15); }

void BallPhysics::StepEmergeFrame(CellRecord& cell) {
    if (cell.emergeFrame >= 1 && cell.emergeFrame <= 12) ++cell.emergeFrame;
}

void BallPhysics::StepEggFrame(CellRecord& cell) {
    if (IsDisc(cell.ground) && cell.emergeFrame >= 12 && cell.eggFrame < 16) ++cell.eggFrame;
}

// The sparkle cycles through frames 0 to 14.
void BallPhysics::StepGemSparkle(GemList& gems) {
    for (GemRecord& gem : gems) gem.sparkleFrame = gem.sparkleFrame >= 14 || gem.sparkleFrame < 0 ? 0 : gem.sparkleFrame + 1;
}
