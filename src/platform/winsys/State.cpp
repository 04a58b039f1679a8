// The shared state, per-thread queues and the clock.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

#include "platform/winsys/Internal.h"
#include "platform/winsys/Window.h"

namespace orvane::winsys {

// Steady-clock milliseconds truncated to 32 bits, so the value wraps about every 49.7 days.
std::uint32_t NowMs() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace detail {

State& S() {
    // Never destroyed: threads may still finish (and close their queues) while the process ends.
    static State* state = new State;
    return *state;
}

std::shared_ptr<Backend> CurrentBackend() {
    std::lock_guard lock(S().mutex);
    return S().backend;
}

bool IsBackendThread() {
    std::lock_guard lock(S().mutex);
    return S().backend && S().backendThread == std::this_thread::get_id();
}

// The caller must hold the state's lock.
std::shared_ptr<WindowRecord> FindWindowLocked(WindowId window) {
    auto* found = S().windows.Find(window);
    return found ? *found : nullptr;
}

std::shared_ptr<WindowRecord> FindWindow(WindowId window) {
    std::lock_guard lock(S().mutex);
    return FindWindowLocked(window);
}

ThreadQueue::ThreadQueue() : thread(std::this_thread::get_id()) {
    // A non-blocking counter: Wake adds one, and Sleep polls it and drains it.
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

ThreadQueue::~ThreadQueue() {
    if (wakeFd_ >= 0) close(wakeFd_);
}

void ThreadQueue::Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
}

void ThreadQueue::Sleep(std::optional<Clock::time_point> deadline, int fd) {
    int timeoutMs = -1;
    if (deadline) {
        // Rounded up to whole milliseconds so the wait never ends early: 2.3 ms left becomes 3; a
        // past deadline becomes 0 and long ones stop at 2^30 ms.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
        timeoutMs = left < 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
    }
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd, POLLIN, 0}};
    int result;
    do {
        result = poll(fds, fd >= 0 ? 2 : 1, timeoutMs);
    } while (result < 0 && errno == EINTR);
    std::uint64_t count;
    // Draining until the non-blocking read fails resets the counter, so the next Sleep blocks
    // again.
    while (read(wakeFd_, &count, sizeof count) > 0) {
    }
}

void CompleteSend(SentMessage& sent, std::intptr_t result) {
    {
        std::lock_guard lock(sent.sender->mutex);
        // The first completion wins; later calls, as from PurgeWindow and the closing queue,
        // change nothing.
        if (sent.done) return;
        sent.done = true;
        sent.result = result;
    }
    sent.sender->Wake();
}

namespace {

// Closes the queue when its thread ends: waiting senders get 0, the thread's windows go.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() {
        if (!queue) return;
        std::deque<std::shared_ptr<SentMessage>> sends;
        std::deque<QueuedMessage> posted;
        {
            std::lock_guard lock(queue->mutex);
            // Once closed, Enqueue and cross-thread SendMessage refuse the queue; senders are
            // answered outside its lock.
            queue->closed = true;
            sends.swap(queue->sends);
            posted.swap(queue->posted);
            queue->timers.clear();
        }
        for (auto& sent : sends) CompleteSend(*sent, 0);
        ForgetThreadWindows(*queue);
    }
};

thread_local QueueHolder currentQueue;

}  // namespace

std::shared_ptr<ThreadQueue> CurrentQueue() {
    // Created lazily on the thread's first use and bound to that thread's id.
    if (!currentQueue.queue) currentQueue.queue = std::make_shared<ThreadQueue>();
    return currentQueue.queue;
}

}  // namespace detail
}  // namespace orvane::winsys
