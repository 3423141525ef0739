#pragma once
// Everything a game tick and a board tap read or change, the random generator included, so that
// the player can look ahead on the game itself and come back to where it stood.

#include "model/BoardRecords.h"
#include "os/WinTypes.h"

class LevelController;

class GameSnapshot {
public:
    void Take(const LevelController& game);
    void Restore(LevelController& game) const;

private:
    unsigned int randomState = 0;
    float railTimer = 0.0f;
    int score = 0;
    int lives = 0;
    int level = 0;
    int playerLevel = 0;
    int gemsCollected = 0;
    DWORD drawTicks = 0;
    int messageStartTick = 0;
    int messageId = 0;
    int messageEffect = 0;
    int messageAlpha = 0;
    int messageAlphaDirection = 0;
    float messagePeriod = 0.0f;
    int messagePeriodDirection = 0;
    int messageFrames = 0;
    int scoreTableTicks = 0;
    bool gameFinished = false;
    bool arrowHintsDismissed = false;
    bool discHintsDismissed = false;
    BallList balls;
    GemList gems;
    LaunchQueue launchQueue;
    RailExplosion railExplosion;
    FallingBallList fallingBalls;
    GemCountList gemCounts;
    Board board;
    TransitList transits;
};
