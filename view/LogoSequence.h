#pragma once
// The start-up logos: each fades in over the picture before it, one step a frame, stays for two
// seconds and gives way to the next; after the last one the sequence is done. It never clears its
// target.

#include "os/WinTypes.h"
#include "view/Sprite.h"

#include <memory>
#include <vector>

class KitContext;
class KitSurface;

constexpr int LOGO_FADE_IN = 1400;
constexpr int LOGO_HOLD = 1401;
constexpr int LOGOS_DONE = 1500;

class LogoSequence {
public:
    static constexpr int FADE_STEP = 10;
    static constexpr int HOLD_DROP = 300;
    static constexpr DWORD HOLD_MILLISECONDS = 2000;

    // Loads the logos and starts the first one's fade from the current tick count.
    explicit LogoSequence(KitContext* context);

    // Draws the current logo at the opacity it has, then steps once the tick count has passed
    // nextTime: LOGOS_DONE when the last logo's hold has ended, else 0.
    int Update(KitSurface* dest);
    // Logo index at that opacity at (0, 0); an index outside the list draws nothing.
    void DrawLogo(KitSurface* dest, int logoIndex, int opacity);

    std::vector<std::unique_ptr<Sprite>> logos;
    int state;
    int alpha;  // may run past 0 to 255, which draws nothing
    int index;
    DWORD nextTime;

private:
    void LoadLogo(KitContext* context, const WCHAR* path, const WCHAR* alphaPath);
};
