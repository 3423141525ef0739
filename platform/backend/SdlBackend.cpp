/*
 * Carries windows, input and 5-6-5 frames between the program and SDL. Video starts when a window
 * or the screen size is first asked for, and the links then tie SDL window ids to the program's
 * handles. PumpInput drains SDL's events, has the translator turn them into messages and posts
 * those to the linked window. OpenScreen makes a renderer and a texture on one window, and Present
 * sends frames through them. Losses noticed while pumping are only flagged; RestoreScreen does the
 * rebuilding.
 */
#include "platform/backend/SdlBackend.h"

#include "platform/os/KitStatus.h"
#include "platform/system/MessageQueue.h"
#include "platform/kit/ScreenLayout.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr int kWidth = ScreenLayout::kDisplayWidth;
constexpr int kHeight = ScreenLayout::kDisplayHeight;

// The dummy and offscreen drivers show nothing to a user, and a null name means that no video
// driver is running.
bool IsScreenless()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

std::string Utf8(LPCWSTR text)
{
    // The terminating null is converted too, so the result can be read as a C string: "ab" is 3
    // units, 12 bytes where WCHAR has 4.
    size_t bytes = (std::wcslen(text) + 1) * sizeof(WCHAR);
    char* converted = SDL_iconv_string("UTF-8", "WCHAR_T", reinterpret_cast<const char*>(text), bytes);
    // A failed conversion gives null, which becomes an empty string here; SDL_free accepts null.
    std::string result = converted != nullptr ? converted : "";
    SDL_free(converted);
    return result;
}

// The window an event happened in; 0 for events of no window (keys go to the focused one).
Uint32 EventWindowId(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID;
    case SDL_MOUSEMOTION:
        return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID;
    default:
        return 0;
    }
}

// Xlib's own handler of a lost display connection exits through the static destructors, and
// shutting SDL down there waits on the dead connection for ever: the program ends at once instead.
int EndOnLostDisplay(void*)
{
    static const char text[] = "The X display connection was lost.\n";
    // write and _exit go round the stdio buffers and the exit handlers; the length leaves out the
    // terminating null.
    ssize_t written = write(STDERR_FILENO, text, sizeof text - 1);
    (void)written;
    _exit(1);
}

void EndAtOnceWhenTheDisplayGoes()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0)
        return;
    // SDL has loaded Xlib already; the program itself does not link it.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    // RTLD_NOLOAD gives null instead of loading the library, and then there is no handler to
    // replace.
    if (xlib == nullptr)
        return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler")))
        set(EndOnLostDisplay);
    // This gives back only the reference taken above; SDL's own keeps the library loaded and the
    // handler set.
    dlclose(xlib);
}

}  // namespace

SdlBackend::~SdlBackend()
{
    // Renderer and texture need the video subsystem, so they go before it is shut down.
    CloseScreen();
    sound.Close();
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::StartVideo()
{
    // SDL counts the starts of a subsystem, so the flag pairs one start with the one quit in the
    // destructor. After a failed start it stays false and the next call tries again.
    if (!videoStarted) {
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
    // An id without a link, such as the 0 of a quit event, goes to the window created last, or to
    // none when there are no windows.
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
    SDL_Window* native = SDL_CreateWindow(Utf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (native == nullptr)
        return nullptr;
    links.push_back(WindowLink{SDL_GetWindowID(native), window});
    return native;
}

void SdlBackend::DestroyNativeWindow(void* native)
{
    auto* sdlWindow = static_cast<SDL_Window*>(native);
    // The renderer draws into this window and must be gone before the window is.
    if (sdlWindow == screenWindow)
        CloseScreen();
    // The id can be read only while the SDL window exists, so the link is removed before the
    // window is destroyed.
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
        // Showing undoes hiding and restoring undoes minimising; the window may be in either
        // state, so both are asked for.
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
    std::string title = Utf8(caption);
    std::string message = Utf8(text);
    // The box is tried only when video runs on a driver that people can see. If it does not, or
    // the box fails, the text goes to standard error, so the message is not lost.
    if (!videoStarted || IsScreenless() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), screenWindow) != 0)
        std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

void SdlBackend::PumpInput(MessageQueue& queue)
{
    if (!videoStarted)
        return;
    std::vector<MSG> messages;
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        // Both events cost the screen its contents, but only a device reset also makes
        // RestoreScreen replace the renderer.
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
            screenLost = true;
        if (event.type == SDL_RENDER_DEVICE_RESET)
            rendererLost = true;
        // Forgetting the shown frame makes the next Present draw even an identical picture, as the
        // window's contents may have been damaged, resized or uncovered.
        if (event.type == SDL_WINDOWEVENT)
            shownFrame.clear();
        Uint32 id = EventWindowId(event);
        HWND window = WindowOf(id);
        int width = kWidth;
        int height = kHeight;
        // The translator scales pointer positions by the window's size; an event of no window
        // keeps the display size.
        if (SDL_Window* sdlWindow = SDL_GetWindowFromID(id))
            SDL_GetWindowSize(sdlWindow, &width, &height);
        messages.clear();
        translator.Translate(event, width, height, messages);
        for (MSG& message : messages) {
            // The translator leaves the window null, so it is filled in here. With no window at
            // all the messages are dropped, though SDL's queue is still drained.
            message.hwnd = window;
            if (window != nullptr)
                queue.PostInput(message);
        }
    }
}

bool SdlBackend::WaitForInput(DWORD timeoutMs)
{
    // Without video there are no events to wait for, so the whole timeout is slept and no input
    // reported.
    if (!videoStarted) {
        SDL_Delay(timeoutMs);
        return false;
    }
    // With a null event SDL leaves what it found in its queue, where PumpInput picks it up.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs)) != 0;
}

HRESULT SdlBackend::OpenScreen(void* native)
{
    CloseScreen();
    screenWindow = static_cast<SDL_Window*>(native);
    // RestoreScreen makes the first texture as well as later ones. A failure at any of these steps
    // closes everything again, so no half-open screen is left for Present.
    if (screenWindow == nullptr || !CreateRenderer() || RestoreScreen() != S_OK) {
        CloseScreen();
        return KIT_E_DISPLAY_FAILED;
    }
    return S_OK;
}

bool SdlBackend::CreateRenderer()
{
    // No vertical sync: the kit timer paces the frames.
    renderer = SDL_CreateRenderer(screenWindow, -1, 0);
    // The software renderer is the second choice, for systems where SDL finds no other that works.
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(screenWindow, -1, SDL_RENDERER_SOFTWARE);
    rendererLost = false;
    return renderer != nullptr;
}

void SdlBackend::CloseScreen()
{
    // Destroying a renderer frees its textures as well, so in the other order the texture would be
    // destroyed twice.
    if (texture != nullptr)
        SDL_DestroyTexture(texture);
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
    screenWindow = nullptr;
}

HRESULT SdlBackend::Present(const uint16_t* pixels, int pitch)
{
    if (renderer == nullptr || texture == nullptr)
        return KIT_E_DISPLAY_NOT_READY;
    // The frame steps run far more often than the game draws: a picture already on the screen is
    // not sent again, unless the window has changed since.
    if (SameAsShown(pixels, pitch))
        return S_OK;
    KeepShown(pixels, pitch);
    // The pitch comes in pixels and SDL wants bytes: 640 pixels are 1280 bytes.
    SDL_UpdateTexture(texture, nullptr, pixels, pitch * static_cast<int>(sizeof(uint16_t)));
    int outputWidth = kWidth;
    int outputHeight = kHeight;
    // The renderer's output is measured in pixels, which may differ from the window's size on
    // high-density displays.
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    RECT picture = ScreenLayout(outputWidth, outputHeight).Picture();
    SDL_Rect target{picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Clearing the whole output to black also paints the bars that the picture does not cover.
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    return S_OK;
}

bool SdlBackend::SameAsShown(const uint16_t* pixels, int pitch) const
{
    // An empty copy means that nothing is known to be on the screen, so the frame has to be sent.
    if (shownFrame.empty())
        return false;
    // Rows are compared one at a time because the pitch may exceed the width; what lies beyond the
    // width does not count as a change.
    for (int y = 0; y < kHeight; ++y) {
        const uint16_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        if (std::memcmp(row, &shownFrame[static_cast<size_t>(y) * kWidth], kWidth * sizeof(uint16_t)) != 0)
            return false;
    }
    return true;
}

void SdlBackend::KeepShown(const uint16_t* pixels, int pitch)
{
    shownFrame.resize(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const uint16_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        std::memcpy(&shownFrame[static_cast<size_t>(y) * kWidth], row, kWidth * sizeof(uint16_t));
    }
}

bool SdlBackend::TakeScreenLost()
{
    // Reading the flag clears it, so each loss is acted on once.
    bool lost = screenLost;
    screenLost = false;
    return lost;
}

HRESULT SdlBackend::RestoreScreen()
{
    if (renderer == nullptr)
        return KIT_E_DISPLAY_NOT_READY;
    // The new texture starts without the old picture, so the next Present must not skip its frame
    // as already shown.
    shownFrame.clear();
    if (texture != nullptr)
        SDL_DestroyTexture(texture);
    texture = nullptr;
    // The old texture is gone by now, as it belongs to the renderer destroyed here. If no new
    // renderer can be made the pointer is null, and later calls report the display as not ready.
    if (rendererLost) {
        SDL_DestroyRenderer(renderer);
        if (!CreateRenderer())
            return KIT_E_DISPLAY_FAILED;
    }
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    return texture != nullptr ? S_OK : KIT_E_DISPLAY_FAILED;
}
