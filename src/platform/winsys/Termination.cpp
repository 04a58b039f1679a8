/*
 * Turns SIGTERM and SIGINT into a WM_CLOSE posted to one chosen window, and runs a routine for a
 * lost display connection once across all threads. The signal handler writes the signal's number
 * into a pipe, and a watcher thread reads it and posts WM_CLOSE to the current target. Watching an
 * empty window puts back default signal handling. The first thread to call RunDisplayLostRoutine
 * runs the stored routine, and other callers block until it has finished.
 */
#include "platform/winsys/Termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/winsys/Queue.h"

namespace orvane::winsys {

namespace {

// The signal handler only writes the signal's number into the pipe; a watcher thread turns it
// into a posted WM_CLOSE, which is safe to do outside a handler.
class SignalWatcher {
  public:
    ~SignalWatcher() { Stop(); }

    // Each call replaces the target; the pipe, thread and handlers are set up only once, and later
    // calls only change where WM_CLOSE goes.
    void Watch(WindowId window) {
        std::lock_guard lock(mutex_);
        target_.store(window.ToParam());
        if (!window) {
            RestoreDefaults();
            return;
        }
        if (thread_.joinable()) return;
        if (pipe2(fds_, O_CLOEXEC) != 0) return;
        writeFd_.store(fds_[1]);
        thread_ = std::thread([this] { Run(); });
        struct sigaction action {};
        action.sa_handler = &OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }

    static void OnSignal(int signal) {
        // errno is saved and put back so the interrupted code still sees its own value.
        const int saved = errno;
        const int fd = Instance().writeFd_.load();
        if (fd >= 0 && Instance().target_.load() != 0) {
            const unsigned char byte = static_cast<unsigned char>(signal);
            [[maybe_unused]] const auto written = write(fd, &byte, 1);
        } else {
            // Nothing to close: the signal does what it always does.
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        }
        errno = saved;
    }

    static SignalWatcher& Instance() {
        static SignalWatcher watcher;
        return watcher;
    }

  private:
    void Run() {
        unsigned char byte = 0;
        while (read(fds_[0], &byte, 1) == 1) {
            // A zero byte is the stop marker written by Stop; the loop also ends when the read
            // fails.
            if (byte == 0) break;
            const WindowId window = WindowId::FromParam(target_.load());
            if (window) PostMessage(window, WM_CLOSE, 0, 0);
        }
    }

    void RestoreDefaults() {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }

    void Stop() {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        // Default handling is restored before the thread stops and the pipe is closed.
        RestoreDefaults();
        const unsigned char stop = 0;
        [[maybe_unused]] const auto written = write(fds_[1], &stop, 1);
        thread_.join();
        writeFd_.store(-1);
        close(fds_[0]);
        close(fds_[1]);
    }

    std::mutex mutex_;
    std::thread thread_;
    int fds_[2] = {-1, -1};
    std::atomic<int> writeFd_{-1};
    std::atomic<std::intptr_t> target_{0};
};

struct DisplayLost {
    std::mutex mutex;
    std::condition_variable finished;
    std::function<void()> routine;
    bool started = false;
    bool done = false;
    std::thread::id runner;
};

DisplayLost& Lost() {
    static DisplayLost lost;
    return lost;
}

}  // namespace

void CloseWindowOnTerminationSignals(WindowId window) {
    SignalWatcher::Instance().Watch(window);
}

void SetDisplayLostRoutine(std::function<void()> routine) {
    std::lock_guard lock(Lost().mutex);
    Lost().routine = std::move(routine);
}

void RunDisplayLostRoutine() {
    DisplayLost& lost = Lost();
    std::unique_lock lock(lost.mutex);
    if (lost.started) {
        // Another thread noticed first: the process ends once its routine has run. The thread
        // that runs it returns at once when the routine itself meets the lost display.
        if (lost.runner != std::this_thread::get_id()) lost.finished.wait(lock, [&] { return lost.done; });
        return;
    }
    lost.started = true;
    lost.runner = std::this_thread::get_id();
    // Taking the routine out with exchange means it runs at most once; the lock is released while
    // it runs, so a nested call from the same thread returns at once instead of deadlocking.
    const std::function<void()> routine = std::exchange(lost.routine, nullptr);
    lock.unlock();
    if (routine) routine();
    lock.lock();
    lost.done = true;
    lost.finished.notify_all();
}

}  // namespace orvane::winsys
