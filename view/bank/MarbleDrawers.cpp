// GraphicsBank: the marbles on the board, in the launch queue and falling, and the gems.

#include "view/GraphicsBank.h"

#include "model/BoardGeometry.h"
#include "platform/kit/KitSurface.h"
#include "view/bank/BankDrawing.h"

using namespace bank;

// Draws marbles through one common routine, and gems separately. DrawBall draws the shadow first
// so that it lies under the marble, then sets position, zoom, angle, opacity and frame anew for
// each draw, since one animation serves many marbles. The drawers for moving, queued and falling
// marbles differ only in what they skip and pass to it. DrawGems works for a single cell and picks
// that cell's gems out of the list.
void GraphicsBank::DrawBall(KitSurface* dest, int colour, int spriteSet, int frame, int x, int y, int opacity, int zoom,
                            int angle, bool shadow)
{
    if (shadow && shadows) {
        marbleShadow->SetPosition(x + SHADOW_OFFSET, y + SHADOW_OFFSET);
        marbleShadow->SetZoom(zoom);
        marbleShadow->SetOpacity(opacity);
        marbleShadow->Draw(dest);
    }
    BallAnimation* marble = Marble(colour, spriteSet);
    if (!marble)
        return;
    marble->SetPosition(x, y);
    marble->SetZoom(zoom);
    marble->SetAngle(angle);
    marble->SetOpacity(opacity);
    marble->SetFrame(frame);
    marble->Draw(dest);
}

void GraphicsBank::DrawMovingBalls(KitSurface* dest, const BallList& balls)
{
    Note("DrawMovingBalls");
    // The fraction of a position is cut off, not rounded: 10.7 is drawn at 10.
    for (const BallRecord& ball : balls)
        DrawBall(dest, ball.colour, ball.spriteSet, ball.rollFrame, static_cast<int>(ball.x), static_cast<int>(ball.y),
                 255, 100, ball.spriteAngle, true);
}

void GraphicsBank::DrawQueuedBalls(KitSurface* dest, const LaunchQueue& queue)
{
    Note("DrawQueuedBalls");
    for (const QueuedBall& ball : queue) {
        // Skips a marble left of -36 but goes on through the queue, so the queue need not be
        // sorted by x.
        if (ball.x < -36)
            continue;
        DrawBall(dest, ball.colour, SPRITES_SIDE, ball.rollFrame, ball.x, ball.y, 255, 100, 0, true);
    }
}

void GraphicsBank::DrawFallingBalls(KitSurface* dest, const FallingBallList& falling)
{
    Note("DrawFallingBalls");
    for (const FallingBall& ball : falling) {
        // Its life is its zoom: at 0 the marble has gone.
        if (ball.life <= 0)
            continue;
        // Life serves as a percentage for opacity and zoom alike: 50 gives opacity 127 and zoom
        // 50.
        DrawBall(dest, ball.colour, ball.spriteSet, ball.rollFrame, RoundToInt(ball.x), RoundToInt(ball.y),
                 static_cast<int>(2.55f * static_cast<float>(ball.life)), ball.life, ball.spriteAngle, false);
    }
}

void GraphicsBank::DrawGems(KitSurface* dest, const GemList& list, const CellRecord& cell)
{
    Note("DrawGems", cell.x, cell.y);
    int cx = 0, cy = 0;
    GemCentre(cell.gemPlace, cx, cy);
    for (const GemRecord& gem : list) {
        if (gem.x != cell.x || gem.y != cell.y || !IsGem(gem.kind))
            continue;
        // Fades in over its first 255 ticks and out over its last 255.
        int opacity = 255;
        // Age 100 gives opacity 100, and so does age 900 of a lifetime of 1000. The fade-in is
        // tested first, so it wins where both would apply.
        if (gem.age <= 254)
            opacity = gem.age;
        else if (gem.lifetime - gem.age <= 254)
            opacity = gem.lifetime - gem.age;
        // IsGem has let only gem kinds through, which the index into gems relies on.
        DrawFrame(dest, gems[static_cast<size_t>(gem.kind - G_TYPE1)].get(), gem.x + cx - 13, gem.y + cy - 13, opacity,
                  gem.sparkleFrame);
    }
}
