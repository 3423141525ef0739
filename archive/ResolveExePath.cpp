/*
 * The wide-string overload does the work: an absolute path is copied unchanged, any other is
 * appended to the module file name cut just after its last backslash. The buffer overload calls it
 * and copies the result out.
 */
#include "archive/ResolveExePath.h"

#include "os/KitStatus.h"
#include "os/ModuleFile.h"

#include <cwchar>

namespace {

bool IsAbsolute(const WCHAR* path)
{
    if (path[0] == L'\\' || path[0] == L'/')
        return true;
    // The tests run left to right, so "C" stops at its terminator before path[2] is read; "C:file"
    // counts as relative.
    return path[0] != L'\0' && path[1] == L':' && path[2] == L'\\';
}

}  // namespace

HRESULT ResolveExePath(const WCHAR* path, std::wstring* resolved)
{
    if (resolved == nullptr || path == nullptr)
        return E_INVALIDARG;
    if (IsAbsolute(path)) {
        *resolved = path;
        return S_OK;
    }
    const std::wstring module = ModuleFileName();
    const size_t lastSeparator = module.rfind(L'\\');
    if (lastSeparator == std::wstring::npos)
        return KIT_E_FILE_NOT_FOUND;
    *resolved = module.substr(0, lastSeparator + 1) + path;
    return S_OK;
}

HRESULT ResolveExePath(WCHAR* resolved, const WCHAR* path, size_t capacity)
{
    if (resolved == nullptr || path == nullptr || capacity == 0)
        return E_INVALIDARG;
    std::wstring whole;
    const HRESULT hr = ResolveExePath(path, &whole);
    if (FAILED(hr))
        return hr;
    // On failure the buffer is left untouched.
    if (whole.size() + 1 > capacity)
        return KIT_E_FILE_NOT_FOUND;
    std::wmemcpy(resolved, whole.c_str(), whole.size() + 1);
    return S_OK;
}
