/*
 * Plays a level twice: Think runs it with a planner and records the taps, then Replay repeats them
 * in a fresh session with the same level and seed. The figures Play returns are those of the
 * replay, and only the thinking run is traced.
 */
#include "LevelPlayer.h"

#include "TapPlanner.h"

#include <memory>

LevelPlayer::Plan LevelPlayer::Think(int level, unsigned int seed, std::FILE* trace)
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
        if (const auto tap = planner->Choose())
            session.Tap(tap->x, tap->y);
    }
    return {session.Figures(), session.Taps()};
}

LevelFigures LevelPlayer::Replay(int level, unsigned int seed, const TapList& taps)
{
    LevelSession session(level, seed);
    size_t next = 0;
    while (session.NextDraw())
        while (next < taps.size() && taps[next].draw == session.Draws()) {
            session.Tap(taps[next].x, taps[next].y);
            ++next;
        }
    return session.Figures();
}

LevelFigures LevelPlayer::Play(int level, unsigned int seed, std::FILE* trace)
{
    return Replay(level, seed, Think(level, seed, trace).taps);
}
