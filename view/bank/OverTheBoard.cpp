// GraphicsBank: what lies over the board: the time bar, the numbers along the top, the rail
// explosion, the waving message and the tap hints.

#include "view/GraphicsBank.h"

#include "os/KitStatus.h"
#include "platform/kit/KitSurface.h"
#include "view/ScoreText.h"
#include "view/SpriteSurfaces.h"
#include "view/bank/BankDrawing.h"

#include <cmath>

using namespace bank;

namespace {

// The time bar: the remaining part of its 214 columns is shown from the right end.
constexpr int TIME_BAR_COLUMNS = 214;
constexpr int TIME_BAR_ROWS = 15;

constexpr int LAST_TIMEOUT_FRAME = 7;

}  // namespace

void GraphicsBank::DrawTimeBar(KitSurface* dest, float railTimer)
{
    Note("DrawTimeBar");
    const RECT frame = PlacedRect(0, 0, *timeBar);
    dest->Blit(&frame, timeBar.get(), nullptr, 0, nullptr);
    const RECT strip = PlacedRect(0, SurfaceHeight(*timeBar), *ballStart);
    dest->Blit(&strip, ballStart.get(), nullptr, 0, nullptr);
    // The timer passes the bar's end while rail marbles keep exploding: then no bar is left.
    const int used = railTimer >= TIME_BAR_COLUMNS ? TIME_BAR_COLUMNS : static_cast<int>(railTimer);
    const RECT source{used, 0, TIME_BAR_COLUMNS, TIME_BAR_ROWS};
    const RECT bar{10, 5, 225 - used, 20};
    dest->Blit(&bar, timeBarFill.get(), &source, 0, nullptr);
}

void GraphicsBank::DrawScore(KitSurface* dest, int score)
{
    Note("DrawScore");
    WCHAR text[SCORE_TEXT_CAPACITY];
    FormatScore(score, text);
    fonts->DrawText(dest, 250, -4, C_YELLOW, 21, text);
}

void GraphicsBank::DrawQueueCount(KitSurface* dest, int count)
{
    Note("DrawQueueCount");
    fonts->DrawNumber(dest, 390, -4, C_GREEN, 21, count);
}

void GraphicsBank::DrawLives(KitSurface* dest, int lives)
{
    Note("DrawLives");
    fonts->DrawNumber(dest, 455, -4, C_WHITE, 21, lives);
}

void GraphicsBank::DrawTimeoutExplosion(KitSurface* dest, int x, int frame)
{
    Note("DrawTimeoutExplosion");
    if (frame < 0 || frame > LAST_TIMEOUT_FRAME)
        return;
    DrawFrame(dest, timeoutExplosion.get(), x - 19, 40, 255, frame);
}

void GraphicsBank::DrawWavyMessage(KitSurface* dest, int messageId, int phase, float period, int opacity)
{
    Note("DrawWavyMessage");
    Sprite* message = Message(messageId);
    if (!message)
        return;
    const int width = message->Width();
    const int height = message->Height();
    const int left = (DISPLAY_WIDTH - width) / 2;
    const KitBlitFx fx = OpacityFx(opacity);
    const auto columnTop = [&](int i) {
        const float q = static_cast<float>(static_cast<unsigned>(phase + i)) / period;
        return static_cast<int>(100.0 + 10.0 * std::sin(static_cast<double>(q)));
    };
    // Each column rides the wave at its own height; neighbouring columns at the same height are
    // blended in one go, which gives the same pixels.
    for (int first = 0; first < width;) {
        const int top = columnTop(first);
        int end = first + 1;
        while (end < width && columnTop(end) == top)
            ++end;
        const RECT columns{left + first, top, left + end, top + height};
        const RECT source{first, 0, end, height};
        dest->BlitAlpha(&columns, message->Image(), &source, message->Alpha(), &source, KIT_FX_OPACITY, &fx);
        first = end;
    }
}

void GraphicsBank::DrawDirectionHint(KitSurface* dest, int x, int y, int opacity)
{
    Note("DrawDirectionHint");
    DrawSprite(dest, hintDirection.get(), x, y, opacity);
}

void GraphicsBank::DrawDiscHint(KitSurface* dest, int x, int y, int opacity)
{
    Note("DrawDiscHint");
    DrawSprite(dest, hintDisc.get(), x, y, opacity);
}
