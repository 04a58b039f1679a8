// Driving popup menus from inside their own message loops: work queued now runs once the loop
// that is current then picks it up, and a guard closes a chain that a failing test left open.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "platform/winsys/Queue.h"
#include "platform/winsys/Timer.h"
#include "platform/winsys/Window.h"
#include "ui/controls/MenuItem.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MenuLoop.h"
#include "ui/core/UiWindow.h"

namespace orvane::testing {

// A hidden window whose queue runs closures, one per posted message.
class Later {
  public:
    Later() {
        hwnd_ = CreateDirectUiWindow({.x = 0, .y = 0, .width = 10, .height = 10});
        winsys::SetWindowProc(hwnd_,
                              [this](winsys::WindowId w, std::uint32_t m, std::uintptr_t wp,
                                     std::intptr_t lp) -> std::intptr_t {
                                  if (m != winsys::WM_APP) return winsys::DefWindowProc(w, m, wp, lp);
                                  auto work = std::move(work_.front());
                                  work_.pop_front();
                                  work();
                                  return 0;
                              });
    }
    ~Later() { winsys::DestroyWindow(hwnd_); }
    void Post(std::function<void()> work) {
        work_.push_back(std::move(work));
        winsys::PostMessage(hwnd_, winsys::WM_APP, 0, 0);
    }

  private:
    winsys::WindowId hwnd_;
    std::deque<std::function<void()>> work_;
};

// Closes whatever menu chain is still open after a few seconds, failing the test: a popup that
// never closes would otherwise hold its loop for ever.
class ChainGuard {
  public:
    ChainGuard() {
        id_ = winsys::SetThreadTimer(5000, [this](auto...) {
            ADD_FAILURE() << "the menu chain stayed open";
            for (winsys::WindowId root : roots) winsys::PostMessage(root, winsys::WM_CLOSE, 0, 0);
        });
    }
    ~ChainGuard() { winsys::KillTimer({}, id_); }
    std::vector<winsys::WindowId> roots;

  private:
    std::uintptr_t id_ = 0;
};

// The item controls of a menu window, top to bottom.
inline std::vector<MenuItem*> ItemsOf(winsys::WindowId menuWindow) {
    std::vector<MenuItem*> items;
    const UiWindow* window = UiWindow::FromHwnd(menuWindow);
    for (UiControl* c = window ? window->Fields().firstControl : nullptr; c; c = c->Fields().nextSibling)
        if (auto* item = dynamic_cast<MenuItem*>(c)) items.push_back(item);
    return items;
}

inline void Click(MenuItem& item) {
    SendToControl(item.GetHandle(), UIM_CLICK, 0, 0);
}

}  // namespace orvane::testing
