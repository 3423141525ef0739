#pragma once
// The program's one application object: the game on top of the framework and its sound output.
// At start-up it creates the level controller with everything the game keeps, fixes the display
// orientation and sets the volumes; it turns the game's sound events into effects and music.

#include "app/SoundApp.h"
#include "platform/sound/hssMusic.h"
#include "platform/sound/hssSound.h"

#include <memory>

class LevelController;

class GameApp : public SoundApp {
public:
    GameApp(const AppConfig* config, const SoundConfig* soundConfig);
    ~GameApp() override;

    HRESULT OnInit() override;
    HRESULT OnExit() override;
    HRESULT OnDisplayReady(KitDisplay* display, HINSTANCE instance) override;
    HRESULT OnSurfacesReady(KitDisplay* display, HINSTANCE instance) override;
    HRESULT OnFrame(KitSurface* backBuffer, DWORD frameFlags) override;
    HRESULT OnKeyUp(UINT key, KitKeyList* keys) override;
    HRESULT OnStylusDoubleClick(int x, int y) override;

    // Plays what a sound-event key names: a level-end jingle (the music stops first), or an
    // effect unless a priority effect still plays.
    void PlaySoundEvent(const WCHAR* key);
    // Loads a member of the effects archive into the one effect object and plays it.
    void PlayEffect(const WCHAR* path);
    // Loads a module of the music archive and plays it once.
    void PlayMusic(const WCHAR* path);

    // The display orientation found at start-up, before it was forced to landscape.
    static int savedOrientation;
    // Set when a priority effect starts; effects are dropped until no effect plays.
    static bool priorityLatch;

    // Made by OnInit; it lives as long as the application object.
    std::unique_ptr<LevelController> levelController;
    hssMusic music;
    hssSound effect;
};
