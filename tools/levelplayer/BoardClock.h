#pragma once
// The frame pace of a level in play: the board is drawn every 35 ms and the game ticks every 40 ms,
// as in the game, both counted from the level's start in steps of 5 ms; where both fall on one
// frame, the draw comes first. A tap can follow each draw.

#include "model/PlayPacing.h"

class BoardClock {
public:
    static constexpr int FRAME_MS = 5;
    static constexpr int DRAW_MS = static_cast<int>(DRAW_PERIOD);
    static constexpr int TICK_MS = static_cast<int>(TICK_PERIOD);

    struct Frame {
        bool draw = false;
        bool tick = false;
    };

    Frame Next()
    {
        now += FRAME_MS;
        return {now % DRAW_MS == 0, now % TICK_MS == 0};
    }

    int Milliseconds() const { return now; }

private:
    int now = 0;
};
