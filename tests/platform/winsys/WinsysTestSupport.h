// Shared helpers of the window-system tests: one headless backend for the process (installed
// on the test thread) and windows whose procedure records what they receive.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "TestPump.h"
#include "platform/winsys/Headless.h"
#include "platform/winsys/Window.h"

namespace orvane::winsys::testing {

HeadlessBackend& Headless();

// A window whose procedure logs each message (after running `hook`, when set, whose nonzero
// answer is the result) and otherwise answers DefWindowProc.
class TestWindow {
  public:
    using Hook = MessageLog::Hook;
    explicit TestWindow(CreateWindowParams params = {}, Hook hook = {});
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    WindowId id() const { return id_; }
    std::vector<Received> received() const { return log_.All(); }
    std::vector<std::uint32_t> messages() const;
    std::vector<Received> Of(std::uint32_t message) const { return log_.Of(message); }
    void Clear() { log_.Clear(); }

  private:
    WindowId id_;
    MessageLog log_;
};

// Registers (once) the class the tests create windows of; `doubleClicks` picks the class with
// CS_DBLCLKS.
std::string TestClass(bool doubleClicks = false);

// Drains everything waiting in the calling thread's queue.
void DrainQueue();

}  // namespace orvane::winsys::testing
