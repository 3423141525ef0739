/*
 * Measures lines of text with an X font set, calling Xlib through function pointers looked up at
 * run time. The constructor tries to open the font and drops it when a step fails; Width and
 * Height then fall back to a fixed size per character.
 */
#include "platform/drivers/MessageBoxFont.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstring>

namespace {

// SDL's message box asks for this font set on X11.
constexpr char kBoxFontPattern[] = "-*-*-medium-r-normal--*-120-*-*-*-*-*-*";
// 12 points at 100 dots per inch are 12 * 100 / 72 = 16.7 pixels, rounded up.
constexpr int kWidestGlyph = 17;

int CharacterCount(const std::string& utf8)
{
    int count = 0;
    // Continuation bytes (10xxxxxx) are left out: an e with an acute accent, stored as C3 A9,
    // counts once.
    for (unsigned char byte : utf8)
        count += (byte & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

template <typename Function>
bool Find(void* library, const char* name, Function*& function)
{
    function = reinterpret_cast<Function*>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

struct MessageBoxFont::XFont {
    // Also cleans up after an Open that stopped half way, hence the null checks. The font set goes
    // before the display it belongs to, and the library last, because both calls before it run
    // code inside it.
    ~XFont()
    {
        if (fontSet != nullptr)
            freeFontSet(display, fontSet);
        if (display != nullptr)
            closeDisplay(display);
        if (library != nullptr)
            dlclose(library);
    }

    bool Open()
    {
        // SDL has loaded Xlib already; the program itself does not link it.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr || std::strcmp(driver, "x11") != 0)
            return false;
        library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr)
            return false;
        decltype(XOpenDisplay)* openDisplay = nullptr;
        decltype(XCreateFontSet)* createFontSet = nullptr;
        decltype(XFreeStringList)* freeStringList = nullptr;
        if (!Find(library, "XOpenDisplay", openDisplay) || !Find(library, "XCloseDisplay", closeDisplay) ||
            !Find(library, "XCreateFontSet", createFontSet) || !Find(library, "XFreeFontSet", freeFontSet) ||
            !Find(library, "XFreeStringList", freeStringList) || !Find(library, "Xutf8TextExtents", textExtents))
            return false;
        display = openDisplay(nullptr);
        if (display == nullptr)
            return false;
        char** missing = nullptr;
        int missingCount = 0;
        char* missingText = nullptr;
        fontSet = createFontSet(display, kBoxFontPattern, &missing, &missingCount, &missingText);
        // Xlib can list missing character sets even when it returns a font set, so the list is
        // freed in either case; missingText belongs to Xlib and is left alone.
        if (missing != nullptr)
            freeStringList(missing);
        return fontSet != nullptr;
    }

    XRectangle Extent(const std::string& line) const
    {
        XRectangle ink{};
        XRectangle logical{};
        textExtents(fontSet, line.data(), static_cast<int>(line.size()), &ink, &logical);
        return logical;
    }

    void* library = nullptr;
    Display* display = nullptr;
    XFontSet fontSet = nullptr;
    decltype(XCloseDisplay)* closeDisplay = nullptr;
    decltype(XFreeFontSet)* freeFontSet = nullptr;
    decltype(Xutf8TextExtents)* textExtents = nullptr;
};

MessageBoxFont::MessageBoxFont() : font(std::make_unique<XFont>())
{
    if (!font->Open())
        font.reset();
}

// Defined here, where XFont is complete, because unique_ptr needs the whole type to delete it.
MessageBoxFont::~MessageBoxFont() = default;

int MessageBoxFont::Width(const std::string& line) const
{
    return font != nullptr ? font->Extent(line).width : CharacterCount(line) * kWidestGlyph;
}

int MessageBoxFont::Height(const std::string& line) const
{
    return font != nullptr ? font->Extent(line).height : kWidestGlyph;
}
