#pragma once
// Where the display sits in a window of any size (scaled with its aspect kept, centred),
// and how a window point becomes a stylus point: half the display's resolution, 0-319 by 0-239.
// Both backends use it; it sits with the kit, whose display it places.

#include "platform/kit/DisplaySize.h"
#include "platform/kit/KitTypes.h"

class ScreenLayout {
public:
    static constexpr int kStylusWidth = DISPLAY_WIDTH / 2;
    static constexpr int kStylusHeight = DISPLAY_HEIGHT / 2;

    ScreenLayout(int windowWidth, int windowHeight);

    // The display's rectangle inside the window; empty for an empty window.
    RECT Picture() const { return picture; }
    // Points outside the picture are moved to its nearest edge.
    POINT ToStylus(int windowX, int windowY) const;

private:
    RECT picture;
};
