#pragma once
// The program's entry: the configuration of the framework and of the sound output, and the one run
// of the game's application object.

#include "app/AppConfig.h"
#include "app/SoundConfig.h"

// One full-screen landscape window "Quoralith", paced at 300 frames a second.
AppConfig GameAppConfig(HINSTANCE instance);
// 44100 Hz stereo, 16 bits or else 8.
SoundConfig GameSoundConfig();

// Runs the game; its result is the exit code. The command line and the show command are not used.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, WCHAR* commandLine, int showCommand);
