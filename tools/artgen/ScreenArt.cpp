/*
 * Paints the instruction page, its small box and tick, and the logo images, each on its own canvas
 * that goes to the sink under an archive path once it is finished. Later drawing covers earlier
 * drawing, so the calls run from background to lettering and small pictures. Positions are fixed
 * pixel values tuned to one another, so moving one item usually means moving its neighbours too.
 * Cairo's line width and source persist between calls on a context, and several strokes rely on
 * that.
 */
#include "ScreenArt.h"

#include "DiscArt.h"
#include "ExtraArt.h"
#include "MarbleShader.h"
#include "MenuArt.h"
#include "Paint.h"
#include "Palette.h"

#include <cmath>

namespace {

// A disc seen small: the coloured plate, its four slots, and the marbles given (-1 for an empty slot).
void SmallDisc(Canvas& canvas, double cx, double cy, const GameColour& plate, const int marbles[4])
{
    cairo_t* cr = canvas.Cr();
    Paint::GlossyBall(cr, cx, cy, 24, plate.base);
    // The order is up, left, down, right, and `marbles` follows it. Each hole reaches 15 + 8.5 =
    // 23.5 from the centre, just inside the plate's radius of 24.
    const double slots[4][2] = {{0, -15}, {-15, 0}, {0, 15}, {15, 0}};
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, cx + slots[i][0], cy + slots[i][1], 8.5, 0, 2 * M_PI);
        Paint::Source(cr, Hex(0x101010));
        cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) {
        // The colour table is indexed directly, so the -1 of an empty slot must not get through.
        if (marbles[i] >= 0) {
            MarbleShader::Draw(canvas, cx + slots[i][0], cy + slots[i][1], 8, Palette::Colour(marbles[i]), Roll{});
        }
    }
}

}  // namespace

void ScreenArt::Make()
{
    MakeInstructions();
    MakeInstructionBox();
    MakeLogos();
}

void ScreenArt::MakeInstructions()
{
    Canvas canvas(640, 480, true);
    Paint::Stone(canvas, 0, 0, 640, 480, Hex(0x26323E), 91, 0.8);
    cairo_t* cr = canvas.Cr();
    // A stroke straddles its path, so this 3 pixel border covers 4.5 to 7.5 from the edge.
    cairo_rectangle(cr, 6, 6, 628, 468);
    cairo_set_line_width(cr, 3);
    Paint::Source(cr, Hex(0xE8C060), 0.4);
    cairo_stroke(cr);

    const TextStyle title = MenuArt::TitleStyle(faces_, 34);
    Paint::Text(cr, title, "HOW TO PLAY", 410, 44, 400);

    TextStyle body = Paint::Style(faces_.Condensed(), 16, 0xFFFFFF, 0xD8E4F0, 0, 1.5);
    body.shadowAlpha = 0.7;
    // Copied after the shadow is set, so headings share the body's face and shadow strength.
    TextStyle head = body;
    head.size = 18;
    head.top = Hex(0xFFF0A0);
    head.bottom = Hex(0xF0B030);

    struct Item {
        double x, y;
        const char* heading;
        const char* line1;
        const char* line2;
    };
    // Two columns 300 apart and rows 80 apart; the pictures further down use their own coordinates
    // and must be moved along with these.
    const Item items[] = {
        {30, 80, "Turn a disc", "Tap a disc: it makes a quarter turn,", "taking its marbles round with it."},
        {30, 160, "Shoot a marble out", "Tap a full slot to send its marble", "rolling out along the track."},
        {30, 240, "Steer with arrows", "Tap an arrow to turn it; marbles", "follow the way it points."},
        {30, 320, "Fill the discs", "Four marbles of one colour complete", "a disc. Fill every disc to win."},
        {330, 80, "Gold discs", "Completed in its own colour, a disc", "turns gold and scores the most."},
        {330, 160, "Gems", "Gems appear now and then: roll a", "marble over one to collect it."},
        {330, 240, "Hazards", "Bombs, gravitrons and trapdoors", "destroy marbles and cost points."},
        {330, 320, "The rail timer", "Free a slot under the rail in time:", "a marble kept waiting explodes."},
    };
    // Text starts 72 to the right of the item to leave room for its picture. With the limit of 220
    // the left column ends by 322 and the right one by 622, inside the border.
    for (const Item& item : items) {
        Paint::TextLeft(cr, head, item.heading, item.x + 72, item.y + 18, 220);
        Paint::TextLeft(cr, body, item.line1, item.x + 72, item.y + 40, 220);
        Paint::TextLeft(cr, body, item.line2, item.x + 72, item.y + 59, 220);
    }
    // The pictures beside each item.
    const int turning[4] = {0, 0, -1, 1};
    SmallDisc(canvas, 60, 112, Palette::Colour(0), turning);
    // Angles grow clockwise because y points down, so this runs from -144 to -36 degrees, over the
    // top of the disc. Radius 29 leaves a gap around the plate's 24.
    cairo_arc(cr, 60, 112, 29, -M_PI * 0.8, -M_PI * 0.2);
    cairo_set_line_width(cr, 3);
    Paint::Source(cr, Hex(0xFFF27A));
    cairo_stroke(cr);
    const int shooting[4] = {2, -1, -1, -1};
    SmallDisc(canvas, 60, 196, Palette::Colour(2), shooting);
    // The marble sits above the disc's top slot, which holds the same colour: its lower edge is at
    // 168 and the plate begins at 172.
    MarbleShader::Draw(canvas, 60, 160, 8, Palette::Colour(2), Roll{});
    ExtraArt::DrawArrow(cr, 60, 272, 1.3);
    Paint::Source(cr, Hex(0xFFB030));
    cairo_fill(cr);
    const int full[4] = {1, 1, 1, 1};
    SmallDisc(canvas, 60, 352, Palette::Colour(1), full);
    const int gold[4] = {3, 3, 3, 3};
    SmallDisc(canvas, 360, 112, Palette::Gold(), gold);
    DiscArt::DrawPiece(cr, 360, 112, 0.9, 1.0);
    Paint::Star(cr, 352, 190, 13, 6.5, 5, 0);
    Paint::Source(cr, Hex(0xF8C820));
    cairo_fill(cr);
    Paint::Star(cr, 375, 200, 8, 2, 4, 0.3);
    Paint::Source(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    Paint::GlossyBall(cr, 356, 274, 15, Hex(0x2A2A30));
    cairo_arc(cr, 378, 256, 7, 0, 2 * M_PI);
    Paint::Source(cr, Hex(0x7030C0));
    cairo_fill(cr);
    MarbleShader::Draw(canvas, 350, 352, 11, Palette::Colour(4), Roll{});
    // A ring open at the upper left: from -90 to 216 degrees is 306 of 360, or 85 percent. Its
    // stroke begins at x 361.5, just clear of the marble's edge at 361.
    cairo_arc(cr, 375, 352, 12, -M_PI / 2, M_PI * 1.2);
    cairo_set_line_width(cr, 3);
    Paint::Source(cr, Hex(0xF05030));
    cairo_stroke(cr);

    TextStyle go = MenuArt::TitleStyle(faces_, 26);
    // Only the face is replaced; the rest of the title style stays.
    go.face = faces_.Condensed();
    Paint::Text(cr, go, "Tap the screen to go on", 320, 440, 500);
    sink_.Add("/instructions/instructions_alap.png", canvas);
}

void ScreenArt::MakeInstructionBox()
{
    // Drawn at (19, 0); the tick at (139, 0) fills the square at x 120 of the box.
    Canvas box(160, 36, true);
    cairo_t* cr = box.Cr();
    // Starting at y -8 puts the upper rounded corners and the top edge off the canvas, so only the
    // sides and the rounded bottom show.
    Paint::RoundedRect(cr, 1, -8, 158, 43, 8);
    Paint::Source(cr, Hex(0x0C1016), 0.85);
    // The path is kept so that the same outline can be stroked next.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    Paint::Source(cr, Hex(0xE8C060));
    cairo_stroke(cr);
    const TextStyle caption = Paint::Style(faces_.Condensed(), 13, 0xFFFFFF, 0xD0DCE8);
    // The width limit ends the caption by x 114, short of the square at 121.
    Paint::TextLeft(cr, caption, "Do not show", 8, 15, 106);
    Paint::TextLeft(cr, caption, "these again", 8, 30, 106);
    Paint::RoundedRect(cr, 121, 2, 28, 28, 4);
    Paint::Source(cr, Hex(0x202830));
    cairo_fill_preserve(cr);
    Paint::Source(cr, Hex(0xE8C060));
    // Still uses the 1.5 line width set for the box's outline.
    cairo_stroke(cr);
    sink_.Add("/instructions/instructionsNotShow.png", box);

    Canvas tick(30, 30, true);
    cr = tick.Cr();
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, 24, 24);
    cairo_move_to(cr, 24, 8);
    cairo_line_to(cr, 8, 24);
    // Round caps add half the line width beyond each end, so the wider stroke reaches from 5 to 27
    // and stays within the 30 pixel canvas.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    Paint::Source(cr, Hex(0x200808));
    // The wide dark stroke goes first and keeps the path; the 3.5 stroke over it leaves a dark rim
    // of 1.25 on either side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    Paint::Source(cr, Hex(0xFF5A40));
    cairo_stroke(cr);
    sink_.Add("/instructions/instructionsNON_x.png", tick);
}

void ScreenArt::MakeLogos()
{
    {
        Canvas studio(640, 480, false);
        cairo_t* cr = studio.Cr();
        // The corners lie 400 from the centre, so the outer radius of 420 keeps the fade going
        // right to the edge of the picture.
        cairo_pattern_t* p = cairo_pattern_create_radial(320, 240, 20, 320, 240, 420);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.12, 0.16, 0.22);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.0, 0.0, 0.02);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        // The context holds its own reference to the pattern, so this releases only the one made
        // here.
        cairo_pattern_destroy(p);
        MenuArt::DrawStudioMark(studio, faces_, 320, 230, 2.6);
        const TextStyle small = Paint::Style(faces_.Condensed(), 18, 0x8AA0B8, 0x5A7088);
        Paint::Text(cr, small, "presents", 320, 320);
        sink_.Add("/logo/tq7m.png", studio);
    }
    {
        Canvas title(640, 480, false);
        Paint::Stone(title, 0, 0, 640, 480, Hex(0x2A3848), 5, 0.9);
        cairo_t* cr = title.Cr();
        // The inner circle is centred 20 higher than the outer one, which shifts the light
        // upwards. Both stops are translucent, so the stone still shows through.
        cairo_pattern_t* p = cairo_pattern_create_radial(320, 220, 30, 320, 240, 420);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.5, 0.6, 0.8, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.7);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        MenuArt::DrawTitle(cr, faces_, 320, 250, 96, 600);
        for (int c = 0; c < Palette::kMarbles; ++c) {
            // Seven marbles 48 apart run from 176 to 464, with the fourth at 320, the middle of
            // the screen. The last argument differs for each, from 0 to about 4.2.
            MarbleShader::Draw(title, 176 + c * 48, 320, 17, Palette::Colour(c), Roll{false, c * 0.7});
        }
        sink_.Add("/logo/owlrise.png", title);
    }
    // Uniform white at the same 640 by 480 size as both logos.
    Canvas weight(640, 480, false);
    cairo_set_source_rgb(weight.Cr(), 1, 1, 1);
    cairo_paint(weight.Cr());
    sink_.Add("/logo/tq7m_alfa.png", weight);
}
