#pragma once
// The headless system for the framework's tests: a fresh backend on the virtual clock at 0, the
// game's configuration under another title, and a stand-in for the device's task bar.

#include "app/GameMain.h"
#include "platform/drivers/HeadlessBackend.h"
#include "platform/drivers/PlatformChoice.h"
#include "platform/system/WindowManager.h"
#include "tests/app/RecordingApp.h"

#include <gtest/gtest.h>

class FrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless = &UseHeadlessPlatform();
        config = GameAppConfig(GetModuleHandleW(nullptr));
        config.title = L"Recorder";
    }

    // A window of the given class, as the device's task bar, made before the program's window.
    static HWND AddTaskBar(const WCHAR* className = L"HHTaskbar")
    {
        WNDCLASSW taskBarClass{};
        taskBarClass.lpfnWndProc = DefWindowProcW;
        taskBarClass.lpszClassName = className;
        RegisterClassW(&taskBarClass);
        return CreateWindowExW(0, className, nullptr, WS_VISIBLE, 0, 0, 640, 26, nullptr, nullptr, nullptr, nullptr);
    }

    static size_t WindowCount() { return WindowManager::Instance().Windows().size(); }

    HeadlessBackend* headless = nullptr;
    AppConfig config{};
};
