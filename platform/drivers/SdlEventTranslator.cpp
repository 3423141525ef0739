/*
 * Turns SDL events into the window messages the program expects, at most one for each event,
 * appended to the caller's list. Mouse positions are converted from window to stylus coordinates,
 * and keys go through lookup tables to virtual keys. The only state carried between events is the
 * last activation reported.
 */
#include "platform/drivers/SdlEventTranslator.h"

#include "platform/kit/ScreenLayout.h"

namespace {

MSG Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window is left null for the caller to fill in, as SdlBackend::PumpInput does.
    return MSG{nullptr, message, wParam, lParam, 0, POINT{0, 0}};
}

MSG StylusMessage(UINT message, int x, int y, int windowWidth, int windowHeight)
{
    POINT point = ScreenLayout(windowWidth, windowHeight).ToStylus(x, y);
    // The position travels twice, in msg.pt and packed with x in the low 16 bits and y in the
    // high: (100, 50) becomes 50 * 65536 + 100 = 3276900.
    MSG msg = Message(message, 0, MAKELPARAM(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y)));
    msg.pt = point;
    return msg;
}

// Runs of keys whose virtual keys follow one another as theirs do.
struct KeyRun {
    // Both ends belong to the run, and the keys between them must be consecutive in both
    // numberings.
    SDL_Keycode first, last;
    UINT firstVirtualKey;
};

// SDL's letter codes are lower case and virtual keys upper case, so SDLK_c, two past SDLK_a, gives
// 'C'. SDL numbers keypad 0 after keypad 9 and F13 well apart from F12, hence the named entry for
// the one and a second run for the other.
constexpr KeyRun KEY_RUNS[] = {
    {SDLK_a, SDLK_z, 'A'},
    {SDLK_0, SDLK_9, '0'},
    {SDLK_F1, SDLK_F12, VK_F1},
    {SDLK_F13, SDLK_F24, VK_F13},
    {SDLK_KP_1, SDLK_KP_9, VK_NUMPAD0 + 1},
};

// Keys that only change what other keys mean; alone they make no key message.
constexpr SDL_Keycode MODIFIER_KEYS[] = {SDLK_LSHIFT, SDLK_RSHIFT,   SDLK_LCTRL,        SDLK_RCTRL,
                                         SDLK_LALT,   SDLK_RALT,     SDLK_LGUI,         SDLK_RGUI,
                                         SDLK_MODE,   SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_SCROLLLOCK};

struct NamedKey {
    SDL_Keycode key;
    UINT virtualKey;
};

// Several keys may share a virtual key, as the three return keys do.
constexpr NamedKey NAMED_KEYS[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_HELP, VK_HELP},
    {SDLK_CLEAR, VK_CLEAR},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_COMMA, VK_SEPARATOR},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
    {SDLK_LESS, VK_OEM_102},
};

}  // namespace

UINT SdlEventTranslator::VirtualKey(SDL_Keycode key)
{
    for (const KeyRun& run : KEY_RUNS) {
        if (key >= run.first && key <= run.last)
            return run.firstVirtualKey + static_cast<UINT>(key - run.first);
    }
    for (SDL_Keycode modifier : MODIFIER_KEYS) {
        // Zero is no virtual key; Translate takes it as the sign to send nothing.
        if (key == modifier)
            return 0;
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (key == named.key)
            return named.virtualKey;
    }
    // Not zero, so an unknown key still produces a key message.
    return VK_NONAME;
}

void SdlEventTranslator::Activate(bool active, std::vector<MSG>& out)
{
    // Window managers repeat focus events; the program sees each change once.
    if (activation == static_cast<int>(active))
        return;
    // Stored as 0 or 1, to be compared with the next focus event.
    activation = active;
    out.push_back(Message(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0));
}

void SdlEventTranslator::Translate(const SDL_Event& event, int windowWidth, int windowHeight, std::vector<MSG>& out)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Other buttons have no stylus counterpart and are dropped.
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
        // Held keys repeat as further key-down messages, with the repeat passed on to KeyParam.
        out.push_back(Message(down ? WM_KEYDOWN : WM_KEYUP, key, KeyParam(down, event.key.repeat != 0)));
        break;
    }
    case SDL_WINDOWEVENT:
        // Window events other than focus and close produce no message here.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            Activate(true, out);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Activate(false, out);
        else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            out.push_back(Message(WM_SYSCOMMAND, SC_CLOSE, 0));
        break;
    // A request to quit the whole program takes the same path as closing the window, so the
    // program handles just one kind of close.
    case SDL_QUIT: out.push_back(Message(WM_SYSCOMMAND, SC_CLOSE, 0)); break;
    default: break;
    }
}
