/*
 * Opens three font files through FreeType and wraps each as a cairo face. A failure leaves that
 * face null, which Ok reports. Release runs backwards: cairo faces, then FreeType faces, then the
 * library they belong to.
 */
#include "FontFaces.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

FontFaces::FontFaces()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return;
    library_ = library;
    bold_ = Load("DejaVuSans-Bold.ttf");
    condensed_ = Load("DejaVuSansCondensed-Bold.ttf");
    serif_ = Load("DejaVuSerif-Bold.ttf");
}

FontFaces::~FontFaces()
{
    for (cairo_font_face_t* face : {bold_, condensed_, serif_}) {
        if (face)
            cairo_font_face_destroy(face);
    }
    for (int i = 0; i < loaded_; ++i)
        FT_Done_Face(static_cast<FT_Face>(faces_[i]));
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

cairo_font_face_t* FontFaces::Load(const char* file)
{
    const std::string path = std::string(ARTGEN_FONT_DIR) + "/" + file;
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) != 0)
        return nullptr;
    // Counted only on success, so the destructor finds the open faces without gaps.
    faces_[loaded_++] = face;
    return cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
}
