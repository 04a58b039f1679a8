// A window with a window object on the display-less window system, and a control kind that
// records what reaches its class handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UiCoreTestSupport.h"
#include "platform/winsys/Window.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane::testing {

// Every message the class handler saw, in order; the hook and the handler answer what the test
// asks.
class RecordingControl : public UiControl {
  public:
    std::vector<std::uint32_t> seen;
    std::function<std::intptr_t(const ControlMessage&)> hook;
    std::function<std::intptr_t(const ControlMessage&)> handler;
    // Fills the canvas on every paint with this premultiplied colour.
    gfx::Argb paint = 0xFF808080;

    ControlHandle Create(ParentRef parent, int x, int y, int width, int height,
                         ControlSettings settings = {}) {
        return CreateControl(parent, x, y, width, height, 4, "Recording", settings);
    }
    int Count(std::uint32_t message) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), message));
    }
    using UiControl::BeginControlPaint;
    using UiControl::EndControlPaint;
    using UiControl::Record;
    using UiControl::StartFade;

  protected:
    std::intptr_t PreMessageHook(const ControlMessage& message) override { return hook ? hook(message) : 0; }
    std::intptr_t HandleMessage(const ControlMessage& message) override {
        seen.push_back(message.id);
        if (message.id == winsys::WM_PAINT) Record().canvas.Fill(paint);
        return handler ? handler(message) : 0;
    }
};

// A 400 x 300 toolkit window bound to a window object.
struct HostWindow {
    winsys::WindowId hwnd;
    UiWindow window;

    HostWindow() {
        StartHeadlessToolkit();
        hwnd = CreateDirectUiWindow({.x = 10, .y = 10, .width = 400, .height = 300});
        window.BindToWindow(hwnd);
    }
    ~HostWindow() {
        if (winsys::IsWindow(hwnd)) winsys::DestroyWindow(hwnd);
    }
};

}  // namespace orvane::testing
