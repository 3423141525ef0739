#pragma once
// The shipped level maps as the game loads them, from the image archive in the build folder.

#include "model/GameRules.h"
#include "model/LevelMap.h"
#include "os/ModuleFile.h"

#include <cwchar>
#include <string>

constexpr int LEVEL_COUNT = 66;

// The game reads its archives beside the program in the build folder.
inline void UseBuiltResources()
{
    const std::string program = std::string(QUORALITH_BUILD_DIR) + "/quoralith";
    SetModuleFileNameForTests(std::wstring(program.begin(), program.end()).c_str());
}

// Loads a map into freshly reset cells, as a level start does.
inline bool LoadIntoResetBoard(const WCHAR* member, Board& board, BallSupply& supply, GemCountList& gemCounts)
{
    GameRules rules;
    for (auto& column : board)
        for (CellRecord& cell : column)
            rules.ResetCell(cell);
    return LoadLevelMap(member, board, supply, gemCounts);
}

// One shipped level: its board, its marble supply and the gems it wants.
struct ShippedMap {
    Board board;
    BallSupply supply;
    GemCountList gemCounts;
    bool loaded = false;

    explicit ShippedMap(int level)
    {
        WCHAR member[16];
        std::swprintf(member, 16, L"/maps/%02d.map", level);
        loaded = LoadIntoResetBoard(member, board, supply, gemCounts);
    }
};
