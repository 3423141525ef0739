#include "app/LevelEnd.h"

#include "model/LevelController.h"
#include "model/SoundCues.h"
#include "store/PlayerList.h"
#include "view/Menu.h"

namespace {

constexpr unsigned GAME_OVER_DRAWS = 200;
constexpr unsigned GAME_WON_DRAWS = 200;
constexpr unsigned LEVEL_END_DRAWS = 300;
constexpr unsigned FIRST_DRAWS = 60;

bool LostLevel(int messageId)
{
    return messageId == MSG_NOT_ENOUGH_MARBLES || messageId == MSG_NOT_ENOUGH_COLOURS || messageId == MSG_LEVEL_FAILED;
}

}  // namespace

bool LevelEnd::RunTransitions()
{
    if (game.level != ALL_LEVELS_DONE && game.messageId == MSG_GAME_OVER && Elapsed() > GAME_OVER_DRAWS)
        EndGameOver();
    if (game.messageId == MSG_GAME_WON && Elapsed() > GAME_WON_DRAWS)
        StartMessage(MSG_GAME_OVER, EFFECT_FADE_IN);
    if (game.messageEffect == EFFECT_FADE_IN && FinishedGameOver() && game.messageAlpha >= 255)
        StartMessage(MSG_GAME_OVER, EFFECT_WAVE);
    // A resume that found no game; a game that was resumed and is now over shows its end first.
    if (game.state == STATE_MENU && game.menu->page == MENU_RESULT_RESUME && game.level == -1) {
        game.state = STATE_MENU;
        game.menu->page = MENU_CONTINUE;
        game.messageAlpha = 0;
    }
    if (game.state == STATE_PLAYING && game.drawTicks > FIRST_DRAWS && game.messageStartTick > 0 &&
        Elapsed() > LEVEL_END_DRAWS) {
        // The won game's score, entered once as its closing picture gives way to the level choice.
        if (FinishedGameOver())
            EnterWonGame();
        return MoveOn();
    }
    return false;
}

bool LevelEnd::MoveOn()
{
    const bool replay = LostLevel(game.messageId);
    if (replay)
        game.LoadCurrentLevel();
    else
        game.state = STATE_SCORE_TABLE;
    game.scoreTableTicks = 0;
    ClearMessage();
    return replay;
}

void LevelEnd::EndGameOver()
{
    game.state = STATE_MENU;
    EnterHallOfFame();
    game.messageId = 0;
    game.messageStartTick = 0;
    // No game is held any more: the next name entry starts empty.
    game.playerName[0] = L'\0';
    game.menu->playerName[0] = L'\0';
}

void LevelEnd::EndClosingEarly()
{
    if (game.level != ALL_LEVELS_DONE || (game.messageId != MSG_GAME_WON && game.messageId != MSG_GAME_OVER))
        return;
    EnterWonGame();
    // The pictures end here: nothing can enter the score again.
    ClearMessage();
}

void LevelEnd::BringGameOverForward()
{
    StartMessage(MSG_GAME_OVER, EFFECT_WAVE);
    game.soundCues.push_back(CUE_GAME_OVER);
    game.level = -1;
    game.menu->playerLevel = -1;
}

unsigned LevelEnd::Elapsed() const { return game.drawTicks - static_cast<DWORD>(game.messageStartTick); }

bool LevelEnd::FinishedGameOver() const { return game.level == ALL_LEVELS_DONE && game.messageId == MSG_GAME_OVER; }

void LevelEnd::StartMessage(int id, int effect)
{
    game.messageStartTick = static_cast<int>(game.drawTicks);
    game.messageId = id;
    game.messageEffect = effect;
    game.messagePeriod = 20.0f;
    game.messagePeriodDirection = D_DOWN;
    game.messageFrames = 0;
    game.messageAlpha = 0;
    game.messageAlphaDirection = D_UP;
}

void LevelEnd::ClearMessage()
{
    game.messageStartTick = 0;
    game.messageId = 0;
    game.messageAlpha = 255;
    game.messageAlphaDirection = D_DOWN;
}

void LevelEnd::EnterWonGame() { game.menu->hallOfFame.Insert(game.playerName, game.score); }

void LevelEnd::EnterHallOfFame()
{
    Menu& menu = *game.menu;
    const bool stored = menu.hallOfFame.Insert(game.playerName, game.score);
    menu.page = stored ? MENU_HALL_OF_FAME : MENU_MAIN;
    if (!game.gameFinished)
        game.players->RemovePlayer(game.playerName);
    // The continue page shows the file as it now is.
    menu.players.Load();
}
