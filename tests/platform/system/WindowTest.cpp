/*
 * These tests cover the life of a window: creation, lookup by class and title, minimising and
 * raising, plus the screen size and message boxes. Most use the fixture's window. The creation
 * tests register classes of their own, whose procedures either note what they see during WM_CREATE
 * or refuse it. The notes go through the file-level pointers, which a test must set before it
 * creates the window.
 */
#include "tests/platform/system/HeadlessWindow.h"

namespace {

struct Creation {
    HWND returned = nullptr;
    void* parameter = nullptr;
    bool sawCreateBeforeReturn = false;
};
// Must point at a live Creation before a window of class "C" is made, since the procedure writes
// through it unchecked.
Creation* creation = nullptr;
HWND created = nullptr;

LRESULT CreationProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_CREATE) {
        creation->parameter = reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams;
        // "created" is assigned only after CreateWindowExW returns, so a null here proves that the
        // message came from inside the call, while IsWindow shows that the handle is already
        // valid.
        creation->sawCreateBeforeReturn = created == nullptr && IsWindow(window);
    }
    return 0;
}

// Answering WM_CREATE with -1 makes the creation fail.
LRESULT RefusingProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_CREATE ? -1 : 0; }

}  // namespace

using WindowTest = HeadlessWindow;

TEST_F(WindowTest, CreateWindowSendsCreateWithTheCreationParameterInsideTheCall)
{
    Creation seen;
    creation = &seen;
    created = nullptr;
    WNDCLASSW windowClass{0, CreationProc, 0, 0, GetModuleHandleW(nullptr), nullptr, nullptr, nullptr, nullptr, L"C"};
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    // Only its address matters: it must come back unchanged as lpCreateParams.
    int application = 0;
    created = CreateWindowExW(0, L"C", L"Quoralith", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), &application);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(seen.sawCreateBeforeReturn);
    EXPECT_EQ(seen.parameter, &application);
    EXPECT_TRUE(IsWindowVisible(created));
}

TEST_F(WindowTest, CreationFailsForAnUnknownClassOrARefusedCreate)
{
    EXPECT_EQ(CreateWindowExW(0, L"None", L"x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    WNDCLASSW windowClass{0, RefusingProc, 0, 0, GetModuleHandleW(nullptr), nullptr, nullptr, nullptr, nullptr, L"R"};
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    // Registering the same class name twice is refused with 0.
    EXPECT_EQ(RegisterClassW(&windowClass), 0);
    EXPECT_EQ(CreateWindowExW(0, L"R", L"x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    // A refused window must leave nothing behind for a search to find.
    EXPECT_EQ(FindWindowW(L"R", nullptr), nullptr);
}

TEST_F(WindowTest, FindWindowMatchesClassAndTitleAndFindsNoTaskBar)
{
    EXPECT_EQ(FindWindowW(L"Test WndCls", nullptr), window);
    // The fixture's window has no title, so the class alone matches but a class with a title does
    // not.
    EXPECT_EQ(FindWindowW(L"Test WndCls", L"Other"), nullptr);
    EXPECT_EQ(FindWindowW(L"HHTaskbar", nullptr), nullptr);
    EXPECT_EQ(FindWindowW(L"Tray", nullptr), nullptr);
}

TEST_F(WindowTest, ShowWindowMinimisesAndForegroundRaisesWithTheLowBitSet)
{
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(window));
    // Handles are aligned so that the lowest bit is free to carry a mark; raising must ignore it
    // and restore the minimised window itself.
    HWND marked = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(window) | 1);
    EXPECT_TRUE(SetForegroundWindow(marked));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(headless->RaiseCount(), 1);
    EXPECT_EQ(GetFocus(), window);
    std::vector<MSG> taken = Drain();
    // Exactly one message is queued, so minimising adds none and raising adds only the activation.
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_ACTIVATE);
}

TEST_F(WindowTest, ScreenMetricsAreTheDisplaysSize)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
}

TEST_F(WindowTest, MessageBoxTextIsCaptured)
{
    EXPECT_EQ(MessageBoxW(window, L"Could not open display.\nError code=0xc86600a0.", L"Error",
                          MB_ICONHAND | MB_SETFOREGROUND),
              IDOK);
    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].caption, L"Error");
    EXPECT_EQ(headless->MessageBoxes()[0].text, L"Could not open display.\nError code=0xc86600a0.");
    // MB_ICONHAND is 0x10 and MB_SETFOREGROUND is 0x10000, so both flags must arrive together.
    EXPECT_EQ(headless->MessageBoxes()[0].type, 0x10010u);
}
