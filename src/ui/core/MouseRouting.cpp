// Mouse routing of a toolkit window: hover, capture, presses, releases and clicks for the
// control under the pointer, dragging the window by its empty caption area, resizing it from
// its border band, the cursor, and the size limits.
#include "platform/winsys/Input.h"
#include "platform/winsys/Queue.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

constexpr std::uintptr_t kDoubleClickMarker = 10086;

// Maps the edge codes of HitTestBorder to sizing cursors: 1 and 2 are left and right, 3 and 6 are
// top and bottom, and 4 and 8 are top-left and bottom-right. 5, 7 and any other value take the
// other diagonal.
SystemCursor EdgeCursor(int edge) {
    switch (edge) {
        case 1:
        case 2:
            return SystemCursor::SizeWE;
        case 3:
        case 6:
            return SystemCursor::SizeNS;
        case 4:
        case 8:
            return SystemCursor::SizeNWSE;
        default:
            return SystemCursor::SizeNESW;
    }
}

CursorId PressedCursor() {
    // A pressed cursor set in the toolkit defaults wins; otherwise the default cursor is used.
    return UiToolkitDefaults().pressedCursor ? UiToolkitDefaults().pressedCursor : Toolkit().defaultCursor;
}

ControlHandle HandleOf(const UiControl* control) {
    // A null control gives an empty handle, which tests false.
    return control ? control->GetHandle() : ControlHandle{};
}

}  // namespace

// Classifies a window point as 0 for the interior, 1 left, 2 right, 3 top, 6 bottom, 4 top-left, 5
// top-right, 7 bottom-left or 8 bottom-right. The band is b pixels inside the content edges, and
// corners and the right side are 2 pixels wider. For example, with content (4, 4, 296, 196) in a
// 300 by 200 window and b = 1, point (2, 100) gives 1, and point (5, 2) is top and within the left
// corner width, so it gives 4.
int HitTestBorder(int x, int y, int width, int height, const Edges& content, std::int32_t alpha) {
    // An alpha of -1 widens the band from 1 to 3 pixels.
    const int b = alpha == -1 ? 3 : 1;
    const bool top = y < content.top + b;
    const bool bottom = height - y < (height - content.bottom) + b + 2;
    const bool leftCorner = x < content.left + b + 2;
    const bool rightSide = width - x < (width - content.right) + b + 2;
    if (top || bottom) {
        if (leftCorner) return top ? 4 : 7;
        if (rightSide) return top ? 5 : 8;
        return top ? 3 : 6;
    }
    if (x < content.left + b) return 1;
    if (rightSide) return 2;
    return 0;
}

HitResult UiWindow::ControlAtWindowPoint(gfx::Point point) const {
    // The search starts from f_.lastControl, and the coordinates are relative to the window.
    return HitTest(f_.lastControl, point);
}

// The runtime passes screen coordinates; they are made relative to the control's window. The
// answer is the hit control's handle word, or 0 when the control or its window is gone or nothing
// is hit.
OrvWord UiWindow::HitTestCallback(OrvWord control, std::int32_t x, std::int32_t y) {
    UiControl* from = UiControl::FromHandle(ControlHandle::FromParam(control));
    if (!from || !IsWindow(from->GetHwnd())) return 0;
    const winsys::Rect window = GetWindowRect(from->GetHwnd());
    const HitResult hit = HitTest(from, {x - window.left, y - window.top});
    return hit ? hit.control->GetHandle().ToParam() : 0;
}

void UiWindow::SetCursorOf(const UiControl* control) {
    // A control without its own cursor, or no control at all, gets the toolkit's default cursor.
    const CursorId own = control ? control->Fields().cursor : CursorId{};
    winsys::SetCursor(own ? own : Toolkit().defaultCursor);
}

void UiWindow::UpdateCursor() {
    ++cursorUpdates_;
    const Point cursor = GetCursorPos();
    const WindowId under = WindowFromPoint(cursor);
    // Only toolkit windows get a cursor here; for any other window under the pointer nothing
    // happens.
    UiWindow* window = FromHwnd(under);
    if (!window) return;
    const Point client = ScreenToClient(under, cursor);
    window->SetCursorOf(window->ControlAtWindowPoint({client.x, client.y}).control);
}

void UiWindow::DragWindow() {
    // The system's move loop runs inside this call.
    winsys::SendMessage(f_.hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

HitResult UiWindow::HitAndRemember(std::intptr_t& lParam) {
    // On a hit, lParam is rewritten to coordinates local to the hit control; on a miss it keeps
    // window coordinates. Either way the result is remembered as the last mouse point, and
    // hotControl is the hit control or null.
    const HitResult hit = ControlAtWindowPoint({LoWordSigned(lParam), HiWord(lParam)});
    if (hit) lParam = PackWords(hit.local.x, hit.local.y);
    f_.lastMousePoint = lParam;
    f_.hotControl = hit.control;
    return hit;
}

void UiWindow::HandleMouseMove(std::uintptr_t wParam, std::intptr_t& lParam) {
    const gfx::Point point{LoWordSigned(lParam), HiWord(lParam)};
    // While a control holds the capture, every move goes to it in coordinates relative to its own
    // offset, even outside its bounds, and no control is hot.
    if (f_.capturing && f_.capturedControl) {
        const gfx::Point offset = f_.capturedControl->WindowOffset();
        lParam = PackWords(point.x - offset.x, point.y - offset.y);
        f_.lastMousePoint = lParam;
        f_.hotControl = nullptr;
        SendToControl(f_.capturedControl->GetHandle(), WM_MOUSEMOVE, wParam, lParam);
        return;
    }
    // Handlers may destroy the window, so the handle is kept and checked with Alive after every
    // send before any member is touched.
    const UiWindowHandle self = handle_;
    const HitResult hit = ControlAtWindowPoint(point);
    lParam = hit ? PackWords(hit.local.x, hit.local.y) : lParam;
    f_.lastMousePoint = lParam;
    const ControlHandle found = HandleOf(hit.control);
    if (hit.control != f_.hotControl) {
        const ControlHandle old = HandleOf(f_.hotControl);
        // The new control is hot before the old one hears of the leave, so a handler that asks
        // already sees where the pointer went.
        f_.hotControl = hit.control;
        // Leave and enter pass the packed point as wParam and the other control's handle as
        // lParam, so each side knows where the pointer came from or went.
        if (old) SendToControl(old, UIM_MOUSE_LEAVE, static_cast<std::uintptr_t>(lParam), found.ToParam());
        if (!Alive(this, self)) return;
        if (found) SendToControl(found, UIM_MOUSE_ENTER, static_cast<std::uintptr_t>(lParam), old.ToParam());
        if (!Alive(this, self)) return;
    }
    if (found) SendToControl(found, WM_MOUSEMOVE, wParam, lParam);
    if (!Alive(this, self)) return;
    // hotControl is taken again from the handle after the handlers ran, instead of being kept from
    // the hit.
    f_.hotControl = UiControl::FromHandle(found);
}

void UiWindow::HandleLButtonDown(std::uintptr_t wParam, std::intptr_t& lParam) {
    const UiWindowHandle self = handle_;
    const HitResult hit = HitAndRemember(lParam);
    // A double click is recognised only by wParam equal to kDoubleClickMarker.
    const bool doubleClick = wParam == kDoubleClickMarker;
    if (!doubleClick) {
        // A plain press remembers its target so that the release can tell whether it makes a
        // click.
        f_.pressedControl = hit.control;
        if (!hit) {
            winsys::SetCursor(PressedCursor());
            // A press on empty area drags the window unless it is maximised, or at any size when
            // caption flags are set; the pressed cursor shows for the length of the system move
            // loop.
            if (f_.draggable && (f_.captionFlags != 0 || !IsZoomed(f_.hwnd))) DragWindow();
            if (Alive(this, self)) winsys::SetCursor(Toolkit().defaultCursor);
            return;
        }
    } else if ((f_.captionFlags & kCaptionMax) && HiWord(lParam) < f_.captionHeight) {
        if (!hit || hit.control == f_.captionTitle.get()) {
            ShowWindow(f_.hwnd, IsZoomed(f_.hwnd) ? SW_RESTORE : SW_SHOWMAXIMIZED);
            return;
        }
        if (hit.control == f_.captionIcon.get()) {
            // Closing is posted, so the window closes after this handler has returned.
            winsys::PostMessage(f_.hwnd, WM_CLOSE, 0, 0);
            return;
        }
    }
    if (!hit) return;
    const ControlHandle target = hit.control->GetHandle();
    // Only controls that track the mouse take focus, capture and button messages; any other
    // control falls through to the drag below.
    if (hit.control->Fields().mouseTrack) {
        FocusWindow(f_.hwnd);
        if (!Alive(this, self)) return;
        UiControl* control = UiControl::FromHandle(target);
        if (!control) return;
        // A focusable control that is not already focused receives WM_SETFOCUS with the previously
        // focused control's handle, and is resolved again afterwards because the handler may have
        // destroyed it.
        if (control != f_.focusedControl && (control->Fields().state & kStateFocusable)) {
            SendToControl(target, WM_SETFOCUS, 0, HandleOf(f_.focusedControl).ToParam());
            if (!Alive(this, self)) return;
            control = UiControl::FromHandle(target);
            if (!control) return;
            f_.focusedControl = control;
        }
        // Capture is set before WM_LBUTTONDOWN so that moves during the handler already route to
        // this control.
        f_.capturing = 1;
        f_.capturedControl = control;
        SetCapture(f_.hwnd);
        SendToControl(target, WM_LBUTTONDOWN, 1, lParam);
        // A double click delivers both WM_LBUTTONDOWN and WM_LBUTTONDBLCLK, in that order.
        if (doubleClick && Alive(this, self)) SendToControl(target, WM_LBUTTONDBLCLK, 1, lParam);
        return;
    }
    // A control that does not track the mouse counts as caption area.
    winsys::SetCursor(PressedCursor());
    // Unlike empty area, a non-tracking control starts a drag only when caption flags are set, and
    // a maximised window is not excluded.
    if (f_.captionFlags != 0 && f_.draggable) DragWindow();
    if (Alive(this, self)) winsys::SetCursor(Toolkit().defaultCursor);
}

void UiWindow::HandleLButtonUp(std::uintptr_t wParam, std::intptr_t& lParam) {
    const UiWindowHandle self = handle_;
    const HitResult hit = HitAndRemember(lParam);
    const ControlHandle under = HandleOf(hit.control);
    // The press target is read and cleared before any handler runs, so each press can lead to at
    // most one click.
    const ControlHandle pressTarget = HandleOf(f_.pressedControl);
    f_.pressedControl = nullptr;
    if (f_.capturing) {
        // The system capture is released only if this window still holds it.
        if (GetCapture() == f_.hwnd) ReleaseCapture();
        f_.capturing = 0;
        const ControlHandle captured = HandleOf(f_.capturedControl);
        if (!captured) return;
        SendToControl(captured, WM_LBUTTONUP, wParam, lParam);
        if (!Alive(this, self)) return;
        // capturedControl is cleared only after the WM_LBUTTONUP handler has run, so that handler
        // still sees its own capture.
        f_.capturedControl = nullptr;
        // A captured control gets UIM_CLICK only when the release lands on it; otherwise the
        // pointer leaves it and enters the control now under it.
        if (under == captured) {
            SendToControl(captured, UIM_CLICK, wParam, lParam);
            return;
        }
        SendToControl(captured, UIM_MOUSE_LEAVE, static_cast<std::uintptr_t>(lParam), under.ToParam());
        if (!Alive(this, self)) return;
        if (under)
            SendToControl(under, UIM_MOUSE_ENTER, static_cast<std::uintptr_t>(lParam), captured.ToParam());
        return;
    }
    // Without capture, a click needs the release on the same control that took the press.
    if (under && under == pressTarget) {
        SendToControl(under, WM_LBUTTONUP, wParam, lParam);
        if (Alive(this, self)) SendToControl(under, UIM_CLICK, wParam, lParam);
    }
}

bool UiWindow::HandleBorderResize(std::uint32_t message, std::intptr_t lParam) {
    // Answers true when the border took the message. Captured drags, other messages, and maximised
    // or minimised windows always pass through.
    if (!f_.sizable || f_.capturing) return false;
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN) return false;
    if (IsZoomed(f_.hwnd) || IsIconic(f_.hwnd)) return false;
    const int edge = HitTestBorder(LoWordSigned(lParam), HiWord(lParam), f_.size.width, f_.size.height,
                                   f_.contentRect, f_.alpha);
    if (edge == 0) {
        // sizeCursorShown makes sure the default cursor is restored only once after the pointer
        // leaves the band, rather than on every move.
        if (f_.sizeCursorShown) {
            winsys::SetCursor(Toolkit().defaultCursor);
            f_.sizeCursorShown = 0;
        }
        return false;
    }
    f_.sizeCursorShown = 1;
    winsys::SetCursor(LoadSystemCursor(EdgeCursor(edge)));
    const UiWindowHandle self = handle_;
    // On the border no control is hot; the previous one is told it was left, with no point and no
    // other control.
    if (UiControl* hot = f_.hotControl) {
        f_.hotControl = nullptr;
        SendToControl(hot->GetHandle(), UIM_MOUSE_LEAVE, 0, 0);
        if (!Alive(this, self)) return true;
    }
    if (message == WM_LBUTTONDOWN) {
        // Clearing the press target keeps the release that ends the resize from counting as a
        // click.
        f_.pressedControl = nullptr;
        // The system's sizing loop runs inside this call.
        winsys::SendMessage(f_.hwnd, WM_SYSCOMMAND, SC_SIZE + static_cast<std::uint32_t>(edge), 0);
        if (!Alive(this, self)) return true;
    }
    f_.hotControl = nullptr;
    return true;
}

void UiWindow::HandleGetMinMaxInfo(MinMaxInfo& info) {
    WorkArea work;
    GetWorkArea(work);
    const Edges& m = f_.shadowMargins;
    const int mx = m.left - m.right;
    const int my = m.top - m.bottom;
    // With all margins 0 and a 1920 by 1040 work area at (0, 0), the maximum size is 1922 by 1042
    // at position (-1, -1).
    info.maxSize = {work.width + mx + 2, work.height + my + 2};
    // Maximised, the shadow lies outside the work area and the content one pixel beyond it.
    info.maxPosition = {work.left - m.left - 1, work.top - m.top - 1};
    Point minimum{mx, my};
    if (f_.captionFlags != 0) {
        int buttons = 0;
        for (const CaptionButtonEntry& entry : f_.captionButtons)
            if (entry.control) buttons += entry.control->Fields().width;
        int icon = 0;
        if (f_.captionIcon) icon = f_.captionIcon->Fields().width + 2 * f_.captionIcon->Fields().left;
        // With a caption, the minimum is wide enough for every caption button, the icon and twice
        // its left inset, less the button offset, and tall enough for the caption.
        minimum = {mx + buttons + icon - f_.captionButtonOffset.x, my + f_.captionHeight};
    }
    // A stored minimum raises each axis separately, so a zero component leaves that axis at the
    // computed value.
    if (f_.minTrackSize.x != 0 || f_.minTrackSize.y != 0)
        minimum = {std::max(minimum.x, f_.minTrackSize.x), std::max(minimum.y, f_.minTrackSize.y)};
    info.minTrackSize = minimum;
    const bool maxLimit = f_.maxTrackSize.x != 0 || f_.maxTrackSize.y != 0;
    // When either maximum component is set, both are used as stored; otherwise tracking stops at
    // the maximised size.
    info.maxTrackSize = maxLimit ? Point{f_.maxTrackSize.x, f_.maxTrackSize.y} : info.maxSize;
}

void FocusWindow(WindowId hwnd) {
    const WindowId focus = GetFocus();
    if (focus == hwnd) return;
    // The window that holds focus is told to drop it before focus moves; nothing happens when the
    // window already has focus.
    if (focus) winsys::SendMessage(focus, WM_KILLFOCUS, 0, 0);
    SetFocus(hwnd);
}

}  // namespace orvane
