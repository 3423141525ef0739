#pragma once
// Breaks a message box's text into lines no wider than the box may be: at spaces, with a path (a
// word with a "/") on a line of its own, and a word too wide for any line cut after its last "/"
// that fits, or else after as many characters as fit. Lines the text already ends stay ended.

#include <functional>
#include <string>

class MessageBoxLines {
public:
    // The width in pixels of one line as the box writes it.
    using LineWidth = std::function<int(const std::wstring&)>;

    // The text with '\n' between its lines; a line holds at least one character, however narrow
    // the width.
    static std::wstring Break(const std::wstring& text, int width, const LineWidth& widthOf);
};
