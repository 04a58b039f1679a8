// Capture, focus, activation, key state, cursors, caret, input method, hot keys, tray icon
// and clipboard.
#include "platform/winsys/Input.h"

#include <algorithm>
#include <utility>

#include "platform/winsys/Internal.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"

namespace orvane::winsys {

using namespace detail;

namespace {

// Trays keep their callback message per window.
std::map<WindowId, std::uint32_t>& TrayCallbacks() {
    // Created on first use and never freed, so it has no destructor to run at exit. Callers lock
    // S().mutex around it.
    static auto* callbacks = new std::map<WindowId, std::uint32_t>;
    return *callbacks;
}

// Posts the leave that TrackMouseLeave asked for, once.
void PostLeaveIfTracked(WindowId window) {
    {
        std::lock_guard lock(S().mutex);
        auto record = FindWindowLocked(window);
        if (!record || !record->trackLeave || S().capture == window) return;
        record->trackLeave = false;
    }
    PostMessage(window, WM_MOUSELEAVE, 0, 0);
}

}  // namespace

namespace detail {

// Makes window active, or leaves none active when it is null. An unknown window, or the one
// already active, changes nothing. The old window gets WM_NCACTIVATE 0, then WM_ACTIVATE inactive
// naming the new one. The new window then gets the active pair naming the old one, all sent after
// the lock is released. fromDisplay means the display already moved the keyboard, so the backend
// is not asked to focus.
void Activate(WindowId window, bool fromDisplay) {
    WindowId old;
    {
        std::lock_guard lock(S().mutex);
        if (window && !FindWindowLocked(window)) return;
        old = S().active;
        if (old == window) return;
        S().active = window;
        if (window) RaiseLocked(window, ZPlace::Top);
    }
    if (old) {
        SendMessage(old, WM_NCACTIVATE, 0, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, window.ToParam());
    }
    if (window) {
        if (!fromDisplay)
            if (auto backend = CurrentBackend()) backend->Focus(window);
        SendMessage(window, WM_NCACTIVATE, 1, 0);
        SendMessage(window, WM_ACTIVATE, WA_ACTIVE, old.ToParam());
    } else if (GetFocus()) {
        SetFocus({});
    }
}

// Clears every reference the shared state holds to a dying window. Its hot keys are moved out by
// stable_partition, which keeps the survivors in order. Those hot keys and its tray icon go back
// to the backend after the lock is released.
void ForgetInputWindow(WindowId window) {
    std::vector<HotKeyRecord> hotKeys;
    bool hadTray;
    {
        std::lock_guard lock(S().mutex);
        State& s = S();
        if (s.active == window) s.active = {};
        if (s.focus == window) s.focus = {};
        if (s.capture == window) s.capture = {};
        if (s.pointerWindow == window) s.pointerWindow = {};
        if (s.lastClick.window == window) s.lastClick.valid = false;
        if (s.caret && s.caret->window == window) s.caret.reset();
        auto gone = std::stable_partition(s.hotKeys.begin(), s.hotKeys.end(),
                                          [&](const HotKeyRecord& h) { return h.window != window; });
        hotKeys.assign(gone, s.hotKeys.end());
        s.hotKeys.erase(gone, s.hotKeys.end());
        hadTray = TrayCallbacks().erase(window) > 0;
    }
    auto backend = CurrentBackend();
    if (!backend) return;
    for (const HotKeyRecord& h : hotKeys) backend->UngrabHotKey(h.modifiers, h.virtualKey);
    if (hadTray) backend->RemoveTrayIcon(window);
}

// Shows the current cursor on the capture holder, else on the window under the pointer, and does
// nothing when there is neither. A dead or null cursor id is sent with a default look.
void ApplyCursor() {
    WindowId target;
    CursorId cursor;
    CursorLook shape;
    {
        std::lock_guard lock(S().mutex);
        target = S().capture ? S().capture : S().pointerWindow;
        cursor = S().cursor;
        if (auto* record = S().cursors.Find(cursor)) shape = record->shape;
    }
    if (!target) return;
    if (auto backend = CurrentBackend()) backend->SetCursor(target, cursor, shape);
}

}  // namespace detail

// An unknown window leaves the capture as it is and returns its holder. Otherwise it returns the
// previous holder, and only a different previous holder gets WM_CAPTURECHANGED naming the new one.
WindowId SetCapture(WindowId window) {
    WindowId old;
    {
        std::lock_guard lock(S().mutex);
        if (!FindWindowLocked(window)) return S().capture;
        old = std::exchange(S().capture, window);
    }
    if (auto backend = CurrentBackend()) backend->SetPointerCapture(window);
    if (old && old != window) SendMessage(old, WM_CAPTURECHANGED, 0, window.ToParam());
    return old;
}

// Returns true even when nothing was captured. A leave refused while the window held the capture
// is posted now if the pointer is no longer over it.
bool ReleaseCapture() {
    WindowId old;
    bool pointerAway;
    {
        std::lock_guard lock(S().mutex);
        old = std::exchange(S().capture, WindowId{});
        pointerAway = S().pointerWindow != old;
    }
    if (auto backend = CurrentBackend()) backend->SetPointerCapture({});
    if (old) {
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
        if (pointerAway) PostLeaveIfTracked(old);
    }
    return true;
}

WindowId GetCapture() {
    std::lock_guard lock(S().mutex);
    return S().capture;
}

// Focusing an inactive window activates it first. An unknown window changes nothing and returns
// the current focus. WM_KILLFOCUS to the old window names the new one and comes before
// WM_SETFOCUS, which names the old.
WindowId SetFocus(WindowId window) {
    if (window && !IsWindow(window)) return GetFocus();
    if (window && GetActiveWindow() != window) Activate(window, false);
    WindowId old;
    {
        std::lock_guard lock(S().mutex);
        old = S().focus;
        if (old == window) return old;
        S().focus = window;
    }
    if (old) SendMessage(old, WM_KILLFOCUS, window.ToParam(), 0);
    if (window) SendMessage(window, WM_SETFOCUS, old.ToParam(), 0);
    return old;
}

WindowId GetFocus() {
    std::lock_guard lock(S().mutex);
    return S().focus;
}

WindowId SetActiveWindow(WindowId window) {
    const WindowId old = GetActiveWindow();
    Activate(window, false);
    return old;
}

WindowId GetActiveWindow() {
    std::lock_guard lock(S().mutex);
    return S().active;
}

bool SetForegroundWindow(WindowId window) {
    if (!IsWindow(window)) return false;
    Activate(window, false);
    return true;
}

// Bit 15 is set while the key is down and bit 0 while it is toggled, so a held, toggled key gives
// 0x8001, a negative int16. Keys outside 0 to 255 give 0.
std::int16_t GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    std::lock_guard lock(S().mutex);
    return static_cast<std::int16_t>((S().keyDown[virtualKey] ? 0x8000 : 0) |
                                     (S().keyToggled[virtualKey] ? 1 : 0));
}

std::int16_t GetAsyncKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    std::lock_guard lock(S().mutex);
    return static_cast<std::int16_t>(S().keyDown[virtualKey] ? 0x8000 : 0);
}

// Control is 1, shift 2 and alt (VK_MENU) 4, so control with shift gives 3.
std::uint32_t GetModifierKeys() {
    std::lock_guard lock(S().mutex);
    return (S().keyDown[VK_CONTROL] ? 1u : 0u) | (S().keyDown[VK_SHIFT] ? 2u : 0u) |
           (S().keyDown[VK_MENU] ? 4u : 0u);
}

// False for an unknown window. If the pointer is already elsewhere, the leave is posted at once,
// unless the window holds the capture; then ReleaseCapture posts it.
bool TrackMouseLeave(WindowId window) {
    bool away;
    {
        std::lock_guard lock(S().mutex);
        auto record = FindWindowLocked(window);
        if (!record) return false;
        record->trackLeave = true;
        away = S().pointerWindow != window;
    }
    if (away) PostLeaveIfTracked(window);
    return true;
}

std::uint32_t GetDoubleClickTime() {
    return 500;
}

// Each system cursor gets one id, made on first request and returned from then on. It is marked
// shared, so DestroyCursor refuses it.
CursorId LoadSystemCursor(SystemCursor cursor) {
    std::lock_guard lock(S().mutex);
    auto found = S().systemCursors.find(cursor);
    if (found != S().systemCursors.end()) return found->second;
    CursorLook shape;
    shape.system = cursor;
    const CursorId id = S().cursors.Add({std::move(shape), true});
    S().systemCursors.emplace(cursor, id);
    return id;
}

// Returns none unless the size is positive and the pixel count matches it, e.g. 1024 pixels for 32
// by 32.
CursorId CreateCursor(Picture picture, Point hotSpot) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return {};
    CursorLook shape;
    shape.picture = std::move(picture);
    shape.hotSpot = hotSpot;
    std::lock_guard lock(S().mutex);
    return S().cursors.Add({std::move(shape), false});
}

// Refuses unknown, shared and current cursors. A removed id reads as none from then on.
bool DestroyCursor(CursorId cursor) {
    std::lock_guard lock(S().mutex);
    auto* record = S().cursors.Find(cursor);
    if (!record || record->shared || S().cursor == cursor) return false;
    return S().cursors.Remove(cursor);
}

// A dead id leaves the cursor as it is and returns the current one; none is accepted. The look is
// reapplied only when the id changes.
CursorId SetCursor(CursorId cursor) {
    CursorId old;
    {
        std::lock_guard lock(S().mutex);
        if (cursor && !S().cursors.Find(cursor)) return S().cursor;
        old = std::exchange(S().cursor, cursor);
    }
    if (old != cursor) ApplyCursor();
    return old;
}

CursorId GetCursor() {
    std::lock_guard lock(S().mutex);
    return S().cursor;
}

// The backend's position wins; the stored position is used only without a backend.
Point GetCursorPos() {
    if (auto backend = CurrentBackend()) return backend->CursorPos();
    std::lock_guard lock(S().mutex);
    return S().cursorPos;
}

namespace {

// Copies the caret under the lock and passes its rectangle, in the caret window's client
// coordinates, to the backend outside it.
void ShowInputSpot() {
    std::optional<CaretRecord> caret;
    {
        std::lock_guard lock(S().mutex);
        caret = S().caret;
    }
    if (!caret) return;
    if (auto backend = CurrentBackend())
        backend->SetInputSpot(caret->window, Rect::FromXywh(caret->position.x, caret->position.y,
                                                            caret->size.width, caret->size.height));
}

}  // namespace

// There is one caret in all. Creating one replaces any caret, on this or another window, and
// starts it at the client origin.
bool CreateCaret(WindowId window, Size size) {
    {
        std::lock_guard lock(S().mutex);
        if (!FindWindowLocked(window)) return false;
        S().caret = CaretRecord{window, size, {}};
    }
    ShowInputSpot();
    return true;
}

bool SetCaretPos(Point client) {
    {
        std::lock_guard lock(S().mutex);
        if (!S().caret) return false;
        S().caret->position = client;
    }
    ShowInputSpot();
    return true;
}

// The backend is not told, so its input spot stays where it was last set.
bool DestroyCaret() {
    std::lock_guard lock(S().mutex);
    if (!S().caret) return false;
    S().caret.reset();
    return true;
}

std::optional<Point> GetCaretPos() {
    std::lock_guard lock(S().mutex);
    if (!S().caret) return std::nullopt;
    return S().caret->position;
}

bool SetInputMethodEnabled(WindowId window, bool enabled) {
    if (!IsWindow(window)) return false;
    if (auto backend = CurrentBackend()) backend->SetInputMethodEnabled(window, enabled);
    return true;
}

// Refused when the window already uses this id or any window holds the same combination. The
// backend grab happens outside the lock, and the record is added only after it succeeds.
bool RegisterHotKey(WindowId window, int id, std::uint32_t modifiers, int virtualKey) {
    {
        std::lock_guard lock(S().mutex);
        if (!FindWindowLocked(window)) return false;
        for (const HotKeyRecord& h : S().hotKeys)
            if ((h.window == window && h.id == id) ||
                (h.modifiers == modifiers && h.virtualKey == virtualKey))
                return false;
    }
    auto backend = CurrentBackend();
    if (!backend || !backend->GrabHotKey(modifiers, virtualKey)) return false;
    std::lock_guard lock(S().mutex);
    S().hotKeys.push_back({window, id, modifiers, virtualKey});
    return true;
}

// Only the window that registered the id can remove it. The combination is released outside the
// lock.
bool UnregisterHotKey(WindowId window, int id) {
    HotKeyRecord removed;
    {
        std::lock_guard lock(S().mutex);
        auto found = std::find_if(S().hotKeys.begin(), S().hotKeys.end(),
                                  [&](const HotKeyRecord& h) { return h.window == window && h.id == id; });
        if (found == S().hotKeys.end()) return false;
        removed = *found;
        S().hotKeys.erase(found);
    }
    if (auto backend = CurrentBackend()) backend->UngrabHotKey(removed.modifiers, removed.virtualKey);
    return true;
}

// The icon's picture is copied out under the lock; an unknown icon id sends no picture. The
// callback message is recorded only when the backend accepts, and a later call replaces it.
bool SetTrayIcon(WindowId window, std::uint32_t callbackMessage, IconId icon, std::string_view tip) {
    std::optional<Picture> picture;
    {
        std::lock_guard lock(S().mutex);
        if (!FindWindowLocked(window)) return false;
        if (auto* found = S().icons.Find(icon)) picture = *found;
    }
    auto backend = CurrentBackend();
    if (!backend || !backend->SetTrayIcon(window, picture ? &*picture : nullptr, std::string(tip)))
        return false;
    std::lock_guard lock(S().mutex);
    TrayCallbacks()[window] = callbackMessage;
    return true;
}

// False when the window has no recorded tray icon. The record goes before the backend is told.
bool RemoveTrayIcon(WindowId window) {
    {
        std::lock_guard lock(S().mutex);
        if (TrayCallbacks().erase(window) == 0) return false;
    }
    if (auto backend = CurrentBackend()) backend->RemoveTrayIcon(window);
    return true;
}

namespace detail {

std::uint32_t TrayCallbackOf(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto found = TrayCallbacks().find(window);
    return found == TrayCallbacks().end() ? 0 : found->second;
}

}  // namespace detail

bool SetClipboardText(std::string_view utf8) {
    auto backend = CurrentBackend();
    return backend && backend->SetClipboardText(std::string(utf8));
}

std::optional<std::string> GetClipboardText() {
    auto backend = CurrentBackend();
    return backend ? backend->ClipboardText() : std::nullopt;
}

}  // namespace orvane::winsys
