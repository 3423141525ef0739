#pragma once
// A fixed picture of one menu page, drawn under the page's buttons.

#include "os/WinTypes.h"
#include "view/Sprite.h"

#include <memory>

struct PageImage {
    const WCHAR* path;
    std::unique_ptr<Sprite> image;
    int page;
    int x;
    int y;
};
