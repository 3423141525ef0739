#pragma once
// The level starts that the tap handler makes on the level controller beside its own new game: a
// stored player continued, a level picked on the pyramid once every level is done, and the game
// in the controller resumed from the menu. Each loads its level the way the controller loads the
// current one, so the map read decides whether the level can end.

class LevelController;

class LevelStarts {
public:
    explicit LevelStarts(LevelController& game) : game(game) {}

    // The player picked on the continue page: their level, or the level choice when all are done.
    void Continue();
    // A level of the pyramid, played with a new score and three lives.
    void Pyramid(int level);
    // The game in the controller goes on: false when there is none. A level that never ran is
    // loaded afresh; one under way goes on as it was left, every cell to be painted again.
    bool Resume();

private:
    // A message left behind by a key press would end the started game at once.
    void ClearMessage();

    LevelController& game;
};
