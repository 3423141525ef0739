// The built program, started headless from a folder of its own whose name is no plain UTF-8, or
// which lies deep, with a folder of the same make-up one level up: it must read and write its own
// data files and archives, and touch nothing in the other folder's "Resources".

#include "tests/os/FolderOfLength.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const ARCHIVES[] = {"demo640x480.vfs", "effects.vfs", "music.vfs"};
// What a start that reaches the menu opens or makes in its Resources folder.
const char* const FILES_A_START_USES[] = {"demo640x480.vfs", "music.vfs", "hall_of_fame.dat", "players.dat",
                                          "config.dat"};
const char* const OTHER_SETTINGS = "music=\t50\nsound=\t50\n";
constexpr auto START_TIME = std::chrono::seconds(30);

struct FolderCase {
    const char* description;
    const char* name;
};

std::ostream& operator<<(std::ostream& out, const FolderCase& c) { return out << c.description; }

// The files named in the events of one watched folder.
using Touched = std::set<std::string>;

class OwnFolderTest : public ::testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quoralith-program-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        top_ = pattern;
        program_ = top_ / GetParam().name;
        FillResources(top_ / "Resources");
        FillResources(program_ / "Resources");
        fs::remove(program_ / "Resources" / "config.dat");
        fs::copy_file(QUORALITH_BUILD_DIR "/quoralith", program_ / "quoralith");
    }

    void TearDown() override
    {
        StopProgram();
        if (watches_ >= 0)
            close(watches_);
        std::error_code ignored;
        fs::remove_all(top_, ignored);
    }

    // Every archive and data file, so that a program looking in the wrong folder finds a game there.
    static void FillResources(const fs::path& folder)
    {
        fs::create_directories(folder);
        for (const char* archive : ARCHIVES)
            fs::copy_file(fs::path(QUORALITH_BUILD_DIR "/Resources") / archive, folder / archive);
        std::ofstream(folder / "hall_of_fame.dat") << "QUORA\t20000\n";
        std::ofstream(folder / "players.dat") << "ann 0 0 0 0\n";
        std::ofstream(folder / "config.dat") << OTHER_SETTINGS;
    }

    void Watch()
    {
        watches_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watches_, 0);
        const uint32_t events = IN_OPEN | IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_DELETE;
        own_ = inotify_add_watch(watches_, (program_ / "Resources").c_str(), events);
        other_ = inotify_add_watch(watches_, (top_ / "Resources").c_str(), events);
        ASSERT_GE(own_, 0);
        ASSERT_GE(other_, 0);
    }

    // Runs from the upper folder, so that names taken from the working folder go astray too.
    void StartProgram()
    {
        const fs::path log = top_ / "program.log";
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || chdir(top_.c_str()) != 0)
                _exit(127);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            setenv("QUORALITH_PLATFORM", "headless", 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            const std::string program = (program_ / "quoralith").string();
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    void StopProgram()
    {
        if (child_ <= 0)
            return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }

    // Gathers the events until the start has used all its files in its own folder, the program
    // touches the other folder, ends, or the time is up.
    void Gather()
    {
        const auto deadline = std::chrono::steady_clock::now() + START_TIME;
        while (std::chrono::steady_clock::now() < deadline && !StartDone() && touched_[other_].empty()) {
            int status = 0;
            if (waitpid(child_, &status, WNOHANG) == child_) {
                child_ = -1;
                ADD_FAILURE() << "the program ended with status " << status << ": " << Log();
                return;
            }
            pollfd ready{watches_, POLLIN, 0};
            if (poll(&ready, 1, 100) > 0)
                ReadEvents();
        }
    }

    void ReadEvents()
    {
        alignas(inotify_event) char buffer[16384];
        for (ssize_t length = read(watches_, buffer, sizeof buffer); length > 0;
             length = read(watches_, buffer, sizeof buffer)) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                touched_[event->wd].insert(event->len > 0 ? event->name : ".");
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

    bool StartDone() const
    {
        const auto own = touched_.find(own_);
        if (own == touched_.end())
            return false;
        for (const char* file : FILES_A_START_USES) {
            if (own->second.count(file) == 0)
                return false;
        }
        return true;
    }

    static std::string Text(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string Log() const { return Text(top_ / "program.log"); }

    static std::string Listed(const Touched& files)
    {
        std::string list;
        for (const std::string& file : files)
            list += " " + file;
        return list.empty() ? " nothing" : list;
    }

    fs::path top_;
    fs::path program_;
    pid_t child_ = -1;
    int watches_ = -1;
    int own_ = -1;
    int other_ = -1;
    std::map<int, Touched> touched_;
};

TEST_P(OwnFolderTest, ProgramUsesTheFilesOfItsOwnFolderAndNoOthers)
{
    Watch();
    StartProgram();
    Gather();
    StopProgram();
    EXPECT_TRUE(StartDone()) << "own Resources used:" << Listed(touched_[own_]) << "\n" << Log();
    EXPECT_TRUE(touched_[other_].empty()) << "the other Resources used:" << Listed(touched_[other_]);
    EXPECT_TRUE(fs::exists(program_ / "Resources" / "config.dat"));
    EXPECT_EQ(Text(top_ / "Resources" / "config.dat"), OTHER_SETTINGS);
}

// With the folder above it, the program's path is over 300 bytes: from 244 on, the archives' paths
// did not fit a buffer of 260 characters.
const std::string DEEP_FOLDER = FolderOfLength(300);

INSTANTIATE_TEST_SUITE_P(Names, OwnFolderTest,
                         ::testing::Values(FolderCase{"Latin-1 accent", "caf\xe9"},
                                           FolderCase{"Latin-1 accent and a backslash", "caf\xe9\\d\xfc"},
                                           FolderCase{"300 bytes deep", DEEP_FOLDER.c_str()}));

}  // namespace
