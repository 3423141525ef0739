// BallPhysics: the launch queue, the launch, the drop from the feed rail into a disc and the rail timer.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"
#include "os/Random.h"
#include "os/SystemClock.h"

#include <cstddef>

using namespace physics;

namespace {

// Brings marbles into play along the rail. FillLaunchQueue draws the whole supply into the queue
// in random order, SlideQueue rolls the queue toward the launch point, and LaunchNextBall turns
// its front entry into a marble in the list. DropFromRail sends marbles in the rail row down into
// discs below it. CheckRailTimeout removes a marble when time is up and starts the explosion that
// StepRailExplosion plays through.
constexpr float LAUNCH_SPEED = 1.7f;
constexpr int LAUNCH_POINT = 430;
constexpr int QUEUE_ROW = 25;

}  // namespace

int BallPhysics::FillLaunchQueue(BallSupply& supply, LaunchQueue& queue)
{
    while (!supply.empty()) {
        QueuedBall queued;
        queued.y = QUEUE_ROW;
        const int entries = static_cast<int>(supply.size());
        int index = 0;
        if (queue.empty()) {
            queued.x = -60;
            // The queue is empty only for its first marble, so a fill seeds the generator once at
            // most.
            sys::srand(GetTickCount());
            queued.rollFrame = sys::rand() % ROLL_FRAMES;
            index = sys::rand() % entries;
        } else {
            // Later marbles line up behind, left of the screen: the second at -54 * 2 = -108, the
            // third at -162.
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
            // At least five other marbles must follow a joker before the draw is free again; after
            // four, sinceJoker is 4 and a joker is still refused.
            if (!hasJoker || sinceJoker > 4) {
                // The draw picks a supply entry, not a marble, so an entry with one marble left is
                // as likely as one with twenty.
                index = sys::rand() % entries;
            } else {
                // A joker too close to the last one is drawn again, unless only jokers are left.
                bool otherColourLeft = false;
                for (const ColourCount& entry : supply)
                    if (entry.colour != C_JOKER)
                        otherColourLeft = true;
                do {
                    index = sys::rand() % entries;
                } while (supply[index].colour == C_JOKER && otherColourLeft);
            }
        }
        queued.colour = supply[index].colour;
        // The last marble of an entry removes it, whatever its count; the count never wraps.
        if (supply[index].count <= 1)
            supply.erase(supply.begin() + index);
        else
            --supply[index].count;
        queue.push_back(queued);
    }
    return 0;
}

void BallPhysics::SlideQueue(LaunchQueue& queue)
{
    for (size_t i = 0; i < queue.size(); ++i) {
        QueuedBall& queued = queue[i];
        // Each entry stops BALL_SIZE short of the one ahead, so the queue closes up; a launch
        // lowers the indices and lets the rest roll on.
        if (queued.x >= LAUNCH_POINT - BALL_SIZE * static_cast<int>(i))
            continue;
        // The cast drops the fraction: with a BALL_STEP below 1, an x of 0 or more would never
        // advance.
        queued.x = static_cast<int>(static_cast<float>(queued.x) + BALL_STEP);
        if (++queued.rollFrame == ROLL_FRAMES)
            queued.rollFrame = 0;
    }
}

bool BallPhysics::LaunchNextBall(BallList& balls, LaunchQueue& queue)
{
    if (queue.empty() || queue.front().x < LAUNCH_POINT)
        return false;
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

bool BallPhysics::DropFromRail(BallList& balls, const Board& board)
{
    bool dropped = false;
    for (BallRecord& ball : balls) {
        const int x = RoundToInt(ball.x);
        const int y = RoundToInt(ball.y);
        if (x - BALL_SIZE < 0 || y / CELL_SIZE != 0 || x / CELL_SIZE >= RAIL_COLUMNS)
            continue;
        if (ball.direction == D_DOWN)
            continue;
        const CellRecord& disc = board[(x - BALL_SIZE) / CELL_SIZE][1];
        // The marble must be BALL_SIZE to BALL_SIZE + 4 pixels into the column, so that moving in
        // steps it need not hit one exact pixel.
        if (!IsDisc(disc.ground) || !Rests(disc) || (x - BALL_SIZE) % CELL_SIZE > 4)
            continue;
        if (disc.slotColour[FacingSlot(disc.discAngle, SIDE_UP)] != 0)
            continue;
        ball.direction = D_DOWN;
        ball.lockState = ENTRY_LOCK_RISING;
        ball.lockTicks = 0;
        dropped = true;
    }
    return dropped;
}

bool BallPhysics::CheckRailTimeout(float railTimer, int index, BallList& balls, RailExplosion& explosion)
{
    if (!(railTimer > 214.0f) || index < 0 || index >= static_cast<int>(balls.size()))
        return false;
    explosion.x = static_cast<int>(balls[index].x);
    explosion.frame = 0;
    balls.erase(balls.begin() + index);
    return true;
}

void BallPhysics::StepRailExplosion(RailExplosion& explosion)
{
    if (explosion.frame < 0)
        return;
    // Frames run from 0 to 7; the eighth call after the start sets -1, which the test above treats
    // as not running.
    if (++explosion.frame > 7)
        explosion.frame = -1;
}
