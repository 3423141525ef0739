#include "Palette.h"

namespace {

// Hues are spread for common colour-vision deficiencies (vermilion against bluish green, a deep
// blue against a light yellow), and each colour also has its own motif.
const GameColour kTable[] = {
    {"red", Hex(0xD83A1E), Hex(0xFFC2A8), Motif::Band},
    {"green", Hex(0x0FA06E), Hex(0xC8FFE6), Motif::Spots},
    {"blue", Hex(0x1F55D0), Hex(0xA9CCFF), Motif::Cross},
    {"yellow", Hex(0xF2D530), Hex(0xA86A00), Motif::Dots},
    {"pink", Hex(0xE36CC4), Hex(0xFFE0F6), Motif::Rings},
    {"silver", Hex(0xB4BCC6), Hex(0x59616C), Motif::Stripes},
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
