#pragma once
// The plain state of the game in progress, everything of the level controller that copies by value:
// state, score, lives and level, the message over the board, the tap hints, every list of marbles and
// gems, and the board. A copy of it is a snapshot of the game; the owned objects are not in it.

#include "model/BoardRecords.h"
#include "model/ElementCodes.h"
#include "os/WinTypes.h"

struct LevelState {
    static constexpr int NAME_LENGTH = 256;

    int state = STATE_INTRO;
    float railTimer = 0.0f;
    int score = 0;
    int lives = 3;
    int level = -1;
    int gemsCollected = 0;
    // Whose game this is: its progress is stored under this name, whatever the name entry holds.
    WCHAR playerName[NAME_LENGTH] = {};
    DWORD drawTicks = 0;
    int messageStartTick = 0;
    int playFrames = 0;
    SoundCueList soundCues;
    int messageId = 0;
    int messageEffect = 0;
    int blinkCountdown = 0;
    int messageAlpha = 255;
    int messageAlphaDirection = D_DOWN;
    float messagePeriod = 20.0f;
    int messagePeriodDirection = D_DOWN;
    int messageFrames = 0;
    HintList arrowHints;
    int arrowHintAlpha = 255;
    int arrowHintAlphaDirection = D_DOWN;
    bool arrowHintsDismissed = true;
    bool hasArrowHints = false;
    HintList discHints;
    int discHintAlpha = 255;
    int discHintAlphaDirection = D_DOWN;
    bool discHintsDismissed = true;
    bool hasDiscHints = false;
    int scoreTableTicks = 0;
    BallList balls;
    GemList gems;
    LaunchQueue launchQueue;
    RailExplosion railExplosion;
    FallingBallList fallingBalls;
    GemCountList gemCounts;
    BallSupply ballSupply;
    Board board;
    bool gameFinished = false;

    // Whether the map of the level being played was read; a level without one is neither won nor lost.
    // Every level load sets it from LoadLevelMap's result.
    bool levelMapLoaded = true;
};
