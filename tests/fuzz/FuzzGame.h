#pragma once
// The game's application object, made but never run, for the fuzz targets: its frame step, tap
// handler and sound layer work on the level controller and the sound output the target gives it.

#include "app/GameApp.h"
#include "app/GameMain.h"
#include "platform/drivers/PlatformChoice.h"

#include <cstdio>
#include <cstdlib>

class FuzzGame : public GameApp {
public:
    FuzzGame() : FuzzGame(GameAppConfig(nullptr), GameSoundConfig()) {}

    // One game of this process whose sound output is open on SDL's mixer, on the dummy driver
    // whatever the environment says: a fuzz run plays on no real device. Ends the run when the
    // mixer does not open, since the sound's decoders would then go untried.
    static FuzzGame& WithMixer()
    {
        static FuzzGame& game = []() -> FuzzGame& {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            UseSdlPlatform();
            static FuzzGame made;
            if (made.SoundApp::OnInit() != S_OK) {
                std::fprintf(stderr, "the mixer did not open on SDL's dummy audio driver\n");
                std::abort();
            }
            return made;
        }();
        return game;
    }

    hssSpeaker& Speaker() { return speaker; }

    // Stops what the last case left playing.
    void Silence()
    {
        speaker.stopSounds();
        speaker.stopMusics();
    }

private:
    FuzzGame(const AppConfig& config, const SoundConfig& sound) : GameApp(&config, &sound) {}
};
