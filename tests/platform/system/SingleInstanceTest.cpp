/*
 * Two real processes check that a second start can find and raise the first through FindWindowW
 * and SetForegroundWindow. The child created by fork opens the main window, reports over a pipe
 * and polls its queue for an activation; its exit code carries the result back. The parent plays
 * the second instance and must wait for the pipe before it searches. The other test checks that a
 * headless run puts nothing into the runtime folder when no test folder is named. Both work in
 * temporary folders and put the settings back at the end.
 */
#include "os/InstanceLock.h"
#include "platform/drivers/HeadlessBackend.h"
#include "platform/drivers/PlatformChoice.h"
#include "platform/system/SystemLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

LRESULT QuietProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

void CreateMainWindow()
{
    WNDCLASSW windowClass{0,       QuietProc, 0,       0,       GetModuleHandleW(nullptr),
                          nullptr, nullptr,   nullptr, nullptr, L"Quoralith WndCls"};
    RegisterClassW(&windowClass);
    CreateWindowExW(WS_EX_TOPMOST, L"Quoralith WndCls", L"Quoralith", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The first instance: shows its window, then waits (in real time) to be activated.
[[noreturn]] void RunFirstInstance(int readyPipe)
{
    UseHeadlessPlatform();
    CreateMainWindow();
    // Sent only once the window exists, so the parent's search cannot run too early.
    if (write(readyPipe, "r", 1) != 1)
        _exit(2);
    // Real time is needed because the activation comes from another process; the limit keeps a
    // failed raise from hanging the test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Losing activation also arrives as WM_ACTIVATE, so the low word has to be checked
            // before this counts as being raised.
            if (message.message == WM_ACTIVATE && LOWORD(message.wParam) != WA_INACTIVE)
                _exit(0);
        }
        usleep(1000);
    }
    _exit(1);
}

}  // namespace

TEST(SingleInstance, ASecondInstanceFindsTheRunningOneAndRaisesIt)
{
    // A writable array, since mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/quoralith-instance-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // Must come before the fork, so that parent and child use the same folder.
    InstanceLock::SetFolderForTests(folder);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);

    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0)
        RunFirstInstance(ready[1]);
    char signal = 0;
    // Blocks until the child's window is up.
    ASSERT_EQ(read(ready[0], &signal, 1), 1);

    UseHeadlessPlatform();
    HWND running = FindWindowW(L"Quoralith WndCls", L"Quoralith");
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(FindWindowW(L"Quoralith WndCls", L"Other title"), nullptr);
    // The handle is passed with its lowest bit set, and the call must still reach the window it
    // stands for.
    EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(running) | 1)));

    int status = 0;
    // Besides collecting the exit code, this makes sure the first instance is gone before the last
    // search. Code 0 means it was activated, 1 that the time ran out and 2 that the pipe write
    // failed.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the running instance was not raised";
    // With the first instance gone, a new start is the only one.
    EXPECT_EQ(FindWindowW(L"Quoralith WndCls", L"Quoralith"), nullptr);

    close(ready[0]);
    close(ready[1]);
    InstanceLock::SetFolderForTests("");
    std::system((std::string("rm -rf ") + folder).c_str());
}

TEST(SingleInstance, HeadlessRunsWithoutATestFolderShareNoInstance)
{
    char folder[] = "/tmp/quoralith-instance-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Copied because setenv below may invalidate the pointer that getenv returned.
    std::string savedRuntime = runtime != nullptr ? runtime : "";
    setenv("XDG_RUNTIME_DIR", folder, 1);
    InstanceLock::SetFolderForTests("");
    UseHeadlessPlatform();
    CreateMainWindow();
    ASSERT_NE(FindWindowW(L"Quoralith WndCls", L"Quoralith"), nullptr);
    // Nothing reached the runtime folder, so a test beside it (or a running game) is not found.
    EXPECT_FALSE(InstanceLock::IsHeldElsewhere(L"Quoralith WndCls", L"Quoralith"));
    // "ls -A" prints nothing for an empty folder, so "test -z" succeeds and the command returns 0;
    // one leftover file, even a hidden one, would make it fail.
    EXPECT_EQ(std::system((std::string("test -z \"$(ls -A ") + folder + ")\"").c_str()), 0);
    UseHeadlessPlatform();
    if (runtime != nullptr)
        setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    std::system((std::string("rm -rf ") + folder).c_str());
}
