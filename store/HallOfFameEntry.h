#pragma once
// One place of the hall of fame.

#include "os/WinTypes.h"

struct HallOfFameEntry {
    static constexpr int NAME_LENGTH = 254;

    int score;
    WCHAR name[NAME_LENGTH + 1];
    bool isNew;  // just entered: the menu shows it blinking
};
