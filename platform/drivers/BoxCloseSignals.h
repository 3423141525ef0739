#pragma once
// While one lives, SIGTERM and SIGINT close the message box that SDL shows, as its OK button
// would, and the program goes on to its end. SDL shows the box from a process of its own and
// waits for it, and its own handler of those signals only queues a quit that no one reads while
// the box is up; here the box's process is ended instead. A signal that the program was started
// with ignored stays ignored.

#include <csignal>

class BoxCloseSignals {
public:
    BoxCloseSignals();
    ~BoxCloseSignals();
    BoxCloseSignals(const BoxCloseSignals&) = delete;
    BoxCloseSignals& operator=(const BoxCloseSignals&) = delete;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGINT};

    struct sigaction before[2] = {};
    bool taken[2] = {};
};
