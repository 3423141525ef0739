// The built program, with its archives, started from a folder deeper than the system's path limit:
// the system cannot give the program its own path, so the start ends with status 1 and says so on
// standard error, and nothing is written beside it. Before, it called its archive missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string STEP(200, 'd');
constexpr auto END_TIME = std::chrono::seconds(30);

// Removes the folder name in parent with everything in it, however deep: each step is taken from
// its folder, so that no path grows past the system's limit.
void RemoveTree(int parent, const char* name)
{
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        unlinkat(parent, name, 0);
        return;
    }
    DIR* entries = fdopendir(folder);
    if (entries == nullptr) {
        close(folder);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        const std::string child = entry->d_name;
        if (child != "." && child != "..")
            RemoveTree(folder, child.c_str());
    }
    closedir(entries);
    unlinkat(parent, name, AT_REMOVEDIR);
}

class TooDeepFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quoralith-deep-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        top_ = pattern;
        steps_ = (PATH_MAX - top_.size()) / (STEP.size() + 1) + 1;
    }

    void TearDown() override
    {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        const int root = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        RemoveTree(root, top_.c_str() + 1);
        close(root);
    }

    // The child walks down, folder by folder, puts the program and its archives at the bottom and
    // runs it there on SDL's screenless drivers, asked for by name.
    void StartProgram()
    {
        const std::string log = top_ + "/program.log";
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ != 0)
            return;
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0 || chdir(top_.c_str()) != 0)
            _exit(127);
        for (size_t i = 0; i < steps_; ++i) {
            if (mkdir(STEP.c_str(), 0755) != 0 || chdir(STEP.c_str()) != 0)
                _exit(127);
        }
        std::error_code failed;
        fs::create_directory("Resources", failed);
        fs::copy_file(QUORALITH_BUILD_DIR "/quoralith", "quoralith", failed);
        for (const char* archive : {"demo640x480.vfs", "effects.vfs", "music.vfs"})
            fs::copy_file(fs::path(QUORALITH_BUILD_DIR "/Resources") / archive, fs::path("Resources") / archive,
                          failed);
        if (failed)
            _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        // A runtime folder of its own: another program the tests run meanwhile would otherwise be
        // taken for a running instance, and this start would end at once with 0.
        const std::string runtime = top_ + "/runtime";
        if (mkdir(runtime.c_str(), 0700) != 0)
            _exit(127);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        unsetenv("QUORALITH_PLATFORM");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl("./quoralith", "./quoralith", static_cast<char*>(nullptr));
        _exit(127);
    }

    // The program's exit status, or -1 when it is still running when the time is up.
    int WaitForTheEnd()
    {
        const auto deadline = std::chrono::steady_clock::now() + END_TIME;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(child_, &status, WNOHANG) == child_) {
                child_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    std::string Log() const
    {
        std::ifstream in(top_ + "/program.log", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the bottom folder's "Resources", walked down to folder by folder.
    std::vector<std::string> BottomResources() const
    {
        std::vector<std::string> names;
        int folder = open(top_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (size_t i = 0; i < steps_ && folder >= 0; ++i) {
            const int below = openat(folder, STEP.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            close(folder);
            folder = below;
        }
        const int resources = folder >= 0 ? openat(folder, "Resources", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        if (folder >= 0)
            close(folder);
        DIR* entries = resources >= 0 ? fdopendir(resources) : nullptr;
        if (entries == nullptr) {
            ADD_FAILURE() << "the bottom folder's Resources cannot be read";
            return names;
        }
        while (const dirent* entry = readdir(entries)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(entries);
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string top_;
    size_t steps_ = 0;
    pid_t child_ = -1;
};

TEST_F(TooDeepFolderTest, TheStartEndsSayingTheProgramsPathCouldNotBeReadAndWritesNothing)
{
    ASSERT_GT(top_.size() + steps_ * (STEP.size() + 1), static_cast<size_t>(PATH_MAX));
    StartProgram();
    const int status = WaitForTheEnd();

    EXPECT_EQ(status, 1) << Log();
    EXPECT_NE(
        Log().find("Error: The program's own path could not be read: File name too long.\nError code=0x800700ce."),
        std::string::npos)
        << Log();
    EXPECT_EQ(BottomResources(), (std::vector<std::string>{"demo640x480.vfs", "effects.vfs", "music.vfs"}));
}

}  // namespace
