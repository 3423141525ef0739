#pragma once
// The game's four bitmap fonts and their text drawer: a line of capitals and digits, or a number,
// at a pixel position in one of the font colours. No kerning, no line breaking, no measuring.

#include "os/WinTypes.h"
#include "platform/kit/KitSurface.h"

class KitContext;

class FontSet {
public:
    // Loads the four fonts at once from "Resources/demo640x480.vfs"; a font that cannot be loaded
    // stays empty and draws nothing.
    explicit FontSet(KitContext* context);
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // (x, y) is the top-left corner of the line. Size 18 draws in brown whatever the colour; size 21
    // in C_GREEN, C_YELLOW or C_WHITE, and any other colour draws nothing though the pen moves on.
    // Characters without a glyph draw nothing and take no room, except ' ' and '_', which advance
    // the pen by 10 (size 18) or 12 (size 21). Other sizes draw nothing.
    void DrawText(KitSurface* dest, int x, int y, int colour, int size, const WCHAR* text);
    // The value in signed decimal; the minus sign has no glyph.
    void DrawNumber(KitSurface* dest, int x, int y, int colour, int size, int value);

private:
    KitSurface brown18Image;
    KitSurface brown18Alpha;
    KitSurface green21Image;
    KitSurface green21Alpha;
    KitSurface yellow21Image;
    KitSurface yellow21Alpha;
    KitSurface white21Image;
    KitSurface white21Alpha;
};
