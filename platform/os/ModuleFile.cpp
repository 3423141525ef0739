/*
 * Converts between native UTF-8 paths with slashes and wide paths with backslashes, and reports
 * the program's own file name. That name comes from the running executable's link unless a test
 * has set one, and NativePath turns such a wide path back for the system's calls.
 */
#include "platform/os/ModuleFile.h"

#include "platform/os/Utf8.h"

#include <climits>
#include <cwchar>
#include <unistd.h>

namespace {

std::wstring testModuleFileName;
bool useTestModuleFileName = false;

}  // namespace

std::wstring WidePath(const std::string& text)
{
    std::wstring wide;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits: C3 A9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        size_t end = i + 1 + extra;
        // A sequence cut off by the end of the text is dropped, keeping what was decoded before
        // it.
        if (end > text.size())
            break;
        for (size_t k = i + 1; k < end; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
        wide.push_back(code == '/' ? L'\\' : static_cast<wchar_t>(code));
        i = end;
    }
    return wide;
}

namespace {

std::wstring ExecutablePath()
{
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::wstring();
    return WidePath(std::string(buffer, static_cast<size_t>(length)));
}

}  // namespace

DWORD GetModuleFileNameW(void*, WCHAR* buffer, DWORD capacity)
{
    std::wstring name = useTestModuleFileName ? testModuleFileName : ExecutablePath();
    // A name that does not fit with its terminator gives 0 and leaves the buffer unwritten, never
    // a shortened path.
    if (buffer == nullptr || name.empty() || name.size() + 1 > capacity)
        return 0;
    for (size_t i = 0; i < name.size(); ++i)
        buffer[i] = name[i] == L'/' ? L'\\' : name[i];
    buffer[name.size()] = L'\0';
    return static_cast<DWORD>(name.size());
}

void SetModuleFileNameForTests(const WCHAR* fileName)
{
    useTestModuleFileName = fileName != nullptr;
    testModuleFileName = fileName != nullptr ? fileName : L"";
}

std::string NativePath(const WCHAR* path)
{
    std::string native;
    if (path == nullptr)
        return native;
    for (const WCHAR* p = path; *p != L'\0'; ++p)
        AppendUtf8(native, *p == L'\\' ? '/' : static_cast<uint32_t>(*p));
    return native;
}
