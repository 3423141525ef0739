#pragma once
// The rules of a level: which colours can reach each cell, whether the marbles left can still
// complete the open discs, disc completion and scoring, the win test, the gems and the cell reset.
// The object holds no data; every rule acts on what the caller passes.

#include "model/BoardRecords.h"

// Marks left by the reachability analysis.
constexpr char MARK_FREE = ' ';
constexpr char MARK_BLOCKED = 'X';
constexpr char MARK_SPRING = 'H';
constexpr char MARK_DANGER = 'D';

// Verdicts of the solvability test.
constexpr int SOLVE_OK = 0;
constexpr int SOLVE_TOO_FEW_MARBLES = 1;
constexpr int SOLVE_TOO_FEW_COLOURS = 2;

// Results of the disc test.
constexpr int DISC_UNCHANGED = 0;
constexpr int DISC_TO_ON = 1;
constexpr int DISC_TO_OK = 2;
constexpr int DISC_ON_TO_OK = 3;

class GameRules {
public:
    // Reachability.
    void AnalyseReach(Board& board);
    static int ColourBit(int colour);
    static int PaintBit(int colour);
    void FloodDanger(int column, int row, Board& board);
    void FloodPaint(int column, int row, Board& board, int bit, int direction);
    void FloodAllow(int column, int row, Board& board, int bit, int direction);
    void FloodFromRail(int column, int row, Board& board, int direction);

    // Solvability: SOLVE_OK or what the level lacks.
    int CheckSolvable(const LaunchQueue& queue, const BallList& balls, const Board& board, const TransitList& transits);

    // Discs, the win, the rail, gems and the cell reset.
    int CheckDisc(int& score, CellRecord& cell);
    bool IsLevelWon(const Board& board);
    bool FindRailBall(const BallList& balls, int& index);
    void UpdateGems(GemList& gems, GemCountList& gemCounts, const Board& board);
    static int GemKindFromIndex(int index);
    void ResetCell(CellRecord& cell);
};
