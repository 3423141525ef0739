#include "model/GameRules.h"

// ---- Reachability ----

void GameRules::AnalyseReach(Board& /*board*/) {}

int GameRules::ColourBit(int colour) {
    if (colour < C_RED || colour > C_SILVER) return 0;
    return 1 << (colour - C_RED);
}

int GameRules::PaintBit(int colour) { return ColourBit(colour) << 6; }

void GameRules::FloodDanger(int /*column*/, int /*row*/, Board& /*board*/) {}

void GameRules::FloodPaint(int /*column*/, int /*row*/, Board& /*board*/, int /*bit*/, int /*direction*/) {}

void GameRules::FloodAllow(int /*column*/, int /*row*/, Board& /*board*/, int /*bit*/, int /*direction*/) {}

void GameRules::FloodFromRail(int /*column*/, int /*row*/, Board& /*board*/, int /*direction*/) {}

// ---- Solvability ----

int GameRules::CheckSolvable(const LaunchQueue& /*queue*/, const BallList& /*balls*/, const Board& /*board*/,
                             const TransitList& /*transits*/) {
    return SOLVE_OK;
}

// ---- Discs, the win, the rail, gems and the cell reset ----

int GameRules::CheckDisc(int& /*score*/, CellRecord& /*cell*/) { return DISC_UNCHANGED; }

bool GameRules::IsLevelWon(const Board& /*board*/) { return false; }

bool GameRules::FindRailBall(const BallList& /*balls*/, int& /*index*/) { return false; }

void GameRules::UpdateGems(GemList& /*gems*/, GemCountList& /*gemCounts*/, const Board& /*board*/) {}

int GameRules::GemKindFromIndex(int index) {
    if (index < 0 || index > 7) return 0;
    return G_TYPE1 + index;
}

void GameRules::ResetCell(CellRecord& /*cell*/) {}
