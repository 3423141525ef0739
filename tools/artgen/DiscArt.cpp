/*
 * Draws the discs, the hatching egg, the crystal piece and the tap hint, each image on a fresh
 * transparent canvas that goes to the sink once finished. A disc starts as a plate shaded pixel by
 * pixel, over which cairo then draws the slots and the hub; the order matters, because the pixel
 * pass replaces what is under it. DrawPiece serves both the emerging animation and the still
 * images, so the animation ends on the finished piece. Animation files are numbered from 1 while
 * the frame counters run from 0.
 */
#include "DiscArt.h"

#include "MarbleShader.h"
#include "Paint.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDisc = 80;
constexpr double kPlate = 39.5;
// Centres of the four slots at rest: top, left, bottom, right.
const double kSlots[4][2] = {{39.5, 13.5}, {13.5, 40.5}, {40.5, 66.5}, {66.5, 39.5}};

// The plate is a low dome of the colour's own material, its motif showing between the slots and
// running round its rim, where the slot marbles leave it in sight.
void ShadePlate(Canvas& canvas, const GameColour& colour)
{
    // Nine samples per pixel: colour is averaged over those that hit the plate, and their share
    // becomes the alpha. A border pixel with 6 of 9 inside gets alpha 0.67, so the edge is smooth
    // without being darkened by the empty samples.
    constexpr int kSamples = 3;
    canvas.BeginPixels();
    for (int y = 0; y < kDisc; ++y) {
        for (int x = 0; x < kDisc; ++x) {
            double r = 0, g = 0, b = 0;
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double u = (x + (sx + 0.5) / kSamples - 40) / kPlate;
                    const double v = (y + (sy + 0.5) / kSamples - 40) / kPlate;
                    const double rr = u * u + v * v;
                    if (rr >= 1)
                        continue;
                    const double w = std::sqrt(1 - rr);
                    // Scaling by 0.45 flattens the dome for lighting only: at the rim nz is still
                    // about 0.89, while the motif lookup uses the full sphere's w.
                    const double nx = u * 0.45, ny = v * 0.45, nz = std::sqrt(1 - nx * nx - ny * ny);
                    Rgb body = MarbleShader::BodyColour(colour, u, v, w);
                    if (rr > 0.80) {
                        // The rim: the marble's motif running round the plate's edge.
                        const double n = std::sqrt(rr + 0.12);
                        // Dividing by n brings (u, v, 0.35) back to about unit length, since 0.35
                        // squared is roughly the 0.12 added under the root. The fixed low height
                        // makes the lookup follow a band round the sphere instead of running down
                        // to its outline.
                        body = MarbleShader::BodyColour(colour, u / n, v / n, 0.35 / n);
                    }
                    Rgb c = MarbleShader::Light(body, nx, ny, nz, 0.6);
                    if (rr > 0.96)
                        c = Darker(c, 0.45);  // the plate's edge
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++inside;
                }
            }
            if (inside > 0) {
                canvas.Put(x, y, Rgb{r / inside, g / inside, b / inside}, inside / double(kSamples * kSamples));
            }
        }
    }
    canvas.EndPixels();
}

}  // namespace

void DiscArt::Make()
{
    static const char* kMembers[] = {"/elements/disc/tarcsa_red.png",  "/elements/disc/tarcsa_green.png",
                                     "/elements/disc/tarcsa_blue.png", "/elements/disc/tarcsa_yellow.png",
                                     "/elements/disc/tarcsa_pink.png", "/elements/disc/tarcsa_silver.png"};
    // The names follow the palette's order, so a colour added there needs a name here at the same
    // index.
    for (int c = 0; c < Palette::kColours; ++c)
        MakeDisc(kMembers[c], Palette::Colour(c));
    MakeDisc("/elements/disc/tarcsa_gold.png", Palette::Gold());
    MakeEgg();
    MakeEmerging();
    MakePieces();
    MakeHint();
}

void DiscArt::MakeDisc(const std::string& member, const GameColour& colour)
{
    Canvas canvas(kDisc, kDisc, true);
    ShadePlate(canvas, colour);
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    // The top slot's cup reaches from y -1 to 28, past the plate's edge, so this clip trims the
    // cups to the disc.
    cairo_arc(cr, 40, 40, kPlate - 0.5, 0, 2 * M_PI);
    cairo_clip(cr);
    for (const auto& slot : kSlots) {
        // A cup for one marble, sunk into the colour: dark at its heart, lit on its far wall.
        const Rgb deep = Darker(colour.base, 0.45), wall = Darker(colour.base, 0.15);
        // The inner circle sits 3 pixels up and left of the outer one, which moves the dark heart
        // that way. The tone is darkest at 0.75, then rises to the lighter wall at the edge.
        cairo_pattern_t* cup = cairo_pattern_create_radial(slot[0] - 3, slot[1] - 3, 2, slot[0], slot[1], 15);
        cairo_pattern_add_color_stop_rgb(cup, 0, deep.r, deep.g, deep.b);
        cairo_pattern_add_color_stop_rgb(cup, 0.75, Darker(deep, 0.25).r, Darker(deep, 0.25).g, Darker(deep, 0.25).b);
        cairo_pattern_add_color_stop_rgb(cup, 1, wall.r, wall.g, wall.b);
        cairo_arc(cr, slot[0], slot[1], 14.5, 0, 2 * M_PI);
        cairo_set_source(cr, cup);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(cup);
        cairo_set_line_width(cr, 1.5);
        Paint::Source(cr, Darker(colour.base, 0.7), 0.9);
        cairo_stroke(cr);
    }
    // The hub the egg sits on: a collar, and in it the marble's own face with its motif.
    cairo_arc(cr, 40, 40, 15, 0, 2 * M_PI);
    Paint::Source(cr, Darker(colour.base, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    MarbleShader::Draw(canvas, 40, 40, 13, colour, Roll{});
    sink_.Add(member, canvas);
}

void DiscArt::MakeEgg()
{
    constexpr int kFrames = 17;
    const Rgb shell = Hex(0xF4EEDC), speckle = Hex(0xB7A98C);
    for (int f = 0; f < kFrames; ++f) {
        Canvas canvas(30, 30, true);
        cairo_t* cr = canvas.Cr();
        // 0: whole; 1-5: cracking; 6-12: the top lifts off and fades; 13-16: the open cup.
        const double open = std::clamp((f - 5) / 7.0, 0.0, 1.0);
        // Leaves the ellipse in the current path without painting it. The scale is undone before
        // returning, so later gradients and strokes keep their normal size; the shell is 21 pixels
        // wide and 26 high.
        auto eggPath = [&](double yShift) {
            cairo_save(cr);
            cairo_translate(cr, 15, 15.5 + yShift);
            cairo_scale(cr, 10.5, 13);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        };
        // Fills whatever path is current. The gradient is placed in the coordinates in force at
        // the call, so a translation set beforehand carries the shading along.
        auto shade = [&](double alpha) {
            cairo_pattern_t* p = cairo_pattern_create_radial(11, 10, 1, 15, 15, 14);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
            cairo_pattern_add_color_stop_rgba(p, 0.6, shell.r, shell.g, shell.b, alpha);
            cairo_pattern_add_color_stop_rgba(p, 1, speckle.r * 0.8, speckle.g * 0.8, speckle.b * 0.8, alpha);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        };
        // The lower half always stays.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 15, 30, 15);
        cairo_clip(cr);
        eggPath(0);
        shade(1);
        cairo_restore(cr);
        if (f >= 6) {
            // Inside of the open cup.
            cairo_save(cr);
            cairo_translate(cr, 15, 15);
            cairo_scale(cr, 9.5, 3.2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            Paint::Source(cr, Hex(0x6A5A8A));
            cairo_fill(cr);
        }
        // The top half, lifting and fading once the shell has cracked.
        const double topAlpha = 1 - open;
        // open is 0 up to frame 5 and 1 from frame 12, so this runs for frames 0 to 11. Frame 6
        // has open 1 / 7: a shift of about 1.3 pixels at alpha 0.86.
        if (topAlpha > 0) {
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, 30, 15.5 + 0.3);
            cairo_clip(cr);
            eggPath(0);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, 0, -open * 9);
            cairo_rectangle(cr, 0, 0, 30, 15.8);
            cairo_clip(cr);
            eggPath(0);
            shade(topAlpha);
            cairo_restore(cr);
        }
        // Speckles and, from frame 1, the crack running round the middle.
        const double spots[][2] = {{10, 20}, {19, 22}, {14, 25}, {20, 17}, {9, 16}};
        for (const auto& s : spots) {
            cairo_arc(cr, s[0], s[1], 1.0, 0, 2 * M_PI);
            Paint::Source(cr, speckle, 0.8);
            cairo_fill(cr);
        }
        if (f >= 1 && f <= 12) {
            // Half the crack's width, growing from 2 pixels at frame 1 to 10 at frame 5. Points
            // come every 2 pixels and switch between y 16.5 and 13.5, so frame 1 runs from x 13 to
            // 17 with a single peak.
            const int teeth = std::min(f, 5) * 2;
            cairo_move_to(cr, 15 - teeth, 15.5);
            for (int i = 0; i <= teeth * 2; i += 2)
                cairo_line_to(cr, 15 - teeth + i, (i / 2) % 2 ? 13.5 : 16.5);
            cairo_set_line_width(cr, 1.2);
            Paint::Source(cr, Hex(0x5A4A30), topAlpha > 0 ? 1.0 : 0.6);
            cairo_stroke(cr);
        }
        if (f >= 5 && f <= 12) {
            // A glimmer escapes the crack.
            const double glow = std::sin((f - 5) / 7.0 * M_PI);
            Paint::Glow(cr, 15, 13, 12, Rgb{0.8, 0.7, 1.0}, 0.8 * glow);
        }
        sink_.Add(ArtSink::Numbered("/particle/pete/pete_01.png", f + 1), canvas);
    }
}

// All measures grow with scale about the centre: tip to foot is 29 pixels at scale 1, and the
// outline adds half a pixel at either end. The line width, cap and join set here stay on the
// context after the call.
void DiscArt::DrawPiece(cairo_t* cr, double cx, double cy, double scale, double alpha)
{
    const double h = 14.5 * scale, w = 10 * scale, waist = -3 * scale;
    const Rgb facets[] = {Hex(0xC9B6FF), Hex(0x8E64F0), Hex(0x6A3FD0), Hex(0x4B2AA0)};
    // Four facets of a double pyramid: upper left, upper right, lower left, lower right.
    const double pts[4][3][2] = {
        {{0, -h}, {-w, waist}, {0, waist + 2 * scale}},
        {{0, -h}, {w, waist}, {0, waist + 2 * scale}},
        {{-w, waist}, {0, h}, {0, waist + 2 * scale}},
        {{w, waist}, {0, h}, {0, waist + 2 * scale}},
    };
    const int order[4] = {0, 1, 2, 3};
    for (int i : order) {
        cairo_move_to(cr, cx + pts[i][0][0], cy + pts[i][0][1]);
        cairo_line_to(cr, cx + pts[i][1][0], cy + pts[i][1][1]);
        cairo_line_to(cr, cx + pts[i][2][0], cy + pts[i][2][1]);
        cairo_close_path(cr);
        Paint::Source(cr, facets[i], alpha);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, cy - h);
    cairo_line_to(cr, cx - w, cy + waist);
    cairo_line_to(cr, cx, cy + h);
    cairo_line_to(cr, cx + w, cy + waist);
    cairo_close_path(cr);
    // The floor keeps the outline visible on small pieces: at scale 0.25 it is 0.6 wide, not 0.25.
    cairo_set_line_width(cr, std::max(0.6, scale));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::Source(cr, Hex(0x2A1460), alpha);
    cairo_stroke(cr);
    // A glint on the lit facet.
    cairo_move_to(cr, cx - w * 0.25, cy - h * 0.55);
    cairo_line_to(cr, cx - w * 0.55, cy + waist * 0.6);
    cairo_set_line_width(cr, 1.4 * scale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::Source(cr, Rgb{1, 1, 1}, 0.8 * alpha);
    cairo_stroke(cr);
}

void DiscArt::MakeEmerging()
{
    constexpr int kFrames = 13;
    for (int f = 0; f < kFrames; ++f) {
        Canvas canvas(kDisc, kDisc, true);
        cairo_t* cr = canvas.Cr();
        const double t = f / 12.0;
        // Rays burst out as the piece rises from the egg to its resting size.
        const double rays = std::sin(t * M_PI);
        // Each wedge goes from the centre to a short arc, 30 degrees on from the last. They gather
        // in one path, so a single fill gives them one even opacity; their reach grows from 14 to
        // 38 pixels, still within the canvas.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6 + t * 0.8;
            cairo_move_to(cr, 40, 40);
            cairo_arc(cr, 40, 40, 14 + 24 * t, a - 0.07, a + 0.07);
            cairo_close_path(cr);
        }
        Paint::Source(cr, Hex(0xE6DCFF), 0.55 * rays);
        cairo_fill(cr);
        Paint::Glow(cr, 40, 40, 26, Rgb{0.85, 0.78, 1}, 0.7 * rays);
        // Starts at quarter size, 6 pixels low and 30 percent opaque. It is solid from frame 9 on,
        // and frame 12 has it centred at full size with the rays back at zero.
        DrawPiece(cr, 40, 40 + 6 * (1 - t), 0.25 + 0.75 * t, std::min(1.0, 0.3 + t));
        sink_.Add(ArtSink::Numbered("/particle/quoral_out/quoral_out_01.png", f + 1), canvas);
    }
}

void DiscArt::MakePieces()
{
    {
        Canvas canvas(30, 34, true);
        DrawPiece(canvas.Cr(), 15, 17, 1.0, 1.0);
        sink_.Add("/elements/quoralith_game.png", canvas);
    }
    Canvas icon(32, 36, true);
    cairo_t* cr = icon.Cr();
    Paint::Glow(cr, 16, 18, 17, Rgb{1, 0.95, 0.7}, 0.65);
    DrawPiece(cr, 16, 18, 1.1, 1.0);
    sink_.Add("/elements/quoralith.png", icon);
}

void DiscArt::MakeHint()
{
    Canvas canvas(kDisc, kDisc, true);
    cairo_t* cr = canvas.Cr();
    const Rgb hint = Hex(0xFFF27A);
    cairo_arc(cr, 40, 40, 36, 0, 2 * M_PI);
    Paint::HaloStroke(cr, hint, 3);
    // Two arrowheads on the ring: a tap turns the disc anticlockwise.
    for (int i = 0; i < 2; ++i) {
        // Angles of -45 and 135 degrees put the heads at the upper right and lower left. y grows
        // downwards, so at -45 degrees the tangent (-0.71, -0.71) points up and left, which is
        // anticlockwise on screen.
        const double a = -M_PI / 4 + i * M_PI;
        const double x = 40 + 36 * std::cos(a), y = 40 + 36 * std::sin(a);
        const double tx = std::sin(a), ty = -std::cos(a);  // anticlockwise tangent
        const double nx = std::cos(a), ny = std::sin(a);
        cairo_move_to(cr, x + tx * 8, y + ty * 8);
        cairo_line_to(cr, x - tx * 2 + nx * 6, y - ty * 2 + ny * 6);
        cairo_line_to(cr, x - tx * 2 - nx * 6, y - ty * 2 - ny * 6);
        cairo_close_path(cr);
        Paint::Source(cr, Rgb{0, 0, 0}, 0.5);
        cairo_set_line_width(cr, 2);
        // The fill afterwards covers the inner half of this 2-pixel line, leaving a 1-pixel dark
        // rim.
        cairo_stroke_preserve(cr);
        Paint::Source(cr, hint);
        cairo_fill(cr);
    }
    sink_.Add("/elements/clickme_disc.png", canvas);
}
