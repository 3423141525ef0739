#pragma once
// The game in progress: state, score, lives and level, the message over the board, the tap hints,
// every list of marbles and gems, the board, and the long-lived objects of the game.

#include "model/BallPhysics.h"
#include "model/BoardRecords.h"
#include "model/GameRules.h"
#include "os/WinTypes.h"

#include <memory>

class GraphicsBank;
class InstructionsScreen;
class KitContext;
class KitSurface;
class Menu;
class PlayerList;
class Settings;

class LevelController {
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
    std::unique_ptr<Menu> menu;
    std::unique_ptr<InstructionsScreen> instructions;
    Board board;
    bool gameFinished = false;
    std::unique_ptr<GameRules> rules;
    std::unique_ptr<BallPhysics> physics;
    std::unique_ptr<GraphicsBank> graphics;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<PlayerList> players;

    // Whether the map of the level being played was read; a level without one is neither won nor lost.
    // Every level load sets it from LoadLevelMap's result.
    bool levelMapLoaded = true;

private:
    void DrawBoardLayers(KitSurface* destination);
    void StepMessageEffect();
    static void StepHintPulse(int& alpha, int& direction);
    void StartLevelEndMessage(int id);
    void StorePlayer();
    void EndLostLevel(int verdict);
    void EndWonLevel();
};
