// Mouse capture, keyboard focus and activation, key state, cursors, the caret and the input
// method, mouse-leave tracking, hot keys and the clipboard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/winsys/Backend.h"
#include "platform/winsys/Message.h"

namespace orvane::winsys {

// Mouse capture: every mouse message goes to the capturing window, in its client coordinates.
// Changing it sends WM_CAPTURECHANGED (lParam: the new capture) to the window that loses it.
WindowId SetCapture(WindowId window);
bool ReleaseCapture();
WindowId GetCapture();

// Keyboard focus: WM_KILLFOCUS (wParam: the new focus) to the old window, WM_SETFOCUS (wParam:
// the old focus) to the new one. Answers the previous focus.
WindowId SetFocus(WindowId window);
WindowId GetFocus();

// Activation: WM_NCACTIVATE and WM_ACTIVATE (WA_INACTIVE, lParam: the window being activated)
// to the window that loses it, then WM_NCACTIVATE and WM_ACTIVATE (WA_ACTIVE, lParam: the
// window deactivated) to the new one, whose default handling takes the focus.
WindowId SetActiveWindow(WindowId window);
WindowId GetActiveWindow();
bool SetForegroundWindow(WindowId window);

// Key state as the last input left it: high bit set while down, low bit toggled by presses.
std::int16_t GetKeyState(int virtualKey);
std::int16_t GetAsyncKeyState(int virtualKey);
// Ctrl 1, Shift 2, Alt 4 while held.
std::uint32_t GetModifierKeys();

// Posts WM_MOUSELEAVE once when the pointer leaves the window (at once when it is not over
// it). The leave is held back while the window captures the mouse.
bool TrackMouseLeave(WindowId window);
std::uint32_t GetDoubleClickTime();

// Cursors. A system cursor's id is shared and never destroyed.
CursorId LoadSystemCursor(SystemCursor cursor);
CursorId CreateCursor(Picture picture, Point hotSpot);
bool DestroyCursor(CursorId cursor);
// Shows the cursor over the window under the pointer (or the capturing window); answers the
// previous one.
CursorId SetCursor(CursorId cursor);
CursorId GetCursor();
Point GetCursorPos();

// The caret is only a position here: the input method shows its composition there.
bool CreateCaret(WindowId window, Size size);
bool SetCaretPos(Point client);
bool DestroyCaret();
std::optional<Point> GetCaretPos();
// Per-window switch of the input method (off for password fields).
bool SetInputMethodEnabled(WindowId window, bool enabled);

// Global hot keys: WM_HOTKEY (wParam id, lParam modifiers | key << 16) to the window.
bool RegisterHotKey(WindowId window, int id, std::uint32_t modifiers, int virtualKey);
bool UnregisterHotKey(WindowId window, int id);

// The notification-area icon of a window: its events arrive as `callbackMessage` (lParam:
// the mouse message).
bool SetTrayIcon(WindowId window, std::uint32_t callbackMessage, IconId icon, std::string_view tip);
bool RemoveTrayIcon(WindowId window);

bool SetClipboardText(std::string_view utf8);
std::optional<std::string> GetClipboardText();

}  // namespace orvane::winsys
