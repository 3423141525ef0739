#pragma once

#include "Rgb.h"

// The pattern each marble colour carries, so that colours stay apart for colour-blind players.
enum class Motif { Band, Spots, Cross, Dots, Rings, Stripes, Rainbow, Sunburst };

struct GameColour {
    const char* word;  // red, green, blue, yellow, pink, silver, joker
    Rgb base;
    Rgb accent;
    Motif motif;
};

// The six board colours and the joker, in code order 400 to 406, plus gold.
class Palette {
public:
    static constexpr int kColours = 6;  // red to silver
    static constexpr int kMarbles = 7;  // red to joker
    static const GameColour& Colour(int index);
    static const GameColour& Gold();
    static const GameColour& Cyan();
};
