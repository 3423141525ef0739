// GraphicsBank: the score table with the level pyramid and the free level choice.

#include "view/GraphicsBank.h"

#include "model/PyramidPlaces.h"
#include "os/KitStatus.h"
#include "platform/kit/DisplaySize.h"
#include "platform/kit/KitSurface.h"
#include "view/bank/BankDrawing.h"

#include <algorithm>

using namespace bank;

void GraphicsBank::DrawScoreTable(KitSurface* dest, int counter, int level, int gemCount, int score)
{
    Note("DrawScoreTable");
    const RECT screen{0, 0, DISPLAY_WIDTH, DISPLAY_HEIGHT};
    dest->FillRect(&screen, 0, 0, nullptr);
    // The counter rises for as long as the table is shown: its products are formed wide enough
    // never to overflow.
    const long long a = counter;
    const KitBlitFx fade{{0, static_cast<int>(std::min(5 * a, 255LL)), 0, 0}};
    dest->Blit(&screen, scoreTable.get(), nullptr, KIT_FX_ALPHA, &fade);

    const int iconOpacity = static_cast<int>(std::min(10 * a, 255LL));
    const int steadyIcons = std::min(level - 1, PYRAMID_PLACE_COUNT);
    for (int place = 0; place < steadyIcons; ++place)
        DrawSprite(dest, pieceIcon.get(), PYRAMID_PLACES[place].x, PYRAMID_PLACES[place].y, iconOpacity);
    if (level >= 1 && level <= PYRAMID_PLACE_COUNT) {
        long long blink = 20 * a % 510;
        if (blink > 255)
            blink = 510 - blink;
        const PyramidPlace& place = PYRAMID_PLACES[level - 1];
        DrawSprite(dest, pieceIcon.get(), place.x, place.y, static_cast<int>(blink));
    }

    if (level < ALL_LEVELS_DONE) {
        fonts->DrawText(dest, 20, 90, C_BROWN, 18, L"GEMS COLLECTED:");
        fonts->DrawNumber(dest, 180, 90, C_BROWN, 18, gemCount);
        fonts->DrawText(dest, 20, 120, C_BROWN, 18, L"SCORE:");
        // The font has no minus sign: a negative score is shown as 0, as on the board.
        fonts->DrawNumber(dest, 100, 120, C_BROWN, 18, std::max(score, 0));
        fonts->DrawText(dest, 20, 150, C_BROWN, 18, L"LEVEL:");
        fonts->DrawNumber(dest, 100, 150, C_BROWN, 18, level);
        return;
    }
    if (selectPulseDirection == D_UP && selectPulseOpacity < 255)
        selectPulseOpacity += 20;
    if (selectPulseDirection == D_UP && selectPulseOpacity > 254) {
        selectPulseOpacity = 255;
        selectPulseDirection = D_DOWN;
    }
    if (selectPulseDirection == D_DOWN && selectPulseOpacity > 0)
        selectPulseOpacity -= 20;
    if (selectPulseDirection == D_DOWN && selectPulseOpacity < 0) {
        selectPulseOpacity = 0;
        selectPulseDirection = D_UP;
    }
    DrawSprite(dest, selectLevel.get(), 340, 9, selectPulseOpacity);
}
