/*
 * Each window object is entered in the window table under a handle when it is constructed, and the
 * window's property holds that handle so the object can be found from a window. Binding sizes a
 * back buffer and a background surface to the client area. Control messages and timers reach only
 * controls whose host window is this one. ComposeRegion draws the control tree over the background
 * into the back buffer, and PresentWindow copies the buffer to the screen, holding the frame back
 * while the window is hidden.
 */
#include "ui/core/UiWindow.h"

#include "platform/gfx/Blend.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/bridge/RectConversion.h"
#include "ui/core/BackBuffer.h"
#include "ui/core/Compositor.h"
#include "ui/core/LazyBackground.h"
#include "ui/core/ObjectTables.h"
#include "ui/core/ToolTipWindow.h"
#include "ui/core/UiControl.h"

namespace orvane {

using namespace winsys;

// The handle exists from construction, so FromHandle finds the object before it is bound to any
// window.
UiWindow::UiWindow() : handle_(WindowTable().Add(this)) {}

UiWindow::~UiWindow() {
    // The window outlives this object: it gets its own procedure back and loses the controls.
    if (f_.hwnd && !f_.destroyed) HandleDestroy();
    // Removed only after the teardown, so lookups by handle made during HandleDestroy still
    // resolve to this object.
    WindowTable().Remove(handle_);
}

UiWindow* UiWindow::FromHandle(UiWindowHandle handle) {
    return WindowTable().Find(handle);
}

UiWindow* UiWindow::FromHwnd(winsys::WindowId hwnd) {
    if (!hwnd) return nullptr;
    // The property's value is turned back into a handle and looked up in the table; a window
    // without the property finds no object.
    return FromHandle(UiWindowHandle::FromParam(GetProp(hwnd, kWindowObjectProperty)));
}

bool UiWindow::BindToWindow(winsys::WindowId hwnd) {
    // Already bound to this live window: nothing is redone, and in particular the procedure is not
    // replaced a second time.
    if (f_.hwnd == hwnd && !f_.destroyed && IsWindow(hwnd)) return true;
    // Bound without the runtime, so the procedure is the local routine that routes through
    // WindowMethod.
    if (!Bind(hwnd, false)) return false;
    const winsys::Rect client = GetClientRect(hwnd);
    ResizeBuffers(client.Width(), client.Height());
    // Updates are enabled at once here, unlike Attach, which keeps them off.
    f_.updatesEnabled = 1;
    return true;
}

void UiWindow::ResizeBuffers(int width, int height) {
    f_.size = {width, height};
    const Edges& m = f_.shadowMargins;
    // Right and bottom margins are added, so an inset uses negative values; margins {8,8,-8,-8} on
    // a 400x300 window give content {8,8,392,292}.
    f_.contentRect = {m.left, m.top, width + m.right, height + m.bottom};
    // Written whole before the first frame.
    auto back = MakeBackBuffer(f_.hwnd, std::max(width, 1), std::max(height, 1));
    if (back) f_.backBuffer = std::move(*back);
    f_.background = WindowGround({std::max(width, 1), std::max(height, 1)});
}

std::intptr_t UiWindow::CallPrevious(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (f_.previousProc) return CallWindowProc(f_.previousProc, f_.hwnd, message, wParam, lParam);
    return DefWindowProc(f_.hwnd, message, wParam, lParam);
}

std::intptr_t UiWindow::DeliverControlMessage(std::uintptr_t wParam, std::intptr_t lParam) {
    // The block belongs to its sender (a send) or to the queue (a post); neither is freed here.
    auto* block = reinterpret_cast<ControlMessageBlock*>(lParam);
    UiControl* control = UiControl::FromHandle(ControlHandle::FromParam(static_cast<std::intptr_t>(wParam)));
    // The control must live on this window, so a handle from another window or a control that is
    // gone returns 0 without reading the block.
    if (!block || !control || control->GetHwnd() != f_.hwnd) return 0;
    // A block with a call runs it on the control; otherwise it carries a plain message for
    // ProcessMessage.
    if (block->call) return block->call(*control);
    return control->ProcessMessage(block->message, block->wParam, block->lParam);
}

bool UiWindow::RouteTimer(std::uintptr_t id) {
    // Timer IDs are read as control handles, so a control's timer comes back to that control;
    // false leaves the message to other handling.
    UiControl* control = UiControl::FromHandle(ControlHandle{static_cast<std::uint64_t>(id)});
    if (!control || control->GetHwnd() != f_.hwnd) return false;
    control->ProcessMessage(WM_TIMER, id, 0);
    return true;
}

void UiWindow::ComposeRegion(const gfx::Rect& area, bool present) {
    // Nothing is composed while updates are off.
    if (!f_.updatesEnabled) return;
    const gfx::Rect content = gfx::Rect::FromEdges(f_.contentRect.left, f_.contentRect.top,
                                                   f_.contentRect.right, f_.contentRect.bottom);
    // The area is cut to the content rectangle inside the shadow margins and to the back buffer.
    const gfx::Rect a = area.Intersected(content).Intersected(f_.backBuffer.bounds());
    if (a.IsEmpty()) return;
    const gfx::Region* border = f_.borderRegion ? &*f_.borderRegion : nullptr;
    LazyBackground background(f_.backBuffer, f_.background, a, border);
    const Edges& m = f_.shadowMargins;
    // Controls work in content coordinates: the area is shifted by the margins, and the margins
    // are passed as the offsets that place them back.
    ComposeControls(*this, a.Translated(-m.left, -m.top), m.left, m.top, f_.firstControl, nullptr,
                    &background);
    // Settled before presenting, so the pushed pixels include the whole background.
    background.SettleAll();
    if (present) PresentWindow(a);
}

void UiWindow::PresentWindow(const gfx::Rect& area) {
    if (!IsWindow(f_.hwnd)) return;
    // Nothing is pushed to a window that is not shown; it gets the whole buffer when it is.
    if (!IsWindowVisible(f_.hwnd)) {
        f_.presentPending = 1;
        return;
    }
    // Flushed before its pixels are read.
    f_.backBuffer.Flush();
    const PixelView view{reinterpret_cast<const std::uint32_t*>(f_.backBuffer.data()), f_.backBuffer.width(),
                         f_.backBuffer.height(), f_.backBuffer.stride() / 4};
    // A layered window (alpha not -1) is updated from the whole buffer; any other gets only the
    // area.
    if (f_.alpha != -1)
        UpdateLayeredWindow(f_.hwnd, view);
    else
        PresentPixels(f_.hwnd, view, ToWinsysRect(area));
}

}  // namespace orvane
