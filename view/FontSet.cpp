/*
 * Draws text by copying columns out of font strips, each strip being a colour surface with a
 * matching alpha surface. The constructor loads all strips once; DrawText then picks the glyph
 * table, line height, space width and strip for a size and colour, and DrawLine walks the
 * characters. DrawNumber formats its value and goes the same way.
 */
#include "view/FontSet.h"

#include "archive/ArchivePaths.h"
#include "archive/ResourceArchive.h"
#include "model/ElementCodes.h"
#include "os/KitStatus.h"
#include "view/GlyphRange.h"
#include "view/SpriteSurfaces.h"

#include <cwchar>

namespace {

constexpr int LINE_HEIGHT_18 = 27;
constexpr int LINE_HEIGHT_21 = 30;
constexpr int SPACE_18 = 10;
constexpr int SPACE_21 = 12;
// Ample for a number: a 32-bit int takes at most 11 characters and the terminator.
constexpr int NUMBER_CAPACITY = 256;

// One line in one strip: the glyphs' columns side by side from the pen at 0. A null strip draws
// nothing but moves the pen all the same.
template <size_t N>
void DrawLine(KitSurface* dest, int x, int y, const GlyphRange (&glyphs)[N], int lineHeight, int space,
              KitSurface* image, KitSurface* alpha, const WCHAR* text)
{
    const KitBlitFx fx = OpacityFx(255);
    int pen = 0;
    for (const WCHAR* c = text; *c; ++c) {
        if (const GlyphRange* glyph = FindGlyph(glyphs, *c)) {
            // xEnd is exclusive: 'A' at size 18 spans 267 to 279 and is 12 pixels wide. In "A B"
            // the B starts at 12 + 10 = 22.
            const int width = glyph->xEnd - glyph->xStart;
            const RECT target{x + pen, y, x + pen + width, y + lineHeight};
            const RECT source{glyph->xStart, 0, glyph->xEnd, lineHeight};
            pen += width;
            if (image)
                dest->BlitAlpha(&target, image, &source, alpha, &source, KIT_FX_OPACITY, &fx);
        }
        // Neither table has a glyph for these two, so the pen moves once for them, not twice.
        if (*c == L' ' || *c == L'_')
            pen += space;
    }
}

}  // namespace

FontSet::FontSet(KitContext* context)
    : brown18Image(context), brown18Alpha(context), green21Image(context), green21Alpha(context),
      yellow21Image(context), yellow21Alpha(context), white21Image(context), white21Alpha(context)
{
    struct Font {
        const WCHAR* path;
        KitSurface* image;
        KitSurface* alpha;
    };
    const Font fonts[] = {{L"/font/Brown18.png", &brown18Image, &brown18Alpha},
                          {L"/font/Green21.png", &green21Image, &green21Alpha},
                          {L"/font/Yellow21.png", &yellow21Image, &yellow21Alpha},
                          {L"/font/White21.png", &white21Image, &white21Alpha}};
    ResourceArchive archive;
    archive.Open(IMAGE_ARCHIVE);
    // A failed load from the archive leaves the strip empty.
    for (const Font& font : fonts) {
        // The same file is read twice, once for its colours and once for its alpha channel as
        // weights.
        font.image->LoadFromArchive(KIT_CREATE_CLEAR, &archive, font.path);
        font.alpha->LoadFromArchive(KIT_LOAD_ALPHA, &archive, font.path);
    }
    archive.Close();
}

void FontSet::DrawText(KitSurface* dest, int x, int y, int colour, int size, const WCHAR* text)
{
    if (!text)
        return;
    if (size == 18) {
        DrawLine(dest, x, y, Glyphs18, LINE_HEIGHT_18, SPACE_18, &brown18Image, &brown18Alpha, text);
    } else if (size == 21) {
        // These stay null for a colour without a strip, which DrawLine accepts.
        KitSurface* image = nullptr;
        KitSurface* alpha = nullptr;
        if (colour == C_GREEN) {
            image = &green21Image;
            alpha = &green21Alpha;
        } else if (colour == C_YELLOW) {
            image = &yellow21Image;
            alpha = &yellow21Alpha;
        } else if (colour == C_WHITE) {
            image = &white21Image;
            alpha = &white21Alpha;
        }
        DrawLine(dest, x, y, Glyphs21, LINE_HEIGHT_21, SPACE_21, image, alpha, text);
    }
}

void FontSet::DrawNumber(KitSurface* dest, int x, int y, int colour, int size, int value)
{
    WCHAR text[NUMBER_CAPACITY];
    // Goes through the glyph tables like any text, so the sign of -42 takes no room and the 4
    // starts at x.
    std::swprintf(text, NUMBER_CAPACITY, L"%i", value);
    DrawText(dest, x, y, colour, size, text);
}
