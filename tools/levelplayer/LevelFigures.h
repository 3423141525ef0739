#pragma once
// What one play of a level came to, as the player reports it, with the level's own make-up.

struct LevelFigures {
    int level = 0;
    unsigned int seed = 0;
    bool won = false;
    int ticks = 0;  // game ticks played, every life's together
    int taps = 0;
    int livesUsed = 0;     // levels lost before the win, or all three
    int marblesLost = 0;   // to bombs, gravitrons, trapdoors and the rail's timer
    int marblesSpare = 0;  // marbles still in play when the level was won
    int score = 0;

    // The level as dealt: its discs, the colours they want, the marbles and the kinds of element.
    int discs = 0;
    int colours = 0;
    int marbles = 0;
    int elementKinds = 0;
};
