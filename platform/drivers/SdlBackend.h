#pragma once
// The real backend: SDL2 for the window, its events and the screen, SDL2_mixer for the sound.
// The window covers the desktop; the 640x480 picture is scaled onto its own pixels with its aspect
// kept.

#include "platform/drivers/FrameScaler.h"
#include "platform/drivers/MixerSoundDevice.h"
#include "platform/drivers/SdlEventTranslator.h"
#include "platform/seam/PlatformBackend.h"

#include <SDL.h>

#include <string>
#include <vector>

class SdlBackend : public PlatformBackend {
public:
    ~SdlBackend() override;

    void* CreateNativeWindow(HWND window, LPCWSTR title, bool visible) override;
    void DestroyNativeWindow(void* native) override;
    void ShowNativeWindow(void* native, int command) override;
    void RaiseNativeWindow(HWND window, void* native) override;
    POINT ScreenSize() override;
    void ShowMessageBox(LPCWSTR caption, LPCWSTR text, UINT type) override;
    void WriteErrorLine(LPCWSTR caption, LPCWSTR text) override;
    void PumpInput(MessageQueue& queue) override;
    bool WaitForInput(DWORD timeoutMs) override;
    DWORD StartOrientation() override { return 2; }
    HRESULT SetOrientation(DWORD) override { return S_OK; }
    HRESULT OpenScreen(void* native) override;
    void CloseScreen() override;
    HRESULT Present(const uint16_t* pixels, int pitch, bool changed) override;
    bool TakeScreenLost() override;
    HRESULT RestoreScreen() override;
    int DisplayCaps() override { return 0; }
    HRESULT OpenKeys() override { return S_OK; }
    bool KitStateAvailable() override { return true; }
    float FixedBusyTime() override { return 0.0f; }
    SoundDevice& Sound() override { return sound; }

    // Whether the video driver SDL started (null: none) can show the game: any real one, and a
    // screenless one only when the SDL_VIDEODRIVER list (null: unset) names it.
    static bool DriverShowsTheGame(const char* driver, const char* requested);

private:
    struct WindowLink {
        Uint32 id;
        HWND window;
    };

    bool StartVideo();
    // The text broken into lines that the box shows whole on the screen.
    std::wstring FitToTheScreen(LPCWSTR text);
    HWND WindowOf(Uint32 id) const;
    // The colours of the window's pixel format.
    void UseFormat(const SDL_PixelFormat* format);

    bool videoStarted = false;
    std::vector<WindowLink> links;
    SdlEventTranslator translator;
    SDL_Window* screenWindow = nullptr;
    Uint32 surfaceFormat = SDL_PIXELFORMAT_UNKNOWN;
    FrameScaler scaler;
    MixerSoundDevice sound;
};
