#pragma once
// Status codes and flags of the graphics kit, shared by the kit, the archive reader and the game.
// They sit below the kit, with the operating-system services, because the archive reader and the
// mapped files report a missing file with the kit's own code.

#include "os/WinTypes.h"

constexpr HRESULT KitCode(uint32_t code) { return static_cast<HRESULT>(code); }

constexpr HRESULT KIT_E_FILE_NOT_FOUND = KitCode(0xC8660060u);
// The screen could not be opened for the window.
constexpr HRESULT KIT_E_DISPLAY_FAILED = KitCode(0xC86600A0u);
constexpr HRESULT KIT_E_NOT_16BIT = KitCode(0xC8660110u);
constexpr HRESULT KIT_E_NO_GX = KitCode(0xC8660120u);
constexpr HRESULT KIT_E_DISPLAY_LOST = KitCode(0xC8660130u);
constexpr HRESULT KIT_E_DISPLAY_NOT_READY = KitCode(0xC8660140u);
constexpr HRESULT KIT_E_BAD_RECT = KitCode(0xC8660150u);
constexpr HRESULT KIT_E_BAD_IMAGE = KitCode(0xC8660160u);
constexpr HRESULT KIT_S_FRAME_LATE = 1;

// Surface creation and image loading.
constexpr unsigned KIT_CREATE_CLEAR = 0x1;
constexpr unsigned KIT_LOAD_ALPHA = 0x2;
constexpr unsigned KIT_CREATE_SYSMEM = 0x100;

// Blit effects.
constexpr unsigned KIT_FX_OPACITY = 0x1;
constexpr unsigned KIT_FX_ALPHA = 0x4;
constexpr unsigned KIT_FX_ROTATE = 0x100;
constexpr unsigned KIT_FX_ZOOM = 0x200;
