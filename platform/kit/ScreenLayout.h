#pragma once
// Where the 640x480 display sits in a window of any size (scaled with its aspect kept, centred),
// and how a window point becomes a stylus point: half the display's resolution, 0-319 by 0-239.
// Both backends use it; it sits with the kit, whose display it places.

#include "platform/kit/KitTypes.h"

class ScreenLayout {
public:
    static constexpr int kDisplayWidth = 640;
    static constexpr int kDisplayHeight = 480;
    static constexpr int kStylusWidth = kDisplayWidth / 2;
    static constexpr int kStylusHeight = kDisplayHeight / 2;

    ScreenLayout(int windowWidth, int windowHeight);

    // The display's rectangle inside the window; empty for an empty window.
    RECT Picture() const { return picture; }
    // Points outside the picture are moved to its nearest edge.
    POINT ToStylus(int windowX, int windowY) const;

private:
    RECT picture;
};
