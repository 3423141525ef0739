/*
 * These tests pin down the order, timing and removal rules of the message queue. Input is scripted
 * through the headless backend or posted to the fixture's window, then taken with PeekMessageW or
 * Drain. What the queue yields is checked apart from Received(), which fills only when the window
 * procedure runs. Time moves on a virtual clock, so the timed cases compare exact tick counts.
 */
#include "tests/platform/system/HeadlessWindow.h"

#include "os/SystemClock.h"

using MessageQueueTest = HeadlessWindow;

TEST_F(MessageQueueTest, PostedMessagesComeBeforeInputAndQuitComesLast)
{
    // Queued in the reverse of the expected order: the tap and the quit come first here, yet the
    // posted message must overtake both and WM_QUIT must wait until the tap's two messages are
    // out.
    headless->ScriptTap(10, 20);
    PostQuitMessage(7);
    PostMessageW(window, WM_USER + 1, 0, 0);

    std::vector<MSG> taken = Drain();
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].message, WM_USER + 1);
    EXPECT_EQ(taken[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(taken[1].hwnd, window);
    EXPECT_EQ(LOWORD(taken[1].lParam), 10u);
    EXPECT_EQ(HIWORD(taken[1].lParam), 20u);
    EXPECT_EQ(taken[2].message, WM_LBUTTONUP);
    EXPECT_EQ(taken[3].message, WM_QUIT);
    EXPECT_EQ(taken[3].wParam, 7u);
    MSG none;
    EXPECT_FALSE(PeekMessageW(&none, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, ScriptedInputArrivesWhenItIsDue)
{
    headless->ScriptKey(VK_RETURN, true, false, 100);
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    // Moves the clock to the moment the key is due; the peek just before shows that it is held
    // back until then.
    Sleep(100);
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_KEYDOWN);
    EXPECT_EQ(message.wParam, VK_RETURN);
}

TEST_F(MessageQueueTest, PeekWithoutRemoveLeavesTheMessage)
{
    PostMessageW(window, WM_USER + 1, 3, 4);
    MSG message;
    // The first peek must not consume the message, so the second finds it again with the same
    // parameters and only the third finds nothing.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_EQ(message.lParam, 4);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, DispatchRunsTheWindowProcedureAtOnce)
{
    headless->ScriptKey('A', true);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    // Taking a message from the queue does not run the procedure; only the dispatch below does,
    // and it has finished by the time it returns.
    EXPECT_TRUE(Received().empty());
    DispatchMessageW(&message);
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].message, WM_KEYDOWN);
    EXPECT_EQ(Received()[0].wParam, static_cast<WPARAM>('A'));
}

TEST_F(MessageQueueTest, KeyRepeatSetsBit30)
{
    headless->ScriptKey(VK_UP, true, false);
    // The third argument marks a repeat: the first press has the bit clear, this one has it set.
    headless->ScriptKey(VK_UP, true, true);
    headless->ScriptKey(VK_UP, false);
    std::vector<MSG> taken = Drain();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].lParam & KEY_WAS_DOWN, 0);
    EXPECT_NE(taken[1].lParam & KEY_WAS_DOWN, 0);
    EXPECT_EQ(taken[2].message, WM_KEYUP);
}

TEST_F(MessageQueueTest, DestroyWindowSendsDestroyAndDropsItsMessages)
{
    PostMessageW(window, WM_USER + 1, 0, 0);
    // A posted message and an input message are both pending, so the empty Drain below shows that
    // destruction discards either kind.
    headless->ScriptTap(1, 1);
    EXPECT_TRUE(DestroyWindow(window));
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(Drain().empty());
    EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(MessageQueueTest, DefWindowProcClosesOnTheCloseCommandOnly)
{
    // The default procedure is called directly here, so these calls are not recorded themselves;
    // only messages it sends on to the window reach Received().
    EXPECT_EQ(DefWindowProcW(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)), 0);
    EXPECT_EQ(DefWindowProcW(window, WM_SYSCOMMAND, 0xF100, 0), 0);
    EXPECT_TRUE(IsWindow(window));
    DefWindowProcW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(window));

    // The low four bits of a system command are not part of its identity, so SC_CLOSE | 0x3 must
    // still close. The default procedure sends WM_CLOSE, the recording procedure passes that back
    // to it, and the window is then destroyed, giving the two entries checked below.
    DefWindowProcW(window, WM_SYSCOMMAND, SC_CLOSE | 0x3, 0);
    EXPECT_FALSE(IsWindow(window));
    ASSERT_EQ(Received().size(), 2u);
    EXPECT_EQ(Received()[0].message, WM_CLOSE);
    EXPECT_EQ(Received()[1].message, WM_DESTROY);
}

TEST_F(MessageQueueTest, WaitGivesUpAfterItsTimeOutOnTheVirtualClock)
{
    DWORD start = GetTickCount();
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 250, 0x7F, 0), WAIT_TIMEOUT);
    EXPECT_EQ(GetTickCount() - start, 250u);
}

TEST_F(MessageQueueTest, WaitEndsWhenInputArrivesAndLeavesItQueued)
{
    DWORD start = GetTickCount();
    // Due 90 ticks after the start, well inside the 250 allowed, so the wait must stop at 90 and
    // not run to its limit.
    headless->ScriptActivate(true, start + 90);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 250, 0x7F, 0), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount() - start, 90u);
    std::vector<MSG> taken = Drain();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_ACTIVATE);
    EXPECT_EQ(LOWORD(taken[0].wParam), WA_ACTIVE);

    // A message that is already waiting ends the wait at once, so the clock still shows 90.
    PostMessageW(window, WM_USER + 1, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 250, 0x7F, 0), WAIT_OBJECT_0);
    EXPECT_EQ(GetTickCount() - start, 90u);
}
