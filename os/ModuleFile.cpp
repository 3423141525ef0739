#include "os/ModuleFile.h"

#include "os/Utf8.h"

#include <climits>
#include <cwchar>
#include <unistd.h>

namespace {

// A byte of a system path that the program must not read as a character of its own (one that is no
// well-formed UTF-8, or a "\" that is no separator) stands as a lone low surrogate, which no
// character decodes to, and NativePath gives the byte back.
constexpr uint32_t RAW_BYTE_BASE = 0xDC00;

std::wstring testModuleFileName;
bool useTestModuleFileName = false;

std::wstring ExecutablePath()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::wstring();
    return WidePath(std::string(buffer, static_cast<size_t>(length)));
}

}  // namespace

DWORD GetModuleFileNameW(void*, WCHAR* buffer, DWORD capacity)
{
    std::wstring name = useTestModuleFileName ? testModuleFileName : ExecutablePath();
    if (buffer == nullptr || name.empty() || name.size() + 1 > capacity)
        return 0;
    for (size_t i = 0; i < name.size(); ++i)
        buffer[i] = name[i] == L'/' ? L'\\' : name[i];
    buffer[name.size()] = L'\0';
    return static_cast<DWORD>(name.size());
}

std::wstring WidePath(const std::string& path)
{
    std::wstring wide;
    for (size_t i = 0; i < path.size();) {
        uint32_t code = 0;
        const size_t length = DecodeUtf8(path, i, code);
        if (length == 0 || code == '\\')
            wide.push_back(static_cast<WCHAR>(RAW_BYTE_BASE + static_cast<unsigned char>(path[i])));
        else
            wide.push_back(code == '/' ? L'\\' : static_cast<WCHAR>(code));
        i += length == 0 ? 1 : length;
    }
    return wide;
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
    for (const WCHAR* p = path; *p != L'\0'; ++p) {
        const uint32_t code = static_cast<uint32_t>(*p);
        if (code == '\\')
            native += '/';
        else if (code >= RAW_BYTE_BASE && code <= RAW_BYTE_BASE + 0xFF)
            native += static_cast<char>(code - RAW_BYTE_BASE);
        else
            AppendUtf8(native, code);
    }
    return native;
}
