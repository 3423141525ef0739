#include "os/ModuleFile.h"

#include "os/Utf8.h"

#include <cerrno>
#include <cwchar>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A byte of a system path that the program must not read as a character of its own (one that is no
// well-formed UTF-8, or a "\" that is no separator) stands as a lone low surrogate, which no
// character decodes to, and NativePath gives the byte back.
constexpr uint32_t RAW_BYTE_BASE = 0xDC00;

std::wstring testModuleFileName;
bool useTestModuleFileName = false;

// The link's whole target: a buffer it fills to the end may have cut it, so it grows until one is
// left over. The system refuses a target longer than its own limit.
std::wstring ExecutablePath(int* error)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", &target[0], target.size());
        if (length < 0) {
            *error = errno;
            return std::wstring();
        }
        if (static_cast<size_t>(length) < target.size()) {
            target.resize(static_cast<size_t>(length));
            return WidePath(target);
        }
        target.resize(target.size() * 2);
    }
}

}  // namespace

std::wstring ModuleFileName(int* error)
{
    int reason = 0;
    std::wstring name = useTestModuleFileName ? testModuleFileName : ExecutablePath(&reason);
    for (WCHAR& c : name)
        c = c == L'/' ? L'\\' : c;
    if (name.empty() && reason == 0)
        reason = ENOENT;
    if (error != nullptr)
        *error = name.empty() ? reason : 0;
    return name;
}

DWORD GetModuleFileNameW(void*, WCHAR* buffer, DWORD capacity)
{
    const std::wstring name = ModuleFileName();
    if (buffer == nullptr || name.empty() || name.size() + 1 > capacity)
        return 0;
    std::wmemcpy(buffer, name.c_str(), name.size() + 1);
    return static_cast<DWORD>(name.size());
}

bool PathTooLong(const WCHAR* path)
{
    struct stat status;
    return stat(NativePath(path).c_str(), &status) != 0 && errno == ENAMETOOLONG;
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

std::wstring ShownProgramPath(std::wstring path)
{
    // WidePath keeps a backslash of a name apart, so every one left separates folders.
    for (WCHAR& c : path) {
        if (c == L'\\')
            c = L'/';
    }
    return path;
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
