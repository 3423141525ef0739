#pragma once
// The font that SDL's message box writes its text in, to measure lines before the box shows them.
// On SDL's X11 driver it is the box's own font, asked for as SDL asks for it, on a display
// connection of its own; elsewhere every character counts as wide as the glyphs of the box's
// 12-point font can be at 100 dots per inch.

#include <memory>
#include <string>

class MessageBoxFont {
public:
    MessageBoxFont();
    ~MessageBoxFont();
    MessageBoxFont(const MessageBoxFont&) = delete;
    MessageBoxFont& operator=(const MessageBoxFont&) = delete;

    // Pixels of one line of UTF-8 text, across and down.
    int Width(const std::string& line) const;
    int Height(const std::string& line) const;

private:
    struct XFont;

    std::unique_ptr<XFont> font;
};
