/*
 * Opens the platform's keys and remembers whether that worked; Close only clears the flag. The key
 * list is a fixed table, readable whether input is open or not.
 */
#include "platform/kit/KitInput.h"

#include "platform/seam/PlatformBackend.h"
#include "platform/system/SystemLibrary.h"

KitInput::KitInput(KitContext* context) : context(context) {}

HRESULT KitInput::Open()
{
    HRESULT result = Platform().OpenKeys();
    open = SUCCEEDED(result);
    return result;
}

HRESULT KitInput::Close()
{
    open = false;
    return S_OK;
}

HRESULT KitInput::GetKeyList(KitKeyList* keys) const
{
    if (keys == nullptr)
        return E_INVALIDARG;
    *keys = KitKeyList{{VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_RETURN, 'Z', 'X', 'C'}};
    return S_OK;
}
