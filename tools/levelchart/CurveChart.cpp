/*
 * Draws four stacked bar panels over a shared row of level columns and saves them as a PNG. Write
 * first scans the figures for the largest value of each kind, because a Panel needs its axis top
 * when it is built and paints its grid at once, under the bars that follow. Panel then turns
 * levels and values into pixels for the bars, the range marks, the supply line and the labels. All
 * drawing goes through one cairo context, whose colour, line width and path carry over from call
 * to call, so helpers set the colour they need.
 */
#include "CurveChart.h"

#include "model/ElementCodes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int WIDTH = 1400;
constexpr int HEIGHT = 1070;
constexpr double LEFT = 90;
constexpr double RIGHT = 70;
constexpr double TOP = 70;
constexpr double PANEL = 200;
// Four panels at a pitch of 242 end at 70 + 3 * 242 + 200 = 996, which leaves 74 pixels below for
// the level numbers and the captions of the thirds. Changing these sizes means checking HEIGHT
// too.
constexpr double GAP = 42;
constexpr int LEVELS = LAST_LEVEL + 1;
// 1500 ticks read as 60 seconds.
constexpr double SECONDS_PER_TICK = 0.04;

struct Colour {
    double r, g, b;
};
constexpr Colour INK{0.15, 0.15, 0.18};
constexpr Colour GRID{0.85, 0.86, 0.88};
constexpr Colour BAR{0.30, 0.45, 0.62};
constexpr Colour RANGE{0.10, 0.20, 0.32};
constexpr Colour SECOND{0.80, 0.55, 0.25};
constexpr Colour PALE{0.62, 0.72, 0.82};

void Use(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void Text(cairo_t* cr, double x, double y, const char* text, double size, bool right = false, bool bold = false)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // The y given is the baseline. Right-aligned text starts its own advance width to the left, so
    // that it ends at x.
    cairo_move_to(cr, right ? x - extents.x_advance : x, y);
    cairo_show_text(cr, text);
}

// A round top for the axis: 1, 2 or 5 times a power of ten at or above the value.
double NiceTop(double value)
{
    // Keeps zero away from the logarithm and gives Y a top it can divide by when there is nothing
    // to show.
    if (value <= 0)
        return 1;
    // For 37 the power is 10, the steps 10 and 20 fall short, and the top becomes 50.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (value <= step * power)
            return step * power;
    return 10 * power;
}

// One panel: its frame, grid and left axis, and where a level's column and a value lie in it.
class Panel {
public:
    Panel(cairo_t* cr, int index, const char* title, double top) : cr(cr), y0(TOP + index * (PANEL + GAP)), top(top)
    {
        Use(cr, GRID);
        cairo_set_line_width(cr, 1);
        for (int line = 0; line <= 4; ++line) {
            const double y = Y(top * line / 4);
            cairo_move_to(cr, LEFT, y);
            cairo_line_to(cr, WIDTH - RIGHT, y);
            cairo_stroke(cr);
            char label[32];
            // Labels from 10 up, and the zero line, go without decimals; a top of 20 gives 0, 5.0,
            // 10, 15, 20.
            std::snprintf(label, sizeof label, top * line / 4 >= 10 || line == 0 ? "%.0f" : "%.1f", top * line / 4);
            Use(cr, INK);
            Text(cr, LEFT - 8, y + 4, label, 11, true);
            // The label switched the colour to ink, so the next grid line needs its own back.
            Use(cr, GRID);
        }
        Use(cr, INK);
        Text(cr, LEFT, y0 - 10, title, 14, false, true);
    }

    // The half puts x at the middle of the column; with 66 levels a column is 1240 / 66, about
    // 18.8 pixels wide.
    double X(int level) const { return LEFT + (WIDTH - LEFT - RIGHT) * (level + 0.5) / LEVELS; }
    double ColumnWidth() const { return (WIDTH - LEFT - RIGHT) / LEVELS; }
    // Pixels grow downwards, so a larger value gives a smaller y. Values over the top are cut off
    // at the panel's upper edge, while negative ones are not held at the bottom.
    double Y(double value) const { return y0 + PANEL - PANEL * std::min(value, top) / top; }
    double Bottom() const { return y0 + PANEL; }
    double Top() const { return y0; }

    // A bar fills the middle 70% of its column. Share and offset are fractions of that width, so
    // two bars with share 0.5 and offsets 0 and 0.5 stand side by side.
    void Bar(int level, double value, Colour colour, double share = 1.0, double offset = 0.0) const
    {
        const double w = ColumnWidth() * 0.7 * share;
        Use(cr, colour);
        cairo_rectangle(cr, X(level) - ColumnWidth() * 0.35 + offset * ColumnWidth() * 0.7, Y(value), w,
                        Bottom() - Y(value));
        cairo_fill(cr);
    }

    void Range(int level, double low, double high) const
    {
        Use(cr, RANGE);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, X(level), Y(low));
        cairo_line_to(cr, X(level), Y(high));
        cairo_stroke(cr);
        for (double v : {low, high}) {
            cairo_move_to(cr, X(level) - 3, Y(v));
            cairo_line_to(cr, X(level) + 3, Y(v));
            cairo_stroke(cr);
        }
    }

private:
    cairo_t* cr;
    double y0;
    double top;
};

// Zero for no values, as for a level without a win, since max_element would return an end iterator
// that must not be read.
double Most(const std::vector<int>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}
double Least(const std::vector<int>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

}  // namespace

bool CurveChart::Write(const std::string& path) const
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    const std::vector<LevelCurve>& levels = figures.Levels();
    int plays = 0;
    double mostSeconds = 0, mostTaps = 0, mostSpare = 0, mostCount = 0;
    for (const LevelCurve& level : levels) {
        plays = std::max(plays, level.plays);
        mostSeconds = std::max(mostSeconds, Most(level.ticks) * SECONDS_PER_TICK);
        mostTaps = std::max(mostTaps, Most(level.taps));
        mostSpare = std::max(mostSpare, Most(level.spare));
        // Discs and kinds share one panel, so one maximum has to cover both.
        mostCount = std::max({mostCount, static_cast<double>(level.discs), static_cast<double>(level.elementKinds)});
    }

    Use(cr, INK);
    char title[128];
    std::snprintf(title, sizeof title, "The level curve: the level player's figures over %d seeds per level", plays);
    Text(cr, LEFT, 32, title, 18, false, true);

    const Panel time(cr, 0, "Seconds to win (median of the seeds won, and their range)", NiceTop(mostSeconds));
    const Panel taps(cr, 1, "Taps to win", NiceTop(mostTaps));
    const Panel spare(cr, 2, "Marbles spare at the win (bars) and supply over what the discs need (line, right axis)",
                      NiceTop(std::max(mostSpare, 1.0)));
    const Panel kinds(cr, 3, "Discs (dark) and kinds of element (light)", NiceTop(mostCount));

    for (const LevelCurve& level : levels) {
        const int n = level.level;
        time.Bar(n, Median(level.ticks) * SECONDS_PER_TICK, BAR);
        time.Range(n, Least(level.ticks) * SECONDS_PER_TICK, Most(level.ticks) * SECONDS_PER_TICK);
        taps.Bar(n, Median(level.taps), BAR);
        taps.Range(n, Least(level.taps), Most(level.taps));
        spare.Bar(n, Median(level.spare), BAR);
        kinds.Bar(n, level.discs, RANGE, 0.5, 0.0);
        kinds.Bar(n, level.elementKinds, PALE, 0.5, 0.5);
        // Only levels with a lost play carry the count of wins, such as 7/10, as their bars and
        // ranges leave the lost plays out.
        if (level.wins < level.plays) {
            char won[32];
            std::snprintf(won, sizeof won, "%d/%d", level.wins, level.plays);
            Use(cr, SECOND);
            Text(cr, time.X(n) - 8, time.Top() + 12, won, 9);
        }
    }

    // Supply over need on its own axis, 1.0 to 1.6, along the spare panel.
    const auto ratioY = [&spare](double ratio) {
        // A ratio of 1.3 lies halfway up, 100 pixels above the bottom. Ratios outside the axis are
        // drawn on its nearer edge, among them the 0 of a level without discs.
        return spare.Bottom() - PANEL * (std::clamp(ratio, 1.0, 1.6) - 1.0) / 0.6;
    };
    Use(cr, SECOND);
    cairo_set_line_width(cr, 2);
    bool first = true;
    for (const LevelCurve& level : levels) {
        // The points build up one path that is stroked after the loop. Text moves the current
        // point, so the axis labels wait until the stroke is done.
        const double x = spare.X(level.level), y = ratioY(level.SupplyOverNeed());
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_stroke(cr);
    for (double ratio : {1.0, 1.1, 1.2, 1.4, 1.6}) {
        char label[16];
        std::snprintf(label, sizeof label, "%.1f", ratio);
        Text(cr, WIDTH - RIGHT + 8, ratioY(ratio) + 4, label, 11);
    }

    // The thirds of the game and the level numbers.
    const double bottom = kinds.Bottom();
    const double dashes[] = {5, 4};
    for (int third : {22, 44}) {
        // Half a column left of the centre is the boundary between levels 21 and 22, or 43 and 44.
        // These numbers are fixed and do not follow LEVELS.
        const double x = time.X(third) - time.ColumnWidth() / 2;
        Use(cr, INK);
        cairo_set_dash(cr, dashes, 2, 0);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x, TOP - 4);
        cairo_line_to(cr, x, bottom);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    Use(cr, INK);
    const char* thirds[] = {"first third: one thing at a time", "middle third: things combined",
                            "last third: tight supplies, every hazard"};
    for (int t = 0; t < 3; ++t)
        Text(cr, time.X(22 * t) - time.ColumnWidth() / 2 + 6, bottom + 44, thirds[t], 12);
    for (int level = 0; level < LEVELS; level += 5) {
        char label[8];
        std::snprintf(label, sizeof label, "%d", level);
        Text(cr, time.X(level) - 6, bottom + 18, label, 11);
    }
    Text(cr, WIDTH - RIGHT + 8, bottom + 18, "level", 11);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // Cairo hands back inert objects in an error state when creation fails, so that failure also
    // surfaces here as a status other than success. The result is kept until the surface is
    // released.
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}
