// Window and thread timers. Their WM_TIMER messages are made by the queue when nothing else
// waits (Queue.cpp), so a timer never has more than one pending.
#include "platform/winsys/Timer.h"

#include <algorithm>
#include <atomic>

#include "platform/winsys/Internal.h"

namespace orvane::winsys {

using namespace detail;

namespace {

// Lower bound that Interval applies to every requested interval before a timer is armed.
constexpr std::uint32_t kMinimumInterval = 10;

std::chrono::milliseconds Interval(std::uint32_t milliseconds) {
    // Clamps into [10, 0x7FFFFFFF] so the interval is never zero and stays within the signed
    // 32-bit range: 0 becomes 10 ms and 0xFFFFFFFF becomes 0x7FFFFFFF ms.
    return std::chrono::milliseconds(std::clamp<std::uint32_t>(milliseconds, kMinimumInterval, 0x7FFFFFFF));
}

// A timer with the same window and id is replaced in place, otherwise one is appended; either way
// its first due time is one interval from now, so restarting resets the countdown. The queue is
// woken after the lock is released so its thread can account for the new due time.
void Arm(ThreadQueue& queue, WindowId window, std::uintptr_t id, std::uint32_t milliseconds, TimerProc proc) {
    const auto interval = Interval(milliseconds);
    auto routine = proc ? std::make_shared<const TimerProc>(std::move(proc)) : nullptr;
    {
        std::lock_guard lock(queue.mutex);
        auto found = std::find_if(queue.timers.begin(), queue.timers.end(),
                                  [&](const Timer& t) { return t.window == window && t.id == id; });
        Timer timer{window, id, interval, Clock::now() + interval, std::move(routine)};
        if (found != queue.timers.end())
            *found = std::move(timer);
        else
            queue.timers.push_back(std::move(timer));
    }
    queue.Wake();
}

bool Disarm(ThreadQueue& queue, WindowId window, std::uintptr_t id) {
    std::lock_guard lock(queue.mutex);
    // Answers whether any timer matched.
    return std::erase_if(queue.timers, [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

bool HasThreadTimer(ThreadQueue& queue, std::uintptr_t id) {
    std::lock_guard lock(queue.mutex);
    // Thread timers are the entries with no window.
    return std::any_of(queue.timers.begin(), queue.timers.end(),
                       [&](const Timer& t) { return !t.window && t.id == id; });
}

}  // namespace

std::uintptr_t SetTimer(WindowId window, std::uintptr_t id, std::uint32_t milliseconds, TimerProc proc) {
    auto record = FindWindow(window);
    // Timers live on the window's own thread queue, so only that thread may arm them.
    if (!record || record->queue->thread != std::this_thread::get_id()) return 0;
    if (id == 0) id = 1;
    Arm(*record->queue, window, id, milliseconds, std::move(proc));
    return id;
}

std::uintptr_t SetThreadTimer(std::uint32_t milliseconds, TimerProc proc, std::uintptr_t id) {
    static std::atomic<std::uintptr_t> nextId{1};
    auto queue = CurrentQueue();
    // An id of 0, or one naming no running thread timer, is replaced by the next value of a
    // process-wide counter: SetThreadTimer(50, f, 7) with no timer 7 answers a fresh id, not 7.
    // Only a running id is kept and restarted.
    if (id == 0 || !HasThreadTimer(*queue, id)) id = nextId.fetch_add(1);
    Arm(*queue, {}, id, milliseconds, std::move(proc));
    return id;
}

bool KillTimer(WindowId window, std::uintptr_t id) {
    // With no window, only the calling thread's thread timers are searched.
    if (!window) return Disarm(*CurrentQueue(), {}, id);
    auto record = FindWindow(window);
    // Id 0 maps to 1, as in SetTimer.
    return record && Disarm(*record->queue, window, id == 0 ? 1 : id);
}

}  // namespace orvane::winsys
