/*
 * Fills the two configurations by value and hands them to one application object, whose run result
 * becomes the result of the entry function.
 */
#include "app/GameMain.h"

#include "app/GameApp.h"
#include "model/PlayPacing.h"
#include "platform/kit/DisplaySize.h"

AppConfig GameAppConfig(HINSTANCE instance)
{
    // The empty braces zero every field, so a field not assigned below starts at 0 or null.
    AppConfig config{};
    config.instance = instance;
    config.title = L"Quoralith";
    config.framesPerSecond = FRAMES_PER_SECOND;
    config.displayFlags = 0x8020;
    config.orientation = 2;
    config.width = DISPLAY_WIDTH;
    config.height = DISPLAY_HEIGHT;
    config.iconId = 101;
    return config;
}

SoundConfig GameSoundConfig()
{
    SoundConfig config{};
    config.sampleRate = 44100;
    config.bitsPerSample = 0;
    config.stereo = 1;
    config.openCount1 = 10;
    config.openCount2 = 10;
    return config;
}

int WinMain(HINSTANCE instance, HINSTANCE, WCHAR*, int)
{
    AppConfig config = GameAppConfig(instance);
    SoundConfig soundConfig = GameSoundConfig();
    // The object gets pointers to both locals, which outlive it because they are declared first.
    GameApp app(&config, &soundConfig);
    return app.Run();
}
