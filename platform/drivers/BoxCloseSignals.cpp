#include "platform/drivers/BoxCloseSignals.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>

namespace {

// Shared with the box's process, which writes its id as it starts.
struct BoxProcess {
    std::atomic<pid_t> id;
    std::atomic<bool> closeAsked;
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler and the box's process use them without locks");

BoxProcess* box = nullptr;
std::atomic<bool> boxComing{false};

// In the parent after a fork: the process just made was the box's, if one was coming; no later one is.
void BoxProcessMade() { boxComing.store(false); }

// In every new process: the first one while the box is coming is the box's.
void NoteTheBoxProcess()
{
    if (!boxComing.exchange(false))
        return;
    box->id.store(getpid());
    // A signal that came before this process had written its id.
    if (box->closeAsked.load())
        _exit(0);
}

void CloseTheBox(int)
{
    // The signal may come in the middle of a call whose errno the program reads next.
    const int savedErrno = errno;
    box->closeAsked.store(true);
    pid_t id = box->id.load();
    if (id > 0)
        kill(id, SIGKILL);
    errno = savedErrno;
}

bool PrepareOnce()
{
    void* page = mmap(nullptr, sizeof(BoxProcess), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        return false;
    box = new (page) BoxProcess{};
    return pthread_atfork(nullptr, BoxProcessMade, NoteTheBoxProcess) == 0;
}

}  // namespace

BoxCloseSignals::BoxCloseSignals()
{
    static const bool prepared = PrepareOnce();
    if (!prepared)
        return;
    box->id.store(0);
    box->closeAsked.store(false);
    boxComing.store(true);
    struct sigaction closing = {};
    closing.sa_handler = CloseTheBox;
    sigemptyset(&closing.sa_mask);
    for (int i = 0; i < 2; ++i) {
        if (sigaction(kSignals[i], nullptr, &before[i]) == 0 && before[i].sa_handler != SIG_IGN)
            taken[i] = sigaction(kSignals[i], &closing, nullptr) == 0;
    }
}

BoxCloseSignals::~BoxCloseSignals()
{
    for (int i = 0; i < 2; ++i) {
        if (taken[i])
            sigaction(kSignals[i], &before[i], nullptr);
    }
    if (box != nullptr) {
        boxComing.store(false);
        box->id.store(0);
    }
}
