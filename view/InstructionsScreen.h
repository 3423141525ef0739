#pragma once
// The instructions shown before a new game or from the options; drawing comes with the presentation.

class KitContext;
class KitSurface;

class InstructionsScreen {
public:
    explicit InstructionsScreen(KitContext* context);

    // Whether the screen offers the tick box that turns the instructions off.
    void SetTickOffered(bool offered);
    void Draw(KitSurface* destination);

    bool tickOffered = false;
    bool ticked = false;

private:
    KitContext* context;
};
