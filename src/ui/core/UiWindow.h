// The toolkit's window host: binds a window of the window system to its controls. It keeps the
// control tree's roots, the focus, hover and capture controls, the back buffer the controls are
// composed into, and delivers the control message by which any thread reaches a control.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/Geometry.h"
#include "platform/winsys/Message.h"
#include "ui/core/Handles.h"
#include "ui/core/UiEvents.h"
#include "ui/core/UiWindowRecord.h"

namespace orvane {

class UiControl;

class UiWindow : public UiElement {
  public:
    UiWindow();
    ~UiWindow() override;
    UiWindow(const UiWindow&) = delete;
    UiWindow& operator=(const UiWindow&) = delete;

    // The window object bound to a window; none for a window without one.
    static UiWindow* FromHwnd(winsys::WindowId hwnd);
    static UiWindow* FromHandle(UiWindowHandle handle);

    const UiWindowRecord& Fields() const { return f_; }
    UiWindowRecord& Record() { return f_; }
    winsys::WindowId Hwnd() const { return f_.hwnd; }

    // Makes this object the host of an existing window: its own procedure in front of the
    // window's, the event table, the back buffers at the window's size, the window property
    // that names this object. False for a dead window or one of another thread.
    bool BindToWindow(winsys::WindowId hwnd);

    // Re-composes a rectangle (window coordinates) from the background and the control tree,
    // and brings it to the screen when asked.
    virtual void ComposeRegion(const gfx::Rect& area, bool present);
    void PresentWindow(const gfx::Rect& area);

    // The window's procedure; messages it does not handle go to the procedure it replaced.
    virtual std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

  protected:
    EventTable* Events() override { return f_.eventTable.get(); }
    std::intptr_t ElementParam() const override { return f_.selfRef.ToParam(); }

    std::intptr_t CallPrevious(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Releases what the window held once its window is going: the window's destroy event first,
    // then every control, deepest first.
    void HandleDestroy();

  private:
    std::intptr_t DeliverControlMessage(std::uintptr_t wParam, std::intptr_t lParam);
    bool RouteTimer(std::uintptr_t id);
    void ResizeBuffers(int width, int height);

    UiWindowRecord f_;
    UiWindowHandle handle_;
};

// The name of the window property that holds a window object's handle.
inline constexpr char kWindowObjectProperty[] = "Vx_Wnd_Control";

}  // namespace orvane
