/*
 * Checks that a save which runs into the file size limit leaves the previous file whole. Each case
 * puts old content in a fresh folder, runs one kind of save in a child process limited to 8 bytes
 * per file, and then inspects the folder from the parent. The files are the only result that
 * crosses between the two processes.
 */
#include "store/HallOfFame.h"
#include "store/PlayerList.h"
#include "store/Settings.h"

#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <sys/resource.h>

namespace {

struct SaveCase {
    const char* file;
    const char* old;
    std::function<void()> save;
};

std::ostream& operator<<(std::ostream& out, const SaveCase& c) { return out << c.file; }

class FileSizeLimitTest : public DataFolder, public ::testing::WithParamInterface<SaveCase> {};

// In a process of its own as it starts (the signal at its default) under a limit of a few bytes.
void SaveUnderALimit(const std::function<void()>& save)
{
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit small{8, 8};
    // A status other than 0 makes the test fail when the limit could not be set, instead of
    // letting an unlimited save pass.
    if (setrlimit(RLIMIT_FSIZE, &small) != 0)
        _exit(2);
    save();
    _exit(0);
}

TEST_P(FileSizeLimitTest, SaveBeyondTheLimitFailsAndKeepsTheOldFile)
{
    // The process was killed by SIGXFSZ in the middle of the save.
    WriteResource(GetParam().file, GetParam().old);
    // Exit code 0 proves that the save returned; a child killed by the signal has no exit code and
    // fails here.
    EXPECT_EXIT(SaveUnderALimit(GetParam().save), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadResource(GetParam().file), GetParam().old);
    EXPECT_FALSE(ResourceExists(std::string(GetParam().file) + ".new"));
}

INSTANTIATE_TEST_SUITE_P(Files, FileSizeLimitTest,
                         ::testing::Values(SaveCase{"config.dat", "music=\t5\n",
                                                    [] { Settings().Save(70, 60, true, false, true, L"annabel"); }},
                                           SaveCase{"players.dat", "",
                                                    [] { PlayerList().StorePlayer(L"annabel", 1000, 12, 3, 4); }},
                                           SaveCase{"hall_of_fame.dat", "ann\t9\n", [] {
                                                        // Both lines would be written, "annabel\t90000\n"
                                                        // with 14 bytes and "ann\t9\n" with 6, so the save
                                                        // needs 20 bytes against a limit of 8.
                                                        HallOfFame table;
                                                        table.Load();
                                                        table.Insert(L"annabel", 90000);
                                                    }}));

}  // namespace
