#pragma once
// The level curve as one picture: for every level the time the player took to win (median and
// range over the seeds), the taps, the marbles spare at the win beside the supply over need, and
// the discs and kinds of element, with the three thirds of the game marked.

#include "CurveFigures.h"

#include <string>

class CurveChart {
public:
    explicit CurveChart(const CurveFigures& figures) : figures(figures) {}

    // False when the PNG cannot be written.
    bool Write(const std::string& path) const;

private:
    const CurveFigures& figures;
};
