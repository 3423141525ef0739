#pragma once

#include "ArtSink.h"
#include "FontFaces.h"
#include "Paint.h"

// The front end: the menu background, the title and studio logos, every button in its normal,
// armed and disabled look, the option sliders and tick boxes, the page panels, the name-entry
// keyboard, the two stone hands that hold the rolling balls, and the loading bar.
class MenuArt {
public:
    MenuArt(ArtSink& sink, const FontFaces& faces) : sink_(sink), faces_(faces) {}
    void Make();

    // The title "QUORALITH" lettered across a w x h box (also used by the start-up logo).
    static void DrawTitle(cairo_t* cr, const FontFaces& faces, double cx, double baseline, double size,
                          double maxWidth);
    // The gold serif lettering of titles.
    static TextStyle TitleStyle(const FontFaces& faces, double size);
    // The studio's mark: three stacked marbles and its name, centred on cx.
    static void DrawStudioMark(Canvas& canvas, const FontFaces& faces, double cx, double cy, double scale);

private:
    enum class Look { Normal, Armed, Disabled };
    void MakeBackground();
    void MakeButton(const std::string& member, int w, int h, const std::string& text, Look look);
    void MakeButtons();
    void MakeOptions();
    void MakePanels();
    void MakeKeyboard();
    void MakeHands();
    void MakeLogos();
    void MakeLoadingBars();
    void Panel(cairo_t* cr, double w, double h, const std::string& title);

    ArtSink& sink_;
    const FontFaces& faces_;
};
