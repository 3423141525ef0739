#include "GameSnapshot.h"

#include "model/LevelController.h"
#include "os/Random.h"
#include "view/Menu.h"

#include <algorithm>

void GameSnapshot::Take(const LevelController& game) {
    randomState = sys::RandomState();
    railTimer = game.railTimer;
    score = game.score;
    lives = game.lives;
    level = game.level;
    playerLevel = game.menu->playerLevel;
    gemsCollected = game.gemsCollected;
    drawTicks = game.drawTicks;
    messageStartTick = game.messageStartTick;
    messageId = game.messageId;
    messageEffect = game.messageEffect;
    messageAlpha = game.messageAlpha;
    messageAlphaDirection = game.messageAlphaDirection;
    messagePeriod = game.messagePeriod;
    messagePeriodDirection = game.messagePeriodDirection;
    messageFrames = game.messageFrames;
    scoreTableTicks = game.scoreTableTicks;
    gameFinished = game.gameFinished;
    arrowHintsDismissed = game.arrowHintsDismissed;
    discHintsDismissed = game.discHintsDismissed;
    balls = game.balls;
    gems = game.gems;
    launchQueue = game.launchQueue;
    railExplosion = game.railExplosion;
    fallingBalls = game.fallingBalls;
    gemCounts = game.gemCounts;
    std::copy(&game.board[0][0], &game.board[0][0] + BOARD_COLUMNS * BOARD_ROWS, &board[0][0]);
    transits = game.physics->transits;
}

void GameSnapshot::Restore(LevelController& game) const {
    sys::srand(randomState);
    game.railTimer = railTimer;
    game.score = score;
    game.lives = lives;
    game.level = level;
    game.menu->playerLevel = playerLevel;
    game.gemsCollected = gemsCollected;
    game.drawTicks = drawTicks;
    game.messageStartTick = messageStartTick;
    game.messageId = messageId;
    game.messageEffect = messageEffect;
    game.messageAlpha = messageAlpha;
    game.messageAlphaDirection = messageAlphaDirection;
    game.messagePeriod = messagePeriod;
    game.messagePeriodDirection = messagePeriodDirection;
    game.messageFrames = messageFrames;
    game.scoreTableTicks = scoreTableTicks;
    game.gameFinished = gameFinished;
    game.arrowHintsDismissed = arrowHintsDismissed;
    game.discHintsDismissed = discHintsDismissed;
    game.balls = balls;
    game.gems = gems;
    game.launchQueue = launchQueue;
    game.railExplosion = railExplosion;
    game.fallingBalls = fallingBalls;
    game.gemCounts = gemCounts;
    std::copy(&board[0][0], &board[0][0] + BOARD_COLUMNS * BOARD_ROWS, &game.board[0][0]);
    game.physics->transits = transits;
}
