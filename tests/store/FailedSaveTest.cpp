// A save that cannot be written keeps the old file, says so on standard error once, and plays on.

#include "store/HallOfFame.h"
#include "store/PlayerList.h"
#include "store/Settings.h"

#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>

namespace {

struct SaveCase {
    const char* file;
    const char* old;
    std::function<void()> save;
};

std::ostream& operator<<(std::ostream& out, const SaveCase& c) { return out << c.file; }

const auto SAVES = ::testing::Values(
    SaveCase{"config.dat", "music=\t5\n", [] { Settings().Save(70, 60, true, false, true, L"annabel"); }},
    SaveCase{"players.dat", "", [] { PlayerList().StorePlayer(L"annabel", 1000, 12, 3, 4); }},
    SaveCase{"hall_of_fame.dat", "ann\t9\n", [] {
                 HallOfFame table;
                 table.Load();
                 table.Insert(L"annabel", 90000);
             }});

class FileSizeLimitTest : public DataFolder, public ::testing::WithParamInterface<SaveCase> {};

// In a process of its own as it starts (the signal at its default) under a limit of a few bytes.
void SaveUnderALimit(const std::function<void()>& save)
{
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit small{8, 8};
    if (setrlimit(RLIMIT_FSIZE, &small) != 0)
        _exit(2);
    save();
    _exit(0);
}

TEST_P(FileSizeLimitTest, SaveBeyondTheLimitFailsAndKeepsTheOldFile)
{
    // The process was killed by SIGXFSZ in the middle of the save.
    WriteResource(GetParam().file, GetParam().old);
    EXPECT_EXIT(SaveUnderALimit(GetParam().save), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadResource(GetParam().file), GetParam().old);
    EXPECT_FALSE(ResourceExists(std::string(GetParam().file) + ".new"));
}

INSTANTIATE_TEST_SUITE_P(Files, FileSizeLimitTest, SAVES);

// A way for saves to fail that can be taken back, and the reason the failure gives.
struct FailureCase {
    const char* description;
    const char* reason;
    std::function<void(const std::filesystem::path& resources)> fail;
    std::function<void(const std::filesystem::path& resources)> mend;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.description; }

void LimitFileSize(rlim_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(2);
}

const auto FAILURES = ::testing::Values(
    FailureCase{"over the file-size limit", "File too large", [](const std::filesystem::path&) { LimitFileSize(8); },
                [](const std::filesystem::path&) { LimitFileSize(RLIM_INFINITY); }},
    FailureCase{"without its folder", "No such file or directory",
                [](const std::filesystem::path& resources) {
                    std::filesystem::rename(resources, resources.string() + ".away");
                },
                [](const std::filesystem::path& resources) {
                    std::filesystem::rename(resources.string() + ".away", resources);
                }});

// Runs body with standard error going into a pipe (a file-size limit binds the file that takes
// standard error too), then passes on what it wrote.
void WithStandardErrorInAPipe(const std::function<void()>& body)
{
    int ends[2];
    const int standardError = dup(STDERR_FILENO);
    if (standardError < 0 || pipe(ends) != 0 || dup2(ends[1], STDERR_FILENO) < 0)
        _exit(3);
    close(ends[1]);
    body();
    std::fflush(stderr);
    dup2(standardError, STDERR_FILENO);
    std::string written;
    char buffer[512];
    for (ssize_t length; (length = read(ends[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, static_cast<size_t>(length));
    std::fputs(written.c_str(), stderr);
    std::fflush(stderr);
}

class FailedSaveNoticeTest : public DataFolder,
                             public ::testing::WithParamInterface<std::tuple<SaveCase, FailureCase>> {
protected:
    // Two failing saves, one that succeeds and one more that fails, in a process of its own.
    void SaveFailSaveSucceedSaveFail() const
    {
        const SaveCase& save = std::get<0>(GetParam());
        const FailureCase& failure = std::get<1>(GetParam());
        const std::filesystem::path resources = folder_ / "Resources";
        std::signal(SIGXFSZ, SIG_DFL);
        WithStandardErrorInAPipe([&] {
            failure.fail(resources);
            save.save();
            save.save();
            failure.mend(resources);
            save.save();
            failure.fail(resources);
            save.save();
            failure.mend(resources);
        });
        _exit(0);
    }
};

TEST_P(FailedSaveNoticeTest, FailedSaveIsSaidOnceUntilASaveOfTheFileSucceeds)
{
    const SaveCase& save = std::get<0>(GetParam());
    WriteResource(save.file, save.old);
    const std::string line =
        "Error: could not save \"" + Resource(save.file).string() + "\": " + std::get<1>(GetParam()).reason + "\n";
    EXPECT_EXIT(SaveFailSaveSucceedSaveFail(), ::testing::ExitedWithCode(0),
                ::testing::Matcher<const std::string&>(line + line));
}

INSTANTIATE_TEST_SUITE_P(Files, FailedSaveNoticeTest, ::testing::Combine(SAVES, FAILURES));

}  // namespace
