#pragma once
// The graphics kit's shared state: every display, input, timer and surface is made on one.

class KitContext {
public:
    KitContext() = default;

    bool IsValid() const { return true; }

    // Images can be loaded only while the display is open.
    bool IsDisplayOpen() const { return displayOpen; }
    void SetDisplayOpen(bool open) { displayOpen = open; }

private:
    bool displayOpen = false;
};
