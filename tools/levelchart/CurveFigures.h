#pragma once
// The level player's figures, read from its CSV, and gathered per level over the seeds played.

#include <string>
#include <vector>

struct LevelCurve {
    int level = 0;
    int plays = 0;
    int wins = 0;
    std::vector<int> ticks;  // of the plays won
    std::vector<int> taps;
    std::vector<int> spare;
    int discs = 0;
    int colours = 0;
    int marbles = 0;
    int elementKinds = 0;

    double SupplyOverNeed() const { return discs > 0 ? static_cast<double>(marbles) / (4 * discs) : 0; }
};

class CurveFigures {
public:
    // False when the file cannot be read or a line is not the player's.
    bool Read(const std::string& path);

    const std::vector<LevelCurve>& Levels() const { return levels; }

private:
    std::vector<LevelCurve> levels;
};

// The middle value of the figures, or 0 for none.
double Median(std::vector<int> values);
