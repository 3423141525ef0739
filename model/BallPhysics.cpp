/*
 * Moves marbles along track pieces and applies what discs, extras, gems and trapdoors do to them,
 * one tick at a time. Marbles wait in a launch queue, roll as entries of a shared ball list, and
 * become slot data of a disc when captured; a tap or the gravitron pull turns slot data back into
 * a rolling marble. The board's cells hold the state of discs and extras, found from a marble's
 * rounded corner. Marbles inside a teleport wait in the transits member. An event starts an effect
 * by setting its frame counter to 0, and the Step methods advance it.
 */
#include "model/BallPhysics.h"

#include "platform/os/Random.h"
#include "platform/os/SystemClock.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// ---- Motion and corner turns ----

namespace {

// Pixels a marble rolls in one MoveBall call at speed 1; at speed 1.5 it rolls about 5.1.
constexpr float BALL_STEP = 3.39f;
constexpr float LAUNCH_SPEED = 1.7f;
constexpr float SIDE_ENTRY_SPEED = 1.5f;
constexpr float SHOT_SPEED = 1.6f;
constexpr int LAUNCH_POINT = 430;
constexpr int QUEUE_ROW = 25;
constexpr int ROLL_FRAMES = 25;
// Height to which an entry lock counts before it counts down again, so an undisturbed lock lasts
// 116 calls of StepEntryLocks.
constexpr int LOCK_TICKS = 58;
// Divides 90 evenly, so a disc that turns from one quarter angle to the next lands on it exactly
// after five steps.
constexpr int TURN_STEP = 18;

// Sides of a disc, as offsets added to its angle to find the slot that faces them.
constexpr int SIDE_UP = 0;
constexpr int SIDE_LEFT = 90;
constexpr int SIDE_DOWN = 180;
constexpr int SIDE_RIGHT = 270;

// Adds the side to the disc's angle and counts quarter turns. A disc at 90 has slot (90 + 180) /
// 90 = 3 facing down and, after wrapping, slot 0 facing right. Between quarters the division
// rounds down, so callers that need the slot to face the side squarely test Rests first.
int FacingSlot(int discAngle, int side) { return ((discAngle + side) / 90) % 4; }

bool Rests(const CellRecord& cell) { return cell.discAngle % 90 == 0; }

// The slot that a marble travelling this way enters: the one facing the side it comes from.
int EntrySide(int direction) {
    switch (direction) {
    case D_DOWN: return SIDE_UP;
    case D_UP: return SIDE_DOWN;
    case D_LEFT: return SIDE_RIGHT;
    case D_RIGHT: return SIDE_LEFT;
    // Callers must reject -1 before passing the side on to FacingSlot.
    default: return -1;
    }
}

// Closed intervals overlapping on both axes: the marble's 27-pixel box against a box.
bool BoxMeets(int ballX, int ballY, int x1, int x2, int y1, int y2) {
    // Touching edges count as meeting: a marble at x 51 ends at 78 and so meets a box that starts
    // at 78.
    return ballX + BALL_SIZE >= x1 && x2 >= ballX && ballY + BALL_SIZE >= y1 && y2 >= ballY;
}

// Tremble leaves offsets behind in the slots it shook, so a disc that gains or shoots a marble has
// the four slots put back in place.
void ClearShake(CellRecord& cell) {
    for (int slot = 0; slot < 4; ++slot) {
        cell.slotShakeX[slot] = 0;
        cell.slotShakeY[slot] = 0;
    }
}

// A marble keeps the sprite angle it got on a disc, so the sprite set and the order of its frames
// depend on angle and direction together. Rolling right at angle 0 plays the side set forwards; at
// angle 90 the same move plays the down set backwards.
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

// One way through a curved piece. On ST_UP_RIGHT in a cell whose y is 80, a marble going down has
// its centre past the middle once its y exceeds 107; it then turns right and its y is set back to
// 107.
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

// Speed drifts back to 1 by 0.02 a call, so a shot at 1.6 is back to normal after about 30 calls.
// A speed less than 0.02 above 1 is lowered by the first line and raised again by the second,
// which leaves it where it was.
void BallPhysics::MoveBall(BallRecord& ball) {
    if (ball.speed > 1.0f) ball.speed = ball.speed - 0.02f;
    if (ball.speed < 1.0f) ball.speed = ball.speed + 0.02f;

    const int angle = ball.spriteAngle % 360;
    // The angle and the direction index ROLL_RULES below, so a marble with a value outside the
    // table stays where it is. Its speed has already been adjusted by then.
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
    // A faster marble skips frames to match the ground it covers. One wrap each way is enough as
    // long as the rounded speed stays below the 25 frames of the cycle.
    ball.rollFrame += rule.sense * RoundToInt(ball.speed);
    if (ball.rollFrame < 0) ball.rollFrame += ROLL_FRAMES;
    if (ball.rollFrame > ROLL_FRAMES - 1) ball.rollFrame -= ROLL_FRAMES;
}

// Works on one cell, so the caller runs it for the cells a marble may be in. The marble's corner
// must lie strictly inside the cell for a curve to act on it.
void BallPhysics::TurnOnCorners(BallRecord& ball, CellRecord cell) {
    const float cx = static_cast<float>(cell.x);
    const float cy = static_cast<float>(cell.y);
    if (cx < ball.x && ball.x < cx + 80.0f && cy < ball.y && ball.y < cy + 80.0f) {
        // At most one rule fires in a call, since the direction a curve turns a marble to is not
        // an entry direction of that same curve.
        for (const CornerRule& rule : CORNER_RULES) {
            if (cell.ground != rule.ground || ball.direction != rule.direction) continue;
            // A reference to the coordinate the marble has been travelling on, so the snap below
            // writes straight into the marble.
            float& along = rule.acrossY ? ball.y : ball.x;
            const float corner = rule.acrossY ? cy : cx;
            const float centre = (along - corner) + 13.0f;
            if (rule.beyond ? centre > 40.0f : centre < 40.0f) {
                ball.direction = rule.turnTo;
                // Puts the marble's centre on the middle line of the piece it leaves along.
                // Without this, the distance it ran past the middle would stay as a sideways
                // offset on the next straight.
                along = (corner + 40.0f) - 13.0f;
            }
        }
    }

    // The fixed bends of the feed path at the right end of the rail.
    if (ball.direction == D_RIGHT && 446.0f < ball.x && ball.x < 480.0f && ball.y < 40.0f) ball.direction = D_DOWN;
    // Second bend: the marble that was sent down by the line above goes left once it is below y
    // 51. Setting y to 53 puts the lower edge of the 27-pixel marble at 80.
    if (ball.direction == D_DOWN && 446.0f < ball.x && ball.x < 480.0f && 51.0f < ball.y && ball.y < 80.0f) {
        ball.direction = D_LEFT;
        ball.y = 53.0f;
    }
}

// ---- Feed rail, launch queue and rail timer ----

int BallPhysics::FillLaunchQueue(BallSupply& supply, LaunchQueue& queue) {
    // Draws marbles at random until the supply is used up, so the whole order of a level is fixed
    // in one call. Each round removes one marble from the supply, which is what ends the loop. An
    // empty supply leaves the queue as it was.
    while (!supply.empty()) {
        QueuedBall queued;
        queued.y = QUEUE_ROW;
        const int entries = static_cast<int>(supply.size());
        int index = 0;
        if (queue.empty()) {
            queued.x = -60;
            // Reached only while the queue is empty, so the generator is seeded once, before the
            // first draw.
            sys::srand(GetTickCount());
            queued.rollFrame = sys::rand() % ROLL_FRAMES;
            index = sys::rand() % entries;
        } else {
            // Places the newcomer off screen to the left, behind those already queued: the second
            // marble starts at -108, the third at -162.
            queued.x = -54 * (static_cast<int>(queue.size()) + 1);
            queued.rollFrame = sys::rand() % ROLL_FRAMES;
            bool hasJoker = false;
            int sinceJoker = 0;
            for (const QueuedBall& earlier : queue) {
                if (earlier.colour == C_JOKER) {
                    hasJoker = true;
                    sinceJoker = 0;
                } else {
                    // Counts the marbles queued after the latest joker, because a joker sets the
                    // count back to 0.
                    ++sinceJoker;
                }
            }
            // Five other marbles must follow a joker before the next one may be drawn freely; with
            // fewer, the draw goes through the loop below.
            if (!hasJoker || sinceJoker > 4) {
                index = sys::rand() % entries;
            } else {
                // A joker too close to the last one is drawn again, unless only jokers are left.
                bool otherColourLeft = false;
                // This check keeps the loop below from running forever once the supply holds
                // nothing but jokers.
                for (const ColourCount& entry : supply)
                    if (entry.colour != C_JOKER) otherColourLeft = true;
                do {
                    index = sys::rand() % entries;
                } while (supply[index].colour == C_JOKER && otherColourLeft);
            }
        }
        queued.colour = supply[index].colour;
        // The last marble of an entry removes it, whatever its count; the count never wraps.
        if (supply[index].count <= 1) supply.erase(supply.begin() + index);
        else --supply[index].count;
        queue.push_back(queued);
    }
    return 0;
}

// Rolls the queued marbles toward the launch point, where they line up 27 pixels apart: the head
// stops from 430 on, the next from 403, the one after from 376. When the head is launched the
// others move up one index, and their stopping points move right with it.
void BallPhysics::SlideQueue(LaunchQueue& queue) {
    for (size_t i = 0; i < queue.size(); ++i) {
        QueuedBall& queued = queue[i];
        if (queued.x >= LAUNCH_POINT - BALL_SIZE * static_cast<int>(i)) continue;
        // The position is a whole number, so the fraction is cut off toward zero. A marble at 100
        // moves 3 pixels to 103, while one at -60 moves 4 pixels to -56.
        queued.x = static_cast<int>(static_cast<float>(queued.x) + BALL_STEP);
        if (++queued.rollFrame == ROLL_FRAMES) queued.rollFrame = 0;
    }
}

// Turns the head of the queue into a rolling marble once SlideQueue has brought it to the launch
// point. One marble leaves per call, and false means that none was ready.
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
    // Must come after the fields are copied, because head refers to the element being removed.
    queue.erase(queue.begin());
    return true;
}

// Sends a marble on the top row down into the disc below it when that disc is at rest and its
// upper slot is empty. The slot is not reserved here; CaptureAtDiscCentre fills it when the marble
// arrives.
bool BallPhysics::DropFromRail(BallList& balls, const Board& board) {
    bool dropped = false;
    for (BallRecord& ball : balls) {
        const int x = RoundToInt(ball.x);
        const int y = RoundToInt(ball.y);
        if (x - BALL_SIZE < 0 || y / CELL_SIZE != 0 || x / CELL_SIZE >= RAIL_COLUMNS) continue;
        if (ball.direction == D_DOWN) continue;
        const CellRecord& disc = board[(x - BALL_SIZE) / CELL_SIZE][1];
        // Accepts a marble whose corner is 27 to 31 pixels into the column, which puts its centre
        // near the middle of the disc. At x 109 the sum is 82, so the disc is in column 1 and the
        // offset is 2.
        if (!IsDisc(disc.ground) || !Rests(disc) || (x - BALL_SIZE) % CELL_SIZE > 4) continue;
        if (disc.slotColour[FacingSlot(disc.discAngle, SIDE_UP)] != 0) continue;
        ball.direction = D_DOWN;
        // The lock keeps EnterDiscsFromSide from handling this marble while it falls.
        ball.lockState = ENTRY_LOCK_RISING;
        ball.lockTicks = 0;
        dropped = true;
    }
    return dropped;
}

// Blows up the marble at the given index when the timer has passed 214. The explosion takes its x
// before the marble is erased, and later marbles move down one index, so indices held by the
// caller are stale after a true result.
bool BallPhysics::CheckRailTimeout(float railTimer, int index, BallList& balls, RailExplosion& explosion) {
    if (!(railTimer > 214.0f) || index < 0 || index >= static_cast<int>(balls.size())) return false;
    explosion.x = static_cast<int>(balls[index].x);
    explosion.frame = 0;
    balls.erase(balls.begin() + index);
    return true;
}

void BallPhysics::StepRailExplosion(RailExplosion& explosion) {
    if (explosion.frame < 0) return;
    // Frames 0 to 7 are shown, then -1 marks the explosion as idle.
    if (++explosion.frame > 7) explosion.frame = -1;
}

// ---- Discs ----

bool BallPhysics::EnterDiscsFromSide(BallList& balls, Board& board) {
    // A marble about to cross into a neighbouring disc claims the slot facing it, which stops a
    // second marble from heading for the same one. The direction must match the neighbour's side,
    // so at most one of the four entries can apply to a marble.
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
        // A marble that has committed to a disc, or was just shot out of one, is skipped until
        // StepEntryLocks frees it.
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
            // The band straddles the border between the two cells. Going down, it covers 78 to 82
            // from the top of the marble's cell, so the 27-pixel marble meets it from 51 on.
            if (!BoxMeets(x, y, cx + n.x1, cx + n.x2, cy + n.y1, cy + n.y2)) continue;
            const int slot = FacingSlot(disc.discAngle, n.side);
            // Reserved means that a marble is on its way, coloured means that one is already in
            // the slot; either closes it to others.
            if (disc.slotReserved[slot] != 0 || disc.slotColour[slot] != 0) continue;
            ball.lockState = ENTRY_LOCK_RISING;
            ball.lockTicks = 0;
            ball.speed = SIDE_ENTRY_SPEED;
            // Stays set after the capture; TapDisc clears it when it shoots the marble out.
            disc.slotReserved[slot] = 1;
            committed = true;
            break;
        }
    }
    return committed;
}

// Runs the lock up to 58 and back to 0, then frees the marble. The count is raised before it is
// tested against 1, so a lock that starts at 0 is not released on its first call. A lock turned to
// falling early, as in MeetHeadOn at 10 ticks, ends after 10 more calls.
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

// Takes the first marble that touches the 16-pixel square in the middle of a resting disc and
// stores its look in the slot it came in by. One marble is taken per call, so the loop never goes
// on over a list that has just been changed.
bool BallPhysics::CaptureAtDiscCentre(BallList& balls, CellRecord& cell) {
    if (!IsDisc(cell.ground) || !Rests(cell)) return false;
    for (size_t i = 0; i < balls.size(); ++i) {
        const BallRecord& ball = balls[i];
        const int side = EntrySide(ball.direction);
        if (side < 0) continue;
        if (!BoxMeets(RoundToInt(ball.x), RoundToInt(ball.y), cell.x + 32, cell.x + 48, cell.y + 32, cell.y + 48))
            continue;
        const int slot = FacingSlot(cell.discAngle, side);
        // A taken slot leaves the marble rolling; TurnAtTakenSlots is what sends such a marble
        // back.
        if (cell.slotColour[slot] != 0) continue;
        cell.slotColour[slot] = ball.colour;
        // Angle, frame and sprite set are kept so that TapDisc can release a marble that looks the
        // same as the one that came in.
        cell.slotAngle[slot] = ball.spriteAngle;
        cell.slotFrame[slot] = ball.rollFrame;
        cell.slotSpriteSet[slot] = ball.spriteSet;
        balls.erase(balls.begin() + static_cast<long>(i));
        // Starts the wait for the gravitron pull afresh, because PullFromDiscs goes by these
        // ticks.
        cell.idleTicks = 0;
        ClearShake(cell);
        return true;
    }
    return false;
}

// Shoots a marble out of the side of the disc that was tapped. It needs a marble in that slot, a
// neighbour that opens toward the disc and, if the neighbour is a disc too, an empty slot facing
// this one.
bool BallPhysics::TapDisc(BallList& balls, Board& board, int tapX, int tapY) {
    // Has to precede the division: a tap at -5 divided by the cell size gives 0 and would count as
    // column 0.
    if (tapX < 0 || tapY < 0 || tapX >= BOARD_COLUMNS * CELL_SIZE || tapY >= BOARD_ROWS * CELL_SIZE) return false;
    const int column = tapX / CELL_SIZE;
    const int row = tapY / CELL_SIZE;
    CellRecord& disc = board[column][row];
    if (!IsDisc(disc.ground)) return false;
    // Touching a disc anywhere resets its wait for the pull, even if no marble leaves it.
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
    // The tap must be in the middle strip of one axis and the outer part of the other. An offset
    // of (40, 70) chooses the lower side, while the corners and the centre of the disc choose
    // nothing.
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
    // The test looks from the neighbour's side: a marble leaving downward needs a piece below that
    // is open at its top.
    if (!zone->opensToward(neighbour.ground)) return false;
    const int slot = FacingSlot(disc.discAngle, zone->discSide);
    if (disc.slotColour[slot] == 0) return false;
    // A track piece has no slots, whatever angle taps left on it: it counts as empty.
    if (IsDisc(neighbour.ground) && neighbour.slotColour[FacingSlot(neighbour.discAngle, zone->neighbourSide)] != 0)
        return false;

    BallRecord ball;
    // The marble starts inside the disc's cell, against the edge it leaves by. Going down it
    // starts at y 53, so its lower edge is at 80.
    ball.x = static_cast<float>(CELL_SIZE * column + zone->x);
    ball.y = static_cast<float>(CELL_SIZE * row + zone->y);
    ball.direction = zone->direction;
    ball.colour = disc.slotColour[slot];
    ball.spriteAngle = disc.slotAngle[slot];
    ball.rollFrame = disc.slotFrame[slot];
    ball.spriteSet = disc.slotSpriteSet[slot];
    // Starts out locked, so EnterDiscsFromSide does not commit the marble to the next disc
    // straight away.
    ball.lockState = ENTRY_LOCK_RISING;
    ball.lockTicks = 0;
    ball.speed = SHOT_SPEED;
    balls.push_back(ball);
    // The slot is emptied after its data has gone into the marble, and its reservation is lifted
    // so that another marble can enter.
    disc.slotColour[slot] = 0;
    ClearShake(disc);
    disc.slotReserved[slot] = 0;
    return true;
}

// Carries on a turn that has begun and stops by itself at a quarter angle. A disc set to 342 goes
// through 324, 306 and 288 to rest at 270. The angle has to stay a multiple of 18, or it would
// never meet a quarter.
void BallPhysics::RotateDisc(CellRecord& cell) {
    if (cell.discAngle % 90 == 0) return;
    cell.discAngle -= TURN_STEP;
    if (cell.discAngle < 0) cell.discAngle += 360;
    // The marbles' images turn with the disc, so their angles take the same step and the same
    // wrap.
    for (int& angle : cell.slotAngle) {
        angle -= TURN_STEP;
        if (angle < 0) angle += 360;
    }
}

// PullFromDiscs shakes a disc's marble above 100 ticks and throws it out above 200.
void BallPhysics::CountIdleTicks(CellRecord& cell) { ++cell.idleTicks; }

// ---- Collisions and bounces ----

namespace {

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

bool IsHorizontal(int direction) { return direction == D_RIGHT || direction == D_LEFT; }
bool IsVertical(int direction) { return direction == D_UP || direction == D_DOWN; }

void Reverse(BallRecord& ball) { ball.direction = OppositeDirection(ball.direction); }

// The product is formed in double and narrowed once at the end.
float Scaled(float speed, double factor) { return static_cast<float>(speed * factor); }

// Edges of the screen and the right end of the feed rail.
void TurnAtScreenEdges(BallRecord& ball) {
    const Corner at = RoundedCorner(ball);
    if (at.x > 640 && ball.direction == D_RIGHT) ball.direction = D_LEFT;
    if (at.x <= 1 && ball.direction == D_LEFT) ball.direction = D_RIGHT;
    if (at.y > 480 && ball.direction == D_DOWN) ball.direction = D_UP;
    if (at.y <= 1 && ball.direction == D_UP) ball.direction = D_DOWN;
    const int column = at.x / CELL_SIZE;
    // In the top row a marble rolling right turns back when its right edge comes within 4 pixels
    // of 480, from x 450 on. Columns 6 and 7, x 480 to 639, are exempt, so a marble already past
    // that point is not turned here.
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
    // Right is tested before left and down before up. A marble turned back from the right is
    // therefore tested again at once as one moving left, and turns once more if the slot there is
    // taken too.
    for (const SlotTest& test : TESTS) {
        if (ball.direction != test.direction) continue;
        const Corner at = RoundedCorner(ball);
        int column = at.x / CELL_SIZE;
        int row = at.y / CELL_SIZE;
        switch (test.direction) {
        // Looks up the cell at the front edge: at x 133 a marble rolling right already reaches
        // column 2, although its corner is in column 1. Going left or up, the cell one pixel ahead
        // is used.
        case D_RIGHT: column = (at.x + BALL_SIZE) / CELL_SIZE; break;
        case D_LEFT: column = RoundToInt(ball.x - 1.0f) / CELL_SIZE; break;
        case D_DOWN: row = (at.y + BALL_SIZE) / CELL_SIZE; break;
        default: row = (at.y - 1) / CELL_SIZE; break;
        }
        if (!OnBoard(column, row)) continue;
        const CellRecord& cell = board[column][row];
        if (!IsDisc(cell.ground) || cell.slotColour[FacingSlot(cell.discAngle, test.side)] == 0) continue;
        Reverse(ball);
        turned = true;
    }
    return turned;
}

void ClearGateFlags(BallRecord& a, BallRecord& b) {
    // A marble whose course or speed has changed through a meeting may be turned again by a colour
    // gate, so the mark of the last bounce is dropped.
    a.gateBounced = false;
    b.gateBounced = false;
}

// Handles two marbles on opposite courses that are closing in. Comparing positions as well as
// directions matters: after the reversal they may still overlap on the next tick, and without it
// they would be turned back into each other.
bool MeetHeadOn(BallRecord& a, BallRecord& b, float mean) {
    const bool alongX = (a.direction == D_RIGHT && b.direction == D_LEFT && a.x < b.x) ||
                        (a.direction == D_LEFT && b.direction == D_RIGHT && b.x < a.x);
    const bool alongY = (a.direction == D_UP && b.direction == D_DOWN && a.y > b.y) ||
                        (a.direction == D_DOWN && b.direction == D_UP && b.y > a.y);
    if (!alongX && !alongY) return false;
    for (BallRecord* ball : {&a, &b}) {
        Reverse(*ball);
        ball->speed = mean;
        // A marble that was on its way into a disc now rolls away from it, so its lock begins to
        // run out early.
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
    // With speeds 2 and 1 the mean is 1.5, so the front marble gets 1.8 and the one behind 1.2,
    // which pulls them apart.
    front.speed = Scaled(mean, 1.2);
    behind.speed = Scaled(mean, 0.8);
    ClearGateFlags(earlier, later);
    return true;
}

// Tells whether the other marble lies ahead along the mover's own axis. The offset on the other
// axis is ignored.
bool Approaches(const BallRecord& mover, const BallRecord& other) {
    switch (mover.direction) {
    case D_RIGHT: return other.x > mover.x;
    case D_LEFT: return other.x < mover.x;
    case D_DOWN: return other.y > mover.y;
    case D_UP: return other.y < mover.y;
    default: return false;
    }
}

// Handles marbles on courses at right angles. If both head for each other, both turn back at the
// mean speed. If just one does, it turns back slowly and the other rolls on faster; if neither
// does, they are already parting and are left alone.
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

// Marbles meet when their centres are at most 27 pixels apart, one marble's width. The three cases
// are tried in turn and the first that applies ends the search, so directions reversed by one case
// are not judged again by the next.
bool MeetEachOther(BallRecord& a, BallRecord& b) {
    const Corner at = RoundedCorner(a);
    const double dx = static_cast<double>(at.x + 13) - static_cast<double>(b.x + 13.0f);
    const double dy = static_cast<double>(at.y + 13) - static_cast<double>(b.y + 13.0f);
    if (std::sqrt(dx * dx + dy * dy) > 27.0) return false;
    const float mean = (a.speed + b.speed) / 2.0f;
    return MeetHeadOn(a, b, mean) || MeetFromBehind(a, b, mean) || MeetCrossing(a, b, mean);
}

}  // namespace

// The screen edges come first, so that the later steps see the corrected directions. Turns at the
// edges do not count in the result, which reports taken slots and meetings.
bool BallPhysics::ResolveCollisions(BallList& balls, Board& board) {
    for (BallRecord& ball : balls) TurnAtScreenEdges(ball);
    bool reacted = false;
    // The operator |= still makes the call when reacted is already true; a short-circuiting ||
    // would leave the remaining marbles unhandled.
    for (BallRecord& ball : balls) reacted |= TurnAtTakenSlots(ball, board);
    for (size_t i = 0; i < balls.size(); ++i)
        for (size_t j = i + 1; j < balls.size(); ++j) reacted |= MeetEachOther(balls[i], balls[j]);
    return reacted;
}

// Reverses marbles that touch a block, whose box spans its full width and height in cells less 2
// pixels on each side. A block two cells wide at x 80 reaches from 82 to 238. The speed is left as
// it is.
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
    // The cell is chosen by the marble's corner, so a marble that overlaps two cells meets the
    // extra of the one its corner is in.
    CellRecord* cell = CellAt(board, RoundedCorner(ball));
    return cell && cell->extraKind == kind ? cell : nullptr;
}

bool GateLetsThrough(const CellRecord& gate, const BallRecord& ball) {
    return ball.colour == C_JOKER || ball.colour == gate.extraColour;
}

}  // namespace

// The first pass turns back marbles of the wrong colour, once for each stay in the gate. The
// second pass reports whether a marble is passing through: refused marbles inside the box carry
// the mark by then, so they do not count.
bool BallPhysics::ApplyColourGates(BallList& balls, Board& board) {
    for (BallRecord& ball : balls) {
        const CellRecord* gate = ExtraUnder(board, ball, E_ALLOW);
        if (!gate || GateLetsThrough(*gate, ball)) continue;
        if (!InsideExtraBox(*gate, RoundedCorner(ball))) {
            // Outside the box the mark is cleared, so the gate can turn the marble back on its
            // next visit. Inside it the mark stops a second reversal, which would send the marble
            // on through the gate.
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
        // MoveBall wears this extra speed off again over about 50 calls.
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
        // Starts the animation that StepPainterFrame advances.
        cell.painterFrame = 0;
        return true;
    }
    return false;
}

bool BallPhysics::ApplyBomb(BallList& balls, CellRecord& cell, int& score) {
    if (cell.extraKind != E_BOMB) return false;
    bool exploded = false;
    // The index grows only when a marble stays, because erasing moves the next marble into the
    // same place.
    for (size_t i = 0; i < balls.size();) {
        const Corner at = RoundedCorner(balls[i]);
        if (!InCellStrictly(cell, at) || !InsideExtraBox(cell, at)) {
            ++i;
            continue;
        }
        // Charged for each marble lost, so two in the box at once cost 200. Nothing here stops the
        // score from going below zero.
        score -= 100;
        cell.bombFrame = 0;
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        exploded = true;
    }
    return exploded;
}

// Works over the whole board in one call, unlike ApplyBomb, and finds the gravitron from each
// marble's own cell.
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
    // Indexed by the distance from G_TYPE1, so the gem kinds must stay consecutive and in this
    // order. Other kinds are worth 0.
    constexpr int VALUES[] = {500, 800, 1000, 1200, 1500, 1700, 2000, 2500};
    return IsGem(kind) ? VALUES[kind - G_TYPE1] : 0;
}

// A gem cannot be taken just after it appears or just before it goes: with a lifetime of 100 it
// counts at ages 26 to 74.
bool GemCollectable(const GemRecord& gem) { return gem.age > 25 && gem.lifetime - gem.age > 25; }

// The middle of the marble's front edge, when its leading corner lies in the cell.
bool LeadingPoint(const BallRecord& ball, const CellRecord& cell, Corner& point) {
    const Corner at = RoundedCorner(ball);
    int column = at.x / CELL_SIZE;
    int row = at.y / CELL_SIZE;
    switch (ball.direction) {
    case D_UP: point = {at.x + 13, at.y}; break;
    case D_RIGHT:
        // Going right or down, the front edge can be a cell ahead of the corner. At x 140 it is at
        // 167, so the marble belongs to column 2 here, not to column 1.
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
    // The box depends on the cell's gem place but is laid out from the gem's own position. It is
    // drawn in by 2 pixels on each side, edges included.
    GemHitBox(cell.gemPlace, x1, y1, x2, y2);
    return gem.x + x1 + 2 <= point.x && point.x <= gem.x + x2 - 2 && gem.y + y1 + 2 <= point.y &&
           point.y <= gem.y + y2 - 2;
}

}  // namespace

// Scores the gems that the marbles touch in this cell. Several may go in one call and each adds
// its value, but the result names the kind of the last one; 0 means that none was taken.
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
            // Restarts the hit effect that StepGemHitFrame advances.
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
    return BoxMeets(static_cast<int>(ball.x), static_cast<int>(ball.y), cell.x + x1, cell.x + x2, cell.y + y1,
                    cell.y + y2);
}

// Where a marble comes out of a teleport, from the cell's corner.
Corner ExitOffset(int place) {
    switch (place) {
    case P_UP: return {27, 1};
    // At 52 the right edge of the 27-pixel marble is at 79, one pixel inside the cell, so it
    // starts within the teleport's own cell.
    case P_RIGHT: return {52, 27};
    case P_DOWN: return {27, 52};
    case P_LEFT: return {1, 27};
    default: return {27, 27};
    }
}

}  // namespace

// Moves marbles from the list into transits, where they are out of reach of the other steps until
// ExitTeleports puts them back.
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
        // While in transit the position serves as an address: it holds the corner of the exit
        // cell, which ExitTeleports compares with the cell it is given.
        transit.ball.x = static_cast<float>(cell.exitX);
        transit.ball.y = static_cast<float>(cell.exitY);
        transit.ball.speed = 1.0f;
        // Without this mark the marble could be swallowed by the exit teleport as soon as it comes
        // out.
        transit.ball.justTeleported = true;
        cell.teleportFrame = 0;
        transits.push_back(transit);
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        entered = true;
    }
    // Clears the mark once the marble has begun to leave the box. This runs after the entry loop,
    // so a marble unmarked here can enter again on the next call at the earliest.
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
        // Worked out afresh for each waiting marble, because one released in the previous round is
        // now in the list and may block the exit for the next.
        const bool blocked = std::any_of(balls.begin(), balls.end(),
                                         [&cell](const BallRecord& other) { return BlocksExit(cell, other); });
        // Exact comparison works because both sides are whole numbers turned into floats.
        const bool here = ball.x == static_cast<float>(cell.x) && ball.y == static_cast<float>(cell.y);
        // The marble stays inside until AgeTransits has counted 21 ticks for it, and longer while
        // the exit is blocked.
        if (transits[t].ticks <= 20 || blocked || !here) {
            ++t;
            continue;
        }
        const Corner offset = ExitOffset(cell.extraPlace);
        ball.direction = cell.extraDirection;
        ball.x = static_cast<float>(cell.x + offset.x);
        ball.y = static_cast<float>(cell.y + offset.y);
        // The marble is copied to the list before its transit is erased, as ball refers into that
        // transit.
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

bool MayWalk(const PullSide& side, int column, int row) {
    return side.dc < 0 ? column > 1 : MayPull(side, column, row);
}

void Tremble(CellRecord& disc, int slot) {
    // Must be called with more than 100 idle ticks, which keeps the amplitude at 1 or more. At 150
    // ticks the amplitude is 6 and half is 2, so the offsets range from -3 to 2; the shaking grows
    // as the ejection nears.
    const int over = disc.idleTicks - 100;
    const int amplitude = over / 10 + 1;
    const int half = (over / 10) / 2;
    disc.slotShakeX[slot] = half - sys::rand() % amplitude;
    disc.slotShakeY[slot] = half - sys::rand() % amplitude;
}

// Builds the marble from the slot but leaves the slot filled; the caller empties it afterwards.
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

// Walks along connected track from the given cell and pulls on the discs beside it. In each cell
// it first handles the neighbouring discs, then steps on to neighbours whose track joins up. There
// is no record of cells visited, so the walk can come back to one; the depth limit is what ends
// it.
void BallPhysics::PullFromDiscs(BallList& balls, Board& board, int column, int row, int depth) {
    if (!OnBoard(column, row)) return;
    const int ground = board[column][row].ground;
    const int cx = CELL_SIZE * column;
    const int cy = CELL_SIZE * row;
    for (const PullSide& side : PULL_SIDES) {
        if (!MayPull(side, column, row) || !side.ownOpens(ground)) continue;
        CellRecord& disc = board[column + side.dc][row + side.dr];
        if (!IsDisc(disc.ground)) continue;
        const int slot = FacingSlot(disc.discAngle, side.discSide);
        if (disc.slotColour[slot] == 0) continue;
        if (disc.idleTicks > 200) {
            balls.push_back(Ejected(disc, slot, cx + side.ejectX, cy + side.ejectY, side.ejectDirection));
            // Emptying the slot also keeps the same marble from being thrown out twice when the
            // walk returns to this cell.
            disc.slotColour[slot] = 0;
        } else if (disc.idleTicks > 100) {
            Tremble(disc, slot);
        }
    }
    if (depth >= 3) return;
    for (const PullSide& side : PULL_SIDES) {
        if (!MayWalk(side, column, row) || !side.ownOpens(ground)) continue;
        // Both pieces must open toward each other, or the pull would jump between tracks that
        // merely lie side by side.
        if (!side.neighbourOpens(board[column + side.dc][row + side.dr].ground)) continue;
        PullFromDiscs(balls, board, column + side.dc, row + side.dr, depth + 1);
    }
}

// ---- Direction changers ----

namespace {

bool InDirectionChanger(const CellRecord& cell, Corner at) {
    // Allows the corner to be 22 to 32 pixels into the cell on both axes, within 5 pixels of the
    // centred position at 27.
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

// A resting arrow sends off the first marble it finds in its box and ends the call with true. A
// turning arrow bounces marbles back instead, goes on to the next one and does not count as a hit.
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
        // The marble is put on the middle line of its new course, since it may be up to 5 pixels
        // off it when the arrow acts.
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
    // A single step takes the arrow off its quarter angle; TurnArrows then carries it on to the
    // next one. Further taps are refused while it turns.
    cell.arrowAngle += 15;
    if (cell.arrowAngle > 360) cell.arrowAngle -= 360;
    return true;
}

void BallPhysics::TurnArrows(CellRecord& cell) {
    // Turns 15 degrees a call, six calls to a quarter, and keeps going past a closed side. The
    // angle is not wrapped here, so an arrow can rest at 360 or 450; readers take it modulo 360.
    if (ArrowTurning(cell) || ArrowFacesClosedSide(cell)) cell.arrowAngle += 15;
}

// ---- Trapdoors and falling marbles ----

void BallPhysics::AnimateTrapdoors(Board& board) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            CellRecord& cell = board[column][row];
            if (cell.trapdoorKind == 0) continue;
            // Drawn for each trapdoor, including those standing still, so the number of random
            // draws depends only on how many trapdoors there are.
            const int draw = sys::rand() % 100;
            if (cell.trapdoorMotion == TD_OPENING && cell.trapdoorOpening < 12) ++cell.trapdoorOpening;
            if (cell.trapdoorMotion == TD_CLOSING && cell.trapdoorOpening > 0) --cell.trapdoorOpening;
            // A trapdoor without motion stays as it is; the draws below redirect only those
            // already opening or closing, each way with a chance of one in a hundred per call.
            if (cell.trapdoorMotion == 0) continue;
            if (draw == 79) cell.trapdoorMotion = TD_OPENING;
            if (draw == 18) cell.trapdoorMotion = TD_CLOSING;
        }
    }
}

namespace {

// The marble lies wholly inside the cell's open trapdoor, its box grown by 4 pixels.
bool OverOpenTrapdoor(const CellRecord& cell, int cx, int cy, Corner at) {
    // The opening runs from 0 to 12, and a marble falls from 10 on.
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
    // StepFallingBalls takes off 2 a call, so the marble is moved 50 times, 12.5 pixels in all,
    // and removed on the call after that.
    falling.life = 100;
    return falling;
}

}  // namespace

bool BallPhysics::DropIntoTrapdoors(BallList& balls, FallingBallList& fallingBalls, Board& board, int& score) {
    bool fell = false;
    for (size_t i = 0; i < balls.size();) {
        const Corner at = RoundedCorner(balls[i]);
        const CellRecord* cell = CellAt(board, at);
        // Rounds down to the corner of the cell: 167 becomes 160.
        const int cx = at.x / CELL_SIZE * CELL_SIZE;
        const int cy = at.y / CELL_SIZE * CELL_SIZE;
        if (!cell || !OverOpenTrapdoor(*cell, cx, cy, at)) {
            ++i;
            continue;
        }
        int x1, y1, x2, y2;
        TrapdoorHitBox(cell->trapdoorPlace, x1, y1, x2, y2);
        score -= 100;
        // The falling image starts at the corner of the trapdoor's box, not where the marble was,
        // so it appears lined up with the opening.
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
    // An idle counter at -1, or one past the end, is left alone; setting it to 0 is what starts an
    // effect.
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
    // The pause begins when the animation ends. The next line already takes one off in the same
    // call, so 19 remain after it.
    if (StepEffect(cell.painterFrame, 15)) cell.painterCooldown = 20;
    if (cell.painterCooldown > 0) --cell.painterCooldown;
}

void BallPhysics::FadeInPiece(CellRecord& cell) {
    // Waits for StepEmergeFrame to reach 13, its last value, before the piece begins to appear.
    if ((cell.ground != D_ON && cell.ground != D_OK) || cell.emergeFrame < 13 || cell.pieceAlpha >= 255) return;
    // The cap matters because 255 is not a multiple of 4: from 0, the 63rd call gives 252 and the
    // 64th gives 255.
    cell.pieceAlpha = std::min(cell.pieceAlpha + 4, 255);
}

void BallPhysics::StepGemHitFrame(CellRecord& cell) { StepEffect(cell.gemHitFrame, 15); }

void BallPhysics::StepEmergeFrame(CellRecord& cell) {
    // At 0 the emergence has not begun, and something must set it to 1 first; it then runs up to
    // 13 and stays there.
    if (cell.emergeFrame >= 1 && cell.emergeFrame <= 12) ++cell.emergeFrame;
}

void BallPhysics::StepEggFrame(CellRecord& cell) {
    // The egg starts one frame before the emergence is complete and stops at frame 16.
    if (IsDisc(cell.ground) && cell.emergeFrame >= 12 && cell.eggFrame < 16) ++cell.eggFrame;
}

// The sparkle cycles through frames 0 to 14.
void BallPhysics::StepGemSparkle(GemList& gems) {
    for (GemRecord& gem : gems) {
        // A negative frame also starts the cycle at 0.
        const bool last = gem.sparkleFrame >= 14 || gem.sparkleFrame < 0;
        gem.sparkleFrame = last ? 0 : gem.sparkleFrame + 1;
    }
}
