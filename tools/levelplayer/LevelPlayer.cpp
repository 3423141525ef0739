#include "LevelPlayer.h"

#include "TapPlanner.h"

#include <memory>

LevelFigures LevelPlayer::Play(int level, unsigned int seed, TapList* taps, std::FILE* trace) {
    TapList planned;
    {
        LevelSession session(level, seed);
        session.TraceTo(trace);
        auto planner = std::make_unique<TapPlanner>(session.Game());
        int lives = 0;
        while (session.NextDraw()) {
            // A level played again is a new board to read.
            if (session.LivesUsed() != lives) {
                lives = session.LivesUsed();
                planner = std::make_unique<TapPlanner>(session.Game());
            }
            if (const auto tap = planner->Choose()) session.Tap(tap->x, tap->y);
        }
        planned = session.Taps();
    }
    if (taps) *taps = planned;
    return Replay(level, seed, planned);
}

LevelFigures LevelPlayer::Replay(int level, unsigned int seed, const TapList& taps) {
    LevelSession session(level, seed);
    size_t next = 0;
    while (session.NextDraw())
        while (next < taps.size() && taps[next].draw == session.Draws()) {
            session.Tap(taps[next].x, taps[next].y);
            ++next;
        }
    return session.Figures();
}
