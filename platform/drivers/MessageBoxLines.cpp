/*
 * Breaks each paragraph by itself, filling an open line word by word and closing it when the next
 * word does not fit. The caller's function measures each candidate line as a whole, so the spaces
 * between words count too.
 */
#include "platform/drivers/MessageBoxLines.h"

#include <vector>

namespace {

bool IsPath(const std::wstring& word) { return word.find(L'/') != std::wstring::npos; }

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    for (size_t start = 0;;) {
        size_t end = text.find(separator, start);
        // At the last part end is npos and substr stops at the end of the text, so even an empty
        // text gives one part.
        parts.push_back(text.substr(start, end - start));
        if (end == std::wstring::npos)
            return parts;
        start = end + 1;
    }
}

class ParagraphBreaker {
public:
    ParagraphBreaker(int width, const MessageBoxLines::LineWidth& widthOf) : width(width), widthOf(widthOf) {}

    std::vector<std::wstring> Break(const std::wstring& paragraph)
    {
        for (const std::wstring& word : Split(paragraph, L' ')) {
            if (word.empty())
                continue;
            if (IsPath(word)) {
                EndLine();
                PlaceWord(word);
                EndLine();
            } else if (!Fits(line.empty() ? word : line + L' ' + word)) {
                EndLine();
                PlaceWord(word);
            } else {
                line = line.empty() ? word : line + L' ' + word;
            }
        }
        EndLine();
        // Keeps an empty paragraph as a blank line, and ensures that the final pop_back has a line
        // end to remove.
        if (lines.empty())
            lines.emplace_back();
        return lines;
    }

private:
    bool Fits(const std::wstring& text) const { return widthOf(text) <= width; }

    void EndLine()
    {
        if (!line.empty())
            lines.push_back(line);
        line.clear();
    }

    // A word on a new line: as much of it on each line as fits; its last part begins the open line.
    void PlaceWord(std::wstring word)
    {
        while (!Fits(word)) {
            // Starts at 1 so that a character wider than the line is still placed.
            size_t count = 1;
            while (count < word.size() && Fits(word.substr(0, count + 1)))
                ++count;
            // Looks only within the part that fits. With room for 8 equally wide characters,
            // "/data/save/x" fits up to "/data/sa"; the slash at index 5 makes count 6, so
            // "/data/" is one line and "save/x" the next. A slash at index 0 is passed over, as it
            // would stand alone.
            size_t slash = word.rfind(L'/', count - 1);
            if (slash != std::wstring::npos && slash > 0 && slash + 1 < word.size())
                count = slash + 1;
            lines.push_back(word.substr(0, count));
            word.erase(0, count);
        }
        line = word;
    }

    int width;
    const MessageBoxLines::LineWidth& widthOf;
    std::vector<std::wstring> lines;
    std::wstring line;
};

}  // namespace

std::wstring MessageBoxLines::Break(const std::wstring& text, int width, const LineWidth& widthOf)
{
    std::wstring broken;
    for (const std::wstring& paragraph : Split(text, L'\n')) {
        for (const std::wstring& line : ParagraphBreaker(width, widthOf).Break(paragraph))
            broken += line + L'\n';
    }
    broken.pop_back();
    return broken;
}
