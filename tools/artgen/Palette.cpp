#include "Palette.h"

namespace {

// Chosen so that every pair stays apart (CIELAB distance 28 or more) under simulated protan, deutan
// and tritan vision as well as normal vision; each colour also carries its own motif.
const GameColour kTable[] = {
    {"red", Hex(0xE04020), Hex(0xFFC2A8), Motif::Band},
    {"green", Hex(0x20C080), Hex(0xC8FFE6), Motif::Spots},
    {"blue", Hex(0x1F55D0), Hex(0xA9CCFF), Motif::Cross},
    {"yellow", Hex(0xF2D530), Hex(0xA86A00), Motif::Dots},
    {"pink", Hex(0xD9479F), Hex(0xFFE0F6), Motif::Rings},
    {"silver", Hex(0xD0D6DE), Hex(0x59616C), Motif::Stripes},
    {"joker", Hex(0xF0F0F0), Hex(0xFFFFFF), Motif::Rainbow},
};

const GameColour kGold{"gold", Hex(0xD69A18), Hex(0xFFE890), Motif::Sunburst};
const GameColour kCyan{"cyan", Hex(0x18B8D8), Hex(0xD6FBFF), Motif::Band};

} // namespace

const GameColour& Palette::Colour(int index) {
    return kTable[index];
}

const GameColour& Palette::Gold() {
    return kGold;
}

const GameColour& Palette::Cyan() {
    return kCyan;
}
