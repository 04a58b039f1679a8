// The main window as the program builds it, on the display-less window system: every control of
// the catalogue created into the program's globals with the handlers bound after each one, and
// clicks sent to the window at a control's centre.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "../../ui/core/UiCoreTestSupport.h"
#include "app/Globals.h"
#include "app/behaviour/Bindings.h"
#include "app/behaviour/Services.h"
#include "app/pages/MainControls.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/ControlMessage.h"
#include "ui/core/DirectUiWindow.h"

namespace orvane::testing {

// Threads the behaviour starts, joined (while the window's messages keep flowing, as a
// thread may be waiting on the window) before the window goes.
class TestThreads {
  public:
    // Threads are joined before the host's other members go, because they may still call into the
    // window or the services.
    ~TestThreads() { JoinAll(); }
    // The routine is wrapped so a shared flag is set once it returns. JoinAll uses the flag to
    // know when a join will not block. Start always returns true.
    bool Start(std::function<void()> routine) {
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard lock(mutex_);
        // The flag is a shared_ptr because both the thread and its record in threads_ hold it.
        threads_.push_back({std::thread([routine = std::move(routine), done] {
                                routine();
                                *done = true;
                            }),
                            done});
        return true;
    }
    // Each round swaps the list out under the lock and joins outside it, so a routine that calls
    // Start does not deadlock. The loop keeps going until a swap finds nothing, which also catches
    // threads started during the joins.
    void JoinAll() {
        for (;;) {
            std::vector<Running> taken;
            {
                std::lock_guard lock(mutex_);
                taken.swap(threads_);
            }
            if (taken.empty()) return;
            for (Running& running : taken) {
                // Messages are pumped while waiting because a thread may be blocked until the
                // window handles something it posted.
                while (!*running.done) {
                    winsys::WaitMessage(std::chrono::milliseconds(2));
                    winsys::PumpPendingMessages();
                }
                running.thread.join();
            }
        }
    }

  private:
    struct Running {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::vector<Running> threads_;
};

struct MainWindowHost {
    // The window that receives the synthetic mouse messages; it is also stored as the program's
    // main window handle.
    winsys::WindowId hwnd;
    // Collects every text passed to the showMessage service, in order.
    std::vector<std::string> messages;
    TestThreads threads;

    MainWindowHost() {
        // A function-local static, so the headless toolkit and control kinds are set up once per
        // process however many hosts are built.
        static const bool started = [] {
            StartHeadlessToolkit();
            InstallControlKinds();
            return true;
        }();
        (void)started;
        AppGlobals& g = Globals();
        hwnd = CreateDirectUiWindow({.x = 0, .y = 0, .width = 800, .height = 430});
        g.mainWindowHandle = hwnd;
        g.mainWindow.Attach(hwnd, {.captionFlags = 0});
        g.mainImageList.Create(32, 32);
        // Handlers are bound right after each control is created, by the entry's name.
        CreateMainControls(g, hwnd,
                           {.afterControl = [](const ControlEntry& entry) { BindHandlersOf(entry.name); }});
        g.mainWindow.Show();
        // Services are reset first so no hook from an earlier host survives; the message and
        // thread hooks are then pointed at this host, and tests may add more afterwards.
        Services() = {};
        Services().showMessage = [this](std::string_view text) { messages.emplace_back(text); };
        Services().startThread = [this](std::function<void()> routine) {
            return threads.Start(std::move(routine));
        };
    }
    // The order matters: the pool stops and threads join while the window still exists, services
    // are cleared so nothing calls back into this host, and then the window and globals are
    // released.
    ~MainWindowHost() {
        Globals().downloadPool.Stop(0);
        threads.JoinAll();
        Services() = {};
        if (winsys::IsWindow(hwnd)) winsys::DestroyWindow(hwnd);
        ReleaseGlobals();
    }

    void Click(UiControl& control) {
        const gfx::Point at = control.WindowOffset();
        // Aims at the control's centre in window coordinates; for example, a control at (100, 50)
        // sized 40×20 is clicked at (120, 60).
        const std::intptr_t where = PackWords(at.x + control.Width() / 2, at.y + control.Height() / 2);
        // A move, a press and a release, so the window sees hover, press and click just as with a
        // real mouse.
        winsys::SendMessage(hwnd, winsys::WM_MOUSEMOVE, 0, where);
        winsys::SendMessage(hwnd, winsys::WM_LBUTTONDOWN, winsys::MK_LBUTTON, where);
        winsys::SendMessage(hwnd, winsys::WM_LBUTTONUP, 0, where);
    }
    void ClickRow(ListBox& list, int row) {
        gfx::RectF rect;
        // The row's rectangle is relative to the list; a row that has no rectangle fails the test
        // instead of clicking elsewhere.
        ASSERT_TRUE(list.RowRectOf(row, rect));
        const gfx::Point at = list.WindowOffset();
        const std::intptr_t where = PackWords(at.x + static_cast<int>(rect.x + rect.width / 2),
                                              at.y + static_cast<int>(rect.y + rect.height / 2));
        winsys::SendMessage(hwnd, winsys::WM_MOUSEMOVE, 0, where);
        winsys::SendMessage(hwnd, winsys::WM_LBUTTONDOWN, winsys::MK_LBUTTON, where);
        winsys::SendMessage(hwnd, winsys::WM_LBUTTONUP, 0, where);
    }

    // Pumps the window's messages until `done` holds; false when it never did.
    static bool PumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        // The deadline is checked only when done is still false, so a condition that becomes true
        // on the last pump still returns true.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            winsys::WaitMessage(std::chrono::milliseconds(5));
            winsys::PumpPendingMessages();
        }
        return true;
    }
};

}  // namespace orvane::testing
