#pragma once
// Which colour the player fills each open disc with. Any four marbles of one colour complete a
// disc, but its own colour scores more; so each open disc keeps its own colour while the marbles
// left allow it, and otherwise takes the colour it already holds most of, or the one most
// plentiful, among the colours that can reach it past the gates. Jokers go where a colour falls
// short. A target once chosen stays while the marbles still allow it.

#include "model/BoardRecords.h"

#include <map>
#include <utility>

class ColourTargets {
public:
    // Recounts every marble in play and settles the targets of the open discs.
    void Update(const Board& board, const BallList& balls, const LaunchQueue& queue, const TransitList& transits);

    // The colour an open disc is being filled with, or 0 for a disc done.
    int Target(int column, int row) const;

    // Whether a marble of the colour belongs in this open disc.
    bool Wants(const CellRecord& disc, int column, int row, int colour) const;

    // Whether a marble of the colour that the disc holds may stay there.
    bool Keeps(const CellRecord& disc, int column, int row, int colour) const;

private:
    std::map<std::pair<int, int>, int> targets;
    // Per target colour: the jokers its discs still need beyond the marbles of that colour.
    std::map<int, int> shortfall;
    // Per target colour: the jokers already in its discs; and the jokers no colour needs.
    std::map<int, int> placed;
    int spareJokers = 0;

    static int Count(const std::map<int, int>& counts, int colour);
};
