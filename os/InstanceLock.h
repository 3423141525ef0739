#pragma once
// One running instance per window class and title, across processes: the first instance holds a
// lock file and listens on a local socket beside it, in the user's runtime folder; a second one
// finds the lock taken and connects to ask the first to raise its window. The window manager
// uses it; it sits with the operating-system services, since it calls nothing above them.

#include <string>

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock (or the folder cannot be used).
    bool Claim(const std::wstring& className, const std::wstring& title);
    void Release();
    // True when another instance has asked since the last call.
    bool TakeRaiseRequest();

    static bool IsHeldElsewhere(const std::wstring& className, const std::wstring& title);
    static bool AskToRaise(const std::wstring& className, const std::wstring& title);

    // Tests keep their locks in a folder of their own; empty goes back to the runtime folder.
    static void SetFolderForTests(const std::string& folder);
    // Without a test folder, a headless run shares no instance with other processes (tests run in
    // parallel, and beside a game that may be running).
    static void KeepToThisProcess(bool keep);

private:
    int lockFile = -1;
    int listener = -1;
    std::string socketPath;
};
