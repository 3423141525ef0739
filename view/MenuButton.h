#pragma once
// One button of the menu: what it is, where it sits, its images and how it stands.

#include "os/WinTypes.h"
#include "view/Sprite.h"

#include <memory>

struct MenuButton {
    int id;
    int kind;
    int shape;
    int value;  // a tick box's 0 or 1, a slider's volume + 15
    const WCHAR* imagePathA;
    const WCHAR* imagePathB;
    const WCHAR* imagePathC;  // null but for the free-game button
    // The hit test and the layout use image A's size. Where B names A's file there is no image B
    // of its own: image A serves both.
    std::unique_ptr<Sprite> imageA;
    std::unique_ptr<Sprite> imageB;
    std::unique_ptr<Sprite> imageC;
    int page;    // the page it belongs to
    int target;  // the page shown when it acts
    int x;
    int y;
    int state;
    int countdown;  // frames left for a timed button
    bool armed;

    Sprite* ShownImageB() const { return imageB ? imageB.get() : imageA.get(); }
};
