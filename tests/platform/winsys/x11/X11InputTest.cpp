// Input through a real X server: clicks, double-clicks, keys, the pointer and the move loop.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>
#include <vector>

#include "X11TestSupport.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Timer.h"
#include "platform/winsys/WindowSystem.h"
#include "platform/winsys/x11/X11Backend.h"

namespace orvane::winsys {
namespace {

using namespace testing;

TEST(X11Input, AClickArrivesWithClientCoordinates) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(100, 100, 200, 150));
    Click({150, 130});
    ASSERT_TRUE(PumpUntil([&] { return window.Got(WM_LBUTTONUP); }));
    ASSERT_EQ(window.Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(UnpackPoint(window.Of(WM_LBUTTONDOWN)[0].lParam), (Point{50, 30}));
    EXPECT_EQ(UnpackPoint(window.Of(WM_LBUTTONUP)[0].lParam), (Point{50, 30}));
    EXPECT_EQ(GetCursorPos(), (Point{150, 130}));
    EXPECT_EQ(WindowFromPoint({150, 130}), window.id());
}

TEST(X11Input, TwoQuickClicksMakeADoubleClick) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(100, 100, 200, 150));
    Click({160, 160});
    Click({160, 160});
    ASSERT_TRUE(PumpUntil([&] { return window.Of(WM_LBUTTONUP).size() == 2; }));
    EXPECT_EQ(window.Of(WM_LBUTTONDOWN).size(), 1u);
    ASSERT_EQ(window.Of(WM_LBUTTONDBLCLK).size(), 1u);
    EXPECT_EQ(UnpackPoint(window.Of(WM_LBUTTONDBLCLK)[0].lParam), (Point{60, 60}));
}

TEST(X11Input, MovesKeepTheirPlaceAroundPressAndRelease) {
    ORVANE_REQUIRE_DISPLAY();
    std::vector<std::pair<std::uint32_t, Point>> mouse;
    LoggedWindow window(Rect::FromXywh(100, 100, 200, 150), 0, {},
                        [&](WindowId, std::uint32_t m, std::uintptr_t, std::intptr_t lp) -> std::intptr_t {
                            if (m == WM_MOUSEMOVE || m == WM_LBUTTONDOWN || m == WM_LBUTTONUP)
                                mouse.push_back({m, UnpackPoint(lp)});
                            return 0;
                        });
    MovePointer({110, 110});
    ASSERT_TRUE(PumpUntil([&] { return !mouse.empty(); }));
    mouse.clear();
    // Everything waits in one batch when the window system next reads the display.
    MovePointer({120, 120});
    XTestFakeButtonEvent(Driver(), 1, True, CurrentTime);
    MovePointer({140, 130});
    XTestFakeButtonEvent(Driver(), 1, False, CurrentTime);
    XSync(Driver(), False);
    XSync(testing::Backend()->display(), False);
    ASSERT_TRUE(PumpUntil([&] { return window.Got(WM_LBUTTONUP); }));
    const std::vector<std::pair<std::uint32_t, Point>> expected = {{WM_MOUSEMOVE, {20, 20}},
                                                                   {WM_LBUTTONDOWN, {20, 20}},
                                                                   {WM_MOUSEMOVE, {40, 30}},
                                                                   {WM_LBUTTONUP, {40, 30}}};
    EXPECT_EQ(mouse, expected);
}

TEST(X11Input, EventsReadWhileABatchIsHandledAreHandledWithIt) {
    ORVANE_REQUIRE_DISPLAY();
    bool armed = false, asked = false;
    // Activated by the click, the window asks the server where the pointer is; the answer comes
    // after a move the user made meanwhile, which is read off the connection with it.
    LoggedWindow window(Rect::FromXywh(100, 100, 200, 150), 0, {},
                        [&](WindowId, std::uint32_t m, std::uintptr_t wp, std::intptr_t) -> std::intptr_t {
                            if (m == WM_ACTIVATE && wp != WA_INACTIVE && armed && !asked) {
                                asked = true;
                                MovePointer({170, 150});
                                XSync(Driver(), False);
                                GetCursorPos();
                            }
                            return 0;
                        });
    LoggedWindow other(Rect::FromXywh(400, 100, 100, 100));  // shown last: the active one
    armed = true;
    Click({150, 130});
    XSync(Driver(), False);
    XSync(testing::Backend()->display(), False);
    Message m;
    PeekMessage(m, false);  // one round of reading the display
    ASSERT_TRUE(asked);
    // Nothing is left waiting where only another event would wake the thread for it.
    EXPECT_EQ(XEventsQueued(testing::Backend()->display(), QueuedAlready), 0);
    ASSERT_TRUE(PumpUntil([&] { return window.Got(WM_LBUTTONUP) && window.Got(WM_MOUSEMOVE); }));
    EXPECT_EQ(UnpackPoint(window.Of(WM_MOUSEMOVE).back().lParam), (Point{70, 50}));
}

TEST(X11Input, WheelAndRightButton) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(100, 100, 200, 150));
    Click({120, 120}, 4);
    Click({120, 120}, 3);
    ASSERT_TRUE(PumpUntil([&] { return window.Got(WM_MOUSEWHEEL) && window.Got(WM_RBUTTONUP); }));
    EXPECT_EQ(static_cast<std::int16_t>(window.Of(WM_MOUSEWHEEL)[0].wParam >> 16), 120);
    EXPECT_EQ(UnpackPoint(window.Of(WM_RBUTTONDOWN)[0].lParam), (Point{20, 20}));
}

TEST(X11Input, KeysGiveVirtualKeysAndCharacters) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(100, 100, 200, 150));
    SetActiveWindow(window.id());
    ASSERT_TRUE(PumpUntil([&] {
        Window focus;
        int revert;
        XGetInputFocus(Driver(), &focus, &revert);
        return focus == window.xwin();
    }));
    PressKey(XK_a, true);
    PressKey(XK_a, false);
    PressKey(XK_Shift_L, true);
    PressKey(XK_b, true);
    PressKey(XK_b, false);
    PressKey(XK_Shift_L, false);
    PressKey(XK_Return, true);
    PressKey(XK_Return, false);
    ASSERT_TRUE(PumpUntil([&] { return window.Of(WM_CHAR).size() == 3 && window.Of(WM_KEYUP).size() == 4; }));
    const auto chars = window.Of(WM_CHAR);
    EXPECT_EQ(chars[0].wParam, static_cast<std::uintptr_t>('a'));
    EXPECT_EQ(chars[1].wParam, static_cast<std::uintptr_t>('B'));
    EXPECT_EQ(chars[2].wParam, static_cast<std::uintptr_t>('\r'));
    const auto downs = window.Of(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 4u);
    EXPECT_EQ(downs[0].wParam, static_cast<std::uintptr_t>('A'));
    EXPECT_EQ(downs[1].wParam, static_cast<std::uintptr_t>(VK_SHIFT));
    EXPECT_EQ(downs[2].wParam, static_cast<std::uintptr_t>('B'));
    EXPECT_EQ(downs[3].wParam, static_cast<std::uintptr_t>(VK_RETURN));
}

TEST(X11Input, CaptionDragWithoutAWindowManagerRunsItsOwnLoop) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(100, 100, 200, 150), 0, {},
                        [](WindowId w, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
                            if (m == WM_LBUTTONDOWN) DefWindowProc(w, WM_NCLBUTTONDOWN, HTCAPTION, 0);
                            return 0;
                        });
    MovePointer({150, 120});
    ASSERT_TRUE(PumpUntil([&] { return window.Got(WM_MOUSEMOVE); }));
    // The user's hand moves inside the loop; a timer of the loop plays it.
    int step = 0;
    SetThreadTimer(30, [&](WindowId, std::uint32_t, std::uintptr_t id, std::uint32_t) {
        switch (step++) {
            case 0:
                MovePointer({170, 150});
                break;
            case 1:
                MovePointer({190, 180});
                break;
            case 2:
                if (GetWindowRect(window.id()).left != 140) {
                    --step;  // not there yet: wait for the move to arrive
                    break;
                }
                XTestFakeButtonEvent(Driver(), 1, False, CurrentTime);
                XFlush(Driver());
                KillTimer({}, id);
                break;
        }
    });
    XTestFakeButtonEvent(Driver(), 1, True, CurrentTime);
    XFlush(Driver());
    ASSERT_TRUE(PumpUntil([&] { return step >= 3 && !GetCapture(); }));
    EXPECT_EQ(GetWindowRect(window.id()), Rect::FromXywh(140, 160, 200, 150));
    // The server has the window there as well.
    ASSERT_TRUE(PumpUntil([&] {
        XWindowAttributes a;
        XGetWindowAttributes(Driver(), window.xwin(), &a);
        return a.x == 140 && a.y == 160;
    }));
}

// A reparenting window manager moves the frame, not our window, and tells us so with a synthetic
// event only; later moves of the user come the same way.
TEST(X11Input, AWindowManagersSyntheticAnswersKeepThePlacementCurrent) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(100, 100, 200, 150));
    Display* manager = Driver();
    const Window root = DefaultRootWindow(manager);
    XSelectInput(manager, root, SubstructureRedirectMask);
    XSync(manager, False);
    auto tellPlaced = [&](int x, int y) {
        XEvent placed{};
        placed.xconfigure.type = ConfigureNotify;
        placed.xconfigure.event = placed.xconfigure.window = window.xwin();
        placed.xconfigure.x = x;
        placed.xconfigure.y = y;
        placed.xconfigure.width = 200;
        placed.xconfigure.height = 150;
        XSendEvent(manager, window.xwin(), False, StructureNotifyMask, &placed);
        XFlush(manager);
    };
    SetWindowPos(window.id(), ZPlace::Top, 160, 120, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    bool asked = false;
    ASSERT_TRUE(PumpUntil([&] {
        while (XPending(manager)) {
            XEvent event;
            XNextEvent(manager, &event);
            asked =
                asked || (event.type == ConfigureRequest && event.xconfigurerequest.window == window.xwin());
        }
        return asked;
    }));
    tellPlaced(160, 120);
    tellPlaced(300, 250);  // the user drags the frame
    EXPECT_TRUE(PumpUntil([&] { return GetWindowRect(window.id()) == Rect::FromXywh(300, 250, 200, 150); }));
    XSelectInput(manager, root, NoEventMask);
    XSync(manager, False);
}

// Root properties as another program (the window manager, or anyone) writes them.
void SetRootProperty(const char* name, int format, const void* data, int count) {
    Display* d = Driver();
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), XA_CARDINAL, format,
                    PropModeReplace, static_cast<const unsigned char*>(data), count);
}

// The work area as the window system reads it once the property changes have reached it.
Rect WorkAreaAfterChanges() {
    XSync(Driver(), False);
    XSync(testing::Backend()->display(), False);
    PumpPendingMessages();
    return GetWorkArea();
}

// Two desktops' areas, and the root properties that pick one of them or none.
struct WorkAreaCase {
    const char* name;
    const long* desktop;
    int format;
    const void* areas;
    int count;
    Rect expected;
};

constexpr long kTwoDesktops[] = {0, 0, 100, 100, 10, 20, 300, 200};
constexpr long kFirstDesktop = 0, kSecondDesktop = 1, kNoDesktop = 0xFFFFFFFF;
const Rect kFirstDesktopArea = Rect::FromXywh(0, 0, 100, 100);

std::vector<WorkAreaCase> WorkAreaCases(const Rect& screen) {
    // The second desktop's values written as bytes: 8-bit items are no work area.
    static unsigned char bytes[64] = {};
    std::memcpy(bytes, &kTwoDesktops[4], 4 * sizeof(long));
    return {
        {"the first desktop's entry", &kFirstDesktop, 32, kTwoDesktops, 8, kFirstDesktopArea},
        {"the current desktop's entry", &kSecondDesktop, 32, kTwoDesktops, 8,
         Rect::FromXywh(10, 20, 300, 200)},
        {"8-bit items", &kFirstDesktop, 8, bytes, 64, screen},
        {"a desktop beyond the list", &kNoDesktop, 32, &kTwoDesktops[4], 4, screen},
    };
}

void ClearWorkAreaProperties() {
    for (const char* name : {"_NET_CURRENT_DESKTOP", "_NET_WORKAREA"})
        XDeleteProperty(Driver(), DefaultRootWindow(Driver()), XInternAtom(Driver(), name, False));
}

TEST(X11Input, WorkAreaOfTheCurrentDesktopOnlyFromWellFormedProperties) {
    ORVANE_REQUIRE_DISPLAY();
    const Size size = GetScreenSize();
    const Rect screen{0, 0, size.width, size.height};
    for (const WorkAreaCase& c : WorkAreaCases(screen)) {
        // Each case starts from the first desktop's area, so a case giving that area shows no change.
        if (c.expected == kFirstDesktopArea) continue;
        SCOPED_TRACE(c.name);
        SetRootProperty("_NET_CURRENT_DESKTOP", 32, &kFirstDesktop, 1);
        SetRootProperty("_NET_WORKAREA", 32, kTwoDesktops, 8);
        ASSERT_EQ(WorkAreaAfterChanges(), kFirstDesktopArea);
        SetRootProperty("_NET_CURRENT_DESKTOP", 32, c.desktop, 1);
        SetRootProperty("_NET_WORKAREA", c.format, c.areas, c.count);
        EXPECT_EQ(WorkAreaAfterChanges(), c.expected);
    }
    ClearWorkAreaProperties();
    EXPECT_EQ(WorkAreaAfterChanges(), screen);
}

// A backend reads the work area at its start with the same rules as after a change: the current
// desktop's entry of 32-bit items, or the screen.
TEST(X11Input, TheWorkAreaReadAtTheStartFollowsTheSameRules) {
    ORVANE_REQUIRE_DISPLAY();
    const Size size = GetScreenSize();
    const Rect screen{0, 0, size.width, size.height};
    for (const WorkAreaCase& c : WorkAreaCases(screen)) {
        SCOPED_TRACE(c.name);
        SetRootProperty("_NET_CURRENT_DESKTOP", 32, c.desktop, 1);
        SetRootProperty("_NET_WORKAREA", c.format, c.areas, c.count);
        XSync(Driver(), False);
        const auto opened = OpenX11Backend();
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->WorkArea(), c.expected);
    }
    ClearWorkAreaProperties();
    XSync(Driver(), False);
    const auto opened = OpenX11Backend();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->WorkArea(), screen);
    // The shared backend heard of every change and reads the area again.
    EXPECT_EQ(WorkAreaAfterChanges(), screen);
}

// A window manager is one whose check window, named by the root, names itself; one that ended
// leaves the root naming a window that is gone, which the backend reads as no manager at all.
TEST(X11Input, AManagerCheckWindowThatIsGoneMeansNoWindowManager) {
    ORVANE_REQUIRE_DISPLAY();
    LoggedWindow window(Rect::FromXywh(100, 100, 200, 150));
    Display* d = Driver();
    const Window root = DefaultRootWindow(d);
    const Atom checkAtom = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supportedAtom = XInternAtom(d, "_NET_SUPPORTED", False);
    struct RootCleanup {
        Display* d;
        Window root;
        Atom check, supported;
        ~RootCleanup() {
            XDeleteProperty(d, root, check);
            XDeleteProperty(d, root, supported);
            XSync(d, False);
        }
    } cleanup{d, root, checkAtom, supportedAtom};
    // Only a manager's drag is handed to it: whether it is seen shows in StartManagedDrag.
    auto managed = [&] {
        XSync(d, False);
        XSync(testing::Backend()->display(), False);
        PumpPendingMessages();
        return testing::Backend()->StartManagedDrag(window.id(), SizeEdge::Move, {150, 120});
    };
    const long moveResize = static_cast<long>(XInternAtom(d, "_NET_WM_MOVERESIZE", False));
    XChangeProperty(d, root, supportedAtom, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&moveResize), 1);
    const Window check = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    const long named = static_cast<long>(check);
    XChangeProperty(d, check, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&named), 1);
    XChangeProperty(d, root, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&named), 1);
    EXPECT_TRUE(PumpUntil(managed));
    // The manager ends without tidying up; the root is written again, as a manager's start would.
    XDestroyWindow(d, check);
    XChangeProperty(d, root, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&named), 1);
    EXPECT_TRUE(PumpUntil([&] { return !managed(); }));
}

TEST(X11Input, ScreenAndWorkArea) {
    ORVANE_REQUIRE_DISPLAY();
    const Size screen = GetScreenSize();
    EXPECT_EQ(screen.width, DisplayWidth(Driver(), DefaultScreen(Driver())));
    const Rect work = GetWorkArea();
    EXPECT_FALSE(work.IsEmpty());
    EXPECT_LE(work.Width(), screen.width);
}

}  // namespace
}  // namespace orvane::winsys
