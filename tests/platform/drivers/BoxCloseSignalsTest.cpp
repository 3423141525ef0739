// SIGTERM and SIGINT while a message box waits: the box's process (here a child that only waits,
// as SDL's box does) is ended and the program goes on; a signal before the box's process has
// started ends it as it starts; a signal the program was started with ignored stays ignored; the
// handlers from before come back afterwards.

#include "platform/drivers/BoxCloseSignals.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace {

constexpr int kBoxWaitedItsTime = 3;

// A box's process: it waits for a button that never comes, up to 10 s. Given a pipe, it says there
// that it is up.
pid_t StartBoxProcess(int upPipe = -1)
{
    pid_t box = fork();
    if (box == 0) {
        if (upPipe >= 0 && write(upPipe, "u", 1) != 1)
            _exit(1);
        sleep(10);
        _exit(kBoxWaitedItsTime);
    }
    return box;
}

int EndOf(pid_t process)
{
    int status = 0;
    EXPECT_EQ(waitpid(process, &status, 0), process);
    return status;
}

class BoxCloseSignalsWhileTheBoxWaits : public ::testing::TestWithParam<int> {};

TEST_P(BoxCloseSignalsWhileTheBoxWaits, EndTheBoxProcessAndNotTheProgram)
{
    int up[2];
    ASSERT_EQ(pipe(up), 0);
    BoxCloseSignals closeOnSignal;
    pid_t box = StartBoxProcess(up[1]);
    ASSERT_GT(box, 0);
    char said = 0;
    ASSERT_EQ(read(up[0], &said, 1), 1);
    close(up[0]);
    close(up[1]);

    ASSERT_EQ(kill(getpid(), GetParam()), 0);

    const int status = EndOf(box);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the box's process ended by itself with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Signals, BoxCloseSignalsWhileTheBoxWaits, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

TEST(BoxCloseSignals, ASignalBeforeTheBoxProcessStartsEndsItAsItStarts)
{
    BoxCloseSignals closeOnSignal;
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);

    pid_t box = StartBoxProcess();
    ASSERT_GT(box, 0);

    const int status = EndOf(box);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), kBoxWaitedItsTime);
}

void Noted(int) {}

TEST(BoxCloseSignals, GiveBackTheHandlersFromBeforeAndLeaveAnIgnoredSignalIgnored)
{
    struct sigaction noting = {};
    noting.sa_handler = Noted;
    struct sigaction termBefore;
    struct sigaction intBefore;
    ASSERT_EQ(sigaction(SIGTERM, &noting, &termBefore), 0);
    struct sigaction ignoring = {};
    ignoring.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGINT, &ignoring, &intBefore), 0);

    struct sigaction during;
    {
        BoxCloseSignals closeOnSignal;
        ASSERT_EQ(sigaction(SIGTERM, nullptr, &during), 0);
        EXPECT_NE(during.sa_handler, Noted);
        ASSERT_EQ(sigaction(SIGINT, nullptr, &during), 0);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
    }
    struct sigaction after;
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, Noted);
    ASSERT_EQ(sigaction(SIGINT, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);

    sigaction(SIGTERM, &termBefore, nullptr);
    sigaction(SIGINT, &intBefore, nullptr);
}

}  // namespace
