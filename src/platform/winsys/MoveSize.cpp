// Moving a window by its caption and resizing it by its border: the window manager does it
// when there is one; otherwise a loop of our own follows the pointer until the button is up.
#include <algorithm>

#include "platform/winsys/Input.h"
#include "platform/winsys/Internal.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"

namespace orvane::winsys::detail {

namespace {

// Works from the rectangle at the drag's start and the pointer's total offset, never from the
// previous step, so rounding does not build up. The edge being dragged moves and the opposite edge
// stays put. Example: Left, start {100,100,400,300}, dx 50 gives width 250 and left 150; with a
// minimum track width of 280 it gives width 280 and left 120, and right stays 400.
Rect Dragged(const Rect& start, SizeEdge edge, int dx, int dy, const MinMaxInfo& limits) {
    if (edge == SizeEdge::Move) return start.Offset(dx, dy);
    Rect r = start;
    const bool left = edge == SizeEdge::Left || edge == SizeEdge::TopLeft || edge == SizeEdge::BottomLeft;
    const bool right = edge == SizeEdge::Right || edge == SizeEdge::TopRight || edge == SizeEdge::BottomRight;
    const bool top = edge == SizeEdge::Top || edge == SizeEdge::TopLeft || edge == SizeEdge::TopRight;
    const bool bottom =
        edge == SizeEdge::Bottom || edge == SizeEdge::BottomLeft || edge == SizeEdge::BottomRight;
    auto clampSize = [](int size, int min, int max) {
        // Both limits are raised to at least 1, so a zero or negative limit can never produce an
        // empty or inverted rectangle.
        return std::clamp(size, std::max(min, 1), std::max(max, 1));
    };
    const int width = clampSize(start.Width() + (left    ? -dx
                                                 : right ? dx
                                                         : 0),
                                limits.minTrackSize.x, limits.maxTrackSize.x);
    const int height = clampSize(start.Height() + (top      ? -dy
                                                   : bottom ? dy
                                                            : 0),
                                 limits.minTrackSize.y, limits.maxTrackSize.y);
    if (left)
        r.left = r.right - width;
    else
        r.right = r.left + width;
    if (top)
        r.top = r.bottom - height;
    else
        r.bottom = r.top + height;
    return r;
}

}  // namespace

// The limits go to the backend before StartManagedDrag so that a drag run by the window manager
// keeps to them as well. When the backend accepts the drag, this function returns at once without
// taking capture. Otherwise the loop below runs until the button is released, Escape is pressed,
// capture moves elsewhere or the window dies.
void RunMoveSize(WindowId window, SizeEdge edge) {
    if (!IsWindow(window) || IsIconic(window)) return;
    // The loop follows a held button; without one there is nothing to follow.
    if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
    const MinMaxInfo limits = QueryMinMaxInfo(window);
    const Point start = GetCursorPos();
    auto backend = CurrentBackend();
    if (backend) {
        backend->SetSizeLimits(window, {limits.minTrackSize.x, limits.minTrackSize.y},
                               {limits.maxTrackSize.x, limits.maxTrackSize.y});
        if (backend->StartManagedDrag(window, edge, start)) return;
    }
    const Rect startRect = GetWindowRect(window);
    // With capture, mouse moves keep arriving when the pointer leaves the window. A handler that
    // takes or releases capture during the loop ends the loop.
    SetCapture(window);
    Message message;
    while (IsWindow(window) && GetCapture() == window) {
        if (!GetMessage(message)) {
            // The quit request is posted again so that the loop enclosing this one also ends.
            PostQuitMessage(static_cast<std::intptr_t>(message.wParam));
            break;
        }
        if (message.message == WM_MOUSEMOVE) {
            // message.point is the screen cursor position at the time the message was queued, so
            // the offset is measured against the pointer position at the drag's start.
            const Rect next =
                Dragged(startRect, edge, message.point.x - start.x, message.point.y - start.y, limits);
            SetWindowPos(window, ZPlace::Top, next.left, next.top, next.Width(), next.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        if (message.message == WM_LBUTTONUP) break;
        // Escape puts the window back where it was before the drag.
        if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
            message.wParam == VK_ESCAPE) {
            SetWindowPos(window, ZPlace::Top, startRect.left, startRect.top, startRect.Width(),
                         startRect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        // Other mouse and key input is dropped so the window's handlers do not see clicks or keys
        // during the drag; paint, timer and posted messages are still dispatched.
        if (IsMouseMessage(message.message) || IsKeyMessage(message.message)) continue;
        TranslateMessage(message);
        DispatchMessage(message);
    }
    // Capture is released only when this window still holds it, so a capture another window took
    // during the loop is left alone.
    if (GetCapture() == window) ReleaseCapture();
}

}  // namespace orvane::winsys::detail
