/*
 * Paints one still frame of the menu with a two-coloured bar, and loads one stage of the graphics
 * bank. Both steps take the same count of finished stages, which the caller keeps. Painting runs
 * from back to front: the background comes first because it would cover the rest, the bar last.
 * The balls and sprites are the menu's own objects, so what is set on them here stays set
 * afterwards.
 */
#include "app/LoadingScreen.h"

#include "os/KitStatus.h"
#include "platform/kit/KitSurface.h"
#include "view/GraphicsBank.h"
#include "view/Menu.h"

namespace {

constexpr int BAR_X = 165;
constexpr int BAR_Y = 200;
// The bar is full after seven of the eight stages: the eighth is drawn full before it loads.
constexpr unsigned BAR_STEPS = 7;

// Position, zoom, angle, opacity and frame are all set before the draw, so nothing left in the
// shared ball shows.
void DrawBall(KitSurface* dest, BallAnimation& ball, int x, int y)
{
    ball.SetPosition(x, y);
    ball.SetZoom(100);
    ball.SetAngle(0);
    ball.SetOpacity(255);
    ball.SetFrame(0);
    ball.Draw(dest);
}

void DrawSprite(KitSurface* dest, Sprite& sprite, int x, int y)
{
    sprite.SetPosition(x, y);
    sprite.SetOpacity(255);
    sprite.Draw(dest);
}

// Columns left to right of the source, through its alpha, at full opacity; nothing when empty.
void BlendColumns(KitSurface* dest, KitSurface& colour, KitSurface& alpha, int left, int right, int height)
{
    if (right <= left)
        return;
    // Source and target are cut at the same columns, so the picture stays in place while the
    // border moves: columns 100 to 175 land at x 265 to 340.
    const RECT source{left, 0, right, height};
    const RECT target{BAR_X + left, BAR_Y, BAR_X + right, BAR_Y + height};
    KitBlitFx fx{{255, 0, 0, 0}};
    dest->BlitAlpha(&target, &colour, &source, &alpha, &source, KIT_FX_OPACITY, &fx);
}

}  // namespace

void LoadingScreen::Draw(KitSurface* dest, Menu& menu, int stagesDone)
{
    dest->Blit(nullptr, menu.background.get(), nullptr, 0, nullptr);
    DrawBall(dest, *menu.leftBall, 111, 264);
    DrawBall(dest, *menu.rightBall, 472, 265);
    DrawSprite(dest, *menu.leftHand, 111, 264);
    DrawSprite(dest, *menu.rightHand, 472, 265);
    menu.titleLogo->SetPosition(36, 5);
    menu.titleLogo->DrawWave(dest, 0, 8.0f, 0.0f, 255);
    DrawSprite(dest, *menu.secondLogo, 207, 130);
    DrawBar(dest, menu, stagesDone);
}

void LoadingScreen::DrawBar(KitSurface* dest, Menu& menu, int stagesDone)
{
    // Both parts take the green image's size.
    const unsigned width = menu.loadingBarGreen->GetWidth();
    const int height = static_cast<int>(menu.loadingBarGreen->GetHeight());
    // Multiplied before the division, which would otherwise give 0 for every count below 7. With a
    // width of 350, three stages give 3 * 350 / 7 = 150 green columns. At 0 the green part is
    // empty, at 7 the yellow one.
    const int done = static_cast<int>(static_cast<unsigned>(stagesDone) * width / BAR_STEPS);
    BlendColumns(dest, *menu.loadingBarGreen, *menu.loadingBarGreenAlpha, 0, done, height);
    BlendColumns(dest, *menu.loadingBarYellow, *menu.loadingBarYellowAlpha, done, static_cast<int>(width), height);
}

void LoadingScreen::LoadStage(GraphicsBank& graphics, int stagesDone)
{
    // The count of finished stages picks the next one: 0 loads the first, 7 the eighth. Any other
    // count loads nothing.
    switch (stagesDone) {
    case 0: graphics.LoadStage1(); break;
    case 1: graphics.LoadStage2(); break;
    case 2: graphics.LoadStage3(); break;
    case 3: graphics.LoadStage4(); break;
    case 4: graphics.LoadStage5(); break;
    case 5: graphics.LoadStage6(); break;
    case 6: graphics.LoadStage7(); break;
    case 7: graphics.LoadStage8(); break;
    default: break;
    }
}
