#pragma once
// The graphics kit's full-screen display: a back buffer of the display's size that Flip shows and keeps, the
// orientation, the stylus point mapping, suspension and lost surfaces.

#include "platform/kit/DisplaySize.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitSurface.h"
#include "platform/kit/KitTypes.h"
#include "platform/system/SystemLibrary.h"

#include <memory>

// GetCaps: the display can wait for the vertical blank.
constexpr int KIT_CAPS_VSYNC = 0x10;

class KitDisplay {
public:
    explicit KitDisplay(KitContext* context);
    ~KitDisplay();
    KitDisplay(const KitDisplay&) = delete;
    KitDisplay& operator=(const KitDisplay&) = delete;

    // 0 leaves the orientation alone; other codes up to 4 are kept (the screen is landscape in
    // each); larger ones are refused.
    HRESULT SetOrientation(DWORD code);
    HRESULT GetOrientation(DWORD* code) const;

    // Opens the screen for the window with a black back buffer. The size and the parameters are
    // those of the screen; bitsPerPixel may be 0 or 16.
    HRESULT Open(DWORD flags, HWND window, int width, int height, int param1, int param2, int bitsPerPixel, int param3);
    HRESULT Close();
    bool IsOpen() const { return backBuffer != nullptr; }

    HRESULT Suspend();
    HRESULT Resume();

    // Null while the display is not open.
    KitSurface* GetBackBuffer() { return backBuffer.get(); }
    // Shows the back buffer; its pixels stay as they are.
    HRESULT Flip();
    HRESULT GetCaps(int* caps) const;

    HRESULT CheckLost();
    HRESULT RestoreLost();

    // Stylus points arrive in display units already; the landscape screen needs no turn.
    void ScreenToDisplay(POINT* point) const;

private:
    KitContext* context;
    DWORD orientation;
    std::unique_ptr<KitSurface> backBuffer;
    uint64_t presentedRevision = ~uint64_t{0};  // of the back buffer as last flipped
    bool suspended = false;
    bool lost = false;
};
