// Menu: the continue page: resuming the game or picking a stored player, and the player rows.

#include "view/Menu.h"

#include "model/ElementCodes.h"
#include "store/CopyName.h"
#include "view/menu/MenuLayout.h"

#include <algorithm>

using namespace menu;

namespace {

// The continue page: the resume line and the player rows.
constexpr int RESUME_LEFT = 213;
constexpr int RESUME_RIGHT = 427;
constexpr int RESUME_TOP = 215;
constexpr int RESUME_BOTTOM = 244;
constexpr int ROW_LEFT = 245;
constexpr int ROW_RIGHT = 425;
// Row k starts at 245 + 32 * k for taps and for drawing alike, so row 2 starts at 309.
constexpr int ROW_TOP = 245;
constexpr int ROW_PITCH = 32;
constexpr int ROW_TEXT_X = 245;
constexpr int RESUME_TEXT_Y = 215;

}  // namespace

// On a hit, page and *result receive the same value and the method returns true; on a miss neither
// changes. Bounds are exclusive, so y = 277, between the first two rows, hits neither.
bool Menu::TapContinuePage(int x, int y, int* result)
{
    if (RESUME_LEFT < x && x < RESUME_RIGHT && RESUME_TOP < y && y < RESUME_BOTTOM) {
        page = MENU_RESULT_RESUME;
        *result = page;
        return true;
    }
    const int playerCount = static_cast<int>(players.records.size());
    // k is the band on the screen and listOffset + k the record; the second test stops the loop
    // from reading past the last player.
    for (int k = 0; k < PLAYER_ROW_BANDS && listOffset + k < playerCount; ++k) {
        const int top = ROW_TOP + ROW_PITCH * k;
        if (!(ROW_LEFT < x && x < ROW_RIGHT && top < y && y < top + ROW_PITCH))
            continue;
        const PlayerRecord& record = players.records[static_cast<size_t>(listOffset + k)];
        pickedLives = record.lives;
        pickedLevel = record.level;
        CopyName(playerName, record.name);
        pickedScore = record.score;
        // DrawButtons compares this level with LAST_LEVEL for the free game button, and -1 hides
        // the resume line.
        playerLevel = record.level;
        pickedGems = record.gems;
        page = MENU_RESULT_CONTINUE;
        *result = page;
        return true;
    }
    return false;
}

void Menu::DrawContinueRows(KitSurface* dest)
{
    if (playerLevel != -1)
        fonts->DrawText(dest, ROW_TEXT_X, RESUME_TEXT_Y, C_GREEN, TEXT_SIZE, L"RESUME GAME");
    const int playerCount = static_cast<int>(players.records.size());
    // Near the end of the list fewer rows are drawn: with 5 players and an offset of 4, only index
    // 4 appears, in the top row.
    const int end = std::min(playerCount, listOffset + SHOWN_PLAYER_ROWS);
    for (int index = listOffset, n = 0; index < end; ++index, ++n) {
        fonts->DrawText(dest, ROW_TEXT_X, ROW_TOP + ROW_PITCH * n, C_WHITE, TEXT_SIZE,
                        players.records[static_cast<size_t>(index)].name);
    }
}
