/*
 * Runs the program's own detached threads while counting them in one shared counter guarded by a
 * mutex, so the exit can wait until the count is zero. While threads are held, each request waits
 * in a queue with its fallback, and the release launches the queue in the order asked. Launch
 * counts a thread before creating it and takes the count back when creation fails.
 */
#include "app/WorkerThreads.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace orvane {
namespace {

// A request made while held: its entry and the routine to run if its thread then fails to start.
struct Waiting {
    std::function<void()> entry;
    std::function<void()> ifNotStarted;
};

struct Counter {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    bool held = false;
    std::vector<Waiting> waiting;
};

Counter& Workers() {
    // Never destroyed: a worker may still end after static destruction began.
    static Counter* counter = new Counter;
    return *counter;
}

// The count rises before the thread exists, so WaitForWorkerThreads never sees zero between a
// request and its start. Each thread lowers the count and wakes the waiters only after its entry
// returns.
bool Launch(Counter& workers, std::function<void()> entry) {
    {
        std::lock_guard lock(workers.mutex);
        ++workers.running;
    }
    try {
        std::thread([entry = std::move(entry), &workers] {
            entry();
            std::lock_guard lock(workers.mutex);
            --workers.running;
            workers.ended.notify_all();
        }).detach();
        return true;
    } catch (const std::system_error&) {
        std::lock_guard lock(workers.mutex);
        --workers.running;
        return false;
    }
}

}  // namespace

bool StartWorkerThread(std::function<void()> entry, std::function<void()> ifNotStarted) {
    Counter& workers = Workers();
    {
        std::lock_guard lock(workers.mutex);
        // The hold is checked under the lock, so a request can never slip between the hold and the
        // queue.
        if (workers.held) {
            workers.waiting.push_back({std::move(entry), std::move(ifNotStarted)});
            return true;
        }
    }
    if (Launch(workers, std::move(entry))) return true;
    if (ifNotStarted) ifNotStarted();
    return false;
}

int RunningWorkerThreads() {
    std::lock_guard lock(Workers().mutex);
    return Workers().running;
}

bool WaitForWorkerThreads(std::chrono::milliseconds timeout) {
    Counter& workers = Workers();
    std::unique_lock lock(workers.mutex);
    return workers.ended.wait_for(lock, timeout, [&] { return workers.running == 0; });
}

void HoldWorkerThreads() {
    std::lock_guard lock(Workers().mutex);
    Workers().held = true;
}

void ReleaseWorkerThreads() {
    Counter& workers = Workers();
    std::vector<Waiting> waiting;
    {
        std::lock_guard lock(workers.mutex);
        workers.held = false;
        // The queue is swapped out under the lock and launched outside it, because Launch takes
        // the same non-recursive mutex. Requests made during the launch start at once, as held is
        // already false.
        waiting.swap(workers.waiting);
    }
    for (Waiting& thread : waiting)
        if (!Launch(workers, std::move(thread.entry)) && thread.ifNotStarted) thread.ifNotStarted();
}

}  // namespace orvane
