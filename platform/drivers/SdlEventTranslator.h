#pragma once
// Turns SDL events into the program's window messages: the left button and the pointer moved with
// it held become stylus messages in stylus units, keys become virtual-key messages (a repeat sets
// bit 30), focus becomes WM_ACTIVATE (once per change) and closing becomes WM_SYSCOMMAND SC_CLOSE.

#include "platform/system/SystemLibrary.h"

#include <SDL.h>

#include <vector>

class SdlEventTranslator {
public:
    // Appends the messages for one event (hwnd left null); windowWidth and windowHeight are the
    // size of the window the event happened in.
    void Translate(const SDL_Event& event, int windowWidth, int windowHeight, std::vector<MSG>& out);

    // The program's virtual key for an SDL key: every key makes one (VK_NONAME for those without a
    // code of their own) but the modifiers and lock keys, which give 0 and make no message.
    static UINT VirtualKey(SDL_Keycode key);

private:
    void Activate(bool active, std::vector<MSG>& out);

    int activation = -1;
};
