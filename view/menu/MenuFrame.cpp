// Menu: one frame of the current page: the background, the hands and their balls, the logos, the
// page's pictures and texts, and its buttons.

#include "view/Menu.h"

#include "model/ElementCodes.h"
#include "view/SpriteDrawing.h"
#include "view/menu/MenuLayout.h"

using namespace menu;

namespace {

// The typed name on the name entry page.
constexpr int TYPED_NAME_X = 300;
constexpr int TYPED_NAME_Y = 230;

// A tick box's tick, from the button's corner.
constexpr int TICK_X = 154;
constexpr int TICK_Y = 4;

// The hands and their balls; a ball stands still while the stylus holds it (pointer x less 320).
struct HandPlace {
    int x;
    int y;
    int holdLeft;
    int holdRight;
};
constexpr HandPlace LEFT_HAND{111, 264, 56, 86};
constexpr HandPlace RIGHT_HAND{472, 265, 237, 267};
// Both hands share this height range; only the x range tells them apart.
constexpr int HOLD_TOP = 133;
constexpr int HOLD_BOTTOM = 163;

constexpr int TITLE_X = 36;
constexpr int TITLE_Y = 5;
constexpr float TITLE_WAVE_FREQUENCY = 8.0f;
constexpr float SECOND_LOGO_X = 207.0f;
constexpr int SECOND_LOGO_Y = 130;

void DrawBall(KitSurface* dest, BallAnimation* ball, const HandPlace& place, int frame)
{
    ball->SetPosition(place.x, place.y);
    ball->SetZoom(100);
    ball->SetAngle(0);
    ball->SetOpacity(255);
    ball->SetFrame(frame);
    ball->Draw(dest);
}

// All four bounds count as inside, so a pointer exactly on an edge still holds the ball.
bool Holds(bool pointerDown, int pointerX, int pointerY, const HandPlace& place)
{
    return pointerDown && place.holdLeft <= pointerX && pointerX <= place.holdRight && HOLD_TOP <= pointerY &&
           pointerY <= HOLD_BOTTOM;
}

}  // namespace

// Draws from back to front: the balls come before the hands and so lie beneath them, and the
// buttons come last, over everything else. Each call also advances the balls, the logos and the
// countdowns, so their pace is that of the calls.
void Menu::Update(KitSurface* dest)
{
    // Runs before any drawing, so a button whose time is up is already missing from this frame.
    CountDownTimedButtons();
    ++framesDrawn;
    dest->Blit(nullptr, background.get(), nullptr, 0, nullptr);
    DrawBalls(dest);
    DrawSpriteAt(dest, leftHand.get(), LEFT_HAND.x, LEFT_HAND.y);
    DrawSpriteAt(dest, rightHand.get(), RIGHT_HAND.x, RIGHT_HAND.y);
    DrawLogos(dest);
    DrawPageImages(dest);
    if (page == MENU_CONTINUE)
        DrawContinueRows(dest);
    if (page == MENU_HALL_OF_FAME)
        DrawHallOfFame(dest);
    if (page == MENU_NAME_ENTRY)
        fonts->DrawText(dest, TYPED_NAME_X, TYPED_NAME_Y, C_WHITE, TEXT_SIZE, playerName);
    DrawButtons(dest);
}

void Menu::CountDownTimedButtons()
{
    for (MenuButton& button : buttons) {
        if (button.state != BUTTON_TIMED)
            continue;
        // The test comes before the decrement, so a countdown of 2 lasts three more frames (2, 1,
        // 0) and the fourth call hides the button.
        if (button.countdown < 0)
            button.state = BUTTON_HIDDEN;
        else
            --button.countdown;
    }
}

// The left ball runs forwards through its frames and the right one backwards, each wrapping round
// at its end. The hold test must stay first in each condition: when it fails, the step after && is
// not evaluated and the frame stands still.
void Menu::DrawBalls(KitSurface* dest)
{
    if (!Holds(pointerDown, pointerX, pointerY, LEFT_HAND) && ++leftBallFrame > BALL_FRAMES - 1)
        leftBallFrame = 0;
    DrawBall(dest, leftBall.get(), LEFT_HAND, leftBallFrame);
    if (!Holds(pointerDown, pointerX, pointerY, RIGHT_HAND) && --rightBallFrame < 0)
        rightBallFrame = BALL_FRAMES - 1;
    DrawBall(dest, rightBall.get(), RIGHT_HAND, rightBallFrame);
}

void Menu::DrawLogos(KitSurface* dest)
{
    // The wave is stepped before its phase and amplitude are read, so the logo shows this frame's
    // state.
    logoWave.Step();
    titleLogo->SetPosition(TITLE_X, TITLE_Y);
    // The wave's height grows in whole pixels.
    const float height = static_cast<float>(static_cast<int>(logoWave.amplitude));
    titleLogo->DrawWave(dest, logoWave.phase, TITLE_WAVE_FREQUENCY, height, 255);
    logoSway.Step();
    // The sway is added before the fraction is cut off: an offset of 2.7 gives 209, one of -0.5
    // gives 206.
    secondLogo->SetPosition(static_cast<int>(SECOND_LOGO_X + logoSway.offset), SECOND_LOGO_Y);
    secondLogo->Draw(dest);
}

void Menu::DrawPageImages(KitSurface* dest)
{
    for (PageImage& image : pageImages) {
        if (image.page == page)
            DrawSpriteAt(dest, image.image.get(), image.x, image.y);
    }
}

void Menu::DrawButtons(KitSurface* dest)
{
    for (MenuButton& button : buttons) {
        // A timed button looks just like a shown one until CountDownTimedButtons hides it.
        if (button.page != page || (button.state != BUTTON_SHOWN && button.state != BUTTON_TIMED))
            continue;
        Sprite* look = button.armed ? button.imageA.get() : button.ShownImageB();
        switch (button.kind) {
        case BUTTON_TWO_TAP:
        case BUTTON_ONE_TAP:
            // Free game stays greyed until every level is done.
            if (button.id == BUTTON_FREE_GAME && playerLevel <= LAST_LEVEL)
                look = button.imageC.get();
            DrawSpriteAt(dest, look, button.x, button.y);
            break;
        case BUTTON_TOGGLE:
            DrawSpriteAt(dest, look, button.x, button.y);
            // The tick is drawn after the box so that it lies on top, and only for a value of
            // exactly 1.
            if (button.value == 1)
                DrawSpriteAt(dest, tickImage.get(), button.x + TICK_X, button.y + TICK_Y);
            break;
        case BUTTON_SLIDER:
            DrawSpriteAt(dest, look, button.x, button.y);
            // The bar is drawn after the button's own picture, SLIDER_BAR_DROP below the button's
            // y.
            DrawSlider(dest, button.x, button.y + SLIDER_BAR_DROP, button.value);
            break;
        case BUTTON_LIST_UP:
        case BUTTON_LIST_DOWN: DrawSpriteAt(dest, look, button.x, button.y); break;
        // A button of another kind draws nothing, even while its state is shown.
        default: break;
        }
    }
}
