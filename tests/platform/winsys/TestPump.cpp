#include "TestPump.h"

#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"

namespace orvane::winsys::testing {

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        WaitMessage(std::chrono::milliseconds(20));
        PumpPendingMessages();
    }
    return true;
}

}  // namespace orvane::winsys::testing
