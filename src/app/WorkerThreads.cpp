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
};

Counter& Workers() {
    // Never destroyed: a worker may still end after static destruction began.
    static Counter* counter = new Counter;
    return *counter;
}

}  // namespace

bool StartWorkerThread(std::function<void()> entry) {
    Counter& workers = Workers();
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

int RunningWorkerThreads() {
    std::lock_guard lock(Workers().mutex);
    return Workers().running;
}

bool WaitForWorkerThreads(std::chrono::milliseconds timeout) {
    Counter& workers = Workers();
    std::unique_lock lock(workers.mutex);
    return workers.ended.wait_for(lock, timeout, [&] { return workers.running == 0; });
}

}  // namespace orvane
