#pragma once
// The fixed pictures of the menu pages, drawn in this order under the buttons of their page.

#include "os/WinTypes.h"
#include "view/MenuCodes.h"

struct PageImageRow {
    const WCHAR* path;
    int page;
    int x;
    int y;
};

inline constexpr PageImageRow PAGE_IMAGE_TABLE[] = {
    {L"/menu/enterurname.png", MENU_NAME_ENTRY, 204, 171},
    {L"/menu/entername_matrix.png", MENU_NAME_ENTRY, 90, 320},
    {L"/menu/PlayerAlap.png", MENU_CONTINUE, 213, 163},
    {L"/menu/hallofFameAlap.png", MENU_HALL_OF_FAME, 174, 168},
};
