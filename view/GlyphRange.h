#pragma once
// Which columns of a font strip hold which character, for the two font sizes.

#include "os/WinTypes.h"

#include <cstddef>

// Columns xStart to xEnd - 1 of the strip; the glyph's advance is its width.
struct GlyphRange {
    char character;
    int xStart;
    int xEnd;
};

// The 18-pixel strip: digits, the colon and the capital letters.
inline constexpr GlyphRange Glyphs18[] = {
    {'0', 8, 21},    {'1', 34, 41},   {'2', 50, 62},   {'3', 77, 88},   {'4', 101, 112}, {'5', 125, 136},
    {'6', 151, 162}, {'7', 177, 186}, {'8', 196, 209}, {'9', 224, 236}, {':', 251, 258}, {'A', 267, 279},
    {'B', 292, 303}, {'C', 317, 328}, {'D', 338, 350}, {'E', 360, 370}, {'F', 382, 392}, {'G', 403, 415},
    {'H', 427, 439}, {'I', 451, 457}, {'J', 462, 472}, {'K', 482, 494}, {'L', 506, 512}, {'M', 524, 540},
    {'N', 558, 570}, {'O', 583, 596}, {'P', 610, 622}, {'Q', 631, 643}, {'R', 658, 669}, {'S', 681, 692},
    {'T', 704, 713}, {'U', 724, 735}, {'V', 748, 758}, {'W', 769, 784}, {'X', 796, 810}, {'Y', 822, 832},
    {'Z', 841, 853},
};

// The 21-pixel strips: digits and the capital letters, no colon.
inline constexpr GlyphRange Glyphs21[] = {
    {'0', 9, 24},    {'1', 39, 49},   {'2', 57, 72},   {'3', 84, 97},   {'4', 112, 125}, {'5', 136, 149},
    {'6', 162, 175}, {'7', 189, 201}, {'8', 209, 224}, {'9', 239, 254}, {'A', 264, 278}, {'B', 287, 301},
    {'C', 314, 327}, {'D', 336, 350}, {'E', 360, 372}, {'F', 382, 395}, {'G', 403, 418}, {'H', 431, 445},
    {'I', 456, 464}, {'J', 467, 479}, {'K', 487, 501}, {'L', 512, 522}, {'M', 531, 551}, {'N', 568, 583},
    {'O', 594, 610}, {'P', 623, 638}, {'Q', 645, 661}, {'R', 674, 688}, {'S', 697, 710}, {'T', 723, 734},
    {'U', 742, 756}, {'V', 769, 782}, {'W', 791, 810}, {'X', 823, 838}, {'Y', 848, 861}, {'Z', 869, 885},
};

// The glyph of a character in a table, or null.
template <size_t N>
const GlyphRange* FindGlyph(const GlyphRange (&table)[N], WCHAR character)
{
    for (const GlyphRange& glyph : table) {
        if (static_cast<WCHAR>(static_cast<unsigned char>(glyph.character)) == character)
            return &glyph;
    }
    return nullptr;
}
