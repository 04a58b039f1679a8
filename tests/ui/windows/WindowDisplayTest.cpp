// Toolkit windows on a real X server: a click on a control, the ways a window is closed from
// outside (the window manager's delete request, SIGTERM), and how an attached window looks.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/winsys/Termination.h"
#include "platform/winsys/TestPump.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/core/UiWindow.h"
#include "ui/support/ScreenCapture.h"

namespace orvane {
namespace {

using namespace winsys;
namespace x = winsys::testing;

// The static local runs the setup once per process, and later calls reuse its result. Without a
// display backend it returns false. Animations are switched off through the environment before the
// toolkit starts.
bool StartOnDisplay() {
    static const bool started = [] {
        if (!x::Backend()) return false;
        setenv("ORVANE_NO_ANIMATIONS", "1", 1);
        StartUiToolkit();
        InitUiToolkit(orvane::testing::StartOptions(LoadDllFromMemory(RuntimeImage())));
        return true;
    }();
    return started;
}

// The main window's configuration: 800 x 430, title, Close and Min, layered at alpha 200 over
// white, shown with the opening animation.
struct MainLikeWindow {
    WindowId hwnd;
    UiWindow window;
    // Counts OnDestroy calls, so a test can check that the close sequence destroyed the window
    // exactly once.
    int destroyed = 0;

    explicit MainLikeWindow(Point at) {
        hwnd = CreateDirectUiWindow({.title = "Orvane 启动器",
                                     .x = at.x,
                                     .y = at.y,
                                     .width = 800,
                                     .height = 430,
                                     .style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX});
        window.Attach(hwnd, {.backgroundColor = 0xFFFFFF,
                             .captionFlags = kCaptionTitle | kCaptionClose | kCaptionMin,
                             .alpha = 200,
                             .backgroundFill = 1,
                             .cornerRadius = 0});
        window.OnDestroy([this](std::intptr_t) -> std::intptr_t { return ++destroyed, 0; });
    }
    // The close tests destroy the window themselves, so it is destroyed here only if it still
    // exists.
    ~MainLikeWindow() {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    void Show() {
        // Show runs the opening animation; the close animation set next is used when the window is
        // later closed.
        window.Show({.effect = 3, .value4 = 3});
        window.SetCloseAnimation({.effect = 3, .value4 = 3});
    }
};

TEST(WindowOnScreen, ARealClickRaisesTheClickEventAndTheWindowLooksRight) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    MainLikeWindow main({100, 100});
    orvane::testing::RecordingControl button;
    button.paint = 0xFF3C78D8;
    // The button covers 340..460 by 195..235, so its centre is 400,215 in the window and 500,315
    // on screen for a window at 100,100.
    button.Create(main.hwnd, 340, 195, 120, 40);
    int clicks = 0;
    button.OnClick([&](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t { return ++clicks, 0; });
    main.Show();
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(main.hwnd)));
    EXPECT_TRUE(main.window.UpdatesEnabled());
    x::Click({100 + 400, 100 + 215});
    EXPECT_TRUE(x::PumpUntil([&] { return clicks == 1; }));
    // The pointer is moved off the window before the screenshot. The pump never sees its predicate
    // true, so it runs the full 200 ms.
    x::MovePointer({5, 5});
    x::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    // The captured area 100,100 to 900,530 is exactly the 800 x 430 window.
    EXPECT_TRUE(orvane::testing::SaveScreenshot({100, 100, 900, 530}, "window_800x430.png"));
}

TEST(WindowOnScreen, DeleteRequestAndSigtermCloseThroughTheCloseSequence) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    {
        // The window manager's close request (WM_DELETE_WINDOW).
        MainLikeWindow main({120, 120});
        main.Show();
        const Window xwin = x::Backend()->NativeHandle(main.hwnd);
        ASSERT_TRUE(x::WaitViewable(xwin));
        // This builds the WM_PROTOCOLS/WM_DELETE_WINDOW client message a window manager sends when
        // the user closes a window.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = xwin;
        event.xclient.message_type = XInternAtom(x::Driver(), "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(x::Driver(), "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x::Driver(), xwin, False, NoEventMask, &event);
        XFlush(x::Driver());
        EXPECT_TRUE(x::PumpUntil([&] { return !IsWindow(main.hwnd); }));
        EXPECT_EQ(main.destroyed, 1);
    }
    {
        // SIGTERM, as a session manager or `kill` sends it.
        MainLikeWindow main({140, 140});
        int closeEvents = 0;
        main.window.OnClose([&](std::intptr_t) -> std::intptr_t { return ++closeEvents, 0; });
        main.Show();
        // The handler is set up to close this window on SIGTERM, and the process then signals
        // itself.
        CloseWindowOnTerminationSignals(main.hwnd);
        kill(getpid(), SIGTERM);
        EXPECT_TRUE(x::PumpUntil([&] { return !IsWindow(main.hwnd); }));
        // Passing an empty WindowId stops closing on termination signals, so the handler points at
        // no destroyed window afterwards.
        CloseWindowOnTerminationSignals({});
        // The close handler returned 0, so the close went ahead, and it ran exactly once.
        EXPECT_EQ(closeEvents, 1);
        EXPECT_EQ(main.destroyed, 1);
    }
}

}  // namespace
}  // namespace orvane
