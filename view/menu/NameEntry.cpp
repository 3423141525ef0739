// Menu: the name entry: the letter matrix and the typed name becoming a new player.

#include "view/Menu.h"

#include "model/ElementCodes.h"
#include "view/menu/MenuLayout.h"

#include <cwchar>

using namespace menu;

namespace {

constexpr int EXISTING_PLAYER_FRAMES = 300;
constexpr int NEW_PLAYER_LIVES = 3;

}  // namespace

bool Menu::TapNameEntry(int x, int y, int* result)
{
    const int dx = x - matrixX;
    const int dy = y - matrixY;
    for (const MatrixKey& key : keys) {
        if (!(key.x < dx && dx < key.x + key.width && key.y < dy && dy < key.y + key.height))
            continue;
        if (key.code == ENTER_KEY) {
            *result = EnterTypedName();
            return true;
        }
        const size_t length = std::wcslen(playerName);
        if (key.code == BACKSPACE_KEY) {
            if (length > 0)
                playerName[length - 1] = L'\0';
            continue;
        }
        if (length < static_cast<size_t>(TYPED_NAME_LENGTH)) {
            playerName[length] = static_cast<WCHAR>(key.code);
            playerName[length + 1] = L'\0';
            *result = 0;
            return true;
        }
    }
    return false;
}

int Menu::EnterTypedName()
{
    // The players file cannot hold a player without a name.
    if (playerName[0] == L'\0')
        return 0;
    // Stored from the file as it is now, or the levels won since the last load would be lost.
    players.Load();
    for (const PlayerRecord& record : players.records) {
        if (!PlayerList::SameName(record.name, playerName))
            continue;
        for (MenuButton& button : buttons) {
            if (button.id == BUTTON_EXISTING_PLAYER) {
                button.state = BUTTON_TIMED;
                button.countdown = EXISTING_PLAYER_FRAMES;
            }
        }
        playerName[0] = L'\0';
        return 0;
    }
    // A new game starts with no score at the first level.
    players.StorePlayer(playerName, 0, 0, NEW_PLAYER_LIVES, 0);
    return MENU_RESULT_NEW_PLAYER;
}
