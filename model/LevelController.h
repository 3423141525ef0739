#pragma once
// The game in progress: its plain state (LevelState) and the long-lived objects of the game.

#include "model/BallPhysics.h"
#include "model/GameRules.h"
#include "model/LevelState.h"
#include "os/WinTypes.h"

#include <memory>

class GraphicsBank;
class InstructionsScreen;
class KitContext;
class KitSurface;
class Menu;
class PlayerList;
class Settings;

class LevelController : public LevelState {
public:
    explicit LevelController(KitContext* context);
    ~LevelController();
    LevelController(const LevelController&) = delete;
    LevelController& operator=(const LevelController&) = delete;

    void ResetLevel();
    void StartNewGame();
    void LoadCurrentLevel();
    void BuildHintMarkers();
    void DismissHintMarkers(int x, int y);
    int PyramidLevelAt(int x, int y) const;
    void DrawInstructions(KitSurface* destination);

    // One game tick, and the tick that stands in for it while a message is shown.
    void Update();
    void UpdateDuringMessage();

    // One board draw: the ground layers of the cells marked for repainting, then the marbles, gems,
    // effects, heads-up display, message and hints over them. Counts the draw, steps the message and
    // the hints' pulse, and runs the level-end follow-up; a null destination paints nothing.
    void Draw(KitSurface* destination);
    // 300 draws after a lost level's first message: the level-failed or the game-over message.
    void FollowUpLevelEnd();

    std::unique_ptr<Menu> menu;
    std::unique_ptr<InstructionsScreen> instructions;
    std::unique_ptr<GameRules> rules;
    std::unique_ptr<BallPhysics> physics;
    std::unique_ptr<GraphicsBank> graphics;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<PlayerList> players;

private:
    void DrawBoardLayers(KitSurface* destination);
    void StepMessageEffect();
    static void StepHintPulse(int& alpha, int& direction);
    void StartLevelEndMessage(int id);
    void StorePlayer();
    void EndLostLevel(int verdict);
    void EndWonLevel();
};
