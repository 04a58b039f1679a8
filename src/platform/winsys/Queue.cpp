// Posting, sending, getting and dispatching messages.
#include "platform/winsys/Queue.h"

#include <algorithm>

#include "platform/winsys/Internal.h"
#include "platform/winsys/Window.h"

namespace orvane::winsys {

using namespace detail;

namespace detail {

// False for an unknown window or a queue whose thread has ended.
bool Enqueue(WindowId window, Message message, bool input) {
    auto record = FindWindow(window);
    if (!record) return false;
    ThreadQueue& queue = *record->queue;
    {
        std::lock_guard lock(queue.mutex);
        if (queue.closed) return false;
        message.window = window;
        // Pointer moves coalesce: only the latest position matters.
        if (input && message.message == WM_MOUSEMOVE && !queue.posted.empty()) {
            QueuedMessage& last = queue.posted.back();
            if (last.input && last.message.message == WM_MOUSEMOVE && last.message.window == window) {
                last.message = std::move(message);
                return true;
            }
        }
        // Sequence numbers rise per queue; PumpLimit compares against them.
        queue.posted.push_back({std::move(message), input, queue.nextSequence++});
    }
    queue.Wake();
    return true;
}

// Pops one send at a time under the lock and runs the procedure without it, so the procedure may
// send or post to this queue; sends queued during a call are served before returning.
void ServeSends(ThreadQueue& queue) {
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.sends.empty()) return;
            sent = std::move(queue.sends.front());
            queue.sends.pop_front();
        }
        const std::intptr_t result = CallProc(sent->window, sent->message, sent->wParam, sent->lParam);
        CompleteSend(*sent, result);
    }
}

int PollFd() {
    std::lock_guard lock(S().mutex);
    // Threads other than the backend's get -1, so their Sleep waits only on the wake descriptor.
    if (!S().backend || S().backendThread != std::this_thread::get_id()) return -1;
    return S().backend->EventFd();
}

void PollBackend() {
    // Handlers run from event processing may pump again; the outer pass reads what remains.
    thread_local bool polling = false;
    if (polling || !IsBackendThread()) return;
    polling = true;
    if (auto backend = CurrentBackend()) backend->ProcessEvents();
    polling = false;
}

void IdleBackend() {
    if (!IsBackendThread()) return;
    if (auto backend = CurrentBackend()) backend->Idle();
}

// The earliest due time over all timers, overdue ones included; none when the queue has no timers.
std::optional<Clock::time_point> NextTimerDue(ThreadQueue& queue) {
    std::lock_guard lock(queue.mutex);
    std::optional<Clock::time_point> due;
    for (const Timer& timer : queue.timers)
        if (!due || timer.due < *due) due = timer.due;
    return due;
}

PumpLimit CurrentPumpLimit(ThreadQueue& queue) {
    std::lock_guard lock(queue.mutex);
    // maxSequence is the last number handed out, so messages posted later fall outside the limit.
    // Example: nextSequence 8 gives maxSequence 7.
    return {queue.nextSequence - 1, Clock::now()};
}

namespace {

// Lock order: the state's lock before a queue's.
bool TakePaint(ThreadQueue& queue, Message& out, bool remove) {
    // Needs the state's lock for FindWindowLocked. Dead windows are dropped from the list; hidden
    // or minimised ones stay listed but produce no WM_PAINT.
    for (auto it = queue.invalid.begin(); it != queue.invalid.end();) {
        auto record = FindWindowLocked(*it);
        if (!record) {
            it = queue.invalid.erase(it);
            continue;
        }
        if (record->visible && !record->minimised) {
            out = MakeMessage(*it, WM_PAINT, 0, 0);
            (void)remove;  // the window stays invalid until it is painted
            return true;
        }
        ++it;
    }
    return false;
}

// Chooses the earliest overdue timer. Removal reschedules from now, not from the old due time, so
// a 100 ms timer that is 350 ms late fires once, not three times.
bool TakeTimer(ThreadQueue& queue, Message& out, bool remove, Clock::time_point now) {
    Timer* next = nullptr;
    for (Timer& timer : queue.timers)
        if (timer.due <= now && (!next || timer.due < next->due)) next = &timer;
    if (!next) return false;
    out = MakeMessage(next->window, WM_TIMER, next->id, 0);
    if (remove) next->due = Clock::now() + next->interval;
    return true;
}

}  // namespace

bool TakeNext(ThreadQueue& queue, Message& out, bool remove, const PumpLimit* limit) {
    // scoped_lock takes both locks together, keeping the state-before-queue order safe from
    // deadlock.
    std::scoped_lock lock(S().mutex, queue.mutex);
    bool found = false;
    // Character messages from TranslateMessage carry sequence 0 and always pass the limit.
    if (!queue.posted.empty() && (!limit || queue.posted.front().sequence <= limit->maxSequence)) {
        out = remove ? std::move(queue.posted.front().message) : queue.posted.front().message;
        if (remove) queue.posted.pop_front();
        found = true;
    } else if (queue.quitCode) {
        out = MakeMessage({}, WM_QUIT, static_cast<std::uintptr_t>(*queue.quitCode), 0);
        if (remove) queue.quitCode.reset();
        found = true;
    } else {
        found =
            TakePaint(queue, out, remove) || TakeTimer(queue, out, remove, limit ? limit->now : Clock::now());
        if (found) {
            // Only synthesised WM_PAINT and WM_TIMER are stamped here; posted messages keep the
            // time and point they were queued with.
            out.time = NowMs();
            out.point = S().cursorPos;
        }
    }
    return found;
}

void PurgeWindow(WindowId window) {
    auto record = FindWindow(window);
    if (!record) return;
    ThreadQueue& queue = *record->queue;
    std::vector<QueuedMessage> dropped;  // payloads are freed outside the lock
    std::vector<std::shared_ptr<SentMessage>> unanswered;
    {
        std::lock_guard lock(queue.mutex);
        // stable_partition keeps the surviving messages and sends in their order.
        auto posted =
            std::stable_partition(queue.posted.begin(), queue.posted.end(),
                                  [&](const QueuedMessage& m) { return m.message.window != window; });
        std::move(posted, queue.posted.end(), std::back_inserter(dropped));
        queue.posted.erase(posted, queue.posted.end());
        auto sends = std::stable_partition(queue.sends.begin(), queue.sends.end(),
                                           [&](const auto& s) { return s->window != window; });
        std::move(sends, queue.sends.end(), std::back_inserter(unanswered));
        queue.sends.erase(sends, queue.sends.end());
        std::erase_if(queue.timers, [&](const Timer& t) { return t.window == window; });
        std::erase(queue.invalid, window);
    }
    // Unanswered senders get 0 outside the lock, so they stop waiting for a window that will never
    // serve them.
    for (auto& sent : unanswered) CompleteSend(*sent, 0);
}

}  // namespace detail

bool PostMessage(WindowId window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                 std::shared_ptr<void> payload) {
    Message m = MakeMessage(window, message, wParam, lParam);
    m.time = NowMs();
    m.payload = std::move(payload);
    {
        std::lock_guard lock(S().mutex);
        m.point = S().cursorPos;
    }
    // input is false, so posted messages are never coalesced and do not count for GetInputState.
    return Enqueue(window, std::move(m), false);
}

void PostQuitMessage(std::intptr_t code) {
    auto queue = CurrentQueue();
    {
        std::lock_guard lock(queue->mutex);
        // Only the code is stored; a second call replaces it, and one WM_QUIT is delivered.
        queue->quitCode = code;
    }
    queue->Wake();
}

std::intptr_t SendMessage(WindowId window, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
    auto record = FindWindow(window);
    if (!record) return 0;
    // On the owning thread the procedure is called directly, with no queueing.
    if (record->queue->thread == std::this_thread::get_id()) return CallProc(window, message, wParam, lParam);
    auto self = CurrentQueue();
    auto sent = std::make_shared<SentMessage>();
    *sent = {window, message, wParam, lParam, self};
    {
        std::lock_guard lock(record->queue->mutex);
        if (record->queue->closed) return 0;
        record->queue->sends.push_back(sent);
    }
    record->queue->Wake();
    // The owner may have destroyed the window before the send was queued: it then answers 0
    // when it serves it. Meanwhile this thread serves sends made to its own windows.
    for (;;) {
        {
            std::lock_guard lock(self->mutex);
            // Checked before and after serving this thread's own sends, since either the other
            // thread or a nested send can finish it.
            if (sent->done) return sent->result;
        }
        ServeSends(*self);
        {
            std::lock_guard lock(self->mutex);
            if (sent->done) return sent->result;
        }
        // No deadline and no descriptor: CompleteSend wakes this queue, as does anything else
        // posted to it.
        self->Sleep(std::nullopt, -1);
    }
}

bool GetMessage(Message& out) {
    auto queue = CurrentQueue();
    for (;;) {
        ServeSends(*queue);
        PollBackend();
        // WM_QUIT is removed from the queue and makes the loop end.
        if (TakeNext(*queue, out, true, nullptr)) return out.message != WM_QUIT;
        IdleBackend();
        // Sleeps until the next timer is due, the queue is woken, or the backend's descriptor
        // becomes readable.
        queue->Sleep(NextTimerDue(*queue), PollFd());
    }
}

bool PeekMessage(Message& out, bool remove) {
    auto queue = CurrentQueue();
    ServeSends(*queue);
    PollBackend();
    // Never waits; answers false when nothing qualifies right now.
    return TakeNext(*queue, out, remove, nullptr);
}

bool TranslateMessage(const Message& message) {
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || message.text.empty())
        return false;
    auto record = FindWindow(message.window);
    if (!record) return false;
    const std::uint32_t charMessage = message.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    ThreadQueue& queue = *record->queue;
    {
        std::lock_guard lock(queue.mutex);
        // In front of everything else, in the text's order; sequence 0 lets any pump take them.
        for (auto it = message.text.rbegin(); it != message.text.rend(); ++it) {
            Message character = MakeMessage(message.window, charMessage, *it, message.lParam);
            character.time = message.time;
            character.point = message.point;
            queue.posted.push_front({std::move(character), true, 0});
        }
    }
    queue.Wake();
    return true;
}

std::intptr_t DispatchMessage(const Message& message) {
    // Timer routines are looked up in the calling thread's queue; without one, WM_TIMER goes to
    // the window's procedure like any message.
    if (message.message == WM_TIMER) {
        std::shared_ptr<const TimerProc> proc;
        auto queue = CurrentQueue();
        {
            std::lock_guard lock(queue->mutex);
            for (const Timer& timer : queue->timers)
                if (timer.window == message.window && timer.id == message.wParam) proc = timer.proc;
        }
        if (proc && *proc) {
            (*proc)(message.window, WM_TIMER, message.wParam, message.time);
            return 0;
        }
    }
    // Messages without a window, such as WM_QUIT, answer 0.
    if (!message.window) return 0;
    return CallProc(message.window, message.message, message.wParam, message.lParam);
}

namespace {

// Same sources as TakeNext without a limit, checked without removing anything: posted messages, a
// paintable invalid window, or a due timer.
bool HasMessage(ThreadQueue& queue) {
    std::scoped_lock lock(S().mutex, queue.mutex);
    if (!queue.posted.empty()) return true;
    for (WindowId id : queue.invalid) {
        auto record = FindWindowLocked(id);
        if (record && record->visible && !record->minimised) return true;
    }
    const auto now = Clock::now();
    return std::any_of(queue.timers.begin(), queue.timers.end(),
                       [&](const Timer& t) { return t.due <= now; });
}

}  // namespace

namespace detail {

bool WaitUntil(std::optional<Clock::time_point> deadline) {
    auto queue = CurrentQueue();
    for (;;) {
        ServeSends(*queue);
        PollBackend();
        if (HasMessage(*queue)) return true;
        if (deadline && Clock::now() >= *deadline) return false;
        auto wake = NextTimerDue(*queue);
        // Sleeps until the earlier of the next timer and the deadline: a timer due in 30 ms and a
        // deadline in 100 ms wake after 30 ms.
        if (!wake || (deadline && *deadline < *wake)) wake = deadline;
        IdleBackend();
        queue->Sleep(wake, PollFd());
    }
}

}  // namespace detail

bool WaitMessage(std::optional<std::chrono::milliseconds> timeout) {
    std::optional<Clock::time_point> deadline;
    if (timeout) deadline = Clock::now() + *timeout;
    return WaitUntil(deadline);
}

bool GetInputState() {
    auto queue = CurrentQueue();
    // Backend events are read first so pending display input has become queued messages; paint and
    // timers do not count.
    PollBackend();
    std::lock_guard lock(queue->mutex);
    return std::any_of(queue->posted.begin(), queue->posted.end(),
                       [](const QueuedMessage& m) { return m.input; });
}

}  // namespace orvane::winsys
