/*
 * Installs the X11 backend once per process, registers the window class the tests use, and opens a
 * second Xlib connection that both inspects window state and injects fake input through XTest.
 * Backend() and Driver() keep function-local statics, so only the first call does the work and
 * later calls return the same pointer, null included if opening failed. LoggedWindow builds
 * windows of that class that log their messages. The input helpers flush after each fake event so
 * it reaches the server at once.
 */
#include "X11TestSupport.h"

#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <string_view>

#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/WindowSystem.h"
#include "platform/winsys/x11/X11Backend.h"

namespace orvane::winsys::testing {

x11::X11Backend* Backend() {
    // The lambda runs once; the class is registered only when the backend opened, and the
    // shared_ptr keeps the backend alive until exit.
    static std::shared_ptr<winsys::Backend> backend = [] {
        auto opened = OpenX11Backend();
        if (opened) {
            InstallBackend(opened);
            RegisterWindowClass({"OrvaneX11Test", CS_DBLCLKS, {}, {}});
        }
        return opened;
    }();
    return static_cast<x11::X11Backend*>(backend.get());
}

bool DisplayRequired() {
    const char* value = std::getenv("ORVANE_REQUIRE_DISPLAY");
    // Only the exact value "1" counts; an unset variable or any other value gives false.
    return value && std::string_view(value) == "1";
}

Display* Driver() {
    // A null name opens the server named by DISPLAY; a failed open stays null for the whole run.
    static Display* driver = XOpenDisplay(nullptr);
    return driver;
}

LoggedWindow::LoggedWindow(Rect rect, std::uint32_t exStyle, WindowId owner, Hook hook, bool show) {
    CreateWindowParams params;
    params.className = "OrvaneX11Test";
    params.style = WS_POPUP;
    params.exStyle = exStyle;
    params.owner = owner;
    params.x = rect.left;
    params.y = rect.top;
    params.width = rect.Width();
    params.height = rect.Height();
    id_ = CreateWindow(params);
    // Installed after CreateWindow returns, so the log holds only messages sent from here on, such
    // as those ShowWindow causes.
    log_.Install(id_, std::move(hook));
    if (show) {
        ShowWindow(id_, SW_SHOW);
        WaitViewable(xwin());
    }
}

LoggedWindow::~LoggedWindow() {
    // IsWindow skips windows the test already destroyed; the pump then drains messages the
    // destruction queued while the log still exists.
    if (IsWindow(id_)) DestroyWindow(id_);
    PumpPendingMessages();
}

Window LoggedWindow::xwin() const {
    return Backend()->NativeHandle(id_);
}

bool WaitViewable(Window xwin) {
    return PumpUntil([&] {
        XWindowAttributes attributes;
        // XGetWindowAttributes returns zero for a window it cannot read, which counts as not yet
        // viewable.
        return XGetWindowAttributes(Driver(), xwin, &attributes) && attributes.map_state == IsViewable;
    });
}

void MovePointer(Point screen) {
    // Screen -1 means the pointer's current screen.
    XTestFakeMotionEvent(Driver(), -1, screen.x, screen.y, CurrentTime);
    XFlush(Driver());
}

void Click(Point screen, unsigned int button) {
    MovePointer(screen);
    XTestFakeButtonEvent(Driver(), button, True, CurrentTime);
    XTestFakeButtonEvent(Driver(), button, False, CurrentTime);
    XFlush(Driver());
}

void PressKey(unsigned long keysym, bool down) {
    // The keysym is mapped through the driver connection's keyboard map; down selects press or
    // release.
    XTestFakeKeyEvent(Driver(), XKeysymToKeycode(Driver(), keysym), down, CurrentTime);
    XFlush(Driver());
}

}  // namespace orvane::winsys::testing
