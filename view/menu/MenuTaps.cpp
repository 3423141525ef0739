// Menu: a tap routed to the page it falls on, the page buttons that lead from page to page, and the
// stylus moving and lifting.

#include "view/Menu.h"

#include "model/ElementCodes.h"
#include "view/menu/MenuLayout.h"

using namespace menu;

namespace {

constexpr int POINTER_X_SHIFT = 320;
// Tick boxes, list arrows and sliders ignore taps until the menu has been drawn more often.
constexpr int SETTLING_FRAMES = 5;

}  // namespace

int Menu::OnTap(int x, int y)
{
    int result = 0;
    if (page == MENU_NAME_ENTRY && TapNameEntry(x, y, &result))
        return result;
    pointerDown = true;
    pointerX = x - POINTER_X_SHIFT;
    pointerY = y;
    // The level controller stores progress into the same file behind this list's back.
    if (page == MENU_CONTINUE)
        players.Load();
    if (framesDrawn > SETTLING_FRAMES && TapSettingButton(x, y, &result))
        return result;
    if (page == MENU_CONTINUE && TapContinuePage(x, y, &result))
        return result;
    return TapPageButton(x, y);
}

int Menu::OnPointerUp()
{
    pointerDown = false;
    return 0;
}

int Menu::OnPointerMove(int x, int y)
{
    pointerX = x - POINTER_X_SHIFT;
    pointerY = y;
    return 0;
}

int Menu::TapPageButton(int x, int y)
{
    for (MenuButton& button : buttons) {
        if (button.page != page || (button.kind != BUTTON_ONE_TAP && button.kind != BUTTON_TWO_TAP) ||
            !HitsShape(button, x, y))
            continue;
        if (button.target != page)
            HideTimedButtons();
        if (button.id == BUTTON_FREE_GAME && playerLevel > LAST_LEVEL)
            return MENU_RESULT_FREE_GAME;
        if (button.kind == BUTTON_TWO_TAP && !button.armed) {
            DisarmAll();
            button.armed = true;
            return 0;
        }
        if (page == MENU_HALL_OF_FAME && button.id == BUTTON_HALL_BACK) {
            for (int k = 0; k <= hallOfFame.last && k < HallOfFame::ENTRY_COUNT; ++k)
                hallOfFame.entries[k].isNew = false;
        }
        page = button.target;
        DisarmAll();
        if (page == MENU_CONTINUE)
            players.Load();
        return button.id;
    }
    DisarmAll();
    return 0;
}

void Menu::HideTimedButtons()
{
    for (MenuButton& button : buttons) {
        if (button.state == BUTTON_TIMED) {
            button.state = BUTTON_HIDDEN;
            button.countdown = -1;
        }
    }
}

void Menu::DisarmAll()
{
    for (MenuButton& button : buttons)
        button.armed = false;
}
