/*
 * Keeps one installed set of pump hooks behind a mutex. Each call copies the shared pointer under
 * the lock and runs the hooks outside it, so a hook can take its time and stays alive even if
 * RemoveMessagePump or a new install runs meanwhile. A null pointer or an empty hook makes a call
 * do nothing, except WaitPumping, which then only sleeps.
 */
#include "platform/pump/MessagePump.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace orvane::pump {
namespace {

std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const MessagePumpHooks>& Installed() {
    static std::shared_ptr<const MessagePumpHooks> hooks;
    return hooks;
}

std::shared_ptr<const MessagePumpHooks> Current() {
    std::lock_guard lock(Lock());
    return Installed();
}

}  // namespace

void InstallMessagePump(MessagePumpHooks hooks) {
    // Built before the lock is taken, so moving the functions never happens under the mutex.
    auto shared = std::make_shared<const MessagePumpHooks>(std::move(hooks));
    std::lock_guard lock(Lock());
    Installed() = std::move(shared);
}

void RemoveMessagePump() {
    std::lock_guard lock(Lock());
    Installed().reset();
}

bool HasPendingInput() {
    auto hooks = Current();
    return hooks && hooks->hasPendingInput && hooks->hasPendingInput();
}

void PumpIfPendingInput() {
    auto hooks = Current();
    if (hooks && hooks->hasPendingInput && hooks->pumpPending && hooks->hasPendingInput())
        hooks->pumpPending();
}

void PumpPending() {
    auto hooks = Current();
    if (hooks && hooks->pumpPending) hooks->pumpPending();
}

void WaitPumping(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    auto hooks = Current();
    // A negative or zero wait gives an end of now: the sleep returns at once and the loop below
    // never runs.
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
    if (!hooks || !hooks->waitForMessage || !hooks->pumpPending) {
        std::this_thread::sleep_until(end);
        return;
    }
    // Each pass waits for a message and pumps only when one arrived, until the total time is used
    // up.
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        // The +1 keeps a remainder under one millisecond from truncating to a zero wait: with 0.4
        // ms left, count() is 0 and the hook waits 1 ms instead of spinning.
        if (hooks->waitForMessage(static_cast<int>(left) + 1)) hooks->pumpPending();
    }
}

}  // namespace orvane::pump
