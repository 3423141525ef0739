#pragma once
// Catches what is written on standard error while it lives, for tests of what the kit prints.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        char pattern[] = "/tmp/quoralith-stderr-XXXXXX";
        const int file = mkstemp(pattern);
        path = pattern;
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~StandardErrorCapture()
    {
        Restore();
        unlink(path.c_str());
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Stops the capture and gives what was written.
    std::string Text()
    {
        Restore();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    void Restore()
    {
        if (saved < 0)
            return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }

    std::string path;
    int saved = -1;
};
