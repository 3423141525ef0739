#pragma once
// A menu over the built images, in a fresh program folder.

#include "tests/view/MenuTaps.h"
#include "tests/view/ScreenFolder.h"
#include "view/Menu.h"

#include <memory>

class MenuScreen : public ScreenFolder {
protected:
    void SetUp() override
    {
        ScreenFolder::SetUp();
        RebuildMenu();
    }

    // A menu as the program makes it at start-up, reading the files as they are now.
    void RebuildMenu()
    {
        menu = std::make_unique<Menu>(&context);
        menu->LoadImages();
    }

    void DrawFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            menu->Update(&backBuffer);
    }

    // A point on empty background, away from every button of every page.
    static constexpr Point EMPTY{20, 470};

    std::unique_ptr<Menu> menu;
};
