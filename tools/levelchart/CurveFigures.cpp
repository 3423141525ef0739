/*
 * Gathers the CSV's one row per play into one LevelCurve per run of rows with the same level, and
 * supplies the median the chart draws from them.
 */
#include "CurveFigures.h"

#include "model/ElementCodes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

bool CurveFigures::Read(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    if (!std::getline(in, line) || line.rfind("level,seed,won", 0) != 0)
        return false;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        int level, won, ticks, taps, lives, lost, spare, score, discs, colours, marbles, kinds;
        unsigned int seed;
        // All 13 fields must parse to keep their positions, though some are not stored. A bad row
        // ends the read, but levels gathered before it stay.
        if (std::sscanf(line.c_str(), "%d,%u,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &level, &seed, &won, &ticks, &taps,
                        &lives, &lost, &spare, &score, &discs, &colours, &marbles, &kinds) != 13 ||
            level < 0 || level > LAST_LEVEL)
            return false;
        // Only the last entry is compared, so a level's rows must be adjacent; otherwise it gets a
        // second entry.
        if (levels.empty() || levels.back().level != level) {
            levels.emplace_back();
            levels.back().level = level;
        }
        LevelCurve& curve = levels.back();
        ++curve.plays;
        curve.discs = discs;
        curve.colours = colours;
        curve.marbles = marbles;
        curve.elementKinds = kinds;
        if (!won)
            continue;
        ++curve.wins;
        curve.ticks.push_back(ticks);
        curve.taps.push_back(taps);
        curve.spare.push_back(spare);
    }
    return !levels.empty();
}

double Median(std::vector<int> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // Dividing by 2.0 keeps the half: 3, 5, 8, 10 give 6.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}
