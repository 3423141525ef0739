#pragma once
// The graphics kit's shared state: every display, input, timer and surface is made on one.

class KitContext {
public:
    KitContext();

    // False when the shared state could not be made.
    bool IsValid() const { return valid; }

    // Images can be loaded only while the display is open.
    bool IsDisplayOpen() const { return displayOpen; }
    void SetDisplayOpen(bool open) { displayOpen = open; }

private:
    bool valid;
    bool displayOpen = false;
};
