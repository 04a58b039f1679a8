// Workers reach controls only through their window: the work runs on the window's thread, and a
// window that is gone answers 0 at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ControlTestSupport.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::HostWindow;
using testing::RecordingControl;

void PumpWhile(const std::atomic<bool>& running) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (running && std::chrono::steady_clock::now() < end) {
        WaitMessage(std::chrono::milliseconds(5));
        PumpPendingMessages();
    }
}

TEST(ControlThreads, AWorkersSettersRunOnTheUiThreadAndAnswer) {
    HostWindow host;
    RecordingControl c;
    c.Create(host.hwnd, 0, 0, 10, 10);
    const std::thread::id ui = std::this_thread::get_id();
    std::thread::id movedOn;
    c.handler = [&](const ControlMessage& m) -> std::intptr_t {
        if (m.id == WM_MOVE) movedOn = std::this_thread::get_id();
        return 0;
    };
    std::atomic<bool> running = true;
    std::int32_t left = 0, alpha = 0;
    std::string tag;
    bool visible = true;
    std::intptr_t viaWindow = 0;
    std::thread worker([&] {
        left = c.Left(42);
        alpha = c.SetAlpha(100);
        tag = c.TagText("from a worker");
        visible = c.Visible(false);
        viaWindow = CallOnControl(c.GetHandle(),
                                  [](UiControl& target) -> std::intptr_t { return target.Left() + 1; });
        running = false;
    });
    PumpWhile(running);
    worker.join();
    EXPECT_EQ(left, 42);
    EXPECT_EQ(movedOn, ui);
    EXPECT_EQ(alpha, 100);
    EXPECT_EQ(tag, "from a worker");
    EXPECT_FALSE(visible);
    EXPECT_TRUE(c.Fields().state & kStateHidden);
    EXPECT_EQ(viaWindow, 43);
}

TEST(ControlThreads, ASendToAGoneWindowAnswersZeroAtOnce) {
    auto* host = new HostWindow;
    RecordingControl c;
    c.Create(host->hwnd, 0, 0, 10, 10);
    const ControlHandle handle = c.GetHandle();
    std::atomic<bool> sending = false;
    std::atomic<bool> done = false;
    std::intptr_t answer = -1;
    std::chrono::steady_clock::duration took{};
    std::thread worker([&] {
        sending = true;
        const auto start = std::chrono::steady_clock::now();
        answer = SendToControlViaWindow(handle, UIM_CLICK);
        took = std::chrono::steady_clock::now() - start;
        done = true;
    });
    while (!sending) std::this_thread::yield();
    // The window goes without serving the send (whether it was already waiting or not). The UI
    // thread keeps pumping, as it always does while it waits: a send queued just before the
    // window went is answered 0 by that pump, never by the gone window's procedure.
    delete host;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < end) PumpPendingMessages();
    worker.join();
    EXPECT_EQ(answer, 0);
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(c.Count(UIM_CLICK), 0);
    EXPECT_EQ(SendToControlViaWindow(handle, UIM_CLICK), 0);
}

TEST(ControlThreads, PostedMessagesToAGoneWindowAreDropped) {
    auto* host = new HostWindow;
    RecordingControl c;
    c.Create(host->hwnd, 0, 0, 10, 10);
    EXPECT_TRUE(c.PostMessage(UIM_CLICK));
    delete host;
    PumpPendingMessages();
    EXPECT_EQ(c.Count(UIM_CLICK), 0);
    EXPECT_FALSE(c.PostMessage(UIM_CLICK));
}

}  // namespace
}  // namespace orvane
