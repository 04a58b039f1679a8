// Pumping, message records and message logs shared by the window-system tests, headless and X11.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/winsys/Window.h"

namespace orvane::winsys::testing {

struct Received {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// The messages a test window received, logged by the procedure `Install` gives it: each message
// is logged, then `hook` runs (when set) and its nonzero answer is the result, else the default
// handling answers.
class MessageLog {
  public:
    using Hook = std::function<std::intptr_t(WindowId, std::uint32_t, std::uintptr_t, std::intptr_t)>;
    void Install(WindowId window, Hook hook);

    std::vector<Received> All() const { return *log_; }
    std::vector<Received> Of(std::uint32_t message) const;
    void Clear() { log_->clear(); }

  private:
    std::shared_ptr<std::vector<Received>> log_ = std::make_shared<std::vector<Received>>();
};

// Pumps the calling thread's messages until `done` or the deadline (generous: a failure, not
// a timing, ends it).
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds deadline = std::chrono::seconds(10));

}  // namespace orvane::winsys::testing
