// The SDL event translator on any sequence of events, eight bytes each: a kind, a 32-bit key code
// or pointer position, a button or window event, and a repeat flag, in a window of any size. Every
// key but a modifier alone makes exactly one key message with a virtual key; stylus points stay on
// the stylus screen.

#include "platform/drivers/SdlEventTranslator.h"

#include <cstdlib>
#include <vector>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// The keys whose state SDL keeps among its modifiers, by their scan codes.
bool IsModifier(SDL_Keycode key)
{
    if ((key & SDLK_SCANCODE_MASK) == 0)
        return false;
    const int scancode = key & ~SDLK_SCANCODE_MASK;
    return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) || scancode == SDL_SCANCODE_MODE ||
           scancode == SDL_SCANCODE_CAPSLOCK || scancode == SDL_SCANCODE_NUMLOCKCLEAR ||
           scancode == SDL_SCANCODE_SCROLLLOCK;
}

uint32_t Little32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }

SDL_Event EventFrom(const uint8_t* record)
{
    constexpr Uint32 KINDS[] = {SDL_KEYDOWN,     SDL_KEYUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION,
                                SDL_WINDOWEVENT, SDL_QUIT};
    SDL_Event event{};
    event.type = KINDS[record[0] % (sizeof KINDS / sizeof KINDS[0])];
    const uint32_t value = Little32(record + 1);
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.key.keysym.sym = static_cast<SDL_Keycode>(value);
        event.key.repeat = record[7] & 1;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.button.button = record[5];
        event.button.x = static_cast<int16_t>(value);
        event.button.y = static_cast<int16_t>(value >> 16);
        break;
    case SDL_MOUSEMOTION:
        event.motion.state = record[5];
        event.motion.x = static_cast<int16_t>(value);
        event.motion.y = static_cast<int16_t>(value >> 16);
        break;
    case SDL_WINDOWEVENT: event.window.event = record[5]; break;
    default: break;
    }
    return event;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const int windowWidth = data[0] | (data[1] & 0x1F) << 8;
    const int windowHeight = data[2] | (data[3] & 0x1F) << 8;
    SdlEventTranslator translator;
    for (size_t at = 4; at + 8 <= size; at += 8) {
        const SDL_Event event = EventFrom(data + at);
        std::vector<MSG> out;
        translator.Translate(event, windowWidth, windowHeight, out);
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
            const bool modifier = IsModifier(event.key.keysym.sym);
            Require(out.size() == (modifier ? 0u : 1u));
            if (!modifier)
                Require(out[0].wParam != 0 && out[0].message == (event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP));
        }
        for (const MSG& message : out) {
            if (message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONUP || message.message == WM_MOUSEMOVE)
                Require(message.pt.x >= 0 && message.pt.x < 320 && message.pt.y >= 0 && message.pt.y < 240);
        }
    }
    return 0;
}
