/*
 * Runs the full-screen display on top of the platform backend: Open acquires the screen and a back
 * buffer, callers draw into that buffer, and Flip hands its pixels to Present. The back buffer's
 * existence is the open state, so Suspend, Resume, Flip and RestoreLost refuse without one. Close
 * releases both and also runs from the destructor, so the context must outlive an open display.
 */
#include "platform/kit/KitDisplay.h"

#include "os/KitStatus.h"
#include "platform/seam/PlatformBackend.h"
#include "platform/system/WindowManager.h"

KitDisplay::KitDisplay(KitContext* context) : context(context), orientation(Platform().StartOrientation()) {}

KitDisplay::~KitDisplay() { Close(); }

HRESULT KitDisplay::SetOrientation(DWORD code)
{
    HRESULT result = Platform().SetOrientation(code);
    if (FAILED(result))
        return result;
    if (code > 4)
        return E_INVALIDARG;
    if (code != 0)
        orientation = code;
    return S_OK;
}

HRESULT KitDisplay::GetOrientation(DWORD* code) const
{
    if (code == nullptr)
        return E_INVALIDARG;
    *code = orientation;
    return S_OK;
}

HRESULT KitDisplay::Open(DWORD, HWND window, int, int, int, int, int bitsPerPixel, int)
{
    if (IsOpen())
        return S_OK;
    if (bitsPerPixel != 0 && bitsPerPixel != 16)
        return KIT_E_NOT_16BIT;
    HWND local = WindowManager::Instance().Local(window);
    if (local == nullptr)
        return KIT_E_DISPLAY_FAILED;
    HRESULT result = Platform().OpenScreen(local->native);
    if (FAILED(result))
        return result;
    auto buffer = std::make_unique<KitSurface>(context);
    // The screen is already open here, so a failed buffer must give it back; backBuffer is still
    // null and Open can be tried again.
    if (FAILED(buffer->Create(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, DISPLAY_WIDTH, DISPLAY_HEIGHT))) {
        Platform().CloseScreen();
        return E_OUTOFMEMORY;
    }
    // Blits into the back buffer are clipped to it, never refused at its edges.
    buffer->SetClipRect(nullptr);
    // IsOpen turns true here, so this follows every step that can fail.
    backBuffer = std::move(buffer);
    suspended = false;
    lost = false;
    context->SetDisplayOpen(true);
    return S_OK;
}

HRESULT KitDisplay::Close()
{
    if (!IsOpen())
        return S_OK;
    Platform().CloseScreen();
    backBuffer.reset();
    context->SetDisplayOpen(false);
    return S_OK;
}

HRESULT KitDisplay::Suspend()
{
    if (!IsOpen())
        return KIT_E_DISPLAY_NOT_READY;
    suspended = true;
    return S_OK;
}

HRESULT KitDisplay::Resume()
{
    if (!IsOpen())
        return KIT_E_DISPLAY_NOT_READY;
    suspended = false;
    return S_OK;
}

HRESULT KitDisplay::Flip()
{
    if (!IsOpen())
        return KIT_E_DISPLAY_NOT_READY;
    if (suspended)
        return S_OK;
    // Read through a const reference: the non-const Row raises the revision, and the next Flip
    // would then report a change though nothing was drawn.
    const KitSurface& shown = *backBuffer;
    const bool changed = shown.Revision() != presentedRevision;
    presentedRevision = shown.Revision();
    return Platform().Present(shown.Row(0), shown.Pitch(), changed);
}

HRESULT KitDisplay::GetCaps(int* caps) const
{
    if (caps == nullptr)
        return E_INVALIDARG;
    *caps = Platform().DisplayCaps();
    return S_OK;
}

HRESULT KitDisplay::CheckLost()
{
    // A reported loss stays in lost, so later calls repeat KIT_E_DISPLAY_LOST until RestoreLost
    // succeeds or Open starts afresh.
    if (IsOpen() && Platform().TakeScreenLost())
        lost = true;
    return lost ? KIT_E_DISPLAY_LOST : S_OK;
}

HRESULT KitDisplay::RestoreLost()
{
    if (!IsOpen())
        return KIT_E_DISPLAY_NOT_READY;
    HRESULT result = Platform().RestoreScreen();
    if (SUCCEEDED(result))
        lost = false;
    return result;
}

void KitDisplay::ScreenToDisplay(POINT*) const {}
