/*
 * Runs routines on a set of detached POSIX worker threads that all take packets from one shared
 * TaskQueue. The pool moves through states by atomic swaps. Start claims 0 for 2 and ends at 1,
 * Stop claims 1 for 3, and the last worker to leave, or a failed start, brings it back to 0, so a
 * Start and a Stop cannot run at once. The AutoResetEvent in `event`, guarded by `handoff_`, lets
 * workers wake a waiting Start or Stop; with `pump` at 1, waiting callers keep the platform's
 * message pump running.
 */
#include "net/ThreadPool.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/pump/MessagePump.h"

namespace orvane {
namespace {

constexpr int kDefaultThreads = 5;
constexpr int kMaxFailureRun = 5;
constexpr int kStopPollMs = 20;

}  // namespace

void AutoResetEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    // Each signal releases one waiter, because a successful Wait clears the flag.
    changed_.notify_one();
}

bool AutoResetEvent::Wait(long long timeoutMs) {
    std::unique_lock lock(mutex_);
    auto isSet = [this] { return signalled_; };
    // A negative timeout waits without limit, and 0 only tests the flag; a Set made before the
    // Wait is not lost.
    if (timeoutMs < 0)
        changed_.wait(lock, isSet);
    else if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), isSet))
        return false;
    signalled_ = false;
    return true;
}

bool TaskQueue::Post(const Packet& packet) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return false;
        packets_.push_back(packet);
        // Exit packets are not counted as queued tasks, so the count covers only real work.
        if (packet.routine != kExitRoutine) ++queued_;
    }
    available_.notify_one();
    return true;
}

std::optional<TaskQueue::Packet> TaskQueue::Take() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return closed_ || !packets_.empty(); });
    if (closed_) return std::nullopt;
    Packet packet = packets_.front();
    packets_.pop_front();
    return packet;
}

void TaskQueue::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        for (const Packet& packet : packets_)
            if (packet.routine != kExitRoutine) --queued_;
        packets_.clear();
    }
    available_.notify_all();
}

void ProcessPendingEvents() {
    pump::PumpPending();
}

std::int64_t MillisecondCounter() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ThreadPool::~ThreadPool() {
    DestroyInstance();
}

void ThreadPool::DestroyInstance() {
    Shutdown();
}

void ThreadPool::Shutdown() {
    Stop(2, 0, 0);
    // Workers still touch this object until the last one sets the state to 0; freeing it
    // earlier would leave them on freed memory. A pool caught while another thread starts it
    // is running once that start ends, and is stopped then.
    while (state.load() != 0) {
        // State 1 here means another thread's Start finished after the first Stop; states 2 and 3
        // only need waiting out.
        if (state.load() == 1) Stop(2, 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    threadEntry = nullptr;
}

std::size_t ThreadPool::StackReservation(int stackSize) {
    if (stackSize <= 0) return 0;
    // Sizes below 8192 bytes are raised to 8192, and larger ones are rounded down to a multiple of
    // 4096; the result is then raised to the system minimum. E.g. 20000 gives 16384 before that
    // minimum, and 0 or less gives 0, which leaves the system default.
    std::size_t size = stackSize < 8192 ? 8192 : static_cast<std::size_t>(stackSize) / 4096 * 4096;
    long minimum = sysconf(_SC_THREAD_STACK_MIN);
    return std::max<std::size_t>(size, minimum > 0 ? static_cast<std::size_t>(minimum) : PTHREAD_STACK_MIN);
}

std::shared_ptr<TaskQueue> ThreadPool::Port() {
    // Callers take their own reference under the lock, so the queue outlives the pool's clearing
    // of `port`.
    std::lock_guard lock(handoff_);
    return port;
}

std::shared_ptr<AutoResetEvent> ThreadPool::Event() {
    std::lock_guard lock(handoff_);
    return event;
}

void ThreadPool::StartFailed() {
    runFlag = 0;
    std::shared_ptr<TaskQueue> oldPort;
    {
        std::lock_guard lock(handoff_);
        oldPort = std::exchange(port, nullptr);
        event.reset();
    }
    if (oldPort) oldPort->Close();
    state.exchange(0);
}

int ThreadPool::Start(std::optional<int> threads, int pump, int stackSize) {
    int expected = 0;
    // Returns 0 while the pool is starting, running or stopping.
    if (!state.compare_exchange_strong(expected, 2)) return 0;
    const int count = !threads ? kDefaultThreads : std::max(*threads, 1);
    const std::size_t stack = StackReservation(stackSize);
    if (!threadEntry) threadEntry = &ThreadPool::ThreadMain;

    auto startEvent = std::make_shared<AutoResetEvent>();
    {
        std::lock_guard lock(handoff_);
        event = startEvent;
        // The queue must exist before any worker starts, since each worker reads it on entry.
        port = std::make_shared<TaskQueue>(queuedCount);
    }
    runFlag = 1;
    threadCount = 0;
    busyCount = 0;
    queuedCount = 0;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (stack) pthread_attr_setstacksize(&attributes, stack);
    int created = 0;
    // Creation gives up after five failures in a row. Asking for 10 with failures at attempts 3
    // through 7 ends with 2 created.
    for (int i = 0, failureRun = 0; i < count && failureRun < kMaxFailureRun; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, &attributes, threadEntry, this) == 0) {
            ++created;
            failureRun = 0;
        } else {
            ++failureRun;
        }
        if (pump == 1) ProcessPendingEvents();
    }
    pthread_attr_destroy(&attributes);

    // Every created worker is counted in before the pool runs. One that arrived after Start
    // gave up waiting would get no exit packet from Stop, and a waiting Stop or the release
    // would then wait for ever. A created thread always arrives, so this wait ends.
    while (threadCount.load() < created) {
        // The timeout only lets the pump run; the loop goes on until every created worker has
        // counted in.
        startEvent->Wait(2LL * created + 1000);
        if (pump == 1) ProcessPendingEvents();
    }
    {
        std::lock_guard lock(handoff_);
        event.reset();
    }
    if (threadCount.load() == 0) {
        StartFailed();
        return 0;
    }
    state.exchange(1);
    return 1;
}

void* ThreadPool::ThreadMain(void* pool) {
    static_cast<ThreadPool*>(pool)->WorkerLoop();
    return nullptr;
}

int ThreadPool::WorkerLoop() {
    // The worker keeps its own queue reference, so the last worker clearing `port` never frees a
    // queue another worker is blocked on.
    std::shared_ptr<TaskQueue> queue = Port();
    ++threadCount;
    if (auto startEvent = Event()) startEvent->Set();
    while (queue) {
        std::optional<TaskQueue::Packet> packet = queue->Take();
        if (!packet || packet->routine == TaskQueue::kExitRoutine) break;
        // When Stop mode 0 or 2 has cleared the run flag, the task just taken is dropped and the
        // worker leaves.
        if (runFlag.load() != 1) {
            --queuedCount;  // dropped by a stop
            break;
        }
        ++busyCount;
        --queuedCount;
        reinterpret_cast<TaskRoutine>(packet->routine)(packet->a, packet->b);
        --busyCount;
    }
    if (--threadCount == 0) LeaveAsLastWorker();
    return 0;
}

void ThreadPool::LeaveAsLastWorker() {
    std::shared_ptr<TaskQueue> oldPort;
    std::shared_ptr<AutoResetEvent> stopEvent;
    {
        std::lock_guard lock(handoff_);
        oldPort = std::exchange(port, nullptr);
        stopEvent = std::exchange(event, nullptr);
    }
    if (oldPort) oldPort->Close();
    runFlag = 0;
    threadCount = 0;
    busyCount = 0;
    state.exchange(0);  // the last touch of the pool: it may be freed from here on
    // The waiting Stop is woken after the state change, so it cannot wake, still see
    // "stopping" and wait for a signal that never comes.
    if (stopEvent) stopEvent->Set();
}

int ThreadPool::Stop(int mode, int timeoutMs, int pump) {
    int previous = 1;
    // A pool that is already idle counts as stopped (1); one that is starting or stopping gives 0.
    if (!state.compare_exchange_strong(previous, 3)) return previous == 0 ? 1 : 0;
    if (mode < 0 || mode > 3) mode = 0;
    // Modes 0 and 1 wait for the workers to leave. Modes 0 and 2 clear the run flag, so queued
    // tasks are dropped. Modes 1 and 3 let tasks queued ahead of the exit packets run first.
    const bool wait = mode == 0 || mode == 1;
    std::shared_ptr<AutoResetEvent> stopEvent;
    if (wait) {
        stopEvent = std::make_shared<AutoResetEvent>();
        std::lock_guard lock(handoff_);
        // The stop event is in place before exit packets go out, so the last worker finds it.
        event = stopEvent;
    }
    if (mode == 0 || mode == 2) runFlag = 0;
    std::shared_ptr<TaskQueue> queue = Port();
    const int workers = threadCount.load();
    // One exit packet per counted worker; each worker leaves on the first one it takes.
    for (int i = 1; i <= workers && queue; ++i) {
        queue->Post({-1, -1, TaskQueue::kExitRoutine});
        if (pump == 1 && i % 100 == 0) ProcessPendingEvents();
    }
    if (!wait) return 1;

    const std::int64_t started = timeoutMs > 0 && pump == 1 ? MillisecondCounter() : 0;
    while (state.load() == 3) {
        if (pump == 1) {
            // The time is measured from the first wait; without the pump, each wait below gets the
            // full timeout anew. A timed-out Stop answers 0 and leaves the state at 3 until the
            // workers finish.
            if (timeoutMs > 0 && MillisecondCounter() - started > timeoutMs) return 0;
            stopEvent->Wait(kStopPollMs);
            ProcessPendingEvents();
        } else if (timeoutMs > 0) {
            if (!stopEvent->Wait(timeoutMs)) return 0;
        } else {
            stopEvent->Wait(-1);
        }
    }
    return 1;
}

int ThreadPool::PostTask(TaskRoutine routine, std::intptr_t a, std::intptr_t b) {
    return PostPointer(reinterpret_cast<std::uintptr_t>(routine), a, b);
}

int ThreadPool::PostPointer(std::uintptr_t routine, std::intptr_t a, std::intptr_t b) {
    // Tasks are accepted only while running, and a zero routine is refused; the answer is 1 once
    // queued.
    if (state.load() != 1 || routine == 0) return 0;
    std::shared_ptr<TaskQueue> queue = Port();
    return queue && queue->Post({a, b, routine}) ? 1 : 0;
}

}  // namespace orvane
