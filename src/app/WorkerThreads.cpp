#include "app/WorkerThreads.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace orvane {
namespace {

struct Counter {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    std::condition_variable released;
    bool held = false;
};

Counter& Workers() {
    // Never destroyed: a worker may still end after static destruction began.
    static Counter* counter = new Counter;
    return *counter;
}

}  // namespace

bool StartWorkerThread(std::function<void()> entry) {
    Counter& workers = Workers();
    bool held = false;
    {
        std::lock_guard lock(workers.mutex);
        ++workers.running;
        held = workers.held;
    }
    try {
        std::thread([entry = std::move(entry), &workers, held] {
            if (held) {
                std::unique_lock lock(workers.mutex);
                workers.released.wait(lock, [&] { return !workers.held; });
            }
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
    {
        std::lock_guard lock(workers.mutex);
        workers.held = false;
    }
    workers.released.notify_all();
}

}  // namespace orvane
