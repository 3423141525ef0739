#include "app/LevelStarts.h"

#include "model/LevelController.h"
#include "store/CopyName.h"
#include "view/Menu.h"

void LevelStarts::Continue()
{
    const Menu& menu = *game.menu;
    game.lives = menu.pickedLives;
    game.level = menu.pickedLevel;
    game.score = menu.pickedScore;
    game.gemsCollected = menu.pickedGems;
    CopyName(game.playerName, menu.playerName);
    // The picked player's own status, not the one the last game left.
    game.gameFinished = game.level > LAST_LEVEL;
    ClearMessage();
    // Beyond the last level there is no map: the board stays empty behind the level choice.
    game.LoadCurrentLevel();
    if (game.gameFinished) {
        game.state = STATE_SCORE_TABLE;
        game.scoreTableTicks = 0;
    }
}

void LevelStarts::Pyramid(int level)
{
    game.level = level;
    game.score = 0;
    game.gemsCollected = 0;
    game.lives = 3;
    ClearMessage();
    game.LoadCurrentLevel();
}

bool LevelStarts::Resume()
{
    if (game.level == -1)
        return false;
    // The game goes on under its own player's name, whatever was typed on the name entry since.
    CopyName(game.menu->playerName, game.playerName);
    if (game.level > LAST_LEVEL) {
        game.gameFinished = true;
        game.state = STATE_SCORE_TABLE;
        ClearMessage();
        return true;
    }
    // A level that has not run a frame since it was loaded is loaded afresh.
    if (game.playFrames == 0) {
        game.LoadCurrentLevel();
        return true;
    }
    // One under way keeps its board, marbles, lists and messages as they were; the whole board is
    // painted again over the menu.
    for (auto& column : game.board)
        for (CellRecord& cell : column)
            cell.redrawCount = 1;
    game.state = STATE_PLAYING;
    if (!game.arrowHintsDismissed)
        game.arrowHints.clear();
    if (!game.discHintsDismissed)
        game.discHints.clear();
    game.BuildHintMarkers();
    return true;
}

void LevelStarts::ClearMessage()
{
    game.messageId = 0;
    game.messageStartTick = 0;
    game.messageAlpha = 255;
    game.messageAlphaDirection = D_DOWN;
}
