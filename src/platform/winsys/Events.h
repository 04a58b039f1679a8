// What a display backend reports. Each routine turns an event into the window system's
// messages and state changes; coordinates are screen coordinates, times the display's
// milliseconds. Call them on the backend's thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/winsys/Geometry.h"
#include "platform/winsys/Ids.h"

namespace orvane::winsys::events {

// Modifier keys held when the event happened.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

enum class Button { Left = 1, Middle = 2, Right = 3 };

void PointerMoved(WindowId window, Point screen, Modifiers modifiers, std::uint32_t time);
void ButtonChanged(WindowId window, Button button, bool down, Point screen, Modifiers modifiers,
                   std::uint32_t time);
// `delta` in wheel units of 120 per notch, positive away from the user.
void Wheel(WindowId window, int delta, bool horizontal, Point screen, Modifiers modifiers,
           std::uint32_t time);
void PointerLeft(WindowId window);
// A key press or release with the text it typed (UTF-16, may be empty).
void Key(WindowId window, int virtualKey, bool down, int scanCode, std::u16string text, Modifiers modifiers,
         std::uint32_t time);
// Text the input method committed without a key of its own.
void Text(WindowId window, std::u16string text, std::uint32_t time);

// The display gave the keyboard to one of our windows (none: to something else).
void FocusMovedTo(WindowId window);
// A press outside a popup that holds the pointer: the popup loses activation.
void PressedOutside(WindowId popup);
// The window manager moved or resized the window (its rectangle on screen).
void Configured(WindowId window, const Rect& screen);
void Exposed(WindowId window, const Rect& client);
void CloseRequested(WindowId window);
void MinimisedChanged(WindowId window, bool minimised);
void HotKeyPressed(std::uint32_t modifiers, int virtualKey);
void TrayClicked(WindowId window, std::uint32_t mouseMessage);

}  // namespace orvane::winsys::events
