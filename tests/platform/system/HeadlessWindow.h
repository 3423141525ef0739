/*
 * Each test gets a headless platform with one registered class and one visible window, whose
 * procedure appends what it receives to a static list. SetUp clears that list again after
 * creation, so a test sees only what its own calls send. Drain reads the queue and bypasses the
 * procedure, which lets tests tell queued messages from sent ones.
 */
#pragma once
// A headless system with one window whose procedure records every message it gets.

#include "platform/drivers/HeadlessBackend.h"
#include "platform/drivers/PlatformChoice.h"
#include "platform/system/SystemLibrary.h"

#include <gtest/gtest.h>

#include <vector>

class HeadlessWindow : public ::testing::Test {
protected:
    static std::vector<MSG>& Received()
    {
        // Static because the window procedure is a plain function and cannot reach the fixture
        // object.
        static std::vector<MSG> received;
        return received;
    }

    static LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        Received().push_back(MSG{window, message, wParam, lParam, 0, POINT{0, 0}});
        // These two go on to the default procedure so that what follows from them, such as
        // WM_DESTROY after WM_CLOSE, is recorded too.
        if (message == WM_CLOSE || message == WM_SYSCOMMAND)
            return DefWindowProcW(window, message, wParam, lParam);
        return 0;
    }

    void SetUp() override
    {
        headless = &UseHeadlessPlatform();
        Received().clear();
        WNDCLASSW windowClass{
            CS_HREDRAW | CS_VREDRAW, RecordingProc, 0, 0, GetModuleHandleW(nullptr), nullptr, nullptr, nullptr, nullptr,
            L"Test WndCls"};
        ASSERT_NE(RegisterClassW(&windowClass), 0);
        window = CreateWindowExW(WS_EX_TOPMOST, L"Test WndCls", nullptr, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        Received().clear();
    }

    void TearDown() override { UseHeadlessPlatform(); }

    // Takes every queued message, in order, without dispatching.
    static std::vector<MSG> Drain()
    {
        std::vector<MSG> taken;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            taken.push_back(message);
        return taken;
    }

    HeadlessBackend* headless = nullptr;
    HWND window = nullptr;
};
