#pragma once
// The window classes and windows of the program, and the stand-ins for windows of another running
// instance that FindWindowW found.

#include "os/InstanceLock.h"
#include "platform/system/SystemLibrary.h"

#include <memory>
#include <string>
#include <vector>

struct WindowClassRecord {
    std::wstring name;
    UINT style;
    WNDPROC procedure;
    HINSTANCE instance;
    HICON icon;
};

struct HWND__ {
    std::wstring className;
    std::wstring title;
    WNDPROC procedure = nullptr;
    void* native = nullptr;
    bool visible = false;
    bool minimised = false;
    bool remote = false;
    RECT rect{0, 0, 0, 0};
    std::unique_ptr<InstanceLock> instanceLock;
};

class WindowManager {
public:
    static WindowManager& Instance();

    bool AddClass(const WindowClassRecord& windowClass);
    bool RemoveClass(const std::wstring& name);
    const WindowClassRecord* FindClass(const std::wstring& name) const;

    HWND AddWindow(std::unique_ptr<HWND__> window);
    void RemoveWindow(HWND window);
    // A window of this program (not a stand-in), or null for any other handle.
    HWND Local(HWND window) const;
    HWND Remote(HWND window) const;
    HWND FindLocal(const std::wstring& className, const WCHAR* title) const;
    HWND RemoteStandIn(const std::wstring& className, const std::wstring& title);
    const std::vector<std::unique_ptr<HWND__>>& Windows() const { return windows; }

    HWND focus = nullptr;

    void Clear();

private:
    HWND Known(HWND window) const;

    std::vector<WindowClassRecord> classes;
    std::vector<std::unique_ptr<HWND__>> windows;
};
