/*
 * Records, under one mutex, which start-up steps were announced and which are done, and lets a
 * thread wait until a step no longer needs waiting for.
 */
#include "app/settings/StartupGates.h"

#include <condition_variable>
#include <mutex>

namespace orvane {
namespace {

// Process-wide state with one flag pair per step. `changed` wakes waiters when a step is marked
// done.
struct Gates {
    std::mutex mutex;
    std::condition_variable changed;
    static constexpr int kSteps = static_cast<int>(StartupStep::kCount);
    bool expected[kSteps] = {};
    bool done[kSteps] = {};
};

Gates& TheGates() {
    static Gates gates;
    return gates;
}

}  // namespace

void ExpectStartupStep(StartupStep step) {
    Gates& gates = TheGates();
    std::lock_guard lock(gates.mutex);
    gates.expected[static_cast<int>(step)] = true;
}

void MarkStartupStepDone(StartupStep step) {
    Gates& gates = TheGates();
    {
        std::lock_guard lock(gates.mutex);
        gates.done[static_cast<int>(step)] = true;
    }
    gates.changed.notify_all();
}

bool WaitForStartupStep(StartupStep step, std::chrono::milliseconds timeout) {
    Gates& gates = TheGates();
    std::unique_lock lock(gates.mutex);
    const int index = static_cast<int>(step);
    // The predicate is checked first, so a finished or unannounced step returns true at once. If
    // the timeout passes first, the result is false.
    return gates.changed.wait_for(lock, timeout, [&] { return gates.done[index] || !gates.expected[index]; });
}

void ResetStartupSteps() {
    Gates& gates = TheGates();
    std::lock_guard lock(gates.mutex);
    // Waiters are not woken here.
    for (int i = 0; i < Gates::kSteps; ++i) gates.expected[i] = gates.done[i] = false;
}

}  // namespace orvane
