#pragma once
// Where a marble shot out of a disc rolls, read from the board the way its elements steer it: the
// track's corners, the arrows (every way each can be set), teleports, springs, gates that turn
// back other colours, painters, and the bombs and gravitrons that take it. Other marbles, the
// trapdoors' state and the discs' slots are left to the caller, who plays at the moment it shoots.

#include "model/BoardRecords.h"

#include <utility>
#include <vector>

struct ArrowSetting {
    int column = 0;
    int row = 0;
    int angle = 0;  // where the arrow must point: 0, 90, 180 or 270
};

struct Route {
    int toColumn = -1;  // the disc the marble rolls into, -1 when it is destroyed
    int toRow = -1;
    int toSide = -1;  // the disc's side it comes in by
    int colour = 0;   // its colour on arrival
    bool destroyed = false;
    std::vector<ArrowSetting> arrows;
    std::vector<std::pair<int, int>> cells;      // the track cells it crosses, in order
    std::vector<std::pair<int, int>> trapdoors;  // those of them with a trapdoor
};

class TrackTracer {
public:
    explicit TrackTracer(const Board& board);

    // Every way a marble of the colour shot out of the disc's side can end, one for each setting of
    // the arrows on its way.
    std::vector<Route> RoutesFrom(int column, int row, int side, int colour) const;

private:
    struct Walk {
        int column, row, side;  // leaving this cell by this side
        int colour;
        int steps;
    };

    void Follow(Walk walk, Route& route, std::vector<Route>& routes) const;
    bool Covered(int column, int row) const { return cover[column][row]; }

    const Board& board;
    bool cover[BOARD_COLUMNS][BOARD_ROWS] = {};
};
