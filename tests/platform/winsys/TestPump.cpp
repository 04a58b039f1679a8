/*
 * Shared test helpers: PumpUntil alternates a short WaitMessage with PumpPendingMessages until the
 * predicate holds or the deadline passes, and MessageLog gives a window a procedure that records
 * each message before the hook or the default handling answers.
 */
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

void MessageLog::Install(WindowId window, Hook hook) {
    SetWindowProc(window,
                  [log = log_, hook](WindowId w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
                      log->push_back({m, wp, lp});
                      if (hook)
                          if (std::intptr_t r = hook(w, m, wp, lp)) return r;
                      return DefWindowProc(w, m, wp, lp);
                  });
}

std::vector<Received> MessageLog::Of(std::uint32_t message) const {
    std::vector<Received> out;
    for (const Received& r : *log_)
        if (r.message == message) out.push_back(r);
    return out;
}

}  // namespace orvane::winsys::testing
