// GraphicsBank: the layers of one cell: blocks, stones, discs with their marbles, extras, effects,
// trapdoors and the emerging piece.

#include "view/GraphicsBank.h"

#include "os/KitStatus.h"
#include "platform/kit/KitSurface.h"
#include "view/bank/BankDrawing.h"

#include <cmath>

using namespace bank;

namespace {

// Slot marbles: drawn in the order 0, 2, 1, 3, each on a circle about the cell's centre at the
// disc's angle plus its slot's offset; pi is taken as 3.14.
constexpr int SLOT_DRAW_ORDER[] = {0, 2, 1, 3};
// Because the position formula below turns a diagonal vector, these offsets land 45 degrees
// further on: with the disc at angle 0, slot 0 lies at the top, 1 at the left, 2 at the bottom and
// 3 at the right.
constexpr int SLOT_ANGLE_OFFSET[] = {225, 135, 45, 315};
constexpr float RADIANS_PER_DEGREE = 0.0174444f;
// This is the length of both components of the vector that is turned, not the distance from the
// centre; that distance is 18.75 times the square root of 2, about 26.5 pixels.
constexpr double SLOT_RADIUS = 18.75;
constexpr int SLOT_CENTRE_OFFSET = 27;

// An extra is drawn about 25 pixels past each side of its 35-pixel hit box.
constexpr double EXTRA_MARGIN = 25.2;
constexpr double EXTRA_BOX = 35.0;

// Half the size of the effects drawn about a centre: the 64-pixel bursts (explosion, paint blot,
// gem flash) and the 80-pixel swirls (gravitron, teleport).
constexpr int BURST_HALF = 32;
constexpr int SWIRL_HALF = 40;

// A countdown still at RESTING_COUNTDOWN gives opacity 255, so the marbles of a disc that is not
// completing are drawn solid by the same formula.
constexpr int COMPLETION_STEPS = RESTING_COUNTDOWN;  // the slot marbles fade out over a disc's completion
constexpr int GLOW_STEPS = 20;                       // the gold disc fades in over the disc of the map's colour
constexpr int COOLDOWN_STEPS = 25;                   // the painter's blot fades out over its cool-down
constexpr int LAST_BLOT_FRAME = 15;

// n of steps as an opacity, truncated: n / steps x 255 in single precision.
int OpacityOf(int n, int steps) { return static_cast<int>(static_cast<float>(n) / static_cast<float>(steps) * 255.0f); }

// A plain copy of a whole image stretched into a cell.
void CopyIntoCell(KitSurface* dest, KitSurface* image, int x, int y)
{
    const RECT cell{x, y, x + CELL_SIZE, y + CELL_SIZE};
    dest->Blit(&cell, image, nullptr, 0, nullptr);
}

// An effect's frame centred on the cell's extra; nothing while the effect is idle (frame -1).
void DrawOnExtra(KitSurface* dest, const CellRecord& cell, SpriteAnimation* animation, int half, int opacity, int frame)
{
    if (frame < 0)
        return;
    int cx = 0, cy = 0;
    ExtraCentre(cell.extraPlace, cx, cy);
    DrawFrame(dest, animation, cell.x + cx - half, cell.y + cy - half, opacity, frame);
}

// Gives the top-left corner of the extra's hit box, relative to the cell; the far corner that
// ExtraHitBox also reports is dropped.
void ExtraCorner(int place, int& x, int& y)
{
    int right = 0, bottom = 0;
    ExtraHitBox(place, x, y, right, bottom);
}

}  // namespace

// Sets the position alone, so the picture is drawn at whatever opacity it already holds. A ground
// code with no entry in the list draws nothing.
void GraphicsBank::DrawObstacleBlock(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawObstacleBlock", cell.x, cell.y);
    if (!IsObstacleBlock(cell.ground))
        return;
    for (ObstacleBlockImage& block : obstacleBlocks) {
        if (block.code != cell.ground)
            continue;
        block.picture->SetPosition(cell.x, cell.y);
        block.picture->Draw(dest);
    }
}

void GraphicsBank::DrawStone(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawStone", cell.x, cell.y);
    if (!IsTrackPiece(cell.ground))
        return;
    // The copy is opaque and covers the whole cell, which removes the previous picture there,
    // since the board is not cleared between draws.
    if (KitSurface* stone = FindStoneImage(cell.ground, cell.stoneColour))
        CopyIntoCell(dest, stone, cell.x, cell.y);
}

void GraphicsBank::DrawDisc(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawDisc", cell.x, cell.y);
    if (!IsDisc(cell.ground))
        return;
    // The base must come first: it is an opaque copy that wipes the old disc and marbles from the
    // cell, and everything after it is laid on top.
    CopyIntoCell(dest, discBase.get(), cell.x, cell.y);

    const bool goldFading = cell.discColour == C_GOLD && cell.glowTicks >= 0 && cell.glowTicks < GLOW_STEPS;
    // Sets angle, position and opacity before each draw, because the sprite is looked up by colour
    // and keeps the values of its last use.
    const auto drawDisc = [&](int colour, int opacity) {
        if (DiscSprite* disc = FindDisc(colour)) {
            disc->SetAngle(cell.discAngle);
            disc->SetPosition(cell.x, cell.y);
            disc->SetOpacity(opacity);
            disc->Draw(dest);
        }
    };
    // The map's colour stays solid underneath while gold rises over it: at tick 0 gold has opacity
    // 0, at tick 10 it has 127, and from tick 20 the other branch draws gold alone at 255.
    if (goldFading) {
        drawDisc(cell.mapDiscColour, 255);
        drawDisc(C_GOLD, OpacityOf(cell.glowTicks, GLOW_STEPS));
    } else {
        drawDisc(cell.discColour, 255);
    }

    const int opacity = OpacityOf(cell.completionCountdown, COMPLETION_STEPS);
    for (int slot : SLOT_DRAW_ORDER) {
        if (cell.slotColour[slot] == 0)
            continue;
        // The sum may pass 360, which sine and cosine accept. With the disc at 90, slot 0 gets 315
        // and so stands at the right, where slot 3 is when the disc is at 0: a growing angle turns
        // the marbles clockwise.
        const float degrees = static_cast<float>(cell.discAngle + SLOT_ANGLE_OFFSET[slot]);
        const double radians = static_cast<double>(degrees * RADIANS_PER_DEGREE);
        // Rotates the vector (18.75, 18.75) by the slot's angle; y grows downwards on the surface.
        const double dx = SLOT_RADIUS * std::cos(radians) - SLOT_RADIUS * std::sin(radians);
        const double dy = SLOT_RADIUS * std::sin(radians) + SLOT_RADIUS * std::cos(radians);
        // The shake is added before the cast, so the fraction is cut off once, from the finished
        // coordinate.
        const int left = static_cast<int>(cell.x + dx + (cell.slotShakeX[slot] + SLOT_CENTRE_OFFSET));
        const int top = static_cast<int>(cell.y + dy + (cell.slotShakeY[slot] + SLOT_CENTRE_OFFSET));
        DrawBall(dest, cell.slotColour[slot], cell.slotSpriteSet[slot], cell.slotFrame[slot], left, top, opacity, 100,
                 cell.slotAngle[slot], true);
    }
}

void GraphicsBank::DrawExplosion(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawExplosion", cell.x, cell.y);
    if (cell.extraKind == E_BOMB)
        DrawOnExtra(dest, cell, explosion.get(), BURST_HALF, 255, cell.bombFrame);
}

void GraphicsBank::DrawGravitron(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawGravitron", cell.x, cell.y);
    if (cell.extraKind == E_GRAVITRON)
        DrawOnExtra(dest, cell, gravitron.get(), SWIRL_HALF, 255, cell.gravitronFrame);
}

void GraphicsBank::DrawTeleport(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawTeleport", cell.x, cell.y);
    if (cell.extraKind == E_TELEPORT)
        DrawOnExtra(dest, cell, teleport.get(), SWIRL_HALF, 255, cell.teleportFrame);
}

void GraphicsBank::DrawPaintBlot(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawPaintBlot", cell.x, cell.y);
    // This range check must precede the lookup, as the colour minus C_RED is the index into
    // paintBlots.
    if (cell.extraColour < C_RED || cell.extraColour > C_SILVER)
        return;
    SpriteAnimation* blot = paintBlots[static_cast<size_t>(cell.extraColour - C_RED)].get();
    // The running blot depends on the extra's kind, but the fading one below does not: it needs
    // just a cool-down of 1 or more, going from opacity 255 at 25 down to 10 at 1.
    if (cell.extraKind == E_PAINT)
        DrawOnExtra(dest, cell, blot, BURST_HALF, 255, cell.painterFrame);
    // The last frame stays on the cell and fades out while the painter cools down.
    if (cell.painterCooldown >= 1)
        DrawOnExtra(dest, cell, blot, BURST_HALF, OpacityOf(cell.painterCooldown, COOLDOWN_STEPS), LAST_BLOT_FRAME);
}

void GraphicsBank::DrawGemEffect(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawGemEffect", cell.x, cell.y);
    if (cell.gemHitFrame < 0)
        return;
    int cx = 0, cy = 0;
    GemCentre(cell.gemPlace, cx, cy);
    DrawFrame(dest, gemEffect.get(), cell.x + cx - BURST_HALF, cell.y + cy - BURST_HALF, 255, cell.gemHitFrame);
}

void GraphicsBank::DrawExtra(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawExtra", cell.x, cell.y);
    if (cell.extraKind == 0)
        return;
    KitSurface* image = FindExtraImage(cell.extraKind, cell.extraColour);
    if (!image)
        return;
    int hx = 0, hy = 0;
    ExtraCorner(cell.extraPlace, hx, hy);
    const double left = cell.x + hx;
    const double top = cell.y + hy;
    // With the hit box's left edge at 100, the picture runs from 74 (74.8 cut) to 160 (160.2 cut),
    // and the image is stretched to fill that.
    const RECT rect{static_cast<int>(left - EXTRA_MARGIN), static_cast<int>(top - EXTRA_MARGIN),
                    static_cast<int>(left + EXTRA_BOX + EXTRA_MARGIN),
                    static_cast<int>(top + EXTRA_BOX + EXTRA_MARGIN)};
    // The blit takes the turn in hundredths, so an arrow at 90 passes 9000. Other kinds pass 0
    // through the same rotating blit and stay upright.
    const int turn = cell.extraKind == E_DIRECTION ? cell.arrowAngle * 100 : 0;
    const KitBlitFx fx{{0, 0, turn, 0}};
    dest->Blit(&rect, image, nullptr, KIT_FX_ROTATE, &fx);
}

void GraphicsBank::DrawExtraShadow(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawExtraShadow", cell.x, cell.y);
    if (cell.extraKind == 0)
        return;
    int hx = 0, hy = 0;
    ExtraCorner(cell.extraPlace, hx, hy);
    DrawSprite(dest, extraShadow.get(), cell.x + hx - 6, cell.y + hy - 6, 255);
}

void GraphicsBank::DrawTrapdoor(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawTrapdoor", cell.x, cell.y);
    // Any other kind, including 0 for no trapdoor, leaves the pointer null and draws nothing.
    SpriteAnimation* flap = cell.trapdoorKind == TD_VERTICAL     ? trapdoorVertical.get()
                            : cell.trapdoorKind == TD_HORIZONTAL ? trapdoorHorizontal.get()
                                                                 : nullptr;
    if (!flap)
        return;
    int cx = 0, cy = 0;
    TrapdoorCentre(cell.trapdoorPlace, cx, cy);
    // Uses the same 13-pixel offset as DrawTrapdoorBase, so flap and base line up; change both
    // together. An opening outside the frame list would keep the frame last shown, which may come
    // from another cell.
    DrawFrame(dest, flap, cell.x + cx - 13, cell.y + cy - 13, 255, cell.trapdoorOpening);
}

void GraphicsBank::DrawTrapdoorBase(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawTrapdoorBase", cell.x, cell.y);
    if (cell.trapdoorKind == 0)
        return;
    int cx = 0, cy = 0;
    TrapdoorCentre(cell.trapdoorPlace, cx, cy);
    DrawSprite(dest, trapdoorBase.get(), cell.x + cx - 13, cell.y + cy - 13, 255);
}

void GraphicsBank::DrawEmerging(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawEmerging", cell.x, cell.y);
    if (!IsDisc(cell.ground))
        return;
    // During frames 1 to 12 the egg's first frame lies under the emerging piece. Outside that
    // range an eggFrame of -1 keeps that same egg frame on the disc, and from 0 on DrawEgg takes
    // over.
    if (cell.emergeFrame > 0 && cell.emergeFrame <= 12) {
        DrawFrame(dest, egg.get(), cell.x + 25, cell.y + 25, 255, 0);
        DrawFrame(dest, emergingPiece.get(), cell.x, cell.y, 255, cell.emergeFrame);
    } else if (cell.eggFrame == -1) {
        DrawFrame(dest, egg.get(), cell.x + 25, cell.y + 25, 255, 0);
    }
}

void GraphicsBank::DrawEgg(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawEgg", cell.x, cell.y);
    // Frames 0 to 16 are drawn, and not before the emerging animation has reached frame 12.
    if (!IsDisc(cell.ground) || cell.emergeFrame < 12 || cell.eggFrame < 0 || cell.eggFrame > 16)
        return;
    DrawFrame(dest, egg.get(), cell.x + 25, cell.y + 25, 255, cell.eggFrame);
}

void GraphicsBank::DrawPiece(KitSurface* dest, const CellRecord& cell)
{
    Note("DrawPiece", cell.x, cell.y);
    if ((cell.ground != D_ON && cell.ground != D_OK) || cell.emergeFrame < 12 || cell.pieceAlpha < 1)
        return;
    piece->SetPosition(cell.x + 25, cell.y + 23);
    piece->SetZoom(100);
    // The piece turns by what the disc has turned since completedAngle: with the disc at 130 and
    // completedAngle 90 it is drawn at 40, and it is upright when the two are equal.
    piece->SetAngle(cell.discAngle - cell.completedAngle);
    piece->SetOpacity(cell.pieceAlpha);
    piece->Draw(dest);
}
