#pragma once
// A player of the first level by taps alone, as a person plays it: the red disc under the rail
// keeps a free slot toward the rail and sends every marble that is not red down the track, the
// arrow below points to a blue disc with a free slot toward it, and the blue discs turn a free
// slot toward the track. One tap at a time, and a shot only while no marble rolls on the track.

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
        const CellRecord& red = game.board[2][1];
        const bool quiet = MarblesOnTrack(game) == 0;
        if (Resting(red)) {
            if (Unwanted(game, red, Facing(red, SIDE_DOWN))) {
                if (!quiet)
                    return std::nullopt;
                if (const std::optional<BoardPoint> arrow = SetArrow(game))
                    return arrow;
                if (ArrowRests(game) && Target(game) != 0)
                    return BoardPoint{2 * CELL_SIZE + 40, CELL_SIZE + 70};
                return std::nullopt;
            }
            if (HoldsUnwanted(game, red) || (Facing(red, SIDE_UP) != 0 && Filled(red) < 4))
                return Centre(2, 1);
        }
        if (quiet) {
            for (int column : {0, 4}) {
                const CellRecord& blue = game.board[column][3];
                const int entry = column == 0 ? SIDE_RIGHT : SIDE_LEFT;
                if (Resting(blue) && blue.ground == D_OFF && Filled(blue) < 4 && Facing(blue, entry) != 0)
                    return Centre(column, 3);
            }
        }
        return std::nullopt;
    }

private:
    static constexpr int SIDE_UP = 0;
    static constexpr int SIDE_LEFT = 90;
    static constexpr int SIDE_DOWN = 180;
    static constexpr int SIDE_RIGHT = 270;

    static BoardPoint Centre(int column, int row) { return BoardPoint{column * CELL_SIZE + 40, row * CELL_SIZE + 40}; }
    static bool Resting(const CellRecord& disc) { return disc.discAngle % 90 == 0 && disc.completionCountdown == 20; }
    static int Facing(const CellRecord& disc, int side) { return disc.slotColour[((disc.discAngle + side) / 90) % 4]; }
    static int Filled(const CellRecord& disc)
    {
        int filled = 0;
        for (int colour : disc.slotColour)
            filled += colour != 0;
        return filled;
    }
    static bool BlueOpen(const LevelController& game)
    {
        return game.board[0][3].ground == D_OFF || game.board[4][3].ground == D_OFF;
    }
    // A marble the red disc should send on: not red while the disc is open, not red or spare
    // blue once it is done and a blue disc still wants marbles.
    static bool Unwanted(const LevelController& game, const CellRecord& red, int colour)
    {
        if (colour == 0 || colour == C_JOKER)
            return false;
        if (red.ground == D_OFF)
            return colour != C_RED;
        return colour != C_RED && BlueOpen(game);
    }
    static bool HoldsUnwanted(const LevelController& game, const CellRecord& red)
    {
        for (int colour : red.slotColour)
            if (Unwanted(game, red, colour))
                return true;
        return false;
    }
    static int MarblesOnTrack(const LevelController& game)
    {
        int rolling = 0;
        for (const BallRecord& ball : game.balls)
            rolling += RoundToInt(ball.y) >= CELL_SIZE - BALL_SIZE / 2 || RoundToInt(ball.x) >= RAIL_COLUMNS * CELL_SIZE;
        return rolling;
    }
    // The arrow's angle toward a blue disc that takes a marble now: 270 to the left, 90 to the
    // right; 0 for none.
    static int Target(const LevelController& game)
    {
        const CellRecord& left = game.board[0][3];
        const CellRecord& right = game.board[4][3];
        if (Resting(left) && left.ground == D_OFF && Facing(left, SIDE_RIGHT) == 0)
            return 270;
        if (Resting(right) && right.ground == D_OFF && Facing(right, SIDE_LEFT) == 0)
            return 90;
        return 0;
    }
    static bool ArrowRests(const LevelController& game) { return game.board[2][3].arrowAngle % 90 == 0; }
    // A tap that turns the arrow on toward the target, while it rests elsewhere.
    static std::optional<BoardPoint> SetArrow(const LevelController& game)
    {
        const int target = Target(game);
        if (target == 0 || !ArrowRests(game) || game.board[2][3].arrowAngle % 360 == target)
            return std::nullopt;
        return Centre(2, 3);
    }
};
