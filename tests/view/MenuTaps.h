#pragma once
// Taps on a menu the way a player gives them: on the middle of a button's image A, on the middle of
// a key of the letter matrix, on a player row of the continue page.

#include "view/MatrixKeyTable.h"
#include "view/Menu.h"

#include <gtest/gtest.h>

#include <string>

struct Point {
    int x;
    int y;
};

inline Point ButtonMiddle(const Menu& menu, int id)
{
    const MenuButton* button = menu.ButtonById(id);
    EXPECT_NE(button, nullptr) << "no button " << id;
    if (!button)
        return Point{0, 0};
    EXPECT_GT(button->imageA->Width(), 2) << "button " << id << " has no image";
    return Point{button->x + button->imageA->Width() / 2, button->y + button->imageA->Height() / 2};
}

inline int TapButton(Menu& menu, int id)
{
    const Point p = ButtonMiddle(menu, id);
    return menu.OnTap(p.x, p.y);
}

// Arms a two-tap button and taps it again; the result of the second tap.
inline int TapButtonTwice(Menu& menu, int id)
{
    EXPECT_EQ(TapButton(menu, id), 0) << "the first tap on " << id << " only arms it";
    return TapButton(menu, id);
}

inline int TapKey(Menu& menu, unsigned char code)
{
    for (const MatrixKey& key : MATRIX_KEY_TABLE) {
        if (key.code == code)
            return menu.OnTap(menu.matrixX + key.x + key.width / 2, menu.matrixY + key.y + key.height / 2);
    }
    ADD_FAILURE() << "no key " << int{code};
    return -1;
}

inline void TypeName(Menu& menu, const std::string& name)
{
    for (char c : name)
        TapKey(menu, static_cast<unsigned char>(c));
}

// A point in player row k of the continue page, on the screen for the bands 6 and 7 too, which
// lie below the six rows shown.
inline Point PlayerRow(int k) { return Point{335, 250 + 32 * k}; }

// The "RESUME GAME" line.
inline Point ResumeLine() { return Point{320, 230}; }

// Draws frames until the tick boxes, arrows and sliders take taps.
inline void Settle(Menu& menu, KitSurface* backBuffer)
{
    while (menu.framesDrawn <= 5)
        menu.Update(backBuffer);
}
