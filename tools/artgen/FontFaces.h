#pragma once

#include <cairo.h>

// The DejaVu faces the art is lettered with, loaded once from their files so that no font
// configuration of the machine changes the output.
class FontFaces {
public:
    FontFaces();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    cairo_font_face_t* Bold() const { return bold_; }
    cairo_font_face_t* Condensed() const { return condensed_; }
    cairo_font_face_t* Serif() const { return serif_; }
    bool Ok() const { return bold_ && condensed_ && serif_; }

private:
    cairo_font_face_t* Load(const char* file);

    void* library_ = nullptr;
    void* faces_[3] = {nullptr, nullptr, nullptr};
    int loaded_ = 0;
    cairo_font_face_t* bold_ = nullptr;
    cairo_font_face_t* condensed_ = nullptr;
    cairo_font_face_t* serif_ = nullptr;
};
