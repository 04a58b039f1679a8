// A combo box on a toolkit window wearing the default theme, with what the combo raised, and a
// way to act inside its drop-down's loop.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/winsys/Queue.h"
#include "platform/winsys/Timer.h"
#include "platform/winsys/Window.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ListBox.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/UiWindow.h"

namespace orvane::testing {

// Runs `work` once the current loop (the drop-down's, when the combo opens) picks it up.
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

// Closes a drop-down still open after a few seconds, failing the test: a popup that never
// closes would hold its loop for ever.
class PopupGuard {
  public:
    explicit PopupGuard(const ComboBox* combo) {
        id_ = winsys::SetThreadTimer(5000, [combo](auto...) {
            ADD_FAILURE() << "the drop-down stayed open";
            winsys::PostMessage(combo->PopupWindow(), winsys::WM_CLOSE, 0, 0);
        });
    }
    ~PopupGuard() { winsys::KillTimer({}, id_); }

  private:
    std::uintptr_t id_ = 0;
};

// The drop-down's list; none when the popup has none.
inline ListBox* PopupList(winsys::WindowId popup) {
    const UiWindow* window = UiWindow::FromHwnd(popup);
    for (UiControl* c = window ? window->Fields().firstControl : nullptr; c; c = c->Fields().nextSibling)
        if (auto* list = dynamic_cast<ListBox*>(c)) return list;
    return nullptr;
}

// The notifications in the order raised: code, then the index for 20601.
struct NotificationLog {
    std::vector<std::intptr_t> codes;
    void Watch(ComboBox& combo) {
        combo.OnDropDown([this](std::intptr_t) { return codes.push_back(UIN_COMBO_DROPDOWN), 0; });
        combo.OnCloseUp([this](std::intptr_t) { return codes.push_back(UIN_COMBO_CLOSEUP), 0; });
        combo.OnSelectionChanged([this](std::intptr_t, std::intptr_t index) {
            codes.push_back(UIN_COMBO_SELCHANGE);
            codes.push_back(index);
            return 0;
        });
    }
};

}  // namespace orvane::testing
