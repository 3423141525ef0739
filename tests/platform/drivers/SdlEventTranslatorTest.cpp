/*
 * Feeds hand-made SDL events to the translator and checks the window messages it appends to a
 * vector. The helpers build one event of each kind; Translate also takes the window's width and
 * height, which it needs to turn window pixels into stylus units. Several tests send a row of
 * events through one translator, because focus messages depend on what it saw before. Messages
 * pile up in the same vector, so its size also proves which events were ignored.
 */
#include "platform/drivers/SdlEventTranslator.h"

#include <gtest/gtest.h>

namespace {

// Positions are window pixels, as SDL reports them. The braces zero the event first, so the fields
// left unset hold no stray values.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// state is the mask of the buttons held during the move, not a single button's number.
SDL_Event Motion(Uint32 state, int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = state;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// repeat is nonzero when the keyboard repeats a key that is held down.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

SDL_Event WindowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

}  // namespace

TEST(SdlEventTranslator, LeftButtonBecomesStylusMessagesInStylusUnits)
{
    SdlEventTranslator translator;
    std::vector<MSG> out;
    translator.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1280, 960), 1920, 1080, out);
    // The right button makes no message, so the release that follows lands in out[1].
    translator.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10), 1920, 1080, out);
    translator.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 240, 0), 1920, 1080, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].message, WM_LBUTTONDOWN);
    // The picture is 1440x1080 from x = 240: (1280, 960) is display point (462, 426).
    EXPECT_EQ(LOWORD(out[0].lParam), 231u);
    // Stylus units are half of display points: 462 becomes 231 and 426 becomes 213. The release at
    // (240, 0) is the picture's top left corner and gives (0, 0).
    EXPECT_EQ(HIWORD(out[0].lParam), 213u);
    EXPECT_EQ(out[1].message, WM_LBUTTONUP);
    EXPECT_EQ(out[1].lParam, MAKELPARAM(0, 0));
}

TEST(SdlEventTranslator, PointerMovesReachTheProgramOnlyWithTheButtonHeld)
{
    SdlEventTranslator translator;
    std::vector<MSG> out;
    translator.Translate(Motion(0, 100, 100), 640, 480, out);
    EXPECT_TRUE(out.empty());
    // The same position counts once the left button is in the mask. A 640x480 window shows the
    // picture at its own size, so 100 is only halved to 50.
    translator.Translate(Motion(SDL_BUTTON_LMASK, 100, 100), 640, 480, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(out[0].lParam, MAKELPARAM(50, 50));
}

TEST(SdlEventTranslator, KeyRepeatSetsBit30AndReleaseBit31)
{
    SdlEventTranslator translator;
    std::vector<MSG> out;
    translator.Translate(Key(SDL_KEYDOWN, SDLK_LEFT, 0), 640, 480, out);
    translator.Translate(Key(SDL_KEYDOWN, SDLK_LEFT, 1), 640, 480, out);
    translator.Translate(Key(SDL_KEYUP, SDLK_LEFT, 0), 640, 480, out);
    // Caps Lock makes no message, which leaves three from four events.
    translator.Translate(Key(SDL_KEYDOWN, SDLK_CAPSLOCK, 0), 640, 480, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].message, WM_KEYDOWN);
    EXPECT_EQ(out[0].wParam, VK_LEFT);
    EXPECT_EQ(out[0].lParam & KEY_WAS_DOWN, 0);
    EXPECT_NE(out[1].lParam & KEY_WAS_DOWN, 0);
    EXPECT_EQ(out[2].message, WM_KEYUP);
    EXPECT_NE(out[2].lParam & KEY_RELEASED, 0);
}

TEST(SdlEventTranslator, KeysMapToVirtualKeys)
{
    // SDL names letter keys by their lower case characters, while virtual keys use the capitals.
    // Both Enter keys give VK_RETURN, and 0 stands for a key that makes no message, here a lone
    // Shift.
    struct Case {
        SDL_Keycode key;
        UINT virtualKey;
    } cases[] = {{SDLK_a, 'A'},
                 {SDLK_z, 'Z'},
                 {SDLK_7, '7'},
                 {SDLK_RETURN, VK_RETURN},
                 {SDLK_KP_ENTER, VK_RETURN},
                 {SDLK_ESCAPE, VK_ESCAPE},
                 {SDLK_UP, VK_UP},
                 {SDLK_F2, VK_F1 + 1},
                 {SDLK_LSHIFT, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SdlEventTranslator::VirtualKey(c.key), c.virtualKey) << c.key;
}

TEST(SdlEventTranslator, EveryKeyButAModifierAloneMakesAKeyMessage)
{
    // Only letters, digits, F1 to F12 and a few named keys made messages, so "any key returns to
    // the menu" missed Home, End, the page keys, Insert, Delete and the keypad.
    struct Case {
        SDL_Keycode key;
        UINT virtualKey;
    } cases[] = {
        {SDLK_HOME, VK_HOME},        {SDLK_END, VK_END},       {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_INSERT, VK_INSERT},    {SDLK_DELETE, VK_DELETE}, {SDLK_KP_0, VK_NUMPAD0},     {SDLK_KP_5, VK_NUMPAD0 + 5},
        {SDLK_KP_9, VK_NUMPAD0 + 9}, {SDLK_KP_PLUS, VK_ADD},   {SDLK_KP_DIVIDE, VK_DIVIDE}, {SDLK_F13, VK_F13},
        {SDLK_COMMA, VK_OEM_COMMA},  {SDLK_PAUSE, VK_PAUSE},   {SDLK_VOLUMEUP, VK_NONAME},  {SDLK_UNKNOWN, VK_NONAME}};
    // Each key gets a new translator and an empty vector, so no result depends on the key before
    // it. A key expected as VK_NONAME still has to make both its messages.
    for (const Case& c : cases) {
        SdlEventTranslator translator;
        std::vector<MSG> out;
        translator.Translate(Key(SDL_KEYDOWN, c.key, 0), 640, 480, out);
        translator.Translate(Key(SDL_KEYUP, c.key, 0), 640, 480, out);
        ASSERT_EQ(out.size(), 2u) << SDL_GetKeyName(c.key);
        EXPECT_EQ(out[0].message, WM_KEYDOWN);
        EXPECT_EQ(out[0].wParam, c.virtualKey) << SDL_GetKeyName(c.key);
        EXPECT_EQ(out[1].message, WM_KEYUP);
    }
    // Modifiers and lock keys must stay silent: if they made key messages, pressing Shift alone
    // would count as any key.
    for (SDL_Keycode modifier : {SDLK_LSHIFT, SDLK_RCTRL, SDLK_LALT, SDLK_RGUI, SDLK_MODE, SDLK_NUMLOCKCLEAR}) {
        SdlEventTranslator translator;
        std::vector<MSG> out;
        translator.Translate(Key(SDL_KEYDOWN, modifier, 0), 640, 480, out);
        EXPECT_TRUE(out.empty()) << SDL_GetKeyName(modifier);
    }
}

TEST(SdlEventTranslator, FocusChangesActivateOnceAndClosingIsTheCloseCommand)
{
    // One translator has to see all five events, since it drops a focus change that repeats the
    // state it already reported. Gained, gained, lost, lost and close therefore give three
    // messages.
    SdlEventTranslator translator;
    std::vector<MSG> out;
    translator.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), 640, 480, out);
    translator.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), 640, 480, out);
    translator.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), 640, 480, out);
    translator.Translate(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), 640, 480, out);
    translator.Translate(WindowEvent(SDL_WINDOWEVENT_CLOSE), 640, 480, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].message, WM_ACTIVATE);
    EXPECT_EQ(LOWORD(out[0].wParam), WA_ACTIVE);
    EXPECT_EQ(LOWORD(out[1].wParam), WA_INACTIVE);
    EXPECT_EQ(out[2].message, WM_SYSCOMMAND);
    // Only the command bits are compared; the low four bits of a WM_SYSCOMMAND wParam belong to
    // the system.
    EXPECT_EQ(out[2].wParam & 0xFFF0, SC_CLOSE);
}
