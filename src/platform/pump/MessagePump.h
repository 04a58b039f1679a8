// Lets long-running code keep the UI thread responsive without knowing the toolkit.
//
// The window system installs the hooks once it runs; until then (and in tests without one)
// PumpPending does nothing and WaitPumping only sleeps.
#pragma once

#include <functional>

namespace orvane::pump {

struct MessagePumpHooks {
    // True when the calling thread has input waiting (mouse or keyboard messages).
    std::function<bool()> hasPendingInput;
    // Processes the calling thread's pending messages and returns.
    std::function<void()> pumpPending;
    // Waits up to `milliseconds` for a message on the calling thread's queue; answers true when
    // one arrived (it is not removed).
    std::function<bool(int milliseconds)> waitForMessage;
};

void InstallMessagePump(MessagePumpHooks hooks);
void RemoveMessagePump();

bool HasPendingInput();
// Processes pending messages when the calling thread has pending input.
void PumpIfPendingInput();
// Processes pending messages unconditionally.
void PumpPending();
// Waits `milliseconds` in total while processing the calling thread's messages.
void WaitPumping(int milliseconds);

}  // namespace orvane::pump
