/*
 * Paints the menu and loading-screen pictures onto canvases and passes each to the sink under the
 * name it is stored by. Make runs the steps one after another; they share only the sink and the
 * font faces, so none relies on another's result. Most shapes follow one pattern: build a path,
 * fill it while preserving it, then stroke the same path as an outline. Panel, MakeButton and
 * Lettering keep the look uniform, and the static title and studio-mark painters take their faces
 * as arguments so they work without a MenuArt.
 */
#include "MenuArt.h"

#include "MarbleShader.h"
#include "Paint.h"
#include "Palette.h"

#include <cmath>

namespace {

const Rgb kGold = Hex(0xE8C060);
const Rgb kSlate = Hex(0x22303E);

TextStyle Lettering(cairo_font_face_t* face, double size, uint32_t top, uint32_t bottom)
{
    return Paint::Style(face, size, top, bottom, 3, 2);
}

// Only builds the path and sets the pen; the caller picks a source and strokes. Round caps reach
// half the width past both end points.
void Capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

}  // namespace

void MenuArt::Make()
{
    MakeBackground();
    MakeButtons();
    MakeOptions();
    MakePanels();
    MakeKeyboard();
    MakeHands();
    MakeLogos();
    MakeLoadingBars();
}

void MenuArt::MakeBackground()
{
    Canvas canvas(640, 480, false);
    // The stone goes down first because it writes whole pixels, and the light and grooves are then
    // blended over it. The fixed seed gives the same grain on each run.
    Paint::Stone(canvas, 0, 0, 640, 480, Hex(0x2A3848), 77, 0.9);
    cairo_t* cr = canvas.Cr();
    // A pool of light behind the buttons, darker toward the corners.
    cairo_pattern_t* light = cairo_pattern_create_radial(320, 260, 40, 320, 260, 420);
    cairo_pattern_add_color_stop_rgba(light, 0, 0.45, 0.60, 0.75, 0.45);
    // Offset 0.6 lies 40 + 0.6 * 380 = 268 pixels from the centre. The upper corners, about 412
    // away, get almost the full black of the last stop at 420.
    cairo_pattern_add_color_stop_rgba(light, 0.6, 0.10, 0.15, 0.25, 0.1);
    cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.6);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this releases only the one from
    // creation.
    cairo_pattern_destroy(light);
    // Faint grooves sweeping round the screen, as on the board.
    for (int i = 0; i < 3; ++i) {
        // The centre lies 80 pixels below the screen, so only the upper part of each circle shows.
        // Radii 300, 370 and 440 peak at y 260, 190 and 120.
        cairo_arc(cr, 320, 560, 300 + i * 70, M_PI * 1.05, M_PI * 1.95);
        cairo_set_line_width(cr, 22);
        Paint::Source(cr, Rgb{0, 0, 0}, 0.18);
        cairo_stroke(cr);
        // Half the groove's width of 22 is 11, which puts this thin gold line on the groove's
        // inner edge.
        cairo_arc(cr, 320, 560, 300 + i * 70 - 11, M_PI * 1.05, M_PI * 1.95);
        cairo_set_line_width(cr, 1.5);
        Paint::Source(cr, kGold, 0.15);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 6, 6, 628, 468);
    cairo_set_line_width(cr, 3);
    Paint::Source(cr, kGold, 0.35);
    cairo_stroke(cr);
    sink_.Add("/menu/main_menu_alap.png", canvas);
}

// One routine draws all three looks at the size it is given, so pictures of the same button can
// replace each other without shifting.
void MenuArt::MakeButton(const std::string& member, int w, int h, const std::string& text, Look look)
{
    Canvas canvas(w, h, true);
    cairo_t* cr = canvas.Cr();
    // The inset leaves room for the 2-pixel outline, half of which falls outside the path.
    Paint::RoundedRect(cr, 2, 3, w - 4, h - 6, 10);
    if (look == Look::Armed) {
        Paint::VerticalGradient(cr, 3, h - 3, Hex(0xFFE9A0), Hex(0xD8881A), 0.95);
    } else if (look == Look::Disabled) {
        Paint::VerticalGradient(cr, 3, h - 3, Hex(0x4A4E54), Hex(0x2A2C30), 0.75);
    } else {
        Paint::VerticalGradient(cr, 3, h - 3, Hex(0x3C5268), kSlate, 0.85);
    }
    // Preserving the path lets the stroke below follow the same outline; a plain fill would clear
    // it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    Paint::Source(cr, look == Look::Disabled ? Hex(0x6A6E74) : kGold);
    cairo_stroke(cr);
    // The normal lettering, kept unless one of the two looks below replaces it.
    TextStyle style = Lettering(faces_.Condensed(), h * 0.52, 0xFFFFFF, 0xB8D0E8);
    if (look == Look::Armed)
        style = Lettering(faces_.Condensed(), h * 0.52, 0xFFFFFF, 0xFFF0C0);
    if (look == Look::Disabled)
        style = Lettering(faces_.Condensed(), h * 0.52, 0x9A9EA4, 0x6A6E74);
    // Size, baseline and width follow the button: at 76 x 45 the letters are 23.4 high on baseline
    // 30.6, and text wider than 60 is squeezed to fit.
    Paint::Text(cr, style, text, w / 2.0, h * 0.68, w - 16);
    sink_.Add(member, canvas);
}

void MenuArt::MakeButtons()
{
    // a names the armed picture and b the normal one, as the loop below pairs them.
    struct Button {
        const char* a;
        const char* b;
        int w, h;
        const char* text;
    };
    static const Button kButtons[] = {
        {"/menu/mm_newGame_a.png", "/menu/mm_newGame_b.png", 160, 45, "NEW GAME"},
        {"/menu/mm_continueGame_a.png", "/menu/mm_continueGame_b.png", 198, 45, "CONTINUE"},
        {"/menu/mm_options_a.png", "/menu/mm_options_b.png", 102, 45, "OPTIONS"},
        {"/menu/mm_halloffame_a.png", "/menu/mm_halloffame_b.png", 192, 45, "HALL OF FAME"},
        {"/menu/mm_exit_a.png", "/menu/mm_exit_b.png", 76, 45, "EXIT"},
        {"/menu/mg_steppingstones_a.png", "/menu/mg_steppingstones_b.png", 222, 45, "STEPPING STONES"},
        {"/menu/mg_freegame_a.png", "/menu/mg_freegame_b.png", 154, 45, "FREE GAME"},
        {"/menu/back_a.png", "/menu/back_b.png", 110, 45, "BACK"},
        {"/menu/mo_gamehelp_a.png", "/menu/mo_gamehelp_b.png", 170, 45, "GAME HELP"},
    };
    for (const Button& b : kButtons) {
        MakeButton(b.a, b.w, b.h, b.text, Look::Armed);
        MakeButton(b.b, b.w, b.h, b.text, Look::Normal);
    }
    // Must repeat the size and caption of the FREE GAME row above, as nothing ties the two
    // together.
    MakeButton("/menu/mg_freegame_d.png", 154, 45, "FREE GAME", Look::Disabled);

    // The list arrows of the continue page.
    for (int down = 0; down < 2; ++down) {
        for (int armed = 0; armed < 2; ++armed) {
            Canvas canvas(32, 45, true);
            cairo_t* cr = canvas.Cr();
            Paint::RoundedRect(cr, 1, 3, 30, 39, 8);
            Paint::VerticalGradient(cr, 3, 42, armed ? Hex(0xFFE9A0) : Hex(0x3C5268), armed ? Hex(0xD8881A) : kSlate,
                                    0.9);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2);
            Paint::Source(cr, kGold);
            cairo_stroke(cr);
            // y grows downward, so the down arrow has its tip at 32 below a base at 15, and the up
            // arrow its tip at 13 above a base at 30. Both are 17 pixels tall.
            const double tip = down ? 32 : 13, base = down ? 15 : 30;
            cairo_move_to(cr, 16, tip);
            cairo_line_to(cr, 26, base);
            cairo_line_to(cr, 6, base);
            cairo_close_path(cr);
            Paint::Source(cr, Rgb{1, 1, 1});
            cairo_fill(cr);
            const char* member = down ? (armed ? "/menu/mc_down_a.png" : "/menu/mc_down_b.png")
                                      : (armed ? "/menu/mc_up_a.png" : "/menu/mc_up_b.png");
            sink_.Add(member, canvas);
        }
    }

    // A red plate in place of the slate one, otherwise built in the same way as a button.
    Canvas notice(248, 40, true);
    cairo_t* cr = notice.Cr();
    Paint::RoundedRect(cr, 2, 2, 244, 36, 10);
    Paint::VerticalGradient(cr, 2, 38, Hex(0xC83A2A), Hex(0x7A1A10), 0.92);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    Paint::Source(cr, kGold);
    cairo_stroke(cr);
    Paint::Text(cr, Lettering(faces_.Condensed(), 20, 0xFFFFFF, 0xFFD8C8), "NAME ALREADY TAKEN", 124, 27, 230);
    sink_.Add("/menu/ExistingPlayer.png", notice);
}

void MenuArt::MakeOptions()
{
    // Slider labels: the bar is drawn 100 pixels to the right, 10 below the top.
    for (const auto& [member, text] :
         {std::pair{"/menu/mo_music.png", "MUSIC"}, std::pair{"/menu/mo_sound.png", "SOUND"}}) {
        Canvas canvas(96, 34, true);
        // Starting at x 2 with at most 90 pixels, the caption ends by 92 and leaves its 2-pixel
        // shadow room on the 96-pixel canvas.
        Paint::TextLeft(canvas.Cr(), Lettering(faces_.Condensed(), 22, 0xFFFFFF, 0xB8D0E8), text, 2, 28, 90);
        sink_.Add(member, canvas);
    }
    // Tick boxes: the caption, and the box at x 154 to 178 that the tick is drawn into.
    for (const auto& [member, text] :
         {std::pair{"/menu/mo_shadows.png", "SHADOWS"}, std::pair{"/menu/mo_specFX.png", "SPECIAL FX"}}) {
        Canvas canvas(185, 34, true);
        cairo_t* cr = canvas.Cr();
        // The limit of 144 stops the caption at x 146, short of the box whose outline starts at
        // 152.
        Paint::TextLeft(cr, Lettering(faces_.Condensed(), 22, 0xFFFFFF, 0xB8D0E8), text, 2, 26, 144);
        // The 2-pixel outline takes one pixel inward on each side, so this 26-pixel square leaves
        // a clear 24 x 24 inside, the size of the tick picture below.
        Paint::RoundedRect(cr, 153, 3, 26, 26, 4);
        Paint::Source(cr, Hex(0x0C1218), 0.85);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        Paint::Source(cr, kGold);
        cairo_stroke(cr);
        sink_.Add(member, canvas);
    }
    {
        Canvas tick(24, 24, true);
        cairo_t* cr = tick.Cr();
        cairo_move_to(cr, 4, 13);
        cairo_line_to(cr, 10, 19);
        cairo_line_to(cr, 20, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 6);
        Paint::Source(cr, Hex(0x0A1A0A));
        // The dark stroke keeps the path so the narrower green one can run over its middle,
        // leaving (6 - 3.5) / 2 = 1.25 pixels of dark edge on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 3.5);
        Paint::Source(cr, Hex(0x5CF07A));
        cairo_stroke(cr);
        sink_.Add("/menu/fullscreen_X.png", tick);
    }
    // The slider bar: filled and empty share the filled bar's outline.
    for (int filled = 0; filled < 2; ++filled) {
        Canvas bar(126, 20, true);
        cairo_t* cr = bar.Cr();
        // The path is set before the choice of colours, so the two bars cannot differ in shape.
        Paint::RoundedRect(cr, 1, 3, 124, 14, 7);
        if (filled) {
            Paint::VerticalGradient(cr, 3, 17, Hex(0xB8FFA0), Hex(0x20A040));
        } else {
            Paint::VerticalGradient(cr, 3, 17, Hex(0x0A0E12), Hex(0x2A3440));
        }
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        Paint::Source(cr, kGold);
        cairo_stroke(cr);
        sink_.Add(filled ? "/menu/Slider_a.png" : "/menu/Slider_b.png", bar);
    }
    Canvas pointer(15, 12, true);
    cairo_t* cr = pointer.Cr();
    // A triangle pointing down, with its tip centred at x 7.5 on the 15-pixel canvas.
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 14, 1);
    cairo_line_to(cr, 7.5, 11);
    cairo_close_path(cr);
    Paint::Source(cr, Hex(0xFFE070));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    Paint::Source(cr, Hex(0x3A2A08));
    cairo_stroke(cr);
    sink_.Add("/menu/Slider_triangle.png", pointer);
}

// Draws a translucent plate from the origin of the current context. An empty title leaves out both
// the heading and the line beneath it, which is how the keyboard uses it.
void MenuArt::Panel(cairo_t* cr, double w, double h, const std::string& title)
{
    Paint::RoundedRect(cr, 2, 2, w - 4, h - 4, 14);
    Paint::VerticalGradient(cr, 0, h, Hex(0x18222E), Hex(0x0C1016), 0.82);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Paint::Source(cr, kGold);
    cairo_stroke(cr);
    if (!title.empty()) {
        Paint::Text(cr, Lettering(faces_.Condensed(), 24, 0xFFF4C0, 0xE0A030), title, w / 2, 36, w - 20);
        // A 1-pixel line centred on y 45.5 covers exactly the row from 45 to 46; on a whole number
        // it would blur across two rows.
        cairo_move_to(cr, 16, 45.5);
        cairo_line_to(cr, w - 16, 45.5);
        cairo_set_line_width(cr, 1);
        Paint::Source(cr, kGold, 0.6);
        cairo_stroke(cr);
    }
}

void MenuArt::MakePanels()
{
    {
        // On screen at (213, 163): "RESUME GAME" at y 215, names from y 245, arrows at x 419.
        Canvas canvas(214, 277, true);
        Panel(canvas.Cr(), 214, 277, "PLAYERS");
        sink_.Add("/menu/PlayerAlap.png", canvas);
    }
    {
        // On screen at (174, 168): rows of name and score from y 215.
        Canvas canvas(292, 300, true);
        Panel(canvas.Cr(), 292, 300, "HALL OF FAME");
        sink_.Add("/menu/hallofFameAlap.png", canvas);
    }
    // Lettering alone on a transparent canvas, without a panel behind it.
    Canvas caption(232, 50, true);
    cairo_t* cr = caption.Cr();
    Paint::Text(cr, Lettering(faces_.Condensed(), 30, 0xFFF4C0, 0xE0A030), "ENTER YOUR NAME", 116, 36, 226);
    sink_.Add("/menu/enterurname.png", caption);
}

void MenuArt::MakeKeyboard()
{
    Canvas canvas(460, 110, true);
    cairo_t* cr = canvas.Cr();
    Panel(cr, 460, 110, "");
    const TextStyle letter = Lettering(faces_.Condensed(), 20, 0xFFFFFF, 0xC8D8E8);
    // x, y and w describe the key's cell; the plate is inset by 2 pixels, so neighbouring cells
    // show a 4-pixel gap. Cells start 33 pixels apart from row to row.
    auto key = [&](double x, double y, double w, const std::string& text) {
        Paint::RoundedRect(cr, x + 2, y + 2, w - 4, 28, 5);
        Paint::VerticalGradient(cr, y + 2, y + 30, Hex(0x3C5268), kSlate, 0.95);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        Paint::Source(cr, kGold, 0.8);
        cairo_stroke(cr);
        Paint::Text(cr, letter, text, x + w / 2, y + 24, w - 8);
    };
    // A to N: the last cell starts at 6 + 32 * 13 = 422 and ends at 454, leaving the same 6-pixel
    // margin on the right as on the left.
    for (int i = 0; i < 14; ++i)
        key(6 + 32 * i, 6, 32, std::string(1, char('A' + i)));
    // O to Z: starting one cell further in keeps these keys under the columns above, and ending at
    // 422 leaves 38 pixels on both sides.
    for (int i = 0; i < 12; ++i)
        key(38 + 32 * i, 39, 32, std::string(1, char('O' + i)));
    key(6, 72, 136, "ENTER");
    key(144, 72, 160, "SPACE");
    key(316, 72, 136, "DELETE");
    sink_.Add("/menu/entername_matrix.png", canvas);
}

void MenuArt::MakeHands()
{
    // A stone hand cupping the ball drawn at the image's top-left (64 x 64), drawn over it: palm
    // under the ball, thumb and fingers curled up its sides. The right hand is its mirror image.
    for (int right = 0; right < 2; ++right) {
        Canvas canvas(64, 124, true);
        cairo_t* cr = canvas.Cr();
        if (right) {
            // Together these map x to 64 - x, so the wrist edge at 20 lands on 44. The translation
            // has to come first; in the other order the hand would fall left of the canvas.
            cairo_translate(cr, 64, 0);
            cairo_scale(cr, -1, 1);
        }
        const Rgb stone = Hex(0x8A8070);
        // Wrist and palm in one piece, its upper edge following the ball's underside.
        cairo_move_to(cr, 20, 124);
        // The outline runs up the left side of the wrist, along the ball's underside and down the
        // right side.
        cairo_curve_to(cr, 20, 110, 16, 100, 10, 90);
        cairo_curve_to(cr, 4, 80, 1, 68, 2, 54);
        // The negative direction passes through the lowest point of the circle. Radius 29 against
        // the ball's 32 makes the palm overlap the ball by 3 pixels, so no gap opens between them.
        cairo_arc_negative(cr, 32, 32, 29, M_PI * 0.86, M_PI * 0.14);
        cairo_curve_to(cr, 63, 68, 60, 80, 54, 90);
        cairo_curve_to(cr, 48, 100, 44, 110, 44, 124);
        cairo_close_path(cr);
        Paint::VerticalGradient(cr, 40, 124, Lighter(stone, 0.2), Darker(stone, 0.45));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        Paint::Source(cr, Hex(0x2A261E));
        cairo_stroke(cr);
        // Thumb on one side, three fingers on the other.
        const double strokes[][5] = {{7, 62, 5, 38, 11}, {54, 58, 59, 36, 9}, {50, 68, 58, 48, 9}, {44, 74, 54, 60, 9}};
        // A row holds the two end points and the width. Three passes build each finger: a dark one
        // 2 pixels wider as the outline, the stone itself, and a thin pale line shifted up and to
        // the side. The whole finger is finished before the next, so later fingers overlap earlier
        // ones.
        for (const auto& s : strokes) {
            Capsule(cr, s[0], s[1], s[2], s[3], s[4] + 2);
            Paint::Source(cr, Hex(0x2A261E));
            cairo_stroke(cr);
            Capsule(cr, s[0], s[1], s[2], s[3], s[4]);
            Paint::Source(cr, Lighter(stone, 0.1));
            cairo_stroke(cr);
            Capsule(cr, s[0] - 1, s[1] - 1, s[2] - 1, s[3] - 1, s[4] * 0.35);
            Paint::Source(cr, Rgb{1, 1, 1}, 0.25);
            cairo_stroke(cr);
        }
        sink_.Add(right ? "/menu/Ravizuz_rightHand.png" : "/menu/Ravizuz_leftHand.png", canvas);
    }
}

// Starts from the common style and swaps its near-black outline for dark brown. The outline and
// shadow widths are fixed here, whatever the size.
TextStyle MenuArt::TitleStyle(const FontFaces& faces, double size)
{
    TextStyle style = Paint::Style(faces.Serif(), size, 0xFFF6D0, 0xD89020, 3, 2);
    style.outline = Hex(0x2A1404);
    return style;
}

// Replaces the style's fixed widths with shares of the size, so the title keeps its proportions:
// at size 82 the outline is 7.38 wide and the shadow falls 4.92 away.
void MenuArt::DrawTitle(cairo_t* cr, const FontFaces& faces, double cx, double baseline, double size, double maxWidth)
{
    TextStyle style = TitleStyle(faces, size);
    style.outlineWidth = size * 0.09;
    style.shadowOffset = size * 0.06;
    Paint::Text(cr, style, "QUORALITH", cx, baseline, maxWidth);
}

// Each measure is multiplied by the scale, so the mark grows as a whole around (cx, cy).
void MenuArt::DrawStudioMark(Canvas& canvas, const FontFaces& faces, double cx, double cy, double scale)
{
    const double r = 7 * scale;
    const double left = cx - 95 * scale;
    MarbleShader::Draw(canvas, left, cy + r * 0.6, r, Palette::Colour(0), Roll{});
    MarbleShader::Draw(canvas, left + r * 2, cy + r * 0.6, r, Palette::Colour(2), Roll{});
    // Drawn last, so it lies in front. It sits r to the side of and 1.7r above the lower two,
    // about 1.97r from each centre, so the marbles just touch with a sliver of overlap.
    MarbleShader::Draw(canvas, left + r, cy - r * 1.1, r, Palette::Colour(3), Roll{});
    const TextStyle style = Paint::Style(faces.Condensed(), 24 * scale, 0xE8F0FF, 0x8AA8C8, 3 * scale, 2 * scale);
    // The name starts 3.6r from the first marble's centre, clear of the second one, whose edge is
    // at 3r.
    Paint::TextLeft(canvas.Cr(), style, "MARBLEWRIGHT", left + r * 3.6, cy + 9 * scale, 160 * scale);
}

void MenuArt::MakeLogos()
{
    {
        // The lettering keeps a few pixels clear of every edge, so the wave never shows it cut.
        Canvas canvas(568, 110, true);
        // At most 540 wide around x 284, the lettering stays between 14 and 554 on the 568-pixel
        // canvas.
        DrawTitle(canvas.Cr(), faces_, 284, 84, 82, 540);
        sink_.Add("/menu/quoralithlogo.png", canvas);
    }
    Canvas canvas(226, 46, true);
    DrawStudioMark(canvas, faces_, 113, 23, 1.0);
    sink_.Add("/menu/tindrellogo.png", canvas);
}

void MenuArt::MakeLoadingBars()
{
    // Green is the part done, yellow the part to come; they share their size and lettering.
    for (int green = 0; green < 2; ++green) {
        Canvas canvas(310, 36, true);
        cairo_t* cr = canvas.Cr();
        // With an inset of 1.5 the 2-pixel outline begins half a pixel inside the canvas and is
        // not clipped.
        Paint::RoundedRect(cr, 1.5, 1.5, 307, 33, 10);
        if (green) {
            Paint::VerticalGradient(cr, 2, 34, Hex(0x9CF890), Hex(0x1A9040), 0.95);
        } else {
            Paint::VerticalGradient(cr, 2, 34, Hex(0xFFF0A0), Hex(0xC89018), 0.95);
        }
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        Paint::Source(cr, Hex(0x1A1408));
        cairo_stroke(cr);
        TextStyle style = Lettering(faces_.Condensed(), 20, 0xFFFFFF, 0xF0F0F0);
        style.outlineWidth = 3;
        Paint::Text(cr, style, "PLEASE WAIT  LOADING", 155, 25, 290);
        sink_.Add(green ? "/message/PleaseWaitLoadingGreen.png" : "/message/PleaseWaitLoadingYellow.png", canvas);
    }
}
