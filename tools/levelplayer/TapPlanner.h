#pragma once
// The player's mind: after each board draw it looks at the board as a person sees it and picks at
// most one tap. It fills every open disc with four marbles of one colour (its own while the marbles
// allow), has the discs under the rail catch what the rail brings, sends each marble that sits in
// the wrong disc along a way its arrows can be set to, one marble on the track at a time, and keeps
// the discs a gravitron pulls at busy.

#include "ColourTargets.h"
#include "TrackTracer.h"

#include <map>
#include <optional>
#include <tuple>
#include <vector>

class LevelController;

struct TapPoint {
    int x = 0;
    int y = 0;
};

class TapPlanner {
public:
    explicit TapPlanner(LevelController& game);

    std::optional<TapPoint> Choose();

private:
    // A marble to send: from a disc's slot out of one side, along a route.
    struct Shot {
        int column = 0, row = 0, slot = 0, side = 0, colour = 0;
        Route route;
        int madeAt = 0;
    };
    // A marble on its way to a disc that must keep its slot free and still.
    struct Flight {
        int column = -1, row = -1, side = -1;
        std::vector<ArrowSetting> arrows;
        int until = 0;
    };
    // Where a gravitron pulls: the disc, and its side facing the pulling track.
    struct Pull {
        int column, row, side;
    };

    std::optional<TapPoint> KeepGravitronsAway();
    std::optional<TapPoint> ServeRail(bool urgentOnly);
    std::optional<TapPoint> FollowShot();
    void ChooseShot();

    const std::vector<Route>& Routes(int column, int row, int side, int colour);
    bool Home(int column, int row, int colour) const;
    bool WantedAnywhere(int colour) const;
    bool LeadsOn(int column, int row, int colour);
    int Room(int column, int row) const;
    int ArrowTaps(const ArrowSetting& setting) const;
    bool FlightHolds(int column, int row) const;
    bool ArrowHeld(int column, int row) const;
    int MarblesOnTrack() const;
    bool MarbleOver(int column, int row) const;
    void FindPulls();
    void WalkPull(int column, int row, int depth);

    static TapPoint Centre(int column, int row) { return {CELL_SIZE * column + 40, CELL_SIZE * row + 40}; }

    LevelController& game;
    TrackTracer tracer;
    ColourTargets targets;
    std::map<std::tuple<int, int, int, int>, std::vector<Route>> routes;
    std::vector<Pull> pulls;
    std::optional<Shot> shot;
    std::optional<Flight> flight;
    int draws = 0;
};
