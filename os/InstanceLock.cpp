/*
 * Lets one process claim a class name and title through an exclusive flock, and lets others ask
 * the holder to come forward through a Unix socket. Both files share a stem that each process
 * computes alike from the same two strings, in a folder chosen by LockFolder; with no folder,
 * claims and queries return false. The lock alone decides who holds the claim, while the socket is
 * an extra that may be absent. The holder polls TakeRaiseRequest to collect connections made by
 * AskToRaise.
 */
#include "os/InstanceLock.h"

#include "os/ModuleFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::string testFolder;
bool processOnly = false;

// The user's runtime folder, or a private folder of the user's own under /tmp; empty for none.
std::string LockFolder()
{
    // A test folder wins even when processOnly is set.
    if (!testFolder.empty())
        return testFolder;
    if (processOnly)
        return std::string();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info;
    if (runtime != nullptr && runtime[0] == '/' && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode))
        return runtime;
    std::string folder = "/tmp/quoralith-" + std::to_string(getuid());
    // The result is ignored because the folder may already exist; the lstat below decides, and
    // accepts only a real directory, not a link, owned by this user and closed to group and
    // others.
    mkdir(folder.c_str(), 0700);
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0)
        return std::string();
    return folder;
}

// The file stem: a hash of the class name and title, so that neither reaches the path itself.
std::string LockStem(const std::wstring& className, const std::wstring& title)
{
    // The line break keeps the pairs "ab", "c" and "a", "bc" from giving the same key.
    std::wstring key = className + L'\n' + title;
    std::string bytes = NativePath(key.c_str());
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    // The stem takes 10 characters and 16 hex digits, 27 bytes with the terminator.
    char stem[40];
    std::snprintf(stem, sizeof stem, "quoralith-%016llx", static_cast<unsigned long long>(hash));
    return stem;
}

// Fails when the path and its terminator do not fit into sun_path, so a path is never cut short.
bool FillAddress(sockaddr_un* address, const std::string& path)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (path.size() >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::Claim(const std::wstring& className, const std::wstring& title)
{
    Release();
    std::string folder = LockFolder();
    if (folder.empty())
        return false;
    std::string stem = folder + "/" + LockStem(className, title);
    lockFile = open((stem + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFile < 0)
        return false;
    // Does not wait for another holder. The lock lasts as long as the open file, so it also ends
    // when the process dies.
    if (flock(lockFile, LOCK_EX | LOCK_NB) != 0) {
        close(lockFile);
        lockFile = -1;
        return false;
    }
    sockaddr_un address;
    std::string path = stem + ".sock";
    if (!FillAddress(&address, path))
        return true;
    // A socket file left by an earlier holder would make bind fail. Removing it is right only
    // after the lock is won, since before that it could belong to a running instance.
    unlink(path.c_str());
    listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(listener, 4) == 0) {
        socketPath = path;
    } else if (listener >= 0) {
        // The claim still succeeds without a socket; only raise requests are lost.
        close(listener);
        listener = -1;
    }
    return true;
}

// The socket file goes before the lock is given up; the other way round, this could delete the
// socket of the next holder.
void InstanceLock::Release()
{
    if (listener >= 0) {
        close(listener);
        unlink(socketPath.c_str());
        listener = -1;
        socketPath.clear();
    }
    if (lockFile >= 0) {
        close(lockFile);
        lockFile = -1;
    }
}

bool InstanceLock::TakeRaiseRequest()
{
    if (listener < 0)
        return false;
    bool asked = false;
    // Every connection is a request; nothing else uses the socket.
    for (int client; (client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        close(client);
        asked = true;
    }
    return asked;
}

bool InstanceLock::IsHeldElsewhere(const std::wstring& className, const std::wstring& title)
{
    std::string folder = LockFolder();
    if (folder.empty())
        return false;
    std::string path = folder + "/" + LockStem(className, title) + ".lock";
    int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0)
        return false;
    // A shared lock is refused while an exclusive one is held. flock works per open file, so a
    // claim made by this same process counts as held too.
    bool held = flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(file);
    return held;
}

bool InstanceLock::AskToRaise(const std::wstring& className, const std::wstring& title)
{
    std::string folder = LockFolder();
    sockaddr_un address;
    if (folder.empty() || !FillAddress(&address, folder + "/" + LockStem(className, title) + ".sock"))
        return false;
    int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    // The connection is the request; the words only help someone watching the socket.
    bool connected = connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // MSG_NOSIGNAL keeps a connection already closed at the other end from raising SIGPIPE.
    if (connected)
        send(connection, "raise\n", 6, MSG_NOSIGNAL);
    close(connection);
    return connected;
}

void InstanceLock::SetFolderForTests(const std::string& folder) { testFolder = folder; }

void InstanceLock::KeepToThisProcess(bool keep) { processOnly = keep; }
