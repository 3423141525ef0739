/*
 * Turns SDL input and window events into Windows messages, at most one for each event, appended to
 * the caller's list. Pointer positions pass through ScreenLayout and keys through VirtualKey,
 * while focus changes pass through Activate, which remembers the last state reported. The messages
 * carry no window; the caller fills it in before posting them.
 */
#include "platform/backend/SdlEventTranslator.h"

#include "platform/kit/ScreenLayout.h"

namespace {

MSG Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{nullptr, message, wParam, lParam, 0, POINT{0, 0}};
}

MSG StylusMessage(UINT message, int x, int y, int windowWidth, int windowHeight)
{
    POINT point = ScreenLayout(windowWidth, windowHeight).ToStylus(x, y);
    // The position travels twice, in pt and packed in lParam with x in the low word and y in the
    // high one: (100, 50) becomes 50 * 65536 + 100 = 3276900.
    MSG msg = Message(message, 0, MAKELPARAM(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y)));
    msg.pt = point;
    return msg;
}

}  // namespace

UINT SdlEventTranslator::VirtualKey(SDL_Keycode key)
{
    // SDL names letter keys by their lower-case code, virtual keys by the upper-case one: SDLK_c
    // is 2 past SDLK_a and gives 'C', 67.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + static_cast<UINT>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + static_cast<UINT>(key - SDLK_0);
    // Both sets number F1 to F12 in sequence, so F5 is 4 past the first in each.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<UINT>(key - SDLK_F1);
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    default:
        // 0 stands for a key without a counterpart here, and Translate then sends nothing.
        return 0;
    }
}

void SdlEventTranslator::Activate(bool active, std::vector<MSG>& out)
{
    // Window managers repeat focus events; the program sees each change once.
    if (activation == static_cast<int>(active))
        return;
    // Kept as 0 or 1, so a second focus gain in a row compares equal above and is dropped.
    activation = active;
    out.push_back(Message(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0));
}

void SdlEventTranslator::Translate(const SDL_Event& event, int windowWidth, int windowHeight,
                                   std::vector<MSG>& out)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Only the left button acts as the stylus; the others give no message.
        if (event.button.button == SDL_BUTTON_LEFT)
            out.push_back(StylusMessage(event.type == SDL_MOUSEBUTTONDOWN ? WM_LBUTTONDOWN : WM_LBUTTONUP,
                                        event.button.x, event.button.y, windowWidth, windowHeight));
        break;
    case SDL_MOUSEMOTION:
        // A stylus moves only while it touches the screen.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
            out.push_back(StylusMessage(WM_MOUSEMOVE, event.motion.x, event.motion.y, windowWidth, windowHeight));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        UINT key = VirtualKey(event.key.keysym.sym);
        if (key == 0)
            break;
        bool down = event.type == SDL_KEYDOWN;
        // Repeats of a held key are passed on as further key-down messages, marked as such through
        // KeyParam.
        out.push_back(Message(down ? WM_KEYDOWN : WM_KEYUP, key, KeyParam(down, event.key.repeat != 0)));
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            Activate(true, out);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Activate(false, out);
        else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            out.push_back(Message(WM_SYSCOMMAND, SC_CLOSE, 0));
        break;
    // A quit request becomes the same close command as a window's close button, so the program
    // handles both in one place.
    case SDL_QUIT:
        out.push_back(Message(WM_SYSCOMMAND, SC_CLOSE, 0));
        break;
    default:
        break;
    }
}
