#include "model/BallPhysics.h"

#include "platform/Random.h"
#include "platform/SystemClock.h"

#include <cstddef>

// ---- Motion and corner turns ----

namespace {

constexpr float BALL_STEP = 3.39f;
constexpr float LAUNCH_SPEED = 1.7f;
constexpr float SIDE_ENTRY_SPEED = 1.5f;
constexpr float SHOT_SPEED = 1.6f;
constexpr int LAUNCH_POINT = 430;
constexpr int QUEUE_ROW = 25;
constexpr int ROLL_FRAMES = 25;
constexpr int LOCK_TICKS = 58;
constexpr int TURN_STEP = 18;

// Sides of a disc, as offsets added to its angle to find the slot that faces them.
constexpr int SIDE_UP = 0;
constexpr int SIDE_LEFT = 90;
constexpr int SIDE_DOWN = 180;
constexpr int SIDE_RIGHT = 270;

int FacingSlot(int discAngle, int side) { return ((discAngle + side) / 90) % 4; }

bool Rests(const CellRecord& cell) { return cell.discAngle % 90 == 0; }

// The slot that a marble travelling this way enters: the one facing the side it comes from.
int EntrySide(int direction) {
    switch (direction) {
    case D_DOWN: return SIDE_UP;
    case D_UP: return SIDE_DOWN;
    case D_LEFT: return SIDE_RIGHT;
    case D_RIGHT: return SIDE_LEFT;
    default: return -1;
    }
}

// Closed intervals overlapping on both axes: the marble's 27-pixel box against a box.
bool BoxMeets(int ballX, int ballY, int x1, int x2, int y1, int y2) {
    return ballX + BALL_SIZE >= x1 && x2 >= ballX && ballY + BALL_SIZE >= y1 && y2 >= ballY;
}

void ClearShake(CellRecord& cell) {
    for (int slot = 0; slot < 4; ++slot) {
        cell.slotShakeX[slot] = 0;
        cell.slotShakeY[slot] = 0;
    }
}

struct RollRule {
    int spriteSet;
    int sense;
};

// By sprite angle (0, 90, 180, 270) and direction (up, right, down, left).
constexpr RollRule ROLL_RULES[4][4] = {
    {{SPRITES_DOWN, -1}, {SPRITES_SIDE, +1}, {SPRITES_DOWN, +1}, {SPRITES_SIDE, -1}},
    {{SPRITES_SIDE, -1}, {SPRITES_DOWN, -1}, {SPRITES_SIDE, +1}, {SPRITES_DOWN, +1}},
    {{SPRITES_DOWN, +1}, {SPRITES_SIDE, -1}, {SPRITES_DOWN, -1}, {SPRITES_SIDE, +1}},
    {{SPRITES_SIDE, +1}, {SPRITES_DOWN, +1}, {SPRITES_SIDE, -1}, {SPRITES_DOWN, -1}},
};

struct CornerRule {
    int ground;
    int direction;
    bool acrossY;  // the rule tests and snaps y (else x)
    bool beyond;   // the centre line is passed going to larger values
    int turnTo;
};

constexpr CornerRule CORNER_RULES[] = {
    {ST_UP_RIGHT, D_DOWN, true, true, D_RIGHT},   {ST_UP_RIGHT, D_LEFT, false, false, D_UP},
    {ST_DOWN_LEFT, D_UP, true, false, D_LEFT},    {ST_DOWN_LEFT, D_RIGHT, false, true, D_DOWN},
    {ST_RIGHT_DOWN, D_UP, true, false, D_RIGHT},  {ST_RIGHT_DOWN, D_LEFT, false, false, D_DOWN},
    {ST_UP_LEFT, D_DOWN, true, true, D_LEFT},     {ST_UP_LEFT, D_RIGHT, false, true, D_UP},
};

}  // namespace

void BallPhysics::MoveBall(BallRecord& ball) {
    if (ball.speed > 1.0f) ball.speed = ball.speed - 0.02f;
    if (ball.speed < 1.0f) ball.speed = ball.speed + 0.02f;

    const int angle = ball.spriteAngle % 360;
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270) return;
    if (ball.direction < D_UP || ball.direction > D_LEFT) return;

    const float step = ball.speed * BALL_STEP;
    switch (ball.direction) {
    case D_UP: ball.y = ball.y - step; break;
    case D_RIGHT: ball.x = ball.x + step; break;
    case D_DOWN: ball.y = ball.y + step; break;
    default: ball.x = ball.x - step; break;
    }

    const RollRule& rule = ROLL_RULES[angle / 90][ball.direction - D_UP];
    ball.spriteSet = rule.spriteSet;
    ball.rollFrame += rule.sense * RoundToInt(ball.speed);
    if (ball.rollFrame < 0) ball.rollFrame += ROLL_FRAMES;
    if (ball.rollFrame > ROLL_FRAMES - 1) ball.rollFrame -= ROLL_FRAMES;
}

void BallPhysics::TurnOnCorners(BallRecord& ball, CellRecord cell) {
    const float cx = static_cast<float>(cell.x);
    const float cy = static_cast<float>(cell.y);
    if (cx < ball.x && ball.x < cx + 80.0f && cy < ball.y && ball.y < cy + 80.0f) {
        for (const CornerRule& rule : CORNER_RULES) {
            if (cell.ground != rule.ground || ball.direction != rule.direction) continue;
            float& along = rule.acrossY ? ball.y : ball.x;
            const float corner = rule.acrossY ? cy : cx;
            const float centre = (along - corner) + 13.0f;
            if (rule.beyond ? centre > 40.0f : centre < 40.0f) {
                ball.direction = rule.turnTo;
                along = (corner + 40.0f) - 13.0f;
            }
        }
    }

    // The fixed bends of the feed path at the right end of the rail.
    if (ball.direction == D_RIGHT && 446.0f < ball.x && ball.x < 480.0f && ball.y < 40.0f) ball.direction = D_DOWN;
    if (ball.direction == D_DOWN && 446.0f < ball.x && ball.x < 480.0f && 51.0f < ball.y && ball.y < 80.0f) {
        ball.direction = D_LEFT;
        ball.y = 53.0f;
    }
}

// ---- Feed rail, launch queue and rail timer ----

int BallPhysics::FillLaunchQueue(BallSupply& supply, LaunchQueue& queue) {
    while (!supply.empty()) {
        QueuedBall queued;
        queued.y = QUEUE_ROW;
        const int entries = static_cast<int>(supply.size());
        int index = 0;
        if (queue.empty()) {
            queued.x = -60;
            sys::srand(GetTickCount());
            queued.rollFrame = sys::rand() % ROLL_FRAMES;
            index = sys::rand() % entries;
        } else {
            queued.x = -54 * (static_cast<int>(queue.size()) + 1);
            queued.rollFrame = sys::rand() % ROLL_FRAMES;
            bool hasJoker = false;
            int sinceJoker = 0;
            for (const QueuedBall& earlier : queue) {
                if (earlier.colour == C_JOKER) {
                    hasJoker = true;
                    sinceJoker = 0;
                } else {
                    ++sinceJoker;
                }
            }
            if (!hasJoker || sinceJoker > 4) {
                index = sys::rand() % entries;
            } else {
                // A joker too close to the last one is drawn again, unless only jokers are left.
                bool otherColourLeft = false;
                for (const ColourCount& entry : supply)
                    if (entry.colour != C_JOKER) otherColourLeft = true;
                do {
                    index = sys::rand() % entries;
                } while (supply[index].colour == C_JOKER && otherColourLeft);
            }
        }
        queued.colour = supply[index].colour;
        if (--supply[index].count < 1) supply.erase(supply.begin() + index);
        queue.push_back(queued);
    }
    return 0;
}

void BallPhysics::SlideQueue(LaunchQueue& queue) {
    for (size_t i = 0; i < queue.size(); ++i) {
        QueuedBall& queued = queue[i];
        if (queued.x >= LAUNCH_POINT - BALL_SIZE * static_cast<int>(i)) continue;
        queued.x = static_cast<int>(static_cast<float>(queued.x) + BALL_STEP);
        if (++queued.rollFrame == ROLL_FRAMES) queued.rollFrame = 0;
    }
}

bool BallPhysics::LaunchNextBall(BallList& balls, LaunchQueue& queue) {
    if (queue.empty() || queue.front().x < LAUNCH_POINT) return false;
    const QueuedBall& head = queue.front();
    BallRecord ball;
    ball.x = static_cast<float>(head.x);
    ball.y = static_cast<float>(head.y);
    ball.direction = D_RIGHT;
    ball.spriteAngle = 0;
    ball.colour = head.colour;
    ball.rollFrame = head.rollFrame;
    ball.lockState = ENTRY_FREE;
    ball.lockTicks = 0;
    ball.speed = LAUNCH_SPEED;
    ball.spriteSet = SPRITES_SIDE;
    balls.push_back(ball);
    queue.erase(queue.begin());
    return true;
}

bool BallPhysics::DropFromRail(BallList& balls, const Board& board) {
    bool dropped = false;
    for (BallRecord& ball : balls) {
        const int x = RoundToInt(ball.x);
        const int y = RoundToInt(ball.y);
        if (x - BALL_SIZE < 0 || y / CELL_SIZE != 0 || x / CELL_SIZE >= RAIL_COLUMNS) continue;
        if (ball.direction == D_DOWN) continue;
        const CellRecord& disc = board[(x - BALL_SIZE) / CELL_SIZE][1];
        if (!IsDisc(disc.ground) || !Rests(disc) || (x - BALL_SIZE) % CELL_SIZE > 4) continue;
        if (disc.slotColour[FacingSlot(disc.discAngle, SIDE_UP)] != 0) continue;
        ball.direction = D_DOWN;
        ball.lockState = ENTRY_LOCK_RISING;
        ball.lockTicks = 0;
        dropped = true;
    }
    return dropped;
}

bool BallPhysics::CheckRailTimeout(float railTimer, int index, BallList& balls, RailExplosion& explosion) {
    if (!(railTimer > 214.0f) || index < 0 || index >= static_cast<int>(balls.size())) return false;
    explosion.x = static_cast<int>(balls[index].x);
    explosion.frame = 0;
    balls.erase(balls.begin() + index);
    return true;
}

void BallPhysics::StepRailExplosion(RailExplosion& explosion) {
    if (explosion.frame < 0) return;
    if (++explosion.frame > 7) explosion.frame = -1;
}

// ---- Discs ----

bool BallPhysics::EnterDiscsFromSide(BallList& balls, Board& board) {
    struct Neighbour {
        int dc, dr, direction, side;
        int x1, x2, y1, y2;  // the entry band, relative to the marble's own cell
    };
    static constexpr Neighbour NEIGHBOURS[] = {
        {0, 1, D_DOWN, SIDE_UP, 25, 55, 78, 82},
        {0, -1, D_UP, SIDE_DOWN, 25, 55, -2, 2},
        {-1, 0, D_LEFT, SIDE_RIGHT, -2, 2, 25, 55},
        {1, 0, D_RIGHT, SIDE_LEFT, 78, 82, 25, 55},
    };

    bool committed = false;
    for (BallRecord& ball : balls) {
        if (ball.lockState != ENTRY_FREE) continue;
        const int x = RoundToInt(ball.x);
        const int y = RoundToInt(ball.y);
        const int column = x / CELL_SIZE;
        const int row = y / CELL_SIZE;
        for (const Neighbour& n : NEIGHBOURS) {
            const int c = column + n.dc;
            const int r = row + n.dr;
            if (c < 0 || c >= BOARD_COLUMNS || r < 0 || r >= BOARD_ROWS) continue;
            CellRecord& disc = board[c][r];
            if (!IsDisc(disc.ground) || !Rests(disc) || ball.direction != n.direction) continue;
            const int cx = CELL_SIZE * column;
            const int cy = CELL_SIZE * row;
            if (!BoxMeets(x, y, cx + n.x1, cx + n.x2, cy + n.y1, cy + n.y2)) continue;
            const int slot = FacingSlot(disc.discAngle, n.side);
            if (disc.slotReserved[slot] != 0 || disc.slotColour[slot] != 0) continue;
            ball.lockState = ENTRY_LOCK_RISING;
            ball.lockTicks = 0;
            ball.speed = SIDE_ENTRY_SPEED;
            disc.slotReserved[slot] = 1;
            committed = true;
            break;
        }
    }
    return committed;
}

void BallPhysics::StepEntryLocks(BallList& balls) {
    for (BallRecord& ball : balls) {
        if (ball.lockState == ENTRY_LOCK_RISING) ++ball.lockTicks;
        if (ball.lockState == ENTRY_LOCK_FALLING) --ball.lockTicks;
        if (ball.lockTicks > LOCK_TICKS - 1) ball.lockState = ENTRY_LOCK_FALLING;
        if (ball.lockTicks < 1) {
            ball.lockState = ENTRY_FREE;
            ball.lockTicks = 0;
        }
    }
}

bool BallPhysics::CaptureAtDiscCentre(BallList& balls, CellRecord& cell) {
    if (!IsDisc(cell.ground) || !Rests(cell)) return false;
    for (size_t i = 0; i < balls.size(); ++i) {
        const BallRecord& ball = balls[i];
        const int side = EntrySide(ball.direction);
        if (side < 0) continue;
        if (!BoxMeets(RoundToInt(ball.x), RoundToInt(ball.y), cell.x + 32, cell.x + 48, cell.y + 32, cell.y + 48))
            continue;
        const int slot = FacingSlot(cell.discAngle, side);
        if (cell.slotColour[slot] != 0) continue;
        cell.slotColour[slot] = ball.colour;
        cell.slotAngle[slot] = ball.spriteAngle;
        cell.slotFrame[slot] = ball.rollFrame;
        cell.slotSpriteSet[slot] = ball.spriteSet;
        balls.erase(balls.begin() + static_cast<long>(i));
        cell.idleTicks = 0;
        ClearShake(cell);
        return true;
    }
    return false;
}

bool BallPhysics::TapDisc(BallList& balls, Board& board, int tapX, int tapY) {
    if (tapX < 0 || tapY < 0 || tapX >= BOARD_COLUMNS * CELL_SIZE || tapY >= BOARD_ROWS * CELL_SIZE) return false;
    const int column = tapX / CELL_SIZE;
    const int row = tapY / CELL_SIZE;
    CellRecord& disc = board[column][row];
    if (!IsDisc(disc.ground)) return false;
    disc.idleTicks = 0;

    struct Zone {
        int dc, dr;
        bool (*opensToward)(int ground);
        int discSide, neighbourSide;
        int x, y, direction;  // the marble shot out, relative to the disc's corner
    };
    static const Zone DOWN = {0, 1, OpensUp, SIDE_DOWN, SIDE_UP, 27, 53, D_DOWN};
    static const Zone UP = {0, -1, OpensDown, SIDE_UP, SIDE_DOWN, 27, 0, D_UP};
    static const Zone RIGHT = {1, 0, OpensLeft, SIDE_RIGHT, SIDE_LEFT, 53, 27, D_RIGHT};
    static const Zone LEFT = {-1, 0, OpensRight, SIDE_LEFT, SIDE_RIGHT, 0, 27, D_LEFT};

    const int hx = tapX % CELL_SIZE;
    const int hy = tapY % CELL_SIZE;
    const bool middleX = 26 < hx && hx < 53;
    const bool middleY = 26 < hy && hy < 53;
    const Zone* zone = nullptr;
    if (middleX && hy > 53) zone = &DOWN;
    else if (middleX && hy < 26) zone = &UP;
    else if (hx > 53 && middleY) zone = &RIGHT;
    else if (hx < 26 && middleY) zone = &LEFT;
    if (!zone) return false;

    const int c = column + zone->dc;
    const int r = row + zone->dr;
    if (c < 0 || c >= BOARD_COLUMNS || r < 0 || r >= BOARD_ROWS) return false;
    const CellRecord& neighbour = board[c][r];
    if (!zone->opensToward(neighbour.ground)) return false;
    const int slot = FacingSlot(disc.discAngle, zone->discSide);
    if (disc.slotColour[slot] == 0) return false;
    if (neighbour.slotColour[FacingSlot(neighbour.discAngle, zone->neighbourSide)] != 0) return false;

    BallRecord ball;
    ball.x = static_cast<float>(CELL_SIZE * column + zone->x);
    ball.y = static_cast<float>(CELL_SIZE * row + zone->y);
    ball.direction = zone->direction;
    ball.colour = disc.slotColour[slot];
    ball.spriteAngle = disc.slotAngle[slot];
    ball.rollFrame = disc.slotFrame[slot];
    ball.spriteSet = disc.slotSpriteSet[slot];
    ball.lockState = ENTRY_LOCK_RISING;
    ball.lockTicks = 0;
    ball.speed = SHOT_SPEED;
    balls.push_back(ball);
    disc.slotColour[slot] = 0;
    ClearShake(disc);
    disc.slotReserved[slot] = 0;
    return true;
}

void BallPhysics::RotateDisc(CellRecord& cell) {
    if (cell.discAngle % 90 == 0) return;
    cell.discAngle -= TURN_STEP;
    if (cell.discAngle < 0) cell.discAngle += 360;
    for (int& angle : cell.slotAngle) {
        angle -= TURN_STEP;
        if (angle < 0) angle += 360;
    }
}

void BallPhysics::CountIdleTicks(CellRecord& cell) { ++cell.idleTicks; }

// ---- Collisions and bounces ----

bool BallPhysics::ResolveCollisions(BallList& /*balls*/, Board& /*board*/) { return false; }

void BallPhysics::BounceOffBlocks(BallList& /*balls*/, CellRecord /*cell*/) {}

// ---- Extras acting on marbles ----

bool BallPhysics::ApplyColourGates(BallList& /*balls*/, Board& /*board*/) { return false; }

bool BallPhysics::ApplySprings(BallList& /*balls*/, Board& /*board*/) { return false; }

bool BallPhysics::ApplyPainter(BallList& /*balls*/, CellRecord& /*cell*/) { return false; }

bool BallPhysics::ApplyBomb(BallList& /*balls*/, CellRecord& /*cell*/, int& /*score*/) { return false; }

bool BallPhysics::ApplyGravitrons(BallList& /*balls*/, Board& /*board*/, int& /*score*/) { return false; }

// ---- Gem hits ----

int BallPhysics::CollectGems(BallList& /*balls*/, GemList& /*gems*/, CellRecord& /*cell*/, int& /*score*/) {
    return 0;
}

// ---- Teleports ----

bool BallPhysics::EnterTeleports(BallList& /*balls*/, CellRecord& /*cell*/) { return false; }

bool BallPhysics::ExitTeleports(BallList& /*balls*/, CellRecord& /*cell*/) { return false; }

void BallPhysics::AgeTransits() {}

// ---- Gravitron pull ----

void BallPhysics::PullFromDiscs(BallList& /*balls*/, Board& /*board*/, int /*column*/, int /*row*/,
                                int /*depth*/) {}

// ---- Direction changers ----

bool BallPhysics::ApplyDirectionChanger(BallList& /*balls*/, CellRecord& /*cell*/) { return false; }

bool BallPhysics::TapDirectionChanger(CellRecord& /*cell*/, int /*tapX*/, int /*tapY*/) { return false; }

void BallPhysics::TurnArrows(CellRecord& /*cell*/) {}

// ---- Trapdoors and falling marbles ----

void BallPhysics::AnimateTrapdoors(Board& /*board*/) {}

bool BallPhysics::DropIntoTrapdoors(BallList& /*balls*/, FallingBallList& /*fallingBalls*/, Board& /*board*/,
                                    int& /*score*/) {
    return false;
}

void BallPhysics::StepFallingBalls(FallingBallList& /*fallingBalls*/) {}

// ---- Animation counters ----

void BallPhysics::StepBombFrame(CellRecord& /*cell*/) {}

void BallPhysics::StepGravitronFrames(Board& /*board*/) {}

void BallPhysics::StepTeleportFrame(CellRecord& /*cell*/) {}

void BallPhysics::StepPainterFrame(CellRecord& /*cell*/) {}

void BallPhysics::FadeInPiece(CellRecord& /*cell*/) {}

void BallPhysics::StepGemHitFrame(CellRecord& /*cell*/) {}

void BallPhysics::StepEmergeFrame(CellRecord& /*cell*/) {}

void BallPhysics::StepEggFrame(CellRecord& /*cell*/) {}

void BallPhysics::StepGemSparkle(GemList& /*gems*/) {}
