// Menu: the page images, buttons and letter keys built from their tables, and a button found by id.

#include "view/Menu.h"

#include "model/ElementCodes.h"
#include "view/MatrixKeyTable.h"
#include "view/MenuButtonTable.h"
#include "view/PageImageTable.h"
#include "view/menu/MenuLayout.h"

#include <cwchar>

using namespace menu;

namespace {

// Takes the container type as a parameter so both ButtonById overloads share one search: a const
// container yields a pointer to const. The front() call sits inside decltype and is never run, so
// an empty container is fine.
template <class Buttons>
auto FindButton(Buttons& buttons, int id) -> decltype(&buttons.front())
{
    for (auto& button : buttons) {
        if (button.id == id)
            return &button;
    }
    // Null tells the caller that no button has this id, a case GetOptions relies on.
    return nullptr;
}

}  // namespace

Menu::Menu(KitContext* context)
    : fonts(std::make_unique<FontSet>(context)), blinkState(D_UP), background(std::make_unique<KitSurface>(context)),
      titleLogo(std::make_unique<WaveSprite>(context)), secondLogo(std::make_unique<Sprite>(context)),
      loadingBarGreen(std::make_unique<KitSurface>(context)),
      loadingBarGreenAlpha(std::make_unique<KitSurface>(context)),
      loadingBarYellow(std::make_unique<KitSurface>(context)),
      loadingBarYellowAlpha(std::make_unique<KitSurface>(context)), sliderFull(std::make_unique<KitSurface>(context)),
      sliderFullAlpha(std::make_unique<KitSurface>(context)), sliderEmpty(std::make_unique<KitSurface>(context)),
      sliderEmptyAlpha(std::make_unique<KitSurface>(context)), sliderPointer(std::make_unique<Sprite>(context)),
      tickImage(std::make_unique<Sprite>(context)), matrixX(MATRIX_X), matrixY(MATRIX_Y),
      leftHand(std::make_unique<Sprite>(context)), rightHand(std::make_unique<Sprite>(context)),
      leftBall(std::make_unique<BallAnimation>(context)), rightBall(std::make_unique<BallAnimation>(context)),
      rightBallFrame(BALL_FRAMES - 1), context(context)
{
    // Table order matters for the buttons: the tap handlers and FindButton walk them from the
    // front and stop at the first match.
    for (const PageImageRow& row : PAGE_IMAGE_TABLE)
        AddPageImage(row.path, row.page, row.x, row.y);
    // Every button from the table is a rectangle and starts with a countdown of 0; EnterTypedName
    // sets a countdown later.
    for (const MenuButtonRow& row : MENU_BUTTON_TABLE)
        AddButton(row.id, row.kind, SHAPE_RECT, row.value, row.imagePathA, row.imagePathB, row.imagePathC, row.page,
                  row.target, row.x, row.y, row.state, 0);
    for (const MatrixKey& key : MATRIX_KEY_TABLE)
        AddKey(key.code, key.x, key.y, key.width, key.height);
    hallOfFame.Load();
    players.Load();
}

Menu::~Menu() = default;

void Menu::AddPageImage(const WCHAR* path, int atPage, int x, int y)
{
    // The sprite gets only the context here; the path is kept beside it in the record.
    pageImages.push_back(PageImage{path, std::make_unique<Sprite>(context), atPage, x, y});
}

// A null path leaves that image null. Without image A a button can't be tapped, since HitsShape
// measures it as 0 by 0.
void Menu::AddButton(int id, int kind, int shape, int value, const WCHAR* pathA, const WCHAR* pathB, const WCHAR* pathC,
                     int atPage, int target, int x, int y, int state, int countdown)
{
    auto spriteFor = [this](const WCHAR* path) { return path ? std::make_unique<Sprite>(context) : nullptr; };
    // Paths are compared by their text, not by pointer. When A and B match, imageB stays null
    // although its path is set, so a null imageB doesn't mean the button lacks a second path.
    const bool sameAB = pathA && pathB && std::wcscmp(pathA, pathB) == 0;
    // The values are matched to the fields by position, so swapping two neighbouring ints would
    // still compile.
    buttons.push_back(MenuButton{id, kind, shape, value, pathA, pathB, pathC, spriteFor(pathA),
                                 sameAB ? nullptr : spriteFor(pathB), spriteFor(pathC), atPage, target, x, y, state,
                                 countdown, false});
}

// x and y count from the matrix corner, not the screen: TapNameEntry subtracts matrixX and matrixY
// before comparing.
void Menu::AddKey(unsigned char code, int x, int y, int width, int height)
{
    keys.push_back(MatrixKey{code, x, y, width, height});
}

MenuButton* Menu::ButtonById(int id) { return FindButton(buttons, id); }

const MenuButton* Menu::ButtonById(int id) const { return FindButton(buttons, id); }
