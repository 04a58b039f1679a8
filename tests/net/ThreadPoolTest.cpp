#include "net/ThreadPool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/pump/MessagePump.h"

namespace orvane {
namespace {

// Polls until `done` holds; fails the test after a generous deadline instead of hanging.
bool WaitUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Tasks get the gate through their pointer-sized first argument.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> started{0};
    std::atomic<int> counted{0};
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

void Block(std::intptr_t gate, std::intptr_t) {
    auto* g = reinterpret_cast<Gate*>(gate);
    ++g->started;
    std::unique_lock lock(g->mutex);
    g->opened.wait(lock, [g] { return g->open; });
}

void Count(std::intptr_t gate, std::intptr_t by) {
    reinterpret_cast<Gate*>(gate)->counted += static_cast<int>(by);
}

std::intptr_t Ptr(Gate& gate) {
    return reinterpret_cast<std::intptr_t>(&gate);
}

TEST(ThreadPool, StartsStopsAndRefusesWhatDoesNotFit) {
    ThreadPool pool;
    EXPECT_EQ(pool.Stop(), 1);  // already stopped
    Gate gate;
    EXPECT_EQ(pool.PostTask(&Count, Ptr(gate), 1), 0);
    EXPECT_EQ(pool.QueuedCount(), 0);

    ASSERT_EQ(pool.Start(), 1);
    EXPECT_EQ(pool.ThreadCount(), 5);
    EXPECT_EQ(pool.State(), 1);
    EXPECT_EQ(pool.IsIdle(), 1);
    EXPECT_EQ(pool.Start(3), 0);
    EXPECT_EQ(pool.ThreadCount(), 5);
    EXPECT_EQ(pool.PostPointer(0), 0);
    ASSERT_EQ(pool.Stop(9), 1);
    EXPECT_EQ(pool.State(), 0);
    EXPECT_EQ(pool.ThreadCount() + pool.BusyCount() + pool.QueuedCount(), 0);

    for (int threads : {0, -4}) {
        ASSERT_EQ(pool.Start(threads), 1);
        EXPECT_EQ(pool.ThreadCount(), 1);
        EXPECT_EQ(pool.Stop(), 1);
    }
}

TEST(ThreadPool, StackReservation) {
    std::size_t minimum = static_cast<std::size_t>(sysconf(_SC_THREAD_STACK_MIN));
    struct Case {
        int requested;
        std::size_t expected;
    } cases[] = {{0, 0}, {-5, 0}, {100, 8192}, {10000, 8192}, {12288, 12288}, {65537, 65536}};
    for (const auto& c : cases) {
        std::size_t expected = c.expected == 0 ? 0 : std::max(c.expected, minimum);
        EXPECT_EQ(ThreadPool::StackReservation(c.requested), expected) << c.requested;
    }
    ThreadPool pool;
    Gate gate;
    ASSERT_EQ(pool.Start(2, 0, 262144), 1);
    pool.PostTask(&Count, Ptr(gate), 1);
    EXPECT_EQ(pool.Stop(1), 1);
    EXPECT_EQ(gate.counted, 1);
}

TEST(ThreadPool, EachStopModeWithQueuedWork) {
    struct Case {
        int mode;
        int expectedRuns;
    } cases[] = {{0, 0}, {1, 3}, {2, 0}, {3, 3}, {9, 0}};
    for (const auto& c : cases) {
        ThreadPool pool;
        Gate gate;
        ASSERT_EQ(pool.Start(1), 1);
        ASSERT_EQ(pool.PostTask(&Block, Ptr(gate)), 1);
        ASSERT_TRUE(WaitUntil([&] { return gate.started == 1; }));
        for (int i = 0; i < 3; ++i) ASSERT_EQ(pool.PostTask(&Count, Ptr(gate), 1), 1);
        EXPECT_EQ(pool.QueuedCount(), 3);

        bool waits = c.mode == 0 || c.mode == 1 || c.mode == 9;
        int result = -1;
        std::thread stopper([&] { result = pool.Stop(c.mode); });
        if (!waits) stopper.join();
        // Dropping modes must have lowered the run flag before the running task ends.
        bool drops = c.expectedRuns == 0;
        ASSERT_TRUE(WaitUntil([&] { return pool.State() == 3 && (!drops || pool.runFlag == 0); })) << c.mode;
        gate.Open();
        if (waits) stopper.join();
        EXPECT_EQ(result, 1) << c.mode;
        ASSERT_TRUE(WaitUntil([&] { return pool.State() == 0; })) << c.mode;
        EXPECT_EQ(gate.counted, c.expectedRuns) << c.mode;
        EXPECT_EQ(pool.ThreadCount() + pool.BusyCount() + pool.QueuedCount(), 0) << c.mode;
    }
}

TEST(ThreadPool, CountsWhileBusy) {
    ThreadPool pool;
    Gate gate;
    ASSERT_EQ(pool.Start(2), 1);
    pool.PostTask(&Block, Ptr(gate));
    ASSERT_TRUE(WaitUntil([&] { return gate.started == 1; }));
    EXPECT_EQ(pool.BusyCount(), 1);
    EXPECT_EQ(pool.IdleThreads(), 1);
    EXPECT_EQ(pool.IsIdle(), 0);
    pool.PostTask(&Block, Ptr(gate));
    ASSERT_TRUE(WaitUntil([&] { return gate.started == 2; }));
    pool.PostTask(&Count, Ptr(gate), 1);
    EXPECT_EQ(pool.QueuedCount(), 1);
    EXPECT_EQ(pool.IdleThreads(), 0);
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return pool.IsIdle() == 1; }));
    EXPECT_EQ(gate.counted, 1);
    EXPECT_EQ(pool.Stop(), 1);
}

TEST(ThreadPool, AWaitingStopThatRunsOutOfTimeLetsTheStopFinishLater) {
    ThreadPool pool;
    Gate gate;
    ASSERT_EQ(pool.Start(1), 1);
    pool.PostTask(&Block, Ptr(gate));
    ASSERT_TRUE(WaitUntil([&] { return gate.started == 1; }));
    EXPECT_EQ(pool.Stop(0, 50), 0);
    EXPECT_EQ(pool.State(), 3);
    EXPECT_EQ(pool.Start(), 0);
    EXPECT_EQ(pool.Stop(), 0);  // a stop is already under way
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return pool.State() == 0; }));
    EXPECT_EQ(pool.Start(2), 1);
    EXPECT_EQ(pool.Stop(1, 0, 1), 1);
}

ThreadPool* postingPool = nullptr;

void PostAnother(std::intptr_t gate, std::intptr_t) {
    postingPool->PostTask(&Count, gate, 10);
}

TEST(ThreadPool, ATaskPostsATaskAndStartsRepeat) {
    ThreadPool pool;
    postingPool = &pool;
    for (int round = 0; round < 10; ++round) {
        Gate gate;
        ASSERT_EQ(pool.Start(3), 1) << round;
        pool.PostTask(&PostAnother, Ptr(gate));
        for (int i = 0; i < 5; ++i) pool.PostTask(&Count, Ptr(gate), 1);
        ASSERT_TRUE(WaitUntil([&] { return gate.counted == 15; })) << round;
        ASSERT_EQ(pool.Stop(1), 1) << round;
    }
}

TEST(ThreadPool, PumpsWhileStartingAndStopping) {
    std::atomic<int> pumped = 0;
    pump::InstallMessagePump({.pumpPending = [&] { ++pumped; }});
    ThreadPool pool;
    ASSERT_EQ(pool.Start(3, 1), 1);
    EXPECT_GE(pumped, 3);  // once after every thread it made
    ASSERT_EQ(pool.Stop(0, 0, 1), 1);
    pump::RemoveMessagePump();
}

// The second worker to start is held at its entry until the gate opens.
Gate lateWorkerGate;
std::atomic<int> entered{0};
void* EntryWithALateWorker(void* pool) {
    if (entered++ == 1) {
        std::unique_lock lock(lateWorkerGate.mutex);
        lateWorkerGate.opened.wait(lock, [] { return lateWorkerGate.open; });
    }
    return ThreadPool::ThreadMain(pool);
}

TEST(ThreadPool, AWorkerThatStartsLateIsCountedBeforeThePoolRuns) {
    // The gate opens at the fourth pump: after the two thread creations and the first worker's
    // arrival, once Start's wait for the late worker has run out of time.
    std::atomic<int> pumps = 0;
    pump::InstallMessagePump({.pumpPending = [&] {
        if (++pumps == 4) lateWorkerGate.Open();
    }});
    ThreadPool pool;
    pool.threadEntry = &EntryWithALateWorker;
    ASSERT_EQ(pool.Start(2, 1), 1);
    EXPECT_EQ(pool.ThreadCount(), 2);
    // A waiting Stop must get both workers out; a worker left without an exit packet would keep
    // it waiting until its time-out.
    EXPECT_EQ(pool.Stop(0, 20000, 1), 1);
    EXPECT_EQ(pool.State(), 0);
    pump::RemoveMessagePump();
}

TEST(ThreadPool, ReleasingWhileAnotherThreadStartsThePoolStopsItOnceRunning) {
    // The start is held inside its message pumping, so the release finds the pool starting.
    Gate inStart, letGo;
    pump::InstallMessagePump({.pumpPending = [&] {
        if (inStart.started++ > 0) return;
        std::unique_lock lock(letGo.mutex);
        letGo.opened.wait(lock, [&] { return letGo.open; });
    }});
    ThreadPool pool;
    std::thread starter([&] { EXPECT_EQ(pool.Start(1, 1), 1); });
    ASSERT_TRUE(WaitUntil([&] { return inStart.started > 0; }));
    EXPECT_EQ(pool.State(), 2);
    std::atomic<bool> released = false;
    std::thread releaser([&] {
        pool.Shutdown();
        released = true;
    });
    // Give the release a moment to find the pool still starting; the outcome must not depend on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    letGo.Open();
    starter.join();
    const bool finished = WaitUntil([&] { return released.load(); });
    EXPECT_TRUE(finished) << "the release waited for ever on a pool that went on running";
    if (!finished) pool.Stop(2);  // lets the release end so the test can finish
    releaser.join();
    EXPECT_EQ(pool.State(), 0);
    pump::RemoveMessagePump();
}

TEST(ThreadPool, ReleasingWaitsForTheRunningTask) {
    Gate gate;
    auto pool = std::make_unique<ThreadPool>();
    ASSERT_EQ(pool->Start(1), 1);
    pool->PostTask(&Block, Ptr(gate));
    pool->PostTask(&Count, Ptr(gate), 1);
    ASSERT_TRUE(WaitUntil([&] { return gate.started == 1; }));
    ThreadPool* raw = pool.get();
    std::thread opener([&gate, raw] {
        WaitUntil([raw] { return raw->State() == 3; });
        gate.Open();
    });
    pool.reset();  // stops without running the queue, then waits for the worker to leave
    opener.join();
    EXPECT_EQ(gate.counted, 0);
}

// Posts that race a stop (refused, dropped or run) leave the counters at zero once the pool
// stands still, so the pool reads idle before it is started again.
TEST(ThreadPool, PostsRacingAStopLeaveNoCountBehind) {
    ThreadPool pool;
    Gate gate;
    for (int round = 0; round < 200; ++round) {
        ASSERT_EQ(pool.Start(2), 1);
        std::atomic<bool> posting{true};
        std::vector<std::thread> posters;
        for (int i = 0; i < 3; ++i)
            posters.emplace_back([&] {
                while (posting) pool.PostTask(&Count, Ptr(gate), 1);
            });
        ASSERT_TRUE(WaitUntil([&] { return gate.counted > 0; }));
        pool.Stop(round % 4);
        ASSERT_TRUE(WaitUntil([&] { return pool.State() == 0; }));
        posting = false;
        for (auto& poster : posters) poster.join();
        ASSERT_EQ(pool.QueuedCount(), 0) << "round " << round;
        ASSERT_EQ(pool.BusyCount(), 0) << "round " << round;
        ASSERT_EQ(pool.IsIdle(), 1) << "round " << round;
    }
}

}  // namespace
}  // namespace orvane
