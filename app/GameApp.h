#pragma once
// The program's one application object: the game on top of the framework and its sound output.
// At start-up it creates the logos and the level controller with everything the game keeps, fixes
// the display orientation, loads the menu's images and sets the volumes. Each frame it moves the
// game through its top-level states at their own paces; each key and tap it routes by state; and
// it turns the game's sound events into effects and music.

#include "app/SoundApp.h"
#include "platform/sound/hssMusic.h"
#include "platform/sound/hssSound.h"

#include <memory>

class LevelController;
class LogoSequence;

class GameApp : public SoundApp {
public:
    GameApp(const AppConfig* config, const SoundConfig* soundConfig);
    ~GameApp() override;

    // The framework's run; a start that could not show the game ends with the code of its failure.
    HRESULT Run() override;
    // Ends the start when the image archive or the menu's pictures are missing or damaged.
    HRESULT OnInit() override;
    HRESULT OnExit() override;
    HRESULT OnDisplayReady(KitDisplay* display, HINSTANCE instance) override;
    HRESULT OnSurfacesReady(KitDisplay* display, HINSTANCE instance) override;
    HRESULT OnFrame(KitSurface* backBuffer, DWORD frameFlags) override;
    // Any key opens the main menu, except on the score table.
    HRESULT OnKeyDown(UINT key, KitKeyList* keys) override;
    HRESULT OnKeyUp(UINT key, KitKeyList* keys) override;
    // Every tap, routed by state: see the steps in GameApp.cpp.
    HRESULT OnStylusDown(int x, int y) override;
    // Up and move reach only the menu.
    HRESULT OnStylusUp(int x, int y) override;
    HRESULT OnStylusDoubleClick(int x, int y) override;
    HRESULT OnStylusMove(int x, int y) override;

    // Plays what a sound-event key names: a level-end jingle (the music stops first), or an
    // effect unless a priority effect still plays.
    void PlaySoundEvent(const WCHAR* key);
    // Loads a member of the effects archive into the one effect object and plays it.
    void PlayEffect(const WCHAR* path);
    // Loads a module of the music archive and plays it once.
    void PlayMusic(const WCHAR* path);

    // Marks the cells whose picture the last tick changed, after their counters were lowered.
    void FlagDirtyCells();

    // The display orientation found at start-up, before it was forced to landscape.
    static int savedOrientation;
    // Set when a priority effect starts; effects are dropped until no effect plays.
    static bool priorityLatch;

    // The frame handling, kept for the whole run.
    static int loadingStage;       // graphics-bank stages loaded, 0 to 8
    static DWORD lastDrawTime;     // tick count of the last menu, board or pre-game instructions draw
    static DWORD lastTickTime;     // of the last full game tick
    static DWORD lastTableTime;    // of the last score-table step
    static int menuDrawCount;      // menu draws since start or since a tap left the instructions
    static float helpAccumulator;  // busy milliseconds that pace the instructions before a game
    static DWORD lastMusicTime;    // of the last music start without a sound device
    // Back to how a program starts.
    static void ResetFrameState();

    // Made by OnInit; the level controller lives as long as the application object, the logos
    // until they end.
    std::unique_ptr<LogoSequence> logos;
    std::unique_ptr<LevelController> levelController;
    hssMusic music;
    hssSound effect;

private:
    HRESULT startFailure = S_OK;

    // The parts of a frame after the loading screen, in their order.
    void StartMusicWhenSilent();
    void StepMenu(KitSurface* backBuffer);
    void StepInstructions(KitSurface* backBuffer);
    void StepPlay(KitSurface* backBuffer);
    // A level whose map could not be read does not start: the main menu, as after a key, and the
    // words of the start-up's check on standard error; the player's record stays as it was.
    void LeaveLevelWithoutMap();
    void StepScoreTable(KitSurface* backBuffer);
    void RunTick();

    // The parts of a tap; each returns true when the tap ends there.
    bool TapGameEnd();
    bool TapInstructions(int x, int y);
    void TapScoreTable(int x, int y);
    bool TapMenu(int x, int y);
    void TapBoard(int x, int y);
    // The main menu, as a key opens it, naming the held game's player.
    void BackToMainMenu();
    // The menu names the player of the game held for a resume again: a name typed on the name
    // entry and not started goes.
    void NameHeldPlayer();
    // The options as the menu holds them go to the settings file.
    void SaveOptions(bool instructions, bool* shadows);
};
