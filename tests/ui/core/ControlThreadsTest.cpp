// Workers reach controls only through their window: the work runs on the window's thread, and a
// window that is gone answers 0 at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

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

TEST(ControlThreads, AWorkersChangesRecomposeOnTheUiThreadOnly) {
    HostWindow host;
    // A fading control under the changed one: every compose over it asks it for its fade frame.
    RecordingControl under;
    under.Create(host.hwnd, 0, 0, 100, 100, {.animationInterval = 1000, .animationFrames = 8});
    under.StartFade(*gfx::Surface::Create(100, 100));
    RecordingControl c;
    c.Create(host.hwnd, 10, 10, 20, 20);
    std::mutex mutex;
    std::vector<std::thread::id> composedOn, paintedOn;
    auto noteThread = [&](std::vector<std::thread::id>& list) {
        std::lock_guard lock(mutex);
        list.push_back(std::this_thread::get_id());
    };
    under.handler = [&](const ControlMessage& m) -> std::intptr_t {
        if (m.id == UIM_ANIMATION_FRAME) noteThread(composedOn);
        return 0;
    };
    c.handler = [&](const ControlMessage& m) -> std::intptr_t {
        if (m.id == WM_PAINT) noteThread(paintedOn);
        return 0;
    };
    const gfx::Argb before = host.window.Record().backBuffer.Pixel(55, 15);
    std::atomic<bool> running = true;
    std::thread worker([&] {
        c.Left(50);
        c.SetAlpha(200);
        c.Visible(false);
        c.Visible(true);
        c.Redraw();
        running = false;
    });
    PumpWhile(running);
    worker.join();
    const std::thread::id ui = std::this_thread::get_id();
    std::lock_guard lock(mutex);
    EXPECT_GE(composedOn.size(), 4u);
    for (const auto& id : composedOn) EXPECT_EQ(id, ui);
    EXPECT_FALSE(paintedOn.empty());
    for (const auto& id : paintedOn) EXPECT_EQ(id, ui);
    // The moved control shows at its new place.
    EXPECT_NE(host.window.Record().backBuffer.Pixel(55, 15), before);
    // The controls outlive the lists their handlers write to; taking them down composes again.
    under.handler = nullptr;
    c.handler = nullptr;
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
