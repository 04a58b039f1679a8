// Another program's windows on the display: finding a process's main window and typing into a
// window. Each call makes a connection of its own to $DISPLAY, so any thread may call, and
// nothing waits for the other program. Windows that go while they are looked at are trapped
// through the process's error handler (InstallErrorHandler, which the backend installs).
#pragma once

#include <string_view>

namespace orvane::winsys::x11 {

// The first top-level window, topmost first, whose _NET_WM_PID names the process (a window
// manager's frame stands for the client window inside it; a window that says it runs on another
// machine is not the process's), then its owners through WM_TRANSIENT_FOR up to the one that has
// none. The window's id, or 0 when no window matches or there is no display.
long FindProcessWindow(int processId);

// Sends the window a KeyPress and a KeyRelease for each character of the text (UTF-8), with the
// key and Shift state that type the character on the display's keyboard; "\r", "\n" and "\r\n"
// are Return, "\t" Tab, "\b" BackSpace. True when all were sent; false, with nothing sent, for
// window 0, a window that does not exist, or a text with a character no key types (characters
// outside the keyboard's layout cannot be typed this way). Programs that ignore synthetic key
// events (send_event set) do not see them.
bool SendTypedText(long window, std::string_view text);

}  // namespace orvane::winsys::x11
