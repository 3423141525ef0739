#pragma once
// The full-screen instructions, shown from the options page and before a new game; before a new
// game it also offers a box that turns them off for later games. The screen only records the
// tick: the application saves the setting.

#include "view/Sprite.h"

#include <memory>

class KitContext;
class KitSurface;

class InstructionsScreen {
public:
    // Loads its three images from "Resources/demo640x480.vfs"; a missing one stays empty.
    explicit InstructionsScreen(KitContext* context);

    // Whether the box is shown and takes taps; the tick is kept either way.
    void SetTickOffered(bool offered);
    // The picture, then, while the box is offered, the box and its tick when ticked.
    void Draw(KitSurface* destination);
    // A tap in screen pixels: true when it toggled the tick, which takes taps on the tick's place
    // and one pixel beyond it on the right and below, ticked or not.
    bool OnTap(int x, int y);

    std::unique_ptr<Sprite> background;
    std::unique_ptr<Sprite> box;
    std::unique_ptr<Sprite> tick;
    bool ticked = false;
    bool tickOffered = false;
};
