// Popups, the clipboard, hot keys and the tray icon through a real X server.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <sys/socket.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "X11TestSupport.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Termination.h"
#include "platform/winsys/x11/X11Backend.h"

namespace orvane::winsys {
namespace {

using namespace testing;

constexpr std::uint32_t kPopupStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;

// Like the toolkit's menus and drop-downs: losing activation closes the popup.
std::intptr_t ClosesWhenDeactivated(WindowId w, std::uint32_t m, std::uintptr_t wp, std::intptr_t) {
    // The low word of wParam carries the activation state. Posting WM_CLOSE instead of closing
    // here lets the activation message return first; the window is only closed once a later pump
    // takes the posted message.
    if (m == WM_ACTIVATE && (wp & 0xFFFF) == WA_INACTIVE) PostMessage(w, WM_CLOSE, 0, 0);
    return 0;
}

TEST(X11Popup, APressOutsideClosesIt) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow owner(Rect::FromXywh(100, 100, 300, 200));
    LoggedWindow popup(Rect::FromXywh(150, 150, 100, 80), kPopupStyle, owner.id(), ClosesWhenDeactivated);
    // The popup is the last window shown, so it takes activation from its owner.
    ASSERT_EQ(GetActiveWindow(), popup.id());
    // Pointer and keyboard go to the popup while it is up.
    ASSERT_TRUE(PumpUntil([&] {
        // The driver is a separate client, so its own grab attempt reports AlreadyGrabbed exactly
        // while the backend holds the pointer grab; retrying while pumping waits until that grab
        // is in place.
        return XGrabPointer(Driver(), DefaultRootWindow(Driver()), False, ButtonPressMask, GrabModeAsync,
                            GrabModeAsync, None, None, CurrentTime) == AlreadyGrabbed;
    }));
    // (10, 10) lies outside both the owner (100..400, 100..300) and the popup (150..250,
    // 150..230).
    Click({10, 10});  // on the bare desktop
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(popup.id()); }));
    const auto deactivation = popup.Of(WM_ACTIVATE);
    ASSERT_FALSE(deactivation.empty());
    // The lParam of WM_ACTIVATE names the window taking activation; zero here means none of ours
    // took it.
    EXPECT_EQ(deactivation.back().lParam, 0);
    EXPECT_FALSE(owner.Got(WM_LBUTTONDOWN));  // the press went nowhere else
    // The grabs went with it.
    ASSERT_TRUE(PumpUntil([&] {
        // Success now proves no other client holds the pointer. The grab is released at once so
        // the driver does not keep it for later tests.
        const bool free = XGrabPointer(Driver(), DefaultRootWindow(Driver()), False, ButtonPressMask,
                                       GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
        if (free) XUngrabPointer(Driver(), CurrentTime);
        return free;
    }));
}

TEST(X11Popup, APressOnTheOwnerClosesItAndReachesTheOwner) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow owner(Rect::FromXywh(100, 100, 300, 200));
    LoggedWindow popup(Rect::FromXywh(150, 150, 100, 80), kPopupStyle, owner.id(), ClosesWhenDeactivated);
    // (350, 250) falls inside the owner but outside the popup, so the press both deactivates the
    // popup and is delivered to the owner.
    Click({350, 250});
    ASSERT_TRUE(PumpUntil([&] { return !IsWindow(popup.id()) && owner.Got(WM_LBUTTONUP); }));
    // The popup's last activation message names the owner as the window taking activation.
    EXPECT_EQ(WindowId::FromParam(popup.Of(WM_ACTIVATE).back().lParam), owner.id());
    // A press inside a popup stays with it.
    LoggedWindow second(Rect::FromXywh(150, 150, 100, 80), kPopupStyle, owner.id(), ClosesWhenDeactivated);
    // The second popup's top-left is (150, 150), so this press lands at client point (10, 10).
    Click({160, 160});
    ASSERT_TRUE(PumpUntil([&] { return second.Got(WM_LBUTTONUP); }));
    EXPECT_TRUE(IsWindow(second.id()));
    EXPECT_EQ(UnpackPoint(second.Of(WM_LBUTTONDOWN)[0].lParam), (Point{10, 10}));
}

// Another program reading the clipboard: asks for UTF8_STRING and waits for the answer.
std::string ReadClipboardAsAnotherProgram() {
    // A connection of its own plays a different client; the 1x1 window is only there to receive
    // the converted selection.
    Display* other = XOpenDisplay(nullptr);
    Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(other, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(other, "UTF8_STRING", False);
    const Atom property = XInternAtom(other, "TEST_SELECTION", False);
    // This asks the clipboard owner to write its text as UTF8_STRING into TEST_SELECTION on our
    // window; the answer comes back as a SelectionNotify event.
    XConvertSelection(other, clipboard, utf8, property, window, CurrentTime);
    XFlush(other);
    std::string text;
    XEvent event;
    for (;;) {
        XNextEvent(other, &event);
        if (event.type != SelectionNotify) continue;
        // A property of None means the owner refused the conversion or there is no owner, so the
        // function returns an empty string.
        if (event.xselection.property == None) break;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        // Delete is True so the property is removed once read. The length is counted in 32-bit
        // units, so up to 4 MiB is taken in one call. For 8-bit data, count is the byte count.
        XGetWindowProperty(other, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                           &after, &data);
        if (data) {
            text.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        break;
    }
    XDestroyWindow(other, window);
    XCloseDisplay(other);
    return text;
}

TEST(X11Clipboard, AnotherProgramReadsOurText) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(SetClipboardText("启动游戏"));
    EXPECT_EQ(GetClipboardText(), "启动游戏");
    // SetClipboardText made the backend the owner, and it can only answer the request while this
    // thread pumps. The reader therefore runs on another thread, and wait_for(0) polls it without
    // blocking.
    auto read = std::async(std::launch::async, ReadClipboardAsAnotherProgram);
    ASSERT_TRUE(
        PumpUntil([&] { return read.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(read.get(), "启动游戏");
}

TEST(X11Clipboard, WeReadAnotherProgramsText) {
    ORVANE_REQUIRE_DISPLAY();
    std::promise<void> owning;
    // This thread plays a client that owns CLIPBOARD and answers selection requests.
    std::thread other([&] {
        Display* d = XOpenDisplay(nullptr);
        Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
        const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
        XSetSelectionOwner(d, clipboard, window, CurrentTime);
        // XSync makes sure the server has recorded the ownership before the promise lets the main
        // thread ask for the text.
        XSync(d, False);
        owning.set_value();
        const std::string text = "外部文本";
        XEvent event;
        for (bool answered = false; !answered;) {
            XNextEvent(d, &event);
            if (event.type != SelectionRequest) continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            // The reply starts zeroed, so any other target is answered with property None, which
            // is a refusal. The loop keeps serving until a UTF8_STRING request has been answered.
            if (request.target == utf8) {
                XChangeProperty(d, request.requestor, request.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
                reply.xselection.property = request.property;
                answered = true;
            }
            // Sending SelectionNotify to the requestor completes the exchange for this request,
            // whether it was served or refused.
            XSendEvent(d, request.requestor, False, NoEventMask, &reply);
            XSync(d, False);
        }
        XDestroyWindow(d, window);
        XCloseDisplay(d);
    });
    owning.get_future().wait();
    EXPECT_EQ(GetClipboardText(), "外部文本");
    // The thread only ends after answering a UTF8_STRING request, so join returns once
    // GetClipboardText has been served.
    other.join();
}

TEST(X11Cursor, ThePointerShowsTheCursorSetOverOurWindow) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(100, 100, 100, 100));
    MovePointer({150, 150});
    ASSERT_TRUE(PumpUntil([&] { return window.Got(WM_MOUSEMOVE); }));
    // The picture is 3 by 2, six pixels, with its hot spot at (1, 1); these are the values the
    // check below looks for.
    const CursorId cursor = CreateCursor({3, 2, std::vector<std::uint32_t>(6, 0xFF000000)}, {1, 1});
    SetCursor(cursor);
    // XFixes reports the cursor the server is showing now, recognised here by its size and hot
    // spot.
    EXPECT_TRUE(PumpUntil([&] {
        XFixesCursorImage* image = XFixesGetCursorImage(Driver());
        const bool ours = image && image->width == 3 && image->height == 2 && image->xhot == 1;
        if (image) XFree(image);
        return ours;
    }));
    // The arrow replaces the custom cursor before it is destroyed, so the window is not left
    // pointing at it.
    SetCursor(LoadSystemCursor(SystemCursor::Arrow));
    DestroyCursor(cursor);
}

// A backend makes no cursor before its first idle moment: one asked for earlier is defined then.
TEST(X11Cursor, ACursorAskedForBeforeTheFirstIdleIsDefinedThere) {
    ORVANE_REQUIRE_DISPLAY();
    // This is a backend of its own, separate from the shared one, so it has not yet had an idle
    // moment.
    const auto opened = std::dynamic_pointer_cast<x11::X11Backend>(OpenX11Backend());
    ASSERT_TRUE(opened);
    const WindowId id{1};  // the backend's own name for its window: any will do
    ASSERT_TRUE(
        opened->CreateWindow({.id = id, .title = "held cursor", .rect = Rect::FromXywh(100, 100, 100, 100)}));
    opened->SetVisible(id, true, false);
    // Syncing pushes the window's creation and mapping to the server before the pointer is moved
    // over it.
    XSync(opened->display(), False);
    MovePointer({150, 150});
    auto ours = [&] {
        XFixesCursorImage* image = XFixesGetCursorImage(Driver());
        const bool shown = image && image->width == 3 && image->height == 2 && image->xhot == 1;
        if (image) XFree(image);
        return shown;
    };
    CursorLook look;
    look.picture = {3, 2, std::vector<std::uint32_t>(6, 0xFF000000)};
    look.hotSpot = {1, 1};
    opened->SetCursor(id, CursorId{1}, look);
    XSync(opened->display(), False);
    // Before Idle the cursor has not been defined, so the server still shows something else.
    EXPECT_FALSE(ours());
    opened->Idle();
    EXPECT_TRUE(PumpUntil(ours));
}

TEST(X11HotKey, AGrabbedCombinationReachesItsWindow) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(100, 100, 100, 100));
    // The hot key id is 7, and the virtual key 'K' corresponds to the keysym XK_k pressed below.
    ASSERT_TRUE(RegisterHotKey(window.id(), 7, MOD_CONTROL | MOD_ALT, 'K'));
    // The modifiers go down first and come up last, so they are held for the whole press of K.
    PressKey(XK_Control_L, true);
    PressKey(XK_Alt_L, true);
    PressKey(XK_k, true);
    PressKey(XK_k, false);
    PressKey(XK_Alt_L, false);
    PressKey(XK_Control_L, false);
    ASSERT_TRUE(PumpUntil([&] { return window.Got(WM_HOTKEY); }));
    // wParam carries the id the hot key was registered with.
    EXPECT_EQ(window.Of(WM_HOTKEY)[0].wParam, 7u);
    EXPECT_TRUE(UnregisterHotKey(window.id(), 7));
}

TEST(X11Tray, TheIconAsksATrayToDockIt) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(100, 100, 100, 100));
    const IconId icon = CreateIcon({2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}});
    // No tray: nothing to dock into.
    EXPECT_FALSE(SetTrayIcon(window.id(), 20105, icon, "Orvane"));
    // A stand-in tray takes the selection and waits for the dock request.
    Display* tray = XOpenDisplay(nullptr);
    Window manager = XCreateSimpleWindow(tray, DefaultRootWindow(tray), 0, 0, 1, 1, 0, 0, 0);
    // The tray selection is named per screen, with the screen number appended to
    // _NET_SYSTEM_TRAY_S.
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(tray));
    XSetSelectionOwner(tray, XInternAtom(tray, name.c_str(), False), manager, CurrentTime);
    // The sync ensures the selection is owned before SetTrayIcon looks for a tray.
    XSync(tray, False);
    ASSERT_TRUE(SetTrayIcon(window.id(), 20105, icon, "Orvane"));
    const Atom opcode = XInternAtom(tray, "_NET_SYSTEM_TRAY_OPCODE", False);
    XEvent event;
    Window docked = None;
    while (docked == None) {
        XNextEvent(tray, &event);
        // In the system tray protocol, opcode 0 in l[1] is the dock request, and l[2] names the
        // window to dock.
        if (event.type == ClientMessage && event.xclient.message_type == opcode &&
            event.xclient.data.l[1] == 0)
            docked = static_cast<Window>(event.xclient.data.l[2]);
    }
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    // The window to be docked has to carry _XEMBED_INFO, whose two 32-bit items the tray reads
    // before embedding it.
    XGetWindowProperty(tray, docked, XInternAtom(tray, "_XEMBED_INFO", False), 0, 2, False, AnyPropertyType,
                       &type, &format, &count, &after, &data);
    EXPECT_EQ(count, 2u);
    if (data) XFree(data);
    EXPECT_TRUE(RemoveTrayIcon(window.id()));
    XCloseDisplay(tray);
    DestroyIcon(icon);
}

// A connection that breaks under the program runs its last routine (the program saves its
// settings there) before the process ends with a failure.
TEST(X11ConnectionLost, RunsTheLastRoutineThenEnds) {
    ORVANE_REQUIRE_DISPLAY();
    // The child starts afresh: its connection is its own to break.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With the socket shut down, XSync's I/O fails, which takes Xlib down its lost-connection path
    // in the child. The pattern anchors on the end of stderr, so the routine must have run exactly
    // once, as the last output before exit code 1. The child ending through _Exit(0) would not
    // match that code.
    EXPECT_EXIT(
        {
            Display* display = testing::Backend()->display();
            int runs = 0;
            SetDisplayLostRoutine([&runs] { std::fprintf(stderr, "last routine run %d\n", ++runs); });
            shutdown(ConnectionNumber(display), SHUT_RDWR);
            XSync(display, False);
            std::_Exit(0);  // not reached: Xlib does not come back from a lost connection
        },
        ::testing::ExitedWithCode(1), "last routine run 1\n$");
}

}  // namespace
}  // namespace orvane::winsys
