// Loops built on the queue.
#include "platform/winsys/Loop.h"

#include <algorithm>
#include <vector>

#include "platform/winsys/Internal.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"

namespace orvane::winsys {

using namespace detail;

// The depth goes up before the first message is taken, so a loop started by a handler this loop
// dispatches sees a depth above 1 and counts as nested. The window is checked again on every
// round, so destroying it during a dispatch ends the loop after that dispatch returns.
std::intptr_t RunModalLoop(WindowId window) {
    if (!IsWindow(window)) return 0;
    auto queue = CurrentQueue();
    ++queue->loopDepth;
    const bool nested = queue->loopDepth > 1;
    std::intptr_t last = 0;
    Message message;
    while (IsWindow(window)) {
        const bool more = GetMessage(message);
        // Recorded for every message, not only WM_QUIT, so a loop ended by the window's
        // destruction answers the wParam of whatever it last dispatched.
        last = static_cast<std::intptr_t>(message.wParam);
        if (!more) {
            // The enclosing loop must see the quit request as well.
            if (nested) PostQuitMessage(last);
            break;
        }
        TranslateMessage(message);
        DispatchMessage(message);
    }
    --queue->loopDepth;
    return last;
}

int ModalLoopDepth() {
    return CurrentQueue()->loopDepth;
}

// Sends and display events are taken in before the limit is fixed, so they count as present now.
// Messages posted, and timers falling due, while this pump dispatches are left for a later pump,
// so a handler that posts to its own thread cannot keep the pump from returning.
void PumpPendingMessages() {
    auto queue = CurrentQueue();
    ServeSends(*queue);
    PollBackend();
    const PumpLimit limit = CurrentPumpLimit(*queue);
    std::vector<WindowId> painted;
    Message message;
    while (TakeNext(*queue, message, true, &limit)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<std::intptr_t>(message.wParam));
            break;
        }
        if (message.message == WM_PAINT) {
            // A window that does not validate would come back at once; once per pump is enough.
            if (std::find(painted.begin(), painted.end(), message.window) != painted.end()) break;
            painted.push_back(message.window);
        }
        TranslateMessage(message);
        DispatchMessage(message);
        // Senders on other threads are answered after each dispatch rather than waiting until the
        // whole pump has finished.
        ServeSends(*queue);
    }
}

// A zero or negative duration returns without pumping. When WaitUntil answers false the deadline
// has passed, and the clock check ends the loop.
void SleepPumping(std::chrono::microseconds duration) {
    const auto deadline = Clock::now() + duration;
    while (Clock::now() < deadline) {
        if (WaitUntil(deadline)) PumpPendingMessages();
    }
}

}  // namespace orvane::winsys
