// Menu: the hall-of-fame page, its new entries blinking.

#include "view/Menu.h"

#include "model/ElementCodes.h"
#include "view/menu/MenuLayout.h"

using namespace menu;

namespace {

// The hall-of-fame page.
constexpr int HALL_NAME_X = 215;
constexpr int HALL_SCORE_X = 360;
constexpr int HALL_TOP = 215;
constexpr int HALL_PITCH = 32;
constexpr int BLINK_STEPS = 5;

}  // namespace

void Menu::DrawHallOfFame(KitSurface* dest)
{
    // The field last is an index and is itself included, so -1 draws no rows.
    for (int k = 0; k <= hallOfFame.last && k < HallOfFame::ENTRY_COUNT; ++k) {
        const HallOfFameEntry& entry = hallOfFame.entries[k];
        const int colour = entry.isNew ? BlinkColour() : C_WHITE;
        const int y = HALL_TOP + HALL_PITCH * k;
        fonts->DrawText(dest, HALL_NAME_X, y, colour, TEXT_SIZE, entry.name);
        fonts->DrawNumber(dest, HALL_SCORE_X, y, colour, TEXT_SIZE, entry.score);
    }
}

// Each call moves the blink one step, so its pace depends on how many new entries are drawn. A
// full cycle takes 12 calls, six yellow and six white: five calls move the count and the sixth
// turns the direction.
int Menu::BlinkColour()
{
    if (blinkState == D_UP) {
        if (blinkCount < BLINK_STEPS)
            ++blinkCount;
        else
            blinkState = D_DOWN;
    } else {
        if (blinkCount > 0)
            --blinkCount;
        else
            blinkState = D_UP;
    }
    return blinkState == D_UP ? C_YELLOW : C_WHITE;
}
