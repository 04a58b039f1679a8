// A control's move and size, the window's focus moving to and away from it, the anchor layout
// and the steps of its fade.
#include <cmath>

#include "platform/winsys/Input.h"
#include "platform/winsys/Timer.h"
#include "ui/core/AnimationRunner.h"
#include "ui/core/Easing.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

// Two rectangles overlap when their intersection is not empty, so a rectangle that is empty itself
// never overlaps anything.
bool Overlap(const gfx::Rect& a, const gfx::Rect& b) {
    return !a.Intersected(b).IsEmpty();
}

// The smallest rectangle that holds both. An empty side is ignored so that it cannot pull the
// result toward its own origin. For example, (0,0,10,10) and (5,5,10,10) give l = 0, t = 0, width
// 15 - 0 = 15 and height 15 - 0 = 15.
gfx::Rect Union(const gfx::Rect& a, const gfx::Rect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

}  // namespace

// The result is the class's answer to the message, which gets the final width and height packed in
// lParam for WM_MOVE as well as WM_SIZE. Any handler run by a redraw or a send may destroy the
// control, so StillAlive is checked after each one.
std::intptr_t UiControl::OnMoveOrSize(std::uint32_t message, std::uintptr_t wParam, const gfx::RectF& n) {
    const ControlHandle self = f_.handle;
    const gfx::Rect old{f_.left, f_.top, f_.right - f_.left, f_.bottom - f_.top};
    // The edges are truncated from floats. For example, x 10.7 and width 20.6 give left 10 and
    // right int(31.3) = 31, so the width becomes 21.
    const gfx::Rect now =
        gfx::Rect::FromEdges(static_cast<int>(n.x), static_cast<int>(n.y), static_cast<int>(n.x + n.width),
                             static_cast<int>(n.y + n.height));
    const int dx = now.x - old.x, dy = now.y - old.y;
    // Only a size change remakes the canvas and resizes the dirty rectangle. The dirty rectangle's
    // origin is kept.
    if (message == WM_SIZE) {
        // By the kind's rule, as when it was made: a page keeps its 1 x 1 canvas at any size.
        MakeCanvas(f_.kindId, static_cast<std::int32_t>(n.width), static_cast<std::int32_t>(n.height));
        f_.dirtyRect.width = n.width;
        f_.dirtyRect.height = n.height;
    }
    // While composited is 0, the paint bracket neither pushes the canvas to the window nor starts
    // a fade. The WM_PAINT below therefore only fills the canvas, and the single redraw at the end
    // shows the result.
    const bool wasComposited = f_.composited == 1;
    if (wasComposited) f_.composited = 0;

    f_.left = now.x;
    f_.top = now.y;
    f_.right = now.right();
    f_.bottom = now.bottom();
    f_.width = f_.right - f_.left;
    f_.height = f_.bottom - f_.top;
    // A child's absolute position shifts by the same amount as its local one, because its parent's
    // origin did not move. A top-level control's absolute position is its local position offset by
    // the window's shadow margins.
    if (f_.parent) {
        f_.absLeft += dx;
        f_.absTop += dy;
    } else {
        const UiWindow* window = Window();
        const Edges margins = window ? window->Fields().shadowMargins : Edges{};
        f_.absLeft = margins.left + f_.left;
        f_.absTop = margins.top + f_.top;
    }
    f_.absRight = f_.absLeft + f_.width;
    f_.absBottom = f_.absTop + f_.height;

    // `late` is the area redrawn at the end. When the old and new places overlap, one redraw of
    // their union covers both. Otherwise the new place is redrawn now and only the old place at
    // the end, so a move from (0,0,10,10) to (100,0,10,10) avoids a union 110 wide.
    gfx::Rect late = old;
    const gfx::Rect placed{f_.left, f_.top, f_.width, f_.height};
    if (Overlap(old, placed)) {
        late = Union(old, placed);
    } else {
        // Composited is off here, so this shows what lies under the control's new place.
        RedrawWindowRegion(f_.left, f_.top, f_.width, f_.height, true);
        if (!StillAlive(this, self)) return 0;
    }

    const std::intptr_t answer = CallClass(message, wParam, PackWords(f_.width, f_.height));
    if (!StillAlive(this, self)) return answer;
    // On a resize, listeners hear the new size before the control repaints its new canvas.
    if (message == WM_SIZE) {
        DispatchEvent(WM_SIZE, {f_.width, f_.height});
        if (!StillAlive(this, self)) return answer;
        ProcessMessage(WM_PAINT, 0, 0);
        if (!StillAlive(this, self)) return answer;
    }
    if (wasComposited) f_.composited = 1;
    RedrawWindowRegion(late.x, late.y, late.width, late.height, true);
    if (!StillAlive(this, self)) return answer;
    // Only a real shift notifies the children; a pure resize leaves them where they are. Handles
    // are gathered first, so a child removed while the others are told cannot leave the walk on a
    // stale sibling pointer.
    if (dx != 0 || dy != 0) {
        std::vector<ControlHandle> children;
        for (UiControl* c = f_.firstChild; c; c = c->f_.nextSibling) children.push_back(c->f_.handle);
        for (ControlHandle child : children)
            SendToControl(child, UIM_PARENT_MOVED,
                          static_cast<std::uintptr_t>(static_cast<std::intptr_t>(dx)), dy);
        if (!StillAlive(this, self)) return answer;
        ReleaseFocusOutOfSight();
    }
    return answer;
}

// Focus is released only when the focused control is out of sight and is this control or lies
// inside it. The walk starts at the focused control itself, so this control loses focus too when
// it is the one out of sight.
void UiControl::ReleaseFocusOutOfSight() {
    const UiWindow* window = Window();
    UiControl* focused = window ? window->Fields().focusedControl : nullptr;
    if (!focused || focused->InSight()) return;
    for (const UiControl* c = focused; c; c = c->f_.parent)
        if (c == this) {
            SendToControl(focused->f_.handle, WM_KILLFOCUS, 0, 0);
            return;
        }
}

// Returns 1 when this control already has focus, and 0 otherwise, including when there is no
// window or the control dies. The state bit is set before the old control hears anything. The
// keyboard-focus control is always cleared. When it was also the focused control and is a tab
// stop, it is told here, and oldTold stops a second WM_KILLFOCUS at the end.
std::intptr_t UiControl::OnSetFocusMove(std::uintptr_t wParam) {
    UiWindow* window = Window();
    if (!window) return 0;
    UiWindowRecord& w = window->Record();
    UiControl* old = w.focusedControl;
    if (old == this) return 1;
    const ControlHandle self = f_.handle;
    f_.state |= kStateFocused;
    bool oldTold = false;
    if (UiControl* k = w.keyboardFocusControl) {
        w.keyboardFocusControl = nullptr;
        if (k->f_.tabStop && k == old) {
            const ControlHandle kHandle = k->f_.handle;
            const std::intptr_t kAnswer = SendToControl(kHandle, WM_KILLFOCUS, wParam, self.ToParam());
            // The control is looked up again because its kill-focus handler may have destroyed it.
            // Its area is repainted, to drop the tab frame, only when it answered 0.
            if (UiControl* still = FromHandle(kHandle); still && kAnswer == 0 && still->f_.drawTabStop)
                still->RedrawWindowRegion(still->f_.left, still->f_.top, still->f_.width, still->f_.height,
                                          true);
            oldTold = true;
        }
    }
    if (!StillAlive(this, self)) return 0;
    w.focusedControl = this;
    // A control becomes the keyboard-focus control only when the move came by keyboard (wParam 1)
    // and it is a tab stop.
    if (wParam == 1 && f_.tabStop) w.keyboardFocusControl = this;
    if (!oldTold && old) SendToControl(old->f_.handle, WM_KILLFOCUS, wParam, self.ToParam());
    if (!StillAlive(this, self)) return 0;
    DispatchEvent(WM_SETFOCUS);
    return 0;
}

// The flags choose the extra steps. releaseDescendantFocus passes focus away from a descendant.
// forgetHover clears the hot control, sending UIM_MOUSE_LEAVE first when sendLeave is set. Capture
// held by this control is released in every case.
void UiControl::OnKillFocusCleanup(bool forgetHover, bool sendLeave, bool releaseDescendantFocus) {
    f_.state &= ~kStateFocused;
    UiWindow* window = Window();
    if (!window) return;
    UiWindowRecord& w = window->Record();
    if (w.keyboardFocusControl == this) w.keyboardFocusControl = nullptr;
    if (w.capturedControl == this) {
        ReleaseCapture();
        w.capturing = 0;
        w.capturedControl = nullptr;
    }
    if (w.focusedControl == this) {
        w.focusedControl = nullptr;
    } else if (releaseDescendantFocus && w.focusedControl) {
        // The walk starts at the focused control's parent, because the case where this control
        // itself is focused is handled above.
        for (UiControl* c = w.focusedControl->f_.parent; c; c = c->f_.parent)
            if (c == this) {
                SendToControl(w.focusedControl->f_.handle, WM_KILLFOCUS, 0, 0);
                break;
            }
    }
    if (forgetHover && w.hotControl == this) {
        const UiWindowHandle host = f_.window;
        if (sendLeave) ProcessMessage(UIM_MOUSE_LEAVE, 0, 0);
        // The leave handler may have taken the control, or its window, away.
        UiWindow* still = UiWindow::FromHandle(host);
        if (still && still->Record().hotControl == this) still->Record().hotControl = nullptr;
    }
}

// Rebuilds the rectangle from the margins SetAnchor recorded; an axis with neither anchor keeps
// its current value. With left and right, the width stretches; with right alone, x is pinned. For
// a top-level control with content right 800, shadow margin 10, right margin 20 and width 100,
// right alone gives x = 800 - 20 - 100 - 10 = 670.
void UiControl::ApplyAnchors() {
    Edges reference;
    Edges margins;
    if (f_.parent) {
        // The parent's own frame, in which the child's rectangle lies (the same as SetAnchor).
        reference = {0, 0, f_.parent->f_.width, f_.parent->f_.height};
    } else if (const UiWindow* window = Window()) {
        reference = window->Fields().contentRect;
        margins = window->Fields().shadowMargins;
    }
    gfx::RectF r{float(f_.left), float(f_.top), float(f_.width), float(f_.height)};
    const std::uint32_t a = f_.anchors;
    if (a & kAnchorLeft) r.x = f_.leftMargin;
    if (a & kAnchorTop) r.y = f_.topMargin;
    if (a & kAnchorRight) {
        if (a & kAnchorLeft)
            r.width = reference.right - f_.rightMargin - r.x - margins.left;
        else
            r.x = reference.right - f_.rightMargin - r.width - margins.left;
    }
    if (a & kAnchorBottom) {
        if (a & kAnchorTop)
            r.height = reference.bottom - f_.bottomMargin - r.y - margins.top;
        else
            r.y = reference.bottom - f_.bottomMargin - r.height - margins.top;
    }
    // The move goes straight to ProcessMessage rather than through the window.
    Move(static_cast<std::int32_t>(r.x), static_cast<std::int32_t>(r.y), static_cast<std::int32_t>(r.width),
         static_cast<std::int32_t>(r.height), false);
}

// Installs the given snapshot as the old look. When the fade cannot run, it returns early and the
// snapshot is simply dropped.
void UiControl::StartFade(gfx::Surface snapshot) {
    if (f_.animationFrames <= 0 || f_.animationInterval <= 0 || !IsCreated() || AnimationsSwitchedOff())
        return;
    f_.fadeSnapshot = std::move(snapshot);
    StartFadeTimer();
}

// The timer callback holds the handle, not the pointer, so a tick that arrives after the control
// is destroyed does nothing.
void UiControl::StartFadeTimer() {
    const ControlHandle self = f_.handle;
    f_.animationFrame = 0;
    f_.fadeProgress = 0;
    f_.state |= kStateFading;
    SendToControl(self, UIM_ANIMATION_START, 0, 0);
    if (!StillAlive(this, self)) return;
    winsys::SetTimer(f_.hwnd, FadeTimerId(), static_cast<std::uint32_t>(f_.animationInterval),
                     [self](WindowId, std::uint32_t, std::uintptr_t, std::uint32_t) {
                         if (UiControl* control = FromHandle(self)) control->AnimationTimerProc();
                     });
}

void UiControl::AnimationTimerProc() {
    const ControlHandle self = f_.handle;
    f_.animationFrame += 1;
    // A fade whose frames or interval were set to 0 while it ran ends here.
    const bool usable = f_.animationFrames > 0 && f_.animationInterval > 0;
    if (usable) {
        const double progress = static_cast<double>(f_.animationFrame) * f_.animationInterval /
                                (static_cast<double>(f_.animationInterval) * f_.animationFrames);
        double eased = progress;
        ApplyEasing(f_.animationType, 0.0, 1.0, progress, eased);
        f_.fadeProgress = eased;
        RedrawWindowRegion(f_.dirtyRect.x + f_.left, f_.dirtyRect.y + f_.top, f_.dirtyRect.width,
                           f_.dirtyRect.height, true);
        if (!StillAlive(this, self)) return;
    }
    // At the last frame the fade ends and the dirty rectangle returns to the whole control. Only a
    // fade ended by unusable settings redraws the whole control here, because the last usable
    // frame has already drawn at progress 1 before easing.
    if (!usable || f_.animationFrame >= f_.animationFrames) {
        KillTimer(f_.hwnd, FadeTimerId());
        f_.fadeSnapshot.reset();
        f_.animationFrame = 0;
        f_.state &= ~kStateFading;
        f_.dirtyRect = {0, 0, float(f_.width), float(f_.height)};
        if (!usable) RedrawWindowRegion(f_.left, f_.top, f_.width, f_.height, true);
        if (StillAlive(this, self)) SendToControl(self, UIM_ANIMATION_END, 0, 0);
    }
}

}  // namespace orvane
