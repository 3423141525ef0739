/*
 * Draws a full-screen picture and, while the box is offered, a tick box over it that taps switch.
 * The constructor loads all three images at once, so drawing needs no archive. Drawing and tapping
 * both check tickOffered, so a box that is not drawn takes no taps.
 */
#include "view/InstructionsScreen.h"

#include "archive/ArchivePaths.h"
#include "archive/ResourceArchive.h"
#include "view/SpriteDrawing.h"

namespace {

constexpr int BOX_X = 19;
constexpr int TICK_X = 139;

}  // namespace

InstructionsScreen::InstructionsScreen(KitContext* context)
    : background(std::make_unique<Sprite>(context)), box(std::make_unique<Sprite>(context)),
      tick(std::make_unique<Sprite>(context))
{
    ResourceArchive archive;
    archive.Open(IMAGE_ARCHIVE);
    background->Load(&archive, L"/instructions/instructions_alap.png");
    box->Load(&archive, L"/instructions/instructionsNotShow.png");
    tick->Load(&archive, L"/instructions/instructionsNON_x.png");
}

void InstructionsScreen::SetTickOffered(bool offered) { tickOffered = offered; }

void InstructionsScreen::Draw(KitSurface* destination)
{
    DrawSpriteAt(destination, background.get(), 0, 0);
    if (!tickOffered)
        return;
    DrawSpriteAt(destination, box.get(), BOX_X, 0);
    if (ticked)
        DrawSpriteAt(destination, tick.get(), TICK_X, 0);
}

bool InstructionsScreen::OnTap(int x, int y)
{
    if (!tickOffered || x < TICK_X || x > TICK_X + tick->Width() || y < 0 || y > tick->Height())
        return false;
    ticked = !ticked;
    // True means the tick changed, not that it is now set; the new state is in ticked.
    return true;
}
