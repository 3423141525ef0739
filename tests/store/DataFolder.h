#pragma once
// A fresh program folder per test with its Resources folder; the program is pointed at it.

#include "os/ModuleFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quoralith-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::filesystem::create_directory(folder_ / "Resources");
        std::string program = (folder_ / "quoralith").string();
        SetModuleFileNameForTests(std::wstring(program.begin(), program.end()).c_str());
    }

    void TearDown() override
    {
        SetModuleFileNameForTests(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path Resource(const std::string& name) const { return folder_ / "Resources" / name; }

    // The image archive of the build, linked into the folder's Resources.
    void LinkBuiltImageArchive() const
    {
        std::filesystem::create_symlink(std::string(QUORALITH_BUILD_DIR) + "/Resources/demo640x480.vfs",
                                        Resource("demo640x480.vfs"));
    }

    void WriteResource(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Resource(name), std::ios::binary) << bytes;
    }

    std::string ReadResource(const std::string& name) const
    {
        std::ifstream in(Resource(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    bool ResourceExists(const std::string& name) const { return std::filesystem::exists(Resource(name)); }

    std::filesystem::perms ResourceMode(const std::string& name) const
    {
        return std::filesystem::status(Resource(name)).permissions();
    }

    // Runs body as a user whom the file modes bind (root may write any file): in this process when
    // the tests do not run as root, otherwise in a child process that becomes the user "nobody",
    // to whom the folder and all in it are handed first. Gives body's result (0 to 255), or -1
    // with the reason in whyNot when the tests run as root and cannot become that user.
    int RunUnprivileged(const std::function<int()>& body, std::string* whyNot) const
    {
        if (geteuid() != 0)
            return body();
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || nobody->pw_uid == 0) {
            *whyNot = "the tests run as root and there is no user \"nobody\" to run this check as";
            return -1;
        }
        const uid_t uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;
        bool handedOver = lchown(folder_.c_str(), uid, gid) == 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
            handedOver = handedOver && lchown(entry.path().c_str(), uid, gid) == 0;
        std::fflush(nullptr);
        const pid_t child = handedOver ? fork() : -1;
        if (child < 0) {
            *whyNot = "the tests run as root and cannot hand the folder to a child process run as \"nobody\"";
            return -1;
        }
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
                _exit(CANNOT_SWITCH_USER);
            _exit(body() & 0xFF);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == CANNOT_SWITCH_USER) {
            *whyNot = "the tests run as root and cannot switch a child process to the user \"nobody\"";
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 256 + WTERMSIG(status);
    }

    std::filesystem::path folder_;

private:
    static constexpr int CANNOT_SWITCH_USER = 254;
};
