// What a combo raised, its drop-down's list, and a guard for a drop-down that never closes; work
// inside the drop-down's loop goes through the menus' Later.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../../menus/MenuTestSupport.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Timer.h"
#include "platform/winsys/Window.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ListBox.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/UiWindow.h"

namespace orvane::testing {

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
