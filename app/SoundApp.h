#pragma once
// The application framework with the sound output: the speaker of the sound library, opened at
// start-up, suspended and resumed with the program and closed at the end.

#include "app/AppFramework.h"
#include "app/SoundConfig.h"
#include "platform/sound/hssSpeaker.h"

class SoundApp : public AppFramework {
public:
    // The largest volume the sound library takes.
    static constexpr unsigned LIBRARY_VOLUME_MAX = 64;

    SoundApp(const AppConfig* config, const SoundConfig* soundConfig);

    // A volume setting (0 to 100) as the library takes it: 64 hundredths of it, truncated, and
    // never outside 0 to 64 whatever the settings file holds.
    static unsigned LibraryVolume(int setting);

    HRESULT OnInit() override;
    HRESULT OnExit() override;
    HRESULT OnSuspend() override;
    HRESULT OnResume() override;

protected:
    SoundConfig soundConfig;
    hssSpeaker speaker;
};
