// Shared helpers of the window-system tests: one headless backend for the process (installed
// on the test thread) and windows whose procedure records what they receive.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/winsys/Headless.h"
#include "platform/winsys/Window.h"
#include "TestPump.h"

namespace orvane::winsys::testing {

HeadlessBackend& Headless();

// A window whose procedure logs each message (after running `hook`, when set, whose nonzero
// answer is the result) and otherwise answers DefWindowProc.
class TestWindow {
public:
    using Hook = std::function<std::intptr_t(WindowId, std::uint32_t, std::uintptr_t, std::intptr_t)>;
    explicit TestWindow(CreateWindowParams params = {}, Hook hook = {});
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    WindowId id() const { return id_; }
    std::vector<Received> received() const { return *log_; }
    std::vector<std::uint32_t> messages() const;
    std::vector<Received> Of(std::uint32_t message) const;
    void Clear() { log_->clear(); }

private:
    WindowId id_;
    std::shared_ptr<std::vector<Received>> log_ = std::make_shared<std::vector<Received>>();
};

// Registers (once) the class the tests create windows of; `doubleClicks` picks the class with
// CS_DBLCLKS.
std::string TestClass(bool doubleClicks = false);

// Drains everything waiting in the calling thread's queue.
void DrainQueue();

}  // namespace orvane::winsys::testing
