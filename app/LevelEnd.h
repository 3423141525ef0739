#pragma once
// How a finished level or game moves on, once a frame and on a tap: a level-end message gives way
// to the score table or to the level played again, a game over enters the hall of fame and opens
// the menu, and a game won ends through the game-over picture in the level choice.

class LevelController;

class LevelEnd {
public:
    explicit LevelEnd(LevelController& game) : game(game) {}

    // The transitions of a frame, each tested once and in order; several can act in one frame.
    // True when a lost level was loaded again.
    bool RunTransitions();

    // The level-end message ends now: true when the lost level is loaded again, else the score
    // table opens.
    bool MoveOn();
    // The game-over message ends, at a tap or by itself: the score into the hall of fame, the
    // player and their name gone, the menu.
    void EndGameOver();
    // A won game's closing pictures cut short, by a key or the program's end: its score goes into
    // the hall of fame as when they end by themselves.
    void EndClosingEarly();
    // A tap on a lost level's first message with no life left turns it into the game over.
    void BringGameOverForward();

private:
    // Board draws since the message started.
    unsigned Elapsed() const;
    bool FinishedGameOver() const;
    void StartMessage(int id, int effect);
    void ClearMessage();
    // A won game's score into the hall of fame; the record keeps the finished game.
    void EnterWonGame();
    // The game's score into the hall of fame, which the menu then shows when it took the score;
    // the player's record goes, unless the game was finished, which the record keeps.
    void EnterHallOfFame();

    LevelController& game;
};
