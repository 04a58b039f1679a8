// The X11 backend installed once per test program on the test thread, a second connection
// that plays the user (XTest) and looks at the screen, and windows that record messages.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "../TestPump.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/x11/X11BackendImpl.h"

namespace orvane::winsys::testing {

// Null when there is no X server.
x11::X11Backend* Backend();
Display* Driver();

// True when the runner provided an X server and said so (ORVANE_REQUIRE_DISPLAY=1, as scripts/test
// sets it): a server that cannot be reached is then a fault, not a reason to skip.
bool DisplayRequired();

// Skips the test without an X server, or fails it when the runner promised one.
#define ORVANE_REQUIRE_DISPLAY()                                                                            \
    if (!::orvane::winsys::testing::Backend()) {                                                            \
        if (::orvane::winsys::testing::DisplayRequired()) FAIL() << "no X server, though one was provided"; \
        GTEST_SKIP() << "no X server";                                                                      \
    }

// A shown window whose procedure logs what it receives (then `hook`, whose nonzero answer is
// the result, else the default handling). Destroyed with the object.
class LoggedWindow {
  public:
    using Hook = MessageLog::Hook;
    LoggedWindow(Rect rect, std::uint32_t exStyle = 0, WindowId owner = {}, Hook hook = {}, bool show = true);
    ~LoggedWindow();
    WindowId id() const { return id_; }
    Window xwin() const;
    std::vector<Received> Of(std::uint32_t message) const { return log_.Of(message); }
    bool Got(std::uint32_t message) const { return !Of(message).empty(); }

  private:
    WindowId id_;
    MessageLog log_;
};

// Waits until the server shows the window (pumping meanwhile).
bool WaitViewable(Window xwin);

// The user's hands, through the driver connection.
void MovePointer(Point screen);
void Click(Point screen, unsigned int button = 1);
void PressKey(unsigned long keysym, bool down);

}  // namespace orvane::winsys::testing
