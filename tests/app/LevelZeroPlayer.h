#pragma once
// A player of the first level by taps alone, as a person plays it: the red disc under the rail
// takes every marble that drops in, and is turned on a quarter whenever its slot under the rail
// holds one and a slot is still free. One tap at a time.

#include "model/LevelController.h"

#include <optional>

struct BoardPoint {
    int x;
    int y;
};

class LevelZeroPlayer {
public:
    // Where to tap now on the 640x480 screen, if anywhere.
    static std::optional<BoardPoint> NextTap(const LevelController& game)
    {
        if (game.messageId != 0)
            return std::nullopt;
        const CellRecord& red = game.board[RED_COLUMN][RED_ROW];
        if (Resting(red) && red.ground == D_OFF && Facing(red, SIDE_UP) != 0 && Filled(red) < 4)
            return BoardPoint{RED_COLUMN * CELL_SIZE + 40, RED_ROW * CELL_SIZE + 40};
        return std::nullopt;
    }

private:
    static constexpr int RED_COLUMN = 3;
    static constexpr int RED_ROW = 1;
    static constexpr int SIDE_UP = 0;

    static bool Resting(const CellRecord& disc) { return disc.discAngle % 90 == 0 && disc.completionCountdown == 20; }
    static int Facing(const CellRecord& disc, int side) { return disc.slotColour[((disc.discAngle + side) / 90) % 4]; }
    static int Filled(const CellRecord& disc)
    {
        int filled = 0;
        for (int colour : disc.slotColour)
            filled += colour != 0;
        return filled;
    }
};
