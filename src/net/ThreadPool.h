// A fixed set of worker threads that run short routines taken from one queue, with a start,
// four stop modes and counters any thread may read.
//
// A task is a routine and two pointer-sized integers; the packet carries them and nothing
// else. States: 0 stopped, 1 running, 2 starting, 3 stopping, changed only by
// compare-exchange or exchange. The last worker to leave closes the queue and sets the state
// to 0 as its final act on the pool.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace orvane {

using TaskRoutine = void (*)(std::intptr_t a, std::intptr_t b);

// An auto-reset event: Set wakes one waiter (or the next one to wait) and resets.
class AutoResetEvent {
  public:
    void Set();
    // Waits up to `timeoutMs` (negative: without limit); true when the event was set.
    bool Wait(long long timeoutMs);

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
};

// The pool's queue of packets, first in, first out. Once closed it refuses posts and every
// take fails; packets still in it are discarded.
//
// `queued` counts the task packets (not exit packets) posted and not yet taken by a worker:
// the queue adds under its lock as it accepts a packet and subtracts what closing discards,
// so a post racing the close is either counted and discarded or refused, never half counted.
// The worker that takes a packet subtracts it.
class TaskQueue {
  public:
    struct Packet {
        std::intptr_t a = 0;
        std::intptr_t b = 0;
        std::uintptr_t routine = 0;  // kExitRoutine marks the exit packet
    };
    static constexpr std::uintptr_t kExitRoutine = static_cast<std::uintptr_t>(-2);

    explicit TaskQueue(std::atomic<int>& queued) : queued_(queued) {}
    bool Post(const Packet& packet);
    std::optional<Packet> Take();  // waits without limit; nullopt once closed
    void Close();

  private:
    std::mutex mutex_;
    std::condition_variable available_;
    std::deque<Packet> packets_;
    bool closed_ = false;
    std::atomic<int>& queued_;
};

class ThreadPool {
  public:
    using ThreadEntry = void* (*)(void* pool);

    ThreadPool() = default;
    // Releases the pool (DestroyInstance).
    ~ThreadPool();
    // Workers are bound to this object: it neither copies nor moves.
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Stops without waiting for queued tasks, then waits until the workers have left the
    // pool (a task still running finishes first) and forgets the thread entry.
    void DestroyInstance();
    void Shutdown();
    // 1 when the pool runs. threads: 5 when left out, at least 1. stackSize: bytes per
    // worker; 0 or left out for the default.
    int Start(std::optional<int> threads = std::nullopt, int pump = 0, int stackSize = 0);
    // mode 0 drop the queue and wait, 1 run the queue and wait, 2 drop without waiting,
    // 3 run without waiting; others count as 0.
    int Stop(int mode = 0, int timeoutMs = 0, int pump = 0);
    int PostTask(TaskRoutine routine, std::intptr_t a = 0, std::intptr_t b = 0);
    int PostPointer(std::uintptr_t routine, std::intptr_t a = 0, std::intptr_t b = 0);
    int IdleThreads() const { return threadCount.load() - busyCount.load(); }
    int BusyCount() const { return busyCount.load(); }
    int QueuedCount() const { return queuedCount.load(); }
    int ThreadCount() const { return threadCount.load(); }
    int IsIdle() const { return queuedCount.load() == 0 && busyCount.load() == 0 ? 1 : 0; }
    int State() const { return state.load(); }

    // The stack size a worker gets for a requested size (0: the system default).
    static std::size_t StackReservation(int stackSize);

    ThreadEntry threadEntry = nullptr;
    std::atomic<int> state{0};
    std::atomic<int> runFlag{0};
    std::atomic<int> threadCount{0};
    std::atomic<int> busyCount{0};
    std::atomic<int> queuedCount{0};

    // The thread entry a pool makes when none is set; a custom entry ends by calling it.
    static void* ThreadMain(void* pool);

  private:
    int WorkerLoop();
    void LeaveAsLastWorker();
    std::shared_ptr<TaskQueue> Port();
    std::shared_ptr<AutoResetEvent> Event();
    void StartFailed();

    // `port` and `event` are handed over under this lock instead of by pointer exchange.
    std::mutex handoff_;
    std::shared_ptr<TaskQueue> port;
    std::shared_ptr<AutoResetEvent> event;
};

// Lets the window system process the calling thread's pending messages once.
void ProcessPendingEvents();
// Milliseconds of a monotonic clock.
std::int64_t MillisecondCounter();

}  // namespace orvane
