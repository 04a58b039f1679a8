// Display events turned into messages: pointer and keys routed to the capturing or focused
// window, double-clicks made from two presses, activation and placement from the display.
#include "platform/winsys/Events.h"

#include <cstdlib>

#include "platform/winsys/Input.h"
#include "platform/winsys/Internal.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"

namespace orvane::winsys::events {

using namespace detail;

namespace {

// Half the size of the rectangle within which a second press counts as a double-click.
constexpr int kDoubleClickSlop = 2;

// Each event's modifiers overwrite the table's Shift, Control and Alt entries. MouseKeysLocked and
// Key's system-key test therefore follow the display even if a modifier's own key event never
// arrived.
void SyncModifiersLocked(const Modifiers& modifiers) {
    S().keyDown[VK_SHIFT] = modifiers.shift;
    S().keyDown[VK_CONTROL] = modifiers.control;
    S().keyDown[VK_MENU] = modifiers.alt;
}

std::uintptr_t MouseKeysLocked() {
    const bool* down = S().keyDown;
    return (down[VK_LBUTTON] ? MK_LBUTTON : 0) | (down[VK_RBUTTON] ? MK_RBUTTON : 0) |
           (down[VK_MBUTTON] ? MK_MBUTTON : 0) | (down[VK_SHIFT] ? MK_SHIFT : 0) |
           (down[VK_CONTROL] ? MK_CONTROL : 0);
}

struct MouseTarget {
    WindowId window;
    Point client;
    std::uint32_t classStyle = 0;
};

// The capturing window takes every mouse message; a disabled window takes none.
std::optional<MouseTarget> TargetLocked(WindowId window, Point screen) {
    // Client coordinates are the screen point minus the target's top-left corner: screen (110,
    // 220) on a window at (100, 200) gives (10, 20). Under capture they are relative to the
    // capturing window even when the pointer is outside it, so they can go negative.
    const WindowId target = S().capture ? S().capture : window;
    auto record = FindWindowLocked(target);
    if (!record || (record->style & WS_DISABLED)) return std::nullopt;
    return MouseTarget{
        target, {screen.x - record->rect.left, screen.y - record->rect.top}, record->classStyle};
}

void Post(WindowId window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam, Point screen,
          std::uint32_t time, std::u16string text = {}) {
    Message m = MakeMessage(window, message, wParam, lParam);
    m.time = time;
    m.point = screen;
    m.text = std::move(text);
    Enqueue(window, std::move(m), true);
}

// Notes which window the pointer is over; the window it left gets its tracked leave.
void NotePointerWindow(WindowId window, Point screen) {
    WindowId left;
    bool changed;
    {
        std::lock_guard lock(S().mutex);
        S().cursorPos = screen;
        // While the mouse is captured the display reports every move on the capturing window.
        const WindowId over = S().capture == window && S().capture ? WindowId{} : window;
        WindowId under = over;
        // With no usable reported window, the first visible, non-minimised window in zOrder whose
        // rectangle contains the point counts as under the pointer. If none is found, the pointer
        // window stays empty.
        if (!under) {
            for (WindowId id : S().zOrder) {
                auto record = FindWindowLocked(id);
                if (record && record->visible && !record->minimised && record->rect.Contains(screen)) {
                    under = id;
                    break;
                }
            }
        }
        left = S().pointerWindow;
        changed = left != under;
        S().pointerWindow = under;
    }
    if (!changed) return;
    // The lock was released between the two blocks, so the left window's record is looked up
    // again; it may have gone in between.
    if (left) {
        std::lock_guard lock(S().mutex);
        auto record = FindWindowLocked(left);
        // A leave is owed only to a window that asked for one and does not hold the capture.
        // Clearing trackLeave makes each request good for one leave message.
        if (!record || !record->trackLeave || S().capture == left)
            left = {};
        else
            record->trackLeave = false;
    }
    if (left) PostMessage(left, WM_MOUSELEAVE, 0, 0);
    ApplyCursor();
}

int ButtonKey(Button button) {
    switch (button) {
        case Button::Left:
            return VK_LBUTTON;
        case Button::Middle:
            return VK_MBUTTON;
        default:
            return VK_RBUTTON;
    }
}

std::uint32_t ButtonMessage(Button button, bool down, bool doubleClick) {
    const std::uint32_t base = button == Button::Left    ? WM_LBUTTONDOWN
                               : button == Button::Right ? WM_RBUTTONDOWN
                                                         : WM_MBUTTONDOWN;
    // Down, up and double-click are base, base + 1 and base + 2: a middle-button release is 0x0207
    // + 1 = 0x0208.
    return down ? (doubleClick ? base + 2 : base) : base + 1;
}

// A second press of the same button on the same window, soon and near enough, is a
// double-click when the window's class asks for them; a third press starts over.
bool IsDoubleClickLocked(const MouseTarget& target, Button button, Point screen, std::uint32_t time) {
    ClickMemory& last = S().lastClick;
    // With a slop of 2, a first press at (100, 100) pairs with a second at (102, 98) but not with
    // one at (103, 100).
    const bool twice = last.valid && last.window == target.window &&
                       last.button == static_cast<int>(button) && time - last.time <= GetDoubleClickTime() &&
                       std::abs(screen.x - last.point.x) <= kDoubleClickSlop &&
                       std::abs(screen.y - last.point.y) <= kDoubleClickSlop;
    // A qualifying pair is consumed even when the class lacks CS_DBLCLKS. The third press of a
    // fast triple is therefore recorded as a fresh first press instead of pairing with the second.
    if (twice) {
        last.valid = false;
        return (target.classStyle & CS_DBLCLKS) != 0;
    }
    last = {target.window, static_cast<int>(button), time, screen, true};
    return false;
}

}  // namespace

void PointerMoved(WindowId window, Point screen, Modifiers modifiers, std::uint32_t time) {
    NotePointerWindow(window, screen);
    std::optional<MouseTarget> target;
    std::uintptr_t keys;
    {
        std::lock_guard lock(S().mutex);
        SyncModifiersLocked(modifiers);
        target = TargetLocked(window, screen);
        keys = MouseKeysLocked();
    }
    if (target) Post(target->window, WM_MOUSEMOVE, keys, PackPoint(target->client), screen, time);
}

void ButtonChanged(WindowId window, Button button, bool down, Point screen, Modifiers modifiers,
                   std::uint32_t time) {
    NotePointerWindow(window, screen);
    std::optional<MouseTarget> target;
    std::uintptr_t keys;
    bool doubleClick = false;
    bool activate = false;
    {
        std::lock_guard lock(S().mutex);
        SyncModifiersLocked(modifiers);
        // The button's entry is updated before MouseKeysLocked runs, so a press's flags include
        // its own button and a release's flags exclude it.
        S().keyDown[ButtonKey(button)] = down;
        target = TargetLocked(window, screen);
        keys = MouseKeysLocked();
        if (target && down) {
            doubleClick = IsDoubleClickLocked(*target, button, screen, time);
            auto record = FindWindowLocked(target->window);
            // record is non-null here because TargetLocked found it under the same lock. Nothing
            // is activated while the mouse is captured or when the target is already active.
            activate = !S().capture && S().active != target->window && !(record->exStyle & WS_EX_NOACTIVATE);
        }
    }
    if (!target) return;
    // A press activates the window it lands on before the window sees it.
    if (activate) Activate(target->window, false);
    Post(target->window, ButtonMessage(button, down, doubleClick), keys, PackPoint(target->client), screen,
         time);
}

void Wheel(WindowId window, int delta, bool horizontal, Point screen, Modifiers modifiers,
           std::uint32_t time) {
    NotePointerWindow(window, screen);
    std::optional<MouseTarget> target;
    std::uintptr_t keys;
    {
        std::lock_guard lock(S().mutex);
        SyncModifiersLocked(modifiers);
        target = TargetLocked(window, screen);
        keys = MouseKeysLocked();
    }
    if (!target) return;
    // The delta keeps its sign in 16 bits: -120 becomes 0xFF88 in the high word, above the
    // mouse-key flags. Unlike button messages, lParam is the screen point.
    const auto wParam = keys | (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(delta)) << 16);
    Post(target->window, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, wParam, PackPoint(screen), screen,
         time);
}

void PointerLeft(WindowId window) {
    bool post = false;
    {
        std::lock_guard lock(S().mutex);
        // The pointer window is cleared only when it is this window. A late leave from a window
        // the pointer has already left therefore does not undo NotePointerWindow's newer choice.
        if (S().pointerWindow == window) S().pointerWindow = {};
        auto record = FindWindowLocked(window);
        if (record && record->trackLeave && S().capture != window) {
            record->trackLeave = false;
            post = true;
        }
    }
    if (post) PostMessage(window, WM_MOUSELEAVE, 0, 0);
}

void Key(WindowId window, int virtualKey, bool down, int scanCode, std::u16string text, Modifiers modifiers,
         std::uint32_t time) {
    WindowId target;
    // lParam holds a repeat count of 1 in the low bits and the scan code in bits 16 to 23. Bit 30
    // is set when the key was already down, and bits 30 and 31 on a release.
    std::intptr_t lParam = 1 | (static_cast<std::intptr_t>(scanCode & 0xFF) << 16);
    bool system;
    Point screen;
    {
        std::lock_guard lock(S().mutex);
        SyncModifiersLocked(modifiers);
        // Keys go to the focus window while it exists; otherwise they go to the window the display
        // reported them on.
        target = FindWindowLocked(S().focus) ? S().focus : window;
        auto record = FindWindowLocked(target);
        if (!record || (record->style & WS_DISABLED)) return;
        const int vk = virtualKey & 0xFF;
        const bool wasDown = S().keyDown[vk];
        // The toggle flips on fresh presses only, so auto-repeat of a held key does not flip it
        // again.
        if (down && !wasDown) S().keyToggled[vk] = !S().keyToggled[vk];
        S().keyDown[vk] = down;
        if (vk == VK_MENU) modifiers.alt = down;
        if (wasDown) lParam |= std::intptr_t{1} << 30;
        if (!down) lParam |= (std::intptr_t{1} << 30) | (std::intptr_t{1} << 31);
        // A system key message needs Alt without Control. Pressing Alt itself sets alt first, so
        // it posts WM_SYSKEYDOWN, while Ctrl+Alt+key stays WM_KEYDOWN. Text rides only on key-down
        // messages.
        system = modifiers.alt && !modifiers.control;
        screen = S().cursorPos;
    }
    const std::uint32_t message =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    Post(target, message, static_cast<std::uintptr_t>(virtualKey), lParam, screen, time,
         down ? std::move(text) : std::u16string());
}

void Text(WindowId window, std::u16string text, std::uint32_t time) {
    if (text.empty()) return;
    WindowId target;
    Point screen;
    {
        std::lock_guard lock(S().mutex);
        target = FindWindowLocked(S().focus) ? S().focus : window;
        screen = S().cursorPos;
    }
    // Committed input-method text arrives as a key-down of VK_PROCESSKEY with repeat count 1 and
    // the text attached, routed the same way as keys.
    Post(target, WM_KEYDOWN, VK_PROCESSKEY, 1, screen, time, std::move(text));
}

void FocusMovedTo(WindowId window) {
    if (window && !IsWindow(window)) window = {};
    Activate(window, true);
}

void PressedOutside(WindowId popup) {
    // Activation is cleared only when the popup is the active window or no popup was given; a
    // press outside an inactive popup changes nothing.
    if (GetActiveWindow() == popup || !popup) Activate({}, true);
}

void Configured(WindowId window, const Rect& screen) {
    DisplayPlaced(window, screen);
}

void Exposed(WindowId window, const Rect& client) {
    InvalidateRect(window, &client);
}

void CloseRequested(WindowId window) {
    // A close request goes through WM_SYSCOMMAND with SC_CLOSE rather than WM_CLOSE, so it reaches
    // the window's own system-command handling.
    PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void MinimisedChanged(WindowId window, bool minimised) {
    DisplayMinimised(window, minimised);
}

void HotKeyPressed(std::uint32_t modifiers, int virtualKey) {
    std::optional<HotKeyRecord> hit;
    {
        std::lock_guard lock(S().mutex);
        // With duplicate grabs the loop keeps the last match. The record is copied so that posting
        // happens after the lock is released.
        for (const HotKeyRecord& h : S().hotKeys)
            if (h.modifiers == modifiers && h.virtualKey == virtualKey) hit = h;
    }
    if (hit)
        PostMessage(hit->window, WM_HOTKEY, static_cast<std::uintptr_t>(hit->id),
                    static_cast<std::intptr_t>(modifiers | (static_cast<std::uint32_t>(virtualKey) << 16)));
}

void TrayClicked(WindowId window, std::uint32_t mouseMessage) {
    // Nothing is posted for a window whose callback message is 0; otherwise wParam is 1 and lParam
    // is the mouse message of the click.
    if (const std::uint32_t callback = TrayCallbackOf(window)) PostMessage(window, callback, 1, mouseMessage);
}

}  // namespace orvane::winsys::events
