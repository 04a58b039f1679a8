#include "app/settings/StartupGates.h"

#include <condition_variable>
#include <mutex>

namespace orvane {
namespace {

struct Gates {
    std::mutex mutex;
    std::condition_variable changed;
    bool done[3] = {};
};

Gates& TheGates() {
    static Gates gates;
    return gates;
}

}  // namespace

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
    return gates.changed.wait_for(lock, timeout, [&] { return gates.done[static_cast<int>(step)]; });
}

void ResetStartupSteps() {
    Gates& gates = TheGates();
    std::lock_guard lock(gates.mutex);
    for (bool& done : gates.done) done = false;
}

}  // namespace orvane
