// Placement: rectangles, stacking, showing and hiding, minimised and maximised states.
#include <algorithm>
#include <utility>

#include "platform/winsys/Input.h"
#include "platform/winsys/Internal.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/WindowSystem.h"

namespace orvane::winsys {

using namespace detail;

namespace {

// Where a minimised window's rectangle is parked, as callers of the window system expect.
constexpr int kParkedPosition = -32000;

// Sets the rectangle on screen and tells the window: WM_MOVE when it moved, WM_SIZE when it
// changed size or when `alwaysSize` (state changes report their size kind).
void ApplyPlacement(WindowId window, const Rect& target, int sizeKind, bool alwaysSize,
                    bool toDisplay = true) {
    // The record is a shared pointer, so it stays usable after the lock is released even if the
    // window is removed meanwhile.
    auto record = FindWindow(window);
    if (!record) return;
    Rect old;
    {
        std::lock_guard lock(S().mutex);
        // Swaps in the new rectangle under the lock and keeps the old one to decide which messages
        // are due; the sends below run without the lock, so handlers may call back into the window
        // system.
        old = std::exchange(record->rect, target);
    }
    // Example: old (10,10)-(110,60), target (10,10)-(210,60): moved is false and resized is true
    // (width 100 to 200), so only WM_SIZE is sent.
    const bool moved = old.left != target.left || old.top != target.top;
    const bool resized = old.Width() != target.Width() || old.Height() != target.Height();
    // toDisplay is false when the display itself reported the change or when Minimise parks the
    // rectangle, so the backend is not asked to move the real window.
    if (toDisplay && (moved || resized))
        if (auto backend = CurrentBackend()) backend->SetGeometry(window, target);
    if (moved) SendMessage(window, WM_MOVE, 0, PackPoint({target.left, target.top}));
    // alwaysSize lets state changes report SIZE_MINIMIZED, SIZE_MAXIMIZED or SIZE_RESTORED even
    // when width and height are unchanged, as when parking keeps the size.
    if (resized || alwaysSize)
        SendMessage(window, WM_SIZE, static_cast<std::uintptr_t>(sizeKind),
                    PackSize(target.Width(), target.Height()));
}

bool Show(WindowId window, bool activate) {
    auto record = FindWindow(window);
    if (!record) return false;
    bool visible;
    {
        std::lock_guard lock(S().mutex);
        visible = record->visible;
        // Windows with WS_EX_NOACTIVATE are never activated by Show, whatever the caller asked
        // for.
        if (record->exStyle & WS_EX_NOACTIVATE) activate = false;
    }
    if (!visible) {
        // WM_SHOWWINDOW goes out before the flag is set and without the lock; its handler may
        // destroy the window, hence the recheck below, which returns without touching the backend.
        SendMessage(window, WM_SHOWWINDOW, 1, 0);
        {
            std::lock_guard lock(S().mutex);
            if (!FindWindowLocked(window)) return true;
            record->visible = true;
            // A newly shown window goes to the top of its band (topmost or ordinary) in the
            // z-order.
            RaiseLocked(window, ZPlace::Top);
        }
        if (auto backend = CurrentBackend()) backend->SetVisible(window, true, activate);
    }
    // Activation also happens when the window was already visible, so Show(window, true) on a
    // shown window still activates it.
    if (activate) SetActiveWindow(window);
    return true;
}

void Hide(WindowId window) {
    auto record = FindWindow(window);
    if (!record) return;
    {
        std::lock_guard lock(S().mutex);
        // Hiding a hidden window sends nothing and leaves activation alone.
        if (!record->visible) return;
    }
    SendMessage(window, WM_SHOWWINDOW, 0, 0);
    {
        std::lock_guard lock(S().mutex);
        record->visible = false;
    }
    if (auto backend = CurrentBackend()) backend->SetVisible(window, false, false);
    // When the hidden window was active, activation passes to its owner if that owner is visible
    // and not minimised; otherwise no window is made active.
    if (GetActiveWindow() == window) {
        const WindowId owner = record->owner;
        SetActiveWindow(IsWindowVisible(owner) && !IsIconic(owner) ? owner : WindowId{});
    }
}

// Built from QueryMinMaxInfo, so the window's WM_GETMINMAXINFO handler can change it; by default
// it is the work area.
Rect MaximisedRect(WindowId window) {
    const MinMaxInfo info = QueryMinMaxInfo(window);
    return Rect::FromXywh(info.maxPosition.x, info.maxPosition.y, info.maxSize.x, info.maxSize.y);
}

void Minimise(WindowId window, bool toDisplay) {
    auto record = FindWindow(window);
    if (!record) return;
    Rect parked;
    {
        std::lock_guard lock(S().mutex);
        if (record->minimised) return;
        // The normal rectangle is saved only from the normal state, so a window maximised and then
        // minimised keeps its pre-maximise rectangle; the maximised flag stays set so Restore can
        // return to it.
        if (!record->maximised) record->normalRect = record->rect;
        record->minimised = true;
        // Keeps the size: an 800x600 window is parked at (-32000,-32000)-(-31200,-31400).
        parked =
            Rect::FromXywh(kParkedPosition, kParkedPosition, record->rect.Width(), record->rect.Height());
    }
    if (toDisplay)
        if (auto backend = CurrentBackend()) backend->SetMinimised(window, true);
    // toDisplay is false so the backend never receives the parked geometry; it is told only
    // through SetMinimised.
    ApplyPlacement(window, parked, SIZE_MINIMIZED, true, false);
    if (GetActiveWindow() == window) SetActiveWindow({});
}

void Maximise(WindowId window) {
    auto record = FindWindow(window);
    if (!record) return;
    bool wasMinimised;
    {
        std::lock_guard lock(S().mutex);
        // Already maximised and showing: nothing to do. A minimised window with the maximised flag
        // falls through and is shown maximised again.
        if (record->maximised && !record->minimised) return;
        if (!record->maximised && !record->minimised) record->normalRect = record->rect;
        wasMinimised = std::exchange(record->minimised, false);
        record->maximised = true;
    }
    // The backend leaves the minimised state before the maximised rectangle is applied.
    if (wasMinimised)
        if (auto backend = CurrentBackend()) backend->SetMinimised(window, false);
    ApplyPlacement(window, MaximisedRect(window), SIZE_MAXIMIZED, true);
}

// Works in two steps: a minimised window goes back to its previous state, maximised if it was; a
// maximised one goes back to normalRect. Example: normal, maximise, minimise, restore gives
// maximised; a second restore gives the normal rectangle.
void Restore(WindowId window, bool toDisplay) {
    auto record = FindWindow(window);
    if (!record) return;
    bool wasMinimised, maximised;
    Rect normal;
    {
        std::lock_guard lock(S().mutex);
        wasMinimised = record->minimised;
        maximised = record->maximised;
        if (!wasMinimised && !maximised) return;
        record->minimised = false;
        // The maximised flag is cleared only when the window was not minimised, which gives the
        // two-step behaviour.
        if (!wasMinimised) record->maximised = maximised = false;
        normal = record->normalRect;
    }
    if (wasMinimised && toDisplay)
        if (auto backend = CurrentBackend()) backend->SetMinimised(window, false);
    if (maximised)
        ApplyPlacement(window, MaximisedRect(window), SIZE_MAXIMIZED, true);
    else
        ApplyPlacement(window, normal, SIZE_RESTORED, true);
}

}  // namespace

namespace detail {

// Defaults: maximised size and position from the work area, minimum tracking size 1x1, maximum
// tracking size the larger of screen and work area per axis. The handler edits the structure
// through the pointer in lParam; SendMessage waits for the answer, so the pointer stays valid.
MinMaxInfo QueryMinMaxInfo(WindowId window) {
    const Rect work = GetWorkArea();
    const Size screen = GetScreenSize();
    MinMaxInfo info;
    info.maxSize = {work.Width(), work.Height()};
    info.maxPosition = {work.left, work.top};
    info.minTrackSize = {1, 1};
    info.maxTrackSize = {std::max(screen.width, work.Width()), std::max(screen.height, work.Height())};
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<std::intptr_t>(&info));
    return info;
}

// The caller holds the state's lock. The front of zOrder is the top: WindowFromPoint walks it from
// the front.
void RaiseLocked(WindowId window, ZPlace place) {
    auto record = FindWindowLocked(window);
    if (!record) return;
    if (place == ZPlace::Topmost) record->exStyle |= WS_EX_TOPMOST;
    if (place == ZPlace::NoTopmost) record->exStyle &= ~WS_EX_TOPMOST;
    auto& order = S().zOrder;
    std::erase(order, window);
    auto isTopmost = [](WindowId id) {
        auto other = FindWindowLocked(id);
        return other && (other->exStyle & WS_EX_TOPMOST);
    };
    // Bottom goes to the very end regardless of the topmost style.
    if (place == ZPlace::Bottom) {
        order.push_back(window);
        return;
    }
    // Topmost windows go to the very front; others go to the first non-topmost position. Example:
    // [T1, T2, A, B] plus ordinary C gives [T1, T2, C, A, B].
    auto at = (record->exStyle & WS_EX_TOPMOST) ? order.begin()
                                                : std::find_if_not(order.begin(), order.end(), isTopmost);
    at = order.insert(at, window);
    // Owned windows stay above their owner.
    for (WindowId child : record->owned) {
        auto childRecord = FindWindowLocked(child);
        if (!childRecord || (childRecord->exStyle & WS_EX_TOPMOST) != (record->exStyle & WS_EX_TOPMOST))
            continue;
        std::erase(order, child);
        // The position is searched again because erase invalidates iterators into the order.
        at = std::find(order.begin(), order.end(), window);
        order.insert(at, child);
    }
}

}  // namespace detail

// Unknown windows give an empty rectangle; a minimised window gives its parked rectangle.
Rect GetWindowRect(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    return record ? record->rect : Rect{};
}

// No frame is subtracted: the client area is the whole window rectangle moved to the origin.
Rect GetClientRect(WindowId window) {
    const Rect rect = GetWindowRect(window);
    return {0, 0, rect.Width(), rect.Height()};
}

// The client origin is the window rectangle's top-left corner, so the conversion is a plain
// offset.
Point ClientToScreen(WindowId window, Point client) {
    const Rect rect = GetWindowRect(window);
    return {client.x + rect.left, client.y + rect.top};
}

Point ScreenToClient(WindowId window, Point screen) {
    const Rect rect = GetWindowRect(window);
    return {screen.x - rect.left, screen.y - rect.top};
}

bool SetWindowPos(WindowId window, ZPlace place, int x, int y, int width, int height, std::uint32_t flags) {
    auto record = FindWindow(window);
    if (!record) return false;
    Rect target;
    bool placeNow = true;
    int sizeKind;
    {
        std::lock_guard lock(S().mutex);
        // A minimised window is placed from its normal rectangle, so moving it does not start from
        // the parked position.
        const Rect current = record->minimised ? record->normalRect : record->rect;
        target = current;
        // Offset keeps the size: current (100,100)-(300,200) with x=0, y=50 gives
        // (0,50)-(200,150).
        if (!(flags & SWP_NOMOVE)) target = target.Offset(x - current.left, y - current.top);
        if (!(flags & SWP_NOSIZE)) {
            // Negative sizes clamp to zero, e.g. width -5 makes right equal left.
            target.right = target.left + std::max(0, width);
            target.bottom = target.top + std::max(0, height);
        }
        if (record->minimised) {
            // The placement applies once the window is restored.
            record->normalRect = target;
            placeNow = false;
        }
        // A maximised window keeps its flag when moved or sized, and its WM_SIZE reports
        // SIZE_MAXIMIZED.
        sizeKind = record->maximised ? SIZE_MAXIMIZED : SIZE_RESTORED;
        // The model's z-order changes under the same lock; the backend hears of it afterwards,
        // without the lock.
        if (!(flags & SWP_NOZORDER)) RaiseLocked(window, place);
    }
    auto backend = CurrentBackend();
    if (!(flags & SWP_NOZORDER) && backend) backend->SetStacking(window, place);
    // alwaysSize is false here, so WM_SIZE is sent only when the size really changed.
    if (placeNow) ApplyPlacement(window, target, sizeKind, false);
    // With both flags the window is shown and then hidden.
    if (flags & SWP_SHOWWINDOW) Show(window, !(flags & SWP_NOACTIVATE));
    if (flags & SWP_HIDEWINDOW) Hide(window);
    // Redraw is skipped for a minimised window, whose placement is only stored.
    if (placeNow && !(flags & SWP_NOREDRAW)) InvalidateRect(window, nullptr);
    return true;
}

bool MoveWindow(WindowId window, int x, int y, int width, int height, bool repaint) {
    // SWP_NOZORDER makes the ZPlace argument irrelevant; the window is never activated.
    return SetWindowPos(window, ZPlace::Top, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Answers the visibility before the call, not success; an unknown window answers false.
bool ShowWindow(WindowId window, int command) {
    const bool wasVisible = IsWindowVisible(window);
    if (!IsWindow(window)) return false;
    switch (command) {
        case SW_HIDE:
            Hide(window);
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            // Shown without activation first, then minimised, so a minimised window never becomes
            // the active one.
            Show(window, false);
            Minimise(window, true);
            break;
        case SW_SHOWMAXIMIZED:
            // Maximising before showing means WM_SIZE reaches a hidden window before its
            // WM_SHOWWINDOW.
            Maximise(window);
            Show(window, true);
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            Restore(window, true);
            Show(window, true);
            break;
        case SW_SHOWNOACTIVATE:
            Restore(window, true);
            Show(window, false);
            break;
        case SW_SHOWNA:
            Show(window, false);
            break;
        default:
            // Any other command shows and activates without changing the minimised or maximised
            // state.
            Show(window, true);
            break;
    }
    return wasVisible;
}

bool SetWindowOpacity(WindowId window, double opacity) {
    if (!IsWindow(window)) return false;
    auto backend = CurrentBackend();
    // Clamped to [0, 1], so 1.5 becomes 1.0; false when there is no backend or it refuses.
    return backend && backend->SetOpacity(window, std::clamp(opacity, 0.0, 1.0));
}

bool IsWindowVisible(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    return record && record->visible;
}

bool IsIconic(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    return record && record->minimised;
}

bool IsZoomed(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    // The maximised flag survives minimising, so a minimised window is not reported as zoomed.
    return record && record->maximised && !record->minimised;
}

// Answers whether the window was disabled before the call, not whether the call succeeded.
bool EnableWindow(WindowId window, bool enable) {
    const std::uint32_t style = GetWindowStyle(window);
    const bool wasDisabled = (style & WS_DISABLED) != 0;
    // Already in the requested state: no style change and no WM_ENABLE.
    if (!IsWindow(window) || wasDisabled == !enable) return wasDisabled;
    SetWindowStyle(window, enable ? style & ~WS_DISABLED : style | WS_DISABLED);
    // A disabled window gives up the mouse capture before it hears WM_ENABLE.
    if (!enable && GetCapture() == window) ReleaseCapture();
    SendMessage(window, WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

bool IsWindowEnabled(WindowId window) {
    return IsWindow(window) && !(GetWindowStyle(window) & WS_DISABLED);
}

// Walks the z-order from the top and answers the first visible, non-minimised window containing
// the point; an empty id when none does.
WindowId WindowFromPoint(Point screen) {
    std::lock_guard lock(S().mutex);
    for (WindowId id : S().zOrder) {
        auto record = FindWindowLocked(id);
        if (record && record->visible && !record->minimised && record->rect.Contains(screen)) return id;
    }
    return {};
}

namespace detail {

// State changes the display made itself (Events.cpp).
void DisplayMinimised(WindowId window, bool minimised) {
    if (minimised)
        Minimise(window, false);
    else
        Restore(window, false);
}

void DisplayPlaced(WindowId window, const Rect& screen) {
    auto record = FindWindow(window);
    if (!record) return;
    int sizeKind;
    {
        std::lock_guard lock(S().mutex);
        // Reports about a minimised window are ignored, so they do not overwrite the parked
        // rectangle.
        if (record->minimised) return;
        sizeKind = record->maximised ? SIZE_MAXIMIZED : SIZE_RESTORED;
    }
    // toDisplay is false so the display's own geometry is not sent back to it.
    ApplyPlacement(window, screen, sizeKind, false, false);
}

}  // namespace detail

}  // namespace orvane::winsys
