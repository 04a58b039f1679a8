// A show that fades dispatches the window's messages while it fades. The pages the first frame
// does not show are made after it; a request met during the fade must still find them.
#include <gtest/gtest.h>

#include <string>

#include "ProgramUnderTest.h"
#include "app/pages/ControlCatalogue.h"

// Last: Xlib defines plain macro names.
#include <X11/Xlib.h>

namespace orvane::e2e {
namespace {

// Owns the screen's compositing-manager selection, as a running compositor would: the program's
// window then fades in and out.
class CompositorStandIn {
  public:
    explicit CompositorStandIn(const XServer& server) : display_(XOpenDisplay(server.Display().c_str())) {
        if (!display_) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        const Atom selection = XInternAtom(display_, "_NET_WM_CM_S0", False);
        XSetSelectionOwner(display_, selection, window_, CurrentTime);
        XSync(display_, False);
        owns_ = XGetSelectionOwner(display_, selection) == window_;
    }
    ~CompositorStandIn() {
        if (!display_) return;
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    CompositorStandIn(const CompositorStandIn&) = delete;
    CompositorStandIn& operator=(const CompositorStandIn&) = delete;

    bool Owns() const { return owns_; }

  private:
    Display* display_;
    Window window_ = 0;
    bool owns_ = false;
};

TEST(FadingShow, ADumpAskedBeforeTheShowListsEveryControlMade) {
    XServer server;
    CompositorStandIn compositor(server);
    ASSERT_TRUE(compositor.Owns());
    ProgramUnderTest program(server);
    program.SetEnvironment("ORVANE_NO_ANIMATIONS=0");
    ASSERT_TRUE(program.Start()) << program.Failure();
    // Asked while the program is still starting: the request waits for the window and is
    // answered by the first dispatch of the fading show.
    const auto dump = program.TakeDump();
    ASSERT_TRUE(dump) << program.Failure();
    for (const ControlEntry& entry : MainControlCatalogue()) {
        if (!entry.control) continue;
        EXPECT_NE(dump->Control(entry.name), nullptr) << entry.name << "\n" << dump->text;
    }
    // And the start goes on as without the fade.
    ASSERT_TRUE(program.WaitForSettledWelcome()) << program.Failure();
}

}  // namespace
}  // namespace orvane::e2e
