#pragma once

#include "Canvas.h"
#include "Rgb.h"

#include <cairo.h>
#include <string>

// How a line of lettering looks: a vertical gradient fill with an optional outline and drop shadow.
struct TextStyle {
    cairo_font_face_t* face = nullptr;
    double size = 20;
    Rgb top{1, 1, 1};
    Rgb bottom{1, 1, 1};
    Rgb outline{0, 0, 0};
    double outlineWidth = 0;
    double shadowOffset = 0;
    double shadowAlpha = 0.5;
};

// Drawing helpers shared by every family of images.
class Paint {
public:
    static TextStyle Style(cairo_font_face_t* face, double size, uint32_t top, uint32_t bottom, double outlineWidth = 0,
                           double shadowOffset = 0);
    // A round glow fading from its centre.
    static void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
    // A round hollow, dark at the bottom and with a faint lit edge.
    static void Pit(cairo_t* cr, double cx, double cy, double r, Rgb floor);
    // Strokes the current path in `colour` over a dark halo, so it reads on any ground.
    static void HaloStroke(cairo_t* cr, Rgb colour, double width);
    static void Source(cairo_t* cr, Rgb c, double alpha = 1.0);
    static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
    static void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn);
    // A shaded ball with a highlight, drawn with cairo gradients (icons, bombs, gems of the HUD).
    static void GlossyBall(cairo_t* cr, double cx, double cy, double r, Rgb colour);
    // A soft round shadow, darkest at the centre, written straight into the pixels.
    static void SoftShadow(Canvas& canvas, double cx, double cy, double radius, double softness, double strength);
    // Grainy stone over the rectangle; `grain` sets the contrast of the speckles.
    static void Stone(Canvas& canvas, int x0, int y0, int w, int h, Rgb base, unsigned seed, double grain);
    // A raised rim along the current path: light on its top-left side, dark on the bottom-right.
    // A negative strength cuts the path in as an engraved line instead.
    static void Bevel(cairo_t* cr, double width, double strength);

    // Strokes the current path as a groove `width` wide cut into stone, with a rim of `rim` colour.
    static void Groove(cairo_t* cr, double width, Rgb rim, Rgb floor);

    // Lettering centred on (cx, baseline). The line shrinks to fit maxWidth; returns the width drawn.
    static double Text(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double baseline,
                       double maxWidth = 1e9);
    // Lettering with its left edge at x.
    static double TextLeft(cairo_t* cr, const TextStyle& style, const std::string& text, double x, double baseline,
                           double maxWidth = 1e9);
    static double TextWidth(cairo_t* cr, const TextStyle& style, const std::string& text);
    // Selects the style's face and size with unhinted outlines, so widths do not depend on the machine.
    static void UseFace(cairo_t* cr, const TextStyle& style);
};
