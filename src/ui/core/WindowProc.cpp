// The window procedure of a toolkit window: which messages the window takes, in which order,
// and what goes on to the procedure it replaced.
#include "platform/winsys/Input.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/bridge/RectConversion.h"
#include "ui/core/Caption.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

// wParam of a press that is the second of a double click.
constexpr std::uintptr_t kDoubleClickMarker = 10086;

}  // namespace

// Every caller saves handle_ before a call that can run handlers, then checks with this
// afterwards. It is true only while the handle still maps to this same address and the destroyed
// flag is unset.
bool UiWindow::Alive(const UiWindow* object, UiWindowHandle self) {
    // Compares addresses only: a handler may have deleted the object.
    return FromHandle(self) == object && !object->f_.destroyed;
}

// The event gets a signed x from the low word, y from the high word, and the current modifier
// keys.
std::intptr_t UiWindow::RaiseWithPoint(std::uint32_t message, std::intptr_t lParam) {
    return DispatchEvent(message, {LoWordSigned(lParam), HiWord(lParam), GetModifierKeys()});
}

// Handlers come first, and a nonzero answer ends the message there. Otherwise the previous
// procedure runs, then the hot control gets the same message. The control's answer is dropped and
// the previous procedure's result returned.
std::intptr_t UiWindow::DefaultEventHandler(std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam) {
    const UiWindowHandle self = handle_;
    if (const std::intptr_t handled = RaiseWithPoint(message, lParam)) return handled;
    if (!Alive(this, self)) return 0;
    const std::intptr_t result = CallPrevious(message, wParam, lParam);
    if (Alive(this, self) && f_.hotControl)
        SendToControl(f_.hotControl->GetHandle(), message, wParam, lParam);
    return result;
}

// Gates the toolkit's own mouse handling. It says false when a handler took the event, the window
// died, updates are off during a rebuild, or border resizing used the message. The previous
// procedure still sees the message before that last test.
bool UiWindow::FilterMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    const UiWindowHandle self = handle_;
    if (RaiseWithPoint(message, lParam) != 0) return false;
    if (!Alive(this, self)) return false;
    CallPrevious(message, wParam, lParam);
    if (!Alive(this, self)) return false;
    return f_.updatesEnabled == 1 && !HandleBorderResize(message, lParam);
}

std::intptr_t UiWindow::SendToFocused(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    return f_.focusedControl ? SendToControl(f_.focusedControl->GetHandle(), message, wParam, lParam) : 0;
}

std::intptr_t UiWindow::WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    // Once teardown starts, no toolkit handling runs; everything goes straight to the previous
    // procedure.
    if (f_.destroyed) return CallPrevious(message, wParam, lParam);
    const UiWindowHandle self = handle_;
    if (f_.messageHook) {
        const WindowMessageHook hook = f_.messageHook;
        if (const std::intptr_t answer = hook(f_.hwnd, message, wParam, lParam)) return answer;
        // The hook may have closed the window (a menu closing its chain).
        if (!Alive(this, self) || f_.destroyed) return 0;
    }
    switch (message) {
        case UIM_CONTROL_MESSAGE:
            if (const std::intptr_t answer = DeliverControlMessage(wParam, lParam)) return answer;
            break;
        case WM_SETCURSOR:
            // A cursor request for this window itself is answered as handled, so it does not reach
            // the previous procedure.
            if (static_cast<std::intptr_t>(wParam) == f_.hwnd.ToParam()) return 1;
            break;
        case WM_NCHITTEST:
            // Every point counts as client area, so the system supplies no frame, caption or
            // resize edges; edge resizing is left to HandleBorderResize.
            return HTCLIENT;
        case WM_MOUSEMOVE:
            // Leave tracking is asked for once per entry; WM_MOUSELEAVE clears the flag so the
            // next move asks again.
            if (!f_.trackingLeave) f_.trackingLeave = TrackMouseLeave(f_.hwnd) ? 1 : 0;
            UpdateCursor();
            if (FilterMessage(message, wParam, lParam)) HandleMouseMove(wParam, lParam);
            return 0;
        case WM_LBUTTONDOWN:
            if (FilterMessage(message, wParam, lParam)) HandleLButtonDown(wParam, lParam);
            return 0;
        case WM_LBUTTONUP:
            if (FilterMessage(message, wParam, lParam)) HandleLButtonUp(wParam, lParam);
            return 0;
        case WM_LBUTTONDBLCLK: {
            const std::intptr_t answer = RaiseWithPoint(message, lParam);
            // Handlers see the double click first. If none takes it, it is replayed as a press
            // whose wParam is kDoubleClickMarker, so the press path can tell it apart. That replay
            // raises WM_LBUTTONDOWN to the handlers as well.
            if (answer == 0 && Alive(this, self) && FilterMessage(WM_LBUTTONDOWN, kDoubleClickMarker, lParam))
                HandleLButtonDown(kDoubleClickMarker, lParam);
            return answer;
        }
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            // Right-button messages carry the last stored mouse point instead of their own lParam.
            return DefaultEventHandler(message, wParam, f_.lastMousePoint);
        case WM_KEYDOWN:
            return HandleKeyDown(wParam, lParam);
        case WM_KEYUP:
        case WM_MOUSEWHEEL: {
            if (const std::intptr_t answer =
                    DispatchEvent(message, {static_cast<std::intptr_t>(wParam), GetModifierKeys()}))
                return answer;
            if (!Alive(this, self)) return 0;
            // The wheel is passed on with the last stored mouse point, because its own lParam
            // holds screen coordinates; key up keeps its lParam.
            return SendToFocused(message, wParam, message == WM_MOUSEWHEEL ? f_.lastMousePoint : lParam);
        }
        case WM_CHAR:
            if (const std::intptr_t answer =
                    DispatchEvent(message, {static_cast<std::intptr_t>(wParam), lParam}))
                return answer;
            if (!Alive(this, self)) return 0;
            return SendToFocused(message, wParam, lParam);
        case WM_MOUSELEAVE:
            f_.trackingLeave = 0;
            // The hot control is cleared before it is told, so a handler run by that notice never
            // finds a stale hot control.
            if (GetCapture() == f_.hwnd) ReleaseCapture();
            if (UiControl* hot = f_.hotControl) {
                f_.hotControl = nullptr;
                SendToControl(hot->GetHandle(), UIM_MOUSE_LEAVE, wParam, lParam);
                if (!Alive(this, self)) return 0;
            }
            break;
        case WM_PAINT:
            // BeginPaint and EndPaint validate the dirty area, then the back buffer is presented.
            // The whole buffer goes out when a frame was held back, otherwise only the dirty
            // rectangle.
            return PaintFromBackBuffer();
        case WM_DESTROY: {
            // Both values are read first, because HandleDestroy clears f_.hwnd and the window may
            // no longer be reachable through the object.
            const WindowId hwnd = f_.hwnd;
            const winsys::WindowProc previous = f_.previousProc;
            HandleDestroy();
            return previous ? CallWindowProc(previous, hwnd, message, wParam, lParam)
                            : DefWindowProc(hwnd, message, wParam, lParam);
        }
        case WM_MOVE:
            DispatchEvent(WM_MOVE, {LoWordSigned(lParam), HiWord(lParam)});
            if (!Alive(this, self)) return 0;
            break;
        case WM_SIZE:
            HandleSize(wParam, lParam);
            if (!Alive(this, self)) return 0;
            break;
        case WM_ACTIVATE:
            HandleActivate(wParam);
            if (!Alive(this, self)) return 0;
            break;
        case WM_GETMINMAXINFO:
            if (lParam) HandleGetMinMaxInfo(*reinterpret_cast<MinMaxInfo*>(lParam));
            return 0;
        case WM_NCCALCSIZE:
            // No frame: the client area is the whole window.
            if (wParam) return 1;
            break;
        case WM_NCACTIVATE:
            // Answering 1 lets the activation change go ahead without the previous procedure
            // drawing a caption.
            return 1;
        case WM_CLOSE:
            return CloseSequence();
        case WM_STYLECHANGED:
            // Any style change that brings back the dialog frame or border has those bits stripped
            // again. The follow-up notice finds them gone, so this does not loop.
            if (wParam == static_cast<std::uintptr_t>(GWL_STYLE)) {
                const std::uint32_t style = GetWindowStyle(f_.hwnd);
                if (style & (WS_DLGFRAME | WS_BORDER))
                    SetWindowStyle(f_.hwnd, style & ~(WS_DLGFRAME | WS_BORDER));
            }
            break;
        case WM_TIMER:
            // Timers that RouteTimer does not claim go on to the previous procedure.
            if (RouteTimer(wParam)) return 0;
            break;
        case WM_SHOWWINDOW:
            // The held-back frame goes out with the first paint after the window shows.
            if (wParam && f_.presentPending) InvalidateRect(f_.hwnd, nullptr);
            // A wParam of 1 raises the show event; any other value raises the toolkit's hide
            // event.
            DispatchEvent(wParam == 1 ? WM_SHOWWINDOW : UIM_HIDE);
            if (!Alive(this, self)) return 0;
            break;
        case UIM_HELPER_REQUEST:
            HandleHelperRequest(lParam);
            if (!Alive(this, self)) return 0;
            break;
        case UIM_ANIMATION_END:
            UpdateCursor();
            break;
        case UIM_TRAY_NOTIFY:
            DispatchEvent(UIM_TRAY_NOTIFY, {lParam});
            if (!Alive(this, self)) return 0;
            break;
        case WM_HOTKEY:
            DispatchEvent(WM_HOTKEY,
                          {static_cast<std::intptr_t>(wParam), lParam & 0xFFFF, (lParam >> 16) & 0xFFFF});
            if (!Alive(this, self)) return 0;
            break;
        case WM_SETTEXT: {
            const std::intptr_t answer = CallPrevious(message, wParam, lParam);
            // The caption title follows the window text only when the previous procedure reports
            // success and the caption has a title part.
            if (answer == 1 && Alive(this, self) && (f_.captionFlags & kCaptionTitle) && f_.captionTitle)
                CaptionKindsInUse().setTitleText(*f_.captionTitle, GetWindowText(f_.hwnd));
            return answer;
        }
        case WM_SETICON:
            // Only the small icon is shown in the caption.
            if (wParam == ICON_SMALL && f_.captionIcon)
                CaptionKindsInUse().setIcon(*f_.captionIcon, IconId::FromParam(lParam));
            break;
        case UIM_MNEMONIC:
            // wParam carries the control's handle and lParam the mnemonic character.
            return RegisterMnemonic(
                UiControl::FromHandle(ControlHandle::FromParam(static_cast<std::intptr_t>(wParam))),
                static_cast<char32_t>(lParam));
        case WM_SYSCHAR:
            if (HandleSysChar(wParam, lParam)) return 0;
            if (!Alive(this, self)) return 0;
            break;
        default:
            break;
    }
    return CallPrevious(message, wParam, lParam);
}

void UiWindow::PresentHeldFrame() {
    // Nothing happens unless a frame is pending and the window is visible. The client area is
    // validated so a queued paint does not present the frame a second time.
    if (!f_.presentPending || !IsWindowVisible(f_.hwnd)) return;
    ValidateRect(f_.hwnd, nullptr);
    f_.presentPending = 0;
    PresentWindow(f_.backBuffer.bounds());
}

std::intptr_t UiWindow::PaintFromBackBuffer() {
    const winsys::Rect dirty = BeginPaint(f_.hwnd);
    EndPaint(f_.hwnd);
    const bool whole = f_.presentPending != 0;
    f_.presentPending = 0;
    PresentWindow(whole ? f_.backBuffer.bounds() : ToGfxRect(dirty));
    return 0;
}

void UiWindow::HandleActivate(std::uintptr_t wParam) {
    const UiWindowHandle self = handle_;
    // A nonzero low word means the window gains activation. The first-activate event is raised
    // once, before the first ordinary activate event.
    if (LoWordSigned(static_cast<std::intptr_t>(wParam)) != 0) {
        if (!f_.firstActivated) {
            f_.firstActivated = 1;
            DispatchEvent(UIM_FIRST_ACTIVATE);
            if (!Alive(this, self)) return;
        }
        DispatchEvent(WM_ACTIVATE);
        return;
    }
    // Losing activation while a control holds the capture sends that control a button-up at the
    // cursor, relative to the window's top-left corner. The capture fields are cleared before
    // that, so its handlers see no capture.
    if (f_.capturing) {
        // The capture ends with the activation: the control sees its release.
        if (GetCapture() == f_.hwnd) ReleaseCapture();
        const UiControl* captured = f_.capturedControl;
        f_.capturing = 0;
        f_.capturedControl = f_.pressedControl = nullptr;
        if (captured) {
            const winsys::Rect window = GetWindowRect(f_.hwnd);
            const Point cursor = GetCursorPos();
            SendToControl(captured->GetHandle(), WM_LBUTTONUP, 0,
                          PackWords(cursor.x - window.left, cursor.y - window.top));
            if (!Alive(this, self)) return;
        }
    }
    DispatchEvent(UIM_DEACTIVATE);
}

std::intptr_t UiWindow::CloseSequence() {
    // A close that arrives while one runs (a second click during the close animation, a
    // signal, the window manager) joins the one running.
    if (closing_) return 0;
    const UiWindowHandle self = handle_;
    // A close handler answering 1 cancels the close; nothing is animated or hidden and closing_
    // stays false.
    if (DispatchEvent(WM_CLOSE) == 1) return 1;
    if (!Alive(this, self)) return 0;
    closing_ = true;
    const WindowId hwnd = f_.hwnd;
    if (f_.closeAnimation) {
        const auto& v = *f_.closeAnimation;
        // The closing values in the places the opening ones take, the flag 0.
        const OrvWord values[8] = {v[1], v[2], v[3], v[4], v[5], 0, v[6], v[7]};
        DllAnimateWindow(self.ToParam(), 1, v[0], values);
    } else {
        // Without a close animation, the start and end notices are still sent at once, so whatever
        // listens for them runs as it would after an animation.
        winsys::SendMessage(hwnd, UIM_ANIMATION_START, 1, 0);
        winsys::SendMessage(hwnd, UIM_ANIMATION_END, 1, 0);
    }
    if (!Alive(this, self)) return 0;
    // The window is hidden before the previous procedure sees WM_CLOSE.
    ShowWindow(hwnd, SW_HIDE);
    if (!Alive(this, self)) return 0;
    const std::intptr_t answer = CallPrevious(WM_CLOSE, 0, 0);
    // closing_ is reset only if the handle still maps to this object; after a destroy the object
    // is not touched.
    if (FromHandle(self) == this) closing_ = false;
    return answer;
}

}  // namespace orvane
