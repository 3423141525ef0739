// levelchart: draws the level curve from the level player's figures.
//   levelchart <figures.csv> <chart.png>
// The figures come from "levelplayer --csv"; the build's level_chart target runs both.

#include "CurveChart.h"
#include "CurveFigures.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: levelchart <figures.csv> <chart.png>\n");
        return 2;
    }
    CurveFigures figures;
    if (!figures.Read(argv[1])) {
        std::fprintf(stderr, "levelchart: cannot read the figures in %s\n", argv[1]);
        return 1;
    }
    const bool written = CurveChart(figures).Write(argv[2]);
    // The lettering's font lookups keep caches until told to let go.
    cairo_debug_reset_static_data();
    FcFini();
    if (!written) {
        std::fprintf(stderr, "levelchart: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
