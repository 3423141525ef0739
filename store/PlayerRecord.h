#pragma once
// One player's game under way, as the players file keeps it.

#include "os/WinTypes.h"

struct PlayerRecord {
    static constexpr int NAME_LENGTH = 255;

    WCHAR name[NAME_LENGTH + 1];  // one word, never empty in the file
    int score;
    int level;  // the level to play next, 0 to 65, or 66 when every level is done
    int lives;  // 0 to 3
    int gems;
};
