// A window's tooltip: a small topmost tool window that never takes the activation, showing
// one text (with an optional bold title) beside the control it belongs to.
#pragma once

#include <string>
#include <string_view>

#include "platform/gfx/Geometry.h"
#include "platform/winsys/Ids.h"

namespace orvane {

class ToolTipWindow {
  public:
    explicit ToolTipWindow(winsys::WindowId owner);
    ~ToolTipWindow();
    ToolTipWindow(const ToolTipWindow&) = delete;
    ToolTipWindow& operator=(const ToolTipWindow&) = delete;

    winsys::WindowId Hwnd() const { return hwnd_; }
    // Shows the text below the tool's rectangle (screen coordinates); an empty text pops it.
    void Show(const gfx::Rect& toolOnScreen, std::string_view text, std::string_view title = {});
    void Pop();
    bool IsShown() const { return shown_; }
    const std::string& Text() const { return text_; }

  private:
    winsys::WindowId hwnd_;
    std::string text_;
    std::string title_;
    bool shown_ = false;
};

}  // namespace orvane
