// Pumping and message records shared by the window-system tests, headless and X11.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace orvane::winsys::testing {

struct Received {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

// Pumps the calling thread's messages until `done` or the deadline (generous: a failure, not
// a timing, ends it).
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline = std::chrono::seconds(10));

}  // namespace orvane::winsys::testing
