#include "platform/system/WindowManager.h"

#include <algorithm>

WindowManager& WindowManager::Instance()
{
    static WindowManager manager;
    return manager;
}

bool WindowManager::AddClass(const WindowClassRecord& windowClass)
{
    if (FindClass(windowClass.name) != nullptr)
        return false;
    classes.push_back(windowClass);
    return true;
}

bool WindowManager::RemoveClass(const std::wstring& name)
{
    auto found = std::find_if(classes.begin(), classes.end(),
                              [&](const WindowClassRecord& entry) { return entry.name == name; });
    if (found == classes.end())
        return false;
    classes.erase(found);
    return true;
}

// The result points into the vector, so it must not be kept across AddClass or RemoveClass.
const WindowClassRecord* WindowManager::FindClass(const std::wstring& name) const
{
    for (const WindowClassRecord& entry : classes) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

HWND WindowManager::AddWindow(std::unique_ptr<HWND__> window)
{
    // Growing the list moves the unique_ptrs but not the records, so handles given out earlier
    // stay valid.
    windows.push_back(std::move(window));
    return windows.back().get();
}

void WindowManager::RemoveWindow(HWND window)
{
    // Otherwise GetFocus would return a handle to a freed record.
    if (focus == window)
        focus = nullptr;
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [window](const std::unique_ptr<HWND__>& entry) { return entry.get() == window; }),
                  windows.end());
}

HWND WindowManager::Known(HWND window) const
{
    for (const auto& entry : windows) {
        // Only addresses are compared, so a handle whose record is gone is not read through.
        if (entry.get() == window)
            return window;
    }
    return nullptr;
}

HWND WindowManager::Local(HWND window) const
{
    HWND known = Known(window);
    return known != nullptr && !known->remote ? known : nullptr;
}

HWND WindowManager::Remote(HWND window) const
{
    HWND known = Known(window);
    return known != nullptr && known->remote ? known : nullptr;
}

HWND WindowManager::FindLocal(const std::wstring& className, const WCHAR* title) const
{
    for (const auto& entry : windows) {
        if (!entry->remote && entry->className == className && (title == nullptr || entry->title == title))
            return entry.get();
    }
    return nullptr;
}

HWND WindowManager::RemoteStandIn(const std::wstring& className, const std::wstring& title)
{
    for (const auto& entry : windows) {
        if (entry->remote && entry->className == className && entry->title == title)
            return entry.get();
    }
    auto standIn = std::make_unique<HWND__>();
    standIn->className = className;
    standIn->title = title;
    standIn->remote = true;
    return AddWindow(std::move(standIn));
}

void WindowManager::Clear()
{
    windows.clear();
    classes.clear();
    focus = nullptr;
}
