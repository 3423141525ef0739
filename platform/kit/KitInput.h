#pragma once
// The graphics kit's key input: opened and closed with the program's activity, and the device's
// eight key codes.

#include "os/WinTypes.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitTypes.h"

class KitInput {
public:
    explicit KitInput(KitContext* context);

    HRESULT Open();
    HRESULT Close();
    bool IsOpen() const { return open; }

    // {up, down, left, right, start, A, B, C}; the screen is landscape in every orientation, so
    // the directions need no turning.
    HRESULT GetKeyList(KitKeyList* keys) const;

private:
    KitContext* context;
    bool open = false;
};
