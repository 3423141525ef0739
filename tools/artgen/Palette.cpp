#include "Palette.h"

namespace {

// Chosen so that every two marbles, and every two discs with the gold of a disc done among them,
// stay 20 or more CIELAB units apart as their pictures show them, in normal vision and under
// simulated deutan, protan and tritan vision: lightness and the blue-yellow axis keep them apart
// where hue fails, and each colour carries its own motif besides.
const GameColour kTable[] = {
    {"red", Hex(0x8C0000), Hex(0xB34747), Motif::Band},      {"green", Hex(0x5DF276), Hex(0xC8FFD1), Motif::Spots},
    {"blue", Hex(0x0014F2), Hex(0x4750B1), Motif::Cross},    {"yellow", Hex(0xFFF716), Hex(0xCC5900), Motif::Dots},
    {"pink", Hex(0xFF33EE), Hex(0xFF99C4), Motif::Rings},    {"silver", Hex(0x9C9C9C), Hex(0x14151A), Motif::Stripes},
    {"joker", Hex(0xE8E8E8), Hex(0xFFFFFF), Motif::Rainbow},
};

// Darker and browner than the yellow, so that a disc done never reads as a yellow one.
const GameColour kGold{"gold", Hex(0xAA6300), Hex(0xCCAF3D), Motif::Sunburst};
const GameColour kCyan{"cyan", Hex(0x18B8D8), Hex(0xD6FBFF), Motif::Band};

}  // namespace

const GameColour& Palette::Colour(int index) { return kTable[index]; }

const GameColour& Palette::Gold() { return kGold; }

const GameColour& Palette::Cyan() { return kCyan; }
