#pragma once

#include <string>
#include <vector>

#include "ModuleWriter.h"

struct Song {
    std::string member;  // e.g. "QL_GAMEOVER.MOD"
    ModuleWriter module;
};

// The in-game music and the two level-end jingles: synthesised instruments and note lists.
class SongBook {
public:
    static std::vector<Song> Build();
};
