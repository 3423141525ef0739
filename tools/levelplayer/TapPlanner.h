#pragma once
// The player's mind: after each board draw it looks at the board as a person sees it and picks at
// most one tap. It fills every open disc with four marbles of one colour (its own while the marbles
// allow), has the discs under the rail catch what the rail brings, sends each marble that sits in
// the wrong disc along a way its arrows can be set to, one marble on the track at a time, and keeps
// the discs a gravitron pulls at busy.

#include "ColourTargets.h"
#include "GravitronWatch.h"
#include "TrackTracer.h"

#include <map>
#include <optional>
#include <string>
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

    // What the player is about, for a trace: the shot it prepares and the marble on its way.
    std::string Intent() const;

private:
    // A marble to send: from a disc's slot out of one side, along a route.
    struct Shot {
        int column = 0, row = 0, slot = 0, side = 0, colour = 0;
        Route route;
        int madeAt = 0;
        bool home = false;  // into a disc that wants the marble, rather than one on the way
    };
    // A marble on its way to a disc that must keep its slot free and still. Over trapdoors the
    // discs are not turned meanwhile, as the turn's sound is drawn from the generator that opens them.
    struct Flight {
        int column = -1, row = -1, side = -1;
        std::vector<ArrowSetting> arrows;
        int until = 0;
        bool quiet = false;
    };
    // The first shot on the shortest way for a marble to a disc that wants it, and the first disc
    // on that way that is full, when full discs are let in.
    struct Hop {
        int side = 0;
        Route route;
        int shots = 0;
        int cost = 0;
        int fullColumn = -1, fullRow = -1;
    };
    std::optional<TapPoint> KeepGravitronsAway(int idleLimit);
    std::optional<TapPoint> ServeRail(bool urgentOnly);
    std::optional<TapPoint> FollowShot();
    void ChooseShot();

    const std::vector<Route>& Routes(int column, int row, int side, int colour);
    // Where a way ends: in a disc that wants the marble, or in any disc done that has room.
    enum class Goal { Wanted, DiscDone };
    std::optional<Hop> WayHome(int column, int row, int slot, int colour, bool throughFull = false,
                               Goal goal = Goal::Wanted);
    // A marble in a disc it does not belong in.
    struct Stuck {
        int column, row, slot;
    };
    // Where a marble may be put out of the way, each taking in those before it.
    enum class Refuge { DiscDone, OpenDisc, Hazard };
    bool PutAside(const std::vector<Stuck>& marbles, bool fromAny, Refuge fallback);
    std::optional<Shot> Park(int column, int row, int slot, Refuge refuge);
    int Spare() const;
    bool RailBlocked() const;
    static int FlightTicks(const Route& route);
    int ShotCost(const CellRecord& disc, int slot, int side, const Route& route) const;
    int Room(int column, int row) const;
    int ArrowTaps(const ArrowSetting& setting) const;
    bool FlightHolds(int column, int row) const;
    bool ArrowHeld(int column, int row) const;
    int MarblesOnTrack() const;
    bool MarbleOver(int column, int row) const;

    static TapPoint Centre(int column, int row) { return {CELL_SIZE * column + 40, CELL_SIZE * row + 40}; }

    LevelController& game;
    TrackTracer tracer;
    ColourTargets targets;
    std::map<std::tuple<int, int, int, int>, std::vector<Route>> routes;
    GravitronWatch gravitrons;
    std::optional<Shot> shot;
    std::optional<Flight> flight;
    int draws = 0;
    int nextLookAhead = 0;
};
