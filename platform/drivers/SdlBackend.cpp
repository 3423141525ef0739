#include "platform/drivers/SdlBackend.h"

#include "os/KitStatus.h"
#include "platform/drivers/BoxCloseSignals.h"
#include "platform/drivers/MessageBoxFont.h"
#include "platform/drivers/MessageBoxLines.h"
#include "platform/kit/DisplaySize.h"
#include "platform/kit/KitPixel.h"
#include "platform/system/MessageQueue.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>

namespace {

constexpr int kWidth = DISPLAY_WIDTH;
constexpr int kHeight = DISPLAY_HEIGHT;

bool IsScreenlessDriver(const char* driver)
{
    return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

bool IsScreenless() { return IsScreenlessDriver(SDL_GetCurrentVideoDriver()); }

// A screenless driver that SDL fell back to on its own shows nothing: the game would run unseen.
bool ShowsTheGame()
{
    return SdlBackend::DriverShowsTheGame(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

std::string Utf8(LPCWSTR text)
{
    size_t bytes = (std::wcslen(text) + 1) * sizeof(WCHAR);
    char* converted = SDL_iconv_string("UTF-8", "WCHAR_T", reinterpret_cast<const char*>(text), bytes);
    std::string result = converted != nullptr ? converted : "";
    SDL_free(converted);
    return result;
}

// The window an event happened in; 0 for events of no window (keys go to the focused one).
Uint32 EventWindowId(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    default: return 0;
    }
}

// Xlib's own handlers of a lost display connection and of a refused request (a window destroyed
// by another client) exit through the static destructors, and shutting SDL down there calls back
// into Xlib, which waits on the dead connection for ever or aborts. The program ends at once
// instead: the data files are written whole or not at all, never from inside an Xlib call.
[[noreturn]] void EndAtOnce(const char* text, size_t length)
{
    ssize_t written = write(STDERR_FILENO, text, length);
    (void)written;
    _exit(1);
}

int EndOnLostDisplay(void*)
{
    static const char text[] = "The X display connection was lost.\n";
    EndAtOnce(text, sizeof text - 1);
}

int EndOnRefusedRequest(void*, void*)
{
    static const char text[] = "The X display refused a request for the game's window; it may have been "
                               "closed from outside the game.\n";
    EndAtOnce(text, sizeof text - 1);
}

void EndAtOnceWhenTheDisplayGoes()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0)
        return;
    // SDL has loaded Xlib already; the program itself does not link it.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr)
        return;
    using LostHandler = int (*)(void*);
    using RefusedHandler = int (*)(void*, void*);
    if (auto set = reinterpret_cast<LostHandler (*)(LostHandler)>(dlsym(xlib, "XSetIOErrorHandler")))
        set(EndOnLostDisplay);
    if (auto set = reinterpret_cast<RefusedHandler (*)(RefusedHandler)>(dlsym(xlib, "XSetErrorHandler")))
        set(EndOnRefusedRequest);
    dlclose(xlib);
}

}  // namespace

SdlBackend::~SdlBackend()
{
    CloseScreen();
    sound.Close();
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::StartVideo()
{
    if (!videoStarted) {
        // The window's pixels in the system's own memory, not a texture of a renderer.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (videoStarted)
            EndAtOnceWhenTheDisplayGoes();
    }
    return videoStarted;
}

HWND SdlBackend::WindowOf(Uint32 id) const
{
    for (const WindowLink& link : links) {
        if (link.id == id)
            return link.window;
    }
    return links.empty() ? nullptr : links.back().window;
}

void* SdlBackend::CreateNativeWindow(HWND window, LPCWSTR title, bool visible)
{
    if (!StartVideo())
        return nullptr;
    Uint32 flags = SDL_WINDOW_FULLSCREEN_DESKTOP | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    // Asked at the desktop's size, the window covers the screen even where no window manager
    // resizes it to full screen.
    int width = kWidth;
    int height = kHeight;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        width = desktop.w;
        height = desktop.h;
    }
    SDL_Window* native =
        SDL_CreateWindow(Utf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (native == nullptr)
        return nullptr;
    links.push_back(WindowLink{SDL_GetWindowID(native), window});
    return native;
}

void SdlBackend::DestroyNativeWindow(void* native)
{
    auto* sdlWindow = static_cast<SDL_Window*>(native);
    if (sdlWindow == screenWindow)
        CloseScreen();
    Uint32 id = SDL_GetWindowID(sdlWindow);
    for (size_t i = 0; i < links.size(); ++i) {
        if (links[i].id == id) {
            links.erase(links.begin() + static_cast<long>(i));
            break;
        }
    }
    SDL_DestroyWindow(sdlWindow);
}

void SdlBackend::ShowNativeWindow(void* native, int command)
{
    auto* sdlWindow = static_cast<SDL_Window*>(native);
    if (command == SW_HIDE) {
        SDL_HideWindow(sdlWindow);
    } else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) {
        SDL_MinimizeWindow(sdlWindow);
    } else {
        SDL_ShowWindow(sdlWindow);
        SDL_RestoreWindow(sdlWindow);
    }
}

void SdlBackend::RaiseNativeWindow(HWND, void* native)
{
    auto* sdlWindow = static_cast<SDL_Window*>(native);
    SDL_ShowWindow(sdlWindow);
    SDL_RestoreWindow(sdlWindow);
    SDL_RaiseWindow(sdlWindow);
}

POINT SdlBackend::ScreenSize()
{
    SDL_DisplayMode mode;
    if (StartVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
        return POINT{mode.w, mode.h};
    return POINT{kWidth, kHeight};
}

void SdlBackend::ShowMessageBox(LPCWSTR caption, LPCWSTR text, UINT)
{
    // Standard error first: the box waits to be closed, and it may not show at all.
    WriteErrorLine(caption, text);
    if (!videoStarted || IsScreenless())
        return;
    const std::string lines = Utf8(FitToTheScreen(text).c_str());
    BoxCloseSignals closeOnSignal;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Utf8(caption).c_str(), lines.c_str(), screenWindow);
}

std::wstring SdlBackend::FitToTheScreen(LPCWSTR text)
{
    const MessageBoxFont font;
    // SDL's box is as wide as its widest line with a margin on either side of a line's height and
    // 2 pixels, and centred on the screen.
    const int margin = font.Height("Error") + 2;
    return MessageBoxLines::Break(text, ScreenSize().x - 2 * margin,
                                  [&](const std::wstring& line) { return font.Width(Utf8(line.c_str())); });
}

void SdlBackend::WriteErrorLine(LPCWSTR caption, LPCWSTR text)
{
    std::fprintf(stderr, "%s: %s\n", Utf8(caption).c_str(), Utf8(text).c_str());
    std::fflush(stderr);
}

bool SdlBackend::DriverShowsTheGame(const char* driver, const char* requested)
{
    if (driver == nullptr)
        return false;
    if (!IsScreenlessDriver(driver))
        return true;
    const std::string list = requested != nullptr ? requested : "";
    for (size_t start = 0; start <= list.size();) {
        size_t end = std::min(list.find(',', start), list.size());
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

void SdlBackend::PumpInput(MessageQueue& queue)
{
    if (!videoStarted)
        return;
    std::vector<MSG> messages;
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        // A window shown again, exposed or resized is painted whole.
        if (event.type == SDL_WINDOWEVENT)
            scaler.Forget();
        Uint32 id = EventWindowId(event);
        HWND window = WindowOf(id);
        int width = kWidth;
        int height = kHeight;
        if (SDL_Window* sdlWindow = SDL_GetWindowFromID(id))
            SDL_GetWindowSize(sdlWindow, &width, &height);
        messages.clear();
        translator.Translate(event, width, height, messages);
        for (MSG& message : messages) {
            message.hwnd = window;
            if (window != nullptr)
                queue.PostInput(message);
        }
    }
}

bool SdlBackend::WaitForInput(DWORD timeoutMs)
{
    if (!videoStarted) {
        SDL_Delay(timeoutMs);
        return false;
    }
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs)) != 0;
}

HRESULT SdlBackend::OpenScreen(void* native)
{
    CloseScreen();
    screenWindow = static_cast<SDL_Window*>(native);
    // The window's own pixels: the kit timer paces the frames, and the scaler sends only what
    // changed, which no renderer of a machine without a graphics card does as cheaply.
    if (screenWindow == nullptr || !ShowsTheGame() || SDL_GetWindowSurface(screenWindow) == nullptr) {
        CloseScreen();
        return KIT_E_DISPLAY_FAILED;
    }
    scaler.Forget();
    return S_OK;
}

void SdlBackend::CloseScreen()
{
    screenWindow = nullptr;
    surfaceFormat = SDL_PIXELFORMAT_UNKNOWN;
}

HRESULT SdlBackend::Present(const uint16_t* pixels, int pitch, bool changed)
{
    SDL_Surface* surface = screenWindow != nullptr ? SDL_GetWindowSurface(screenWindow) : nullptr;
    if (surface == nullptr)
        return KIT_E_DISPLAY_NOT_READY;
    if (!changed && scaler.Shows(surface->w, surface->h))
        return S_OK;
    if (surface->format->format != surfaceFormat)
        UseFormat(surface->format);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return KIT_E_DISPLAY_NOT_READY;
    const std::vector<RECT> bands = scaler.Show(pixels, pitch,
                                                WindowPixels{static_cast<uint8_t*>(surface->pixels), surface->pitch,
                                                             surface->w, surface->h, surface->format->BytesPerPixel});
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    if (bands.empty())
        return S_OK;
    std::vector<SDL_Rect> rects;
    for (const RECT& rect : bands)
        rects.push_back(SDL_Rect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
    SDL_UpdateWindowSurfaceRects(screenWindow, rects.data(), static_cast<int>(rects.size()));
    return S_OK;
}

void SdlBackend::UseFormat(const SDL_PixelFormat* format)
{
    std::vector<uint32_t> colours(0x10000);
    for (uint32_t value = 0; value < colours.size(); ++value) {
        const Pixel pixel = static_cast<Pixel>(value);
        colours[value] = SDL_MapRGB(format, static_cast<Uint8>(PixelRed(pixel)), static_cast<Uint8>(PixelGreen(pixel)),
                                    static_cast<Uint8>(PixelBlue(pixel)));
    }
    scaler.UseColours(std::move(colours));
    surfaceFormat = format->format;
}

bool SdlBackend::TakeScreenLost() { return false; }

HRESULT SdlBackend::RestoreScreen()
{
    if (screenWindow == nullptr)
        return KIT_E_DISPLAY_NOT_READY;
    scaler.Forget();
    return S_OK;
}
