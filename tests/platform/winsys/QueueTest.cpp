// Queues across threads: blocking sends, posts and their payloads, timers, nested loops.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "WinsysTestSupport.h"
#include "platform/pump/MessagePump.h"
#include "platform/winsys/Internal.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Timer.h"

namespace orvane::winsys {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// A message number above WM_USER, used as the request in these tests.
constexpr std::uint32_t kAsk = WM_USER + 1;

// True once a send from another thread waits in the calling thread's queue.
bool SendIsWaiting() {
    // The sends list is read under the queue's mutex because another thread appends to it.
    auto queue = detail::CurrentQueue();
    std::lock_guard lock(queue->mutex);
    return !queue->sends.empty();
}

// Polls every millisecond for up to ten seconds; false means the sender never reached the queue,
// so the test fails instead of hanging.
bool WaitForSendQueued() {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!SendIsWaiting()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(WinsysSend, CompletesOnlyWhenTheOwnerServesIt) {
    std::atomic<std::thread::id> servedOn{};
    TestWindow window({}, [&](WindowId, std::uint32_t m, std::uintptr_t wp, std::intptr_t) -> std::intptr_t {
        if (m != kAsk) return 0;
        servedOn = std::this_thread::get_id();
        return static_cast<std::intptr_t>(wp * 2);
    });
    std::atomic<bool> done{false};
    std::intptr_t answer = 0;
    std::thread worker([&] {
        // Blocks until the window's thread dispatches the send, then returns the handler's answer,
        // 21 * 2.
        answer = SendMessage(window.id(), kAsk, 21, 0);
        done = true;
    });
    ASSERT_TRUE(WaitForSendQueued());
    // The owner has not run a loop yet: the worker still waits.
    EXPECT_FALSE(done);
    // Pumping here serves the waiting send; done turns true only after that.
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(answer, 42);
    // The handler ran on the window's owner thread, not on the sending worker.
    EXPECT_EQ(servedOn.load(), std::this_thread::get_id());
}

TEST(WinsysSend, ToAWindowDestroyedDuringTheWaitAnswersZero) {
    TestWindow window({}, [](WindowId, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
        return m == kAsk ? 99 : 0;
    });
    // The send runs on another thread and waits in this thread's queue, which is not pumped.
    auto answer = std::async(std::launch::async, [id = window.id()] { return SendMessage(id, kAsk, 0, 0); });
    ASSERT_TRUE(WaitForSendQueued());
    // Destroying the target while the send waits must free the sender with 0 without running the
    // handler, as the empty log shows.
    DestroyWindow(window.id());
    ASSERT_EQ(answer.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(answer.get(), 0);
    EXPECT_TRUE(window.Of(kAsk).empty());
}

TEST(WinsysSend, ToADeadWindowOrAnEndedThreadAnswersZero) {
    TestWindow window;
    const WindowId dead = window.id();
    DestroyWindow(dead);
    EXPECT_EQ(SendMessage(dead, kAsk, 0, 0), 0);

    // A window whose thread ended is gone with its thread.
    WindowId orphan;
    std::thread([&] {
        CreateWindowParams params;
        params.className = TestClass();
        params.width = 10;
        params.height = 10;
        orphan = CreateWindow(params);
    }).join();
    EXPECT_FALSE(IsWindow(orphan));
    std::promise<WindowId> made;
    std::promise<void> release;
    std::thread owner([&] {
        CreateWindowParams params;
        params.className = TestClass();
        params.width = 10;
        params.height = 10;
        made.set_value(CreateWindow(params));
        release.get_future().wait();
    });
    const WindowId other = made.get_future().get();
    // Whether this send is queued before the owner thread ends or after it, it must return 0.
    auto answer = std::async(std::launch::async, [other] { return SendMessage(other, kAsk, 0, 0); });
    release.set_value();
    owner.join();
    ASSERT_EQ(answer.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(answer.get(), 0);
}

TEST(WinsysSend, WaitingSenderServesSendsToItsOwnWindows) {
    // The UI thread sends to a worker's window; the worker's handler sends back to the UI
    // thread's window while the UI thread waits. Both complete.
    TestWindow ui({}, [](WindowId, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
        return m == kAsk ? 5 : 0;
    });
    std::promise<WindowId> made;
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        CreateWindowParams params;
        params.className = TestClass();
        params.width = 10;
        params.height = 10;
        WindowId mine = CreateWindow(params);
        // The worker's procedure answers by sending back to the UI window and adding 1, so the
        // result is 5 + 1.
        SetWindowProc(mine,
                      [&](WindowId w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
                          if (m == kAsk) return SendMessage(ui.id(), kAsk, 0, 0) + 1;
                          return DefWindowProc(w, m, wp, lp);
                      });
        made.set_value(mine);
        // The worker keeps pumping until stopped; that pumping serves the UI thread's send.
        while (!stop) {
            WaitMessage(20ms);
            PumpPendingMessages();
        }
        DestroyWindow(mine);
    });
    const WindowId theirs = made.get_future().get();
    // While blocked here, this thread must still serve the worker's send to ui, or the two threads
    // would deadlock.
    EXPECT_EQ(SendMessage(theirs, kAsk, 0, 0), 6);
    stop = true;
    worker.join();
}

TEST(WinsysPost, PayloadOfAPostToAWindowThatDiesIsFreed) {
    auto payload = std::make_shared<int>(7);
    std::weak_ptr<int> watch = payload;
    TestWindow window;
    // The payload travels with the post; lParam holds only its raw address.
    ASSERT_TRUE(PostMessage(window.id(), kAsk, 0, reinterpret_cast<std::intptr_t>(payload.get()), payload));
    payload.reset();
    // After the local reset, the queued post is the payload's only owner.
    EXPECT_FALSE(watch.expired());
    DestroyWindow(window.id());
    // Destroying the window drops its queued posts and the payload with them.
    EXPECT_TRUE(watch.expired());

    // A post to a dead window is refused and its payload freed at once.
    auto late = std::make_shared<int>(8);
    watch = late;
    EXPECT_FALSE(PostMessage(window.id(), kAsk, 0, 0, std::move(late)));
    EXPECT_TRUE(watch.expired());
}

TEST(WinsysPost, PayloadLivesUntilDispatched) {
    std::weak_ptr<int> watch;
    int seen = 0;
    TestWindow window({}, [&](WindowId, std::uint32_t m, std::uintptr_t, std::intptr_t lp) -> std::intptr_t {
        if (m == kAsk) seen = *reinterpret_cast<int*>(lp);
        return 0;
    });
    auto payload = std::make_shared<int>(11);
    watch = payload;
    const auto address = reinterpret_cast<std::intptr_t>(payload.get());
    // The address in lParam stays valid during dispatch because the queued message holds the
    // payload; it is freed after the handler runs.
    PostMessage(window.id(), kAsk, 0, address, std::move(payload));
    DrainQueue();
    EXPECT_EQ(seen, 11);
    EXPECT_TRUE(watch.expired());
}

TEST(WinsysTimer, TimerMessagesNeverQueueTwiceAndComeAfterPosts) {
    TestWindow window;
    // Draining first keeps creation-time messages out of the count below.
    DrainQueue();
    ASSERT_EQ(SetTimer(window.id(), 77, 10), 77u);
    // Long enough for many intervals to pass.
    std::this_thread::sleep_for(120ms);
    // Posted after the timer has come due many times, yet it is taken first.
    PostMessage(window.id(), kAsk, 0, 0);
    std::vector<Message> taken;
    Message m;
    // Killing the timer at its first WM_TIMER stops any further one, so exactly one shows up
    // however many intervals passed.
    while (PeekMessage(m, true)) {
        taken.push_back(m);
        if (m.message == WM_TIMER) {
            EXPECT_TRUE(KillTimer(window.id(), 77));
        }
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].message, kAsk);
    EXPECT_EQ(taken[1].message, WM_TIMER);
    EXPECT_EQ(taken[1].wParam, 77u);
    EXPECT_FALSE(KillTimer(window.id(), 77));
}

TEST(WinsysTimer, RoutinesOfWindowAndThreadTimersRun) {
    TestWindow window;
    int windowTicks = 0, threadTicks = 0;
    std::uintptr_t threadId = 0;
    SetTimer(window.id(), 5, 10, [&](WindowId w, std::uint32_t m, std::uintptr_t id, std::uint32_t) {
        EXPECT_EQ(w, window.id());
        EXPECT_EQ(id, 5u);
        // The routine stops its own timer from inside its third tick.
        if (++windowTicks == 3) KillTimer(w, id);
    });
    // A thread timer has no window, so its routine sees an empty WindowId and it is killed with
    // one; SetThreadTimer returns the id.
    threadId = SetThreadTimer(10, [&](WindowId w, std::uint32_t, std::uintptr_t id, std::uint32_t) {
        EXPECT_FALSE(w);
        if (++threadTicks == 2) KillTimer({}, id);
    });
    EXPECT_NE(threadId, 0u);
    EXPECT_TRUE(PumpUntil([&] { return windowTicks == 3 && threadTicks == 2; }));
    // Both stopped: no routine runs again.
    SleepPumping(50ms);
    EXPECT_EQ(windowTicks, 3);
    EXPECT_EQ(threadTicks, 2);
    // The window's timer messages went to the routine, not the procedure.
    EXPECT_TRUE(window.Of(WM_TIMER).empty());
}

TEST(WinsysTimer, TimersOfADestroyedWindowStop) {
    TestWindow window;
    int ticks = 0;
    SetTimer(window.id(), 1, 10, [&](WindowId, std::uint32_t, std::uintptr_t, std::uint32_t) { ++ticks; });
    DestroyWindow(window.id());
    // Pumping over several intervals shows that no tick fires after destruction.
    SleepPumping(40ms);
    EXPECT_EQ(ticks, 0);
    // A destroyed window cannot get a new timer, so SetTimer returns 0.
    EXPECT_EQ(SetTimer(window.id(), 1, 10), 0u);
}

TEST(WinsysLoop, NestedLoopReturnsWhenItsWindowDiesAndTheOuterGoesOn) {
    constexpr std::uint32_t kOpenInner = WM_USER + 10;
    std::vector<std::string> trace;
    std::unique_ptr<TestWindow> inner;
    // The outer handler opens the inner modal loop while the outer loop is dispatching, so the
    // inner loop runs nested inside it.
    TestWindow outer({}, [&](WindowId w, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
        if (m != kOpenInner) return 0;
        inner = std::make_unique<TestWindow>();
        // Something else destroys the inner window while its loop runs.
        SetThreadTimer(10,
                       [&, id = inner->id()](WindowId, std::uint32_t, std::uintptr_t timer, std::uint32_t) {
                           // Fires inside the inner loop and kills itself so it runs once; then it
                           // destroys the inner window, which must end that loop without any quit.
                           KillTimer({}, timer);
                           trace.push_back("destroy inner");
                           DestroyWindow(id);
                       });
        trace.push_back("inner loop");
        RunModalLoop(inner->id());
        trace.push_back("inner returned");
        // The default handling of WM_CLOSE destroys the outer window, which ends the outer loop,
        // as IsWindow shows afterwards.
        PostMessage(w, WM_CLOSE, 0, 0);
        return 1;
    });
    PostMessage(outer.id(), kOpenInner, 0, 0);
    RunModalLoop(outer.id());
    trace.push_back("outer returned");
    EXPECT_EQ(trace,
              (std::vector<std::string>{"inner loop", "destroy inner", "inner returned", "outer returned"}));
    EXPECT_FALSE(IsWindow(outer.id()));
}

TEST(WinsysLoop, QuitInANestedLoopEndsTheOuterLoopToo) {
    constexpr std::uint32_t kOpenInner = WM_USER + 11;
    TestWindow inner;
    std::intptr_t innerAnswer = -1;
    TestWindow outer({}, [&](WindowId, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
        if (m != kOpenInner) return 0;
        // The quit is posted before the inner loop starts, so the inner loop takes it and returns
        // 3; the outer loop then ends with the same code.
        PostQuitMessage(3);
        innerAnswer = RunModalLoop(inner.id());
        return 1;
    });
    PostMessage(outer.id(), kOpenInner, 0, 0);
    EXPECT_EQ(RunModalLoop(outer.id()), 3);
    EXPECT_EQ(innerAnswer, 3);
    // A quit ends the loop but leaves its window alive.
    EXPECT_TRUE(IsWindow(outer.id()));
    // A loop for the empty WindowId returns 0.
    EXPECT_EQ(RunModalLoop(WindowId{}), 0);
}

TEST(WinsysLoop, PumpLeavesTheQuitRequestAndNewPostsForLater) {
    TestWindow window({}, [&](WindowId w, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
        if (m == kAsk) PostMessage(w, kAsk + 1, 0, 0);
        return 0;
    });
    DrainQueue();
    PostMessage(window.id(), kAsk, 0, 0);
    PostQuitMessage(9);
    // Only the post queued beforehand is dispatched; the post made during dispatch comes out
    // before the quit, though the quit was queued first.
    PumpPendingMessages();
    EXPECT_EQ(window.messages(), (std::vector<std::uint32_t>{kAsk}));
    Message m;
    ASSERT_TRUE(PeekMessage(m, true));
    EXPECT_EQ(m.message, kAsk + 1u);
    ASSERT_TRUE(PeekMessage(m, true));
    EXPECT_EQ(m.message, WM_QUIT);
    // The quit's code travels in wParam.
    EXPECT_EQ(m.wParam, 9u);
}

TEST(WinsysPump, HooksReachTheWindowSystem) {
    TestWindow window;
    DrainQueue();
    // Only a posted message: no input waits, so the input pump leaves it.
    PostMessage(window.id(), kAsk, 0, 0);
    // Posts are not input, so nothing counts as pending.
    EXPECT_FALSE(pump::HasPendingInput());
    pump::PumpIfPendingInput();
    EXPECT_TRUE(window.Of(kAsk).empty());
    Headless().Click(window.id(), {150, 100});
    EXPECT_TRUE(pump::HasPendingInput());
    // Once input waits, the pump serves everything queued, the earlier post included.
    pump::PumpIfPendingInput();
    EXPECT_EQ(window.Of(kAsk).size(), 1u);
    EXPECT_EQ(window.Of(WM_LBUTTONUP).size(), 1u);
    // Waiting keeps serving the thread's messages.
    PostMessage(window.id(), kAsk, 0, 0);
    // WaitPumping dispatches while it waits, so the post is served during the wait.
    pump::WaitPumping(30);
    EXPECT_EQ(window.Of(kAsk).size(), 2u);
}

}  // namespace
}  // namespace orvane::winsys
