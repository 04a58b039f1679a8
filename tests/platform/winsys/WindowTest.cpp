// Windows: lifetime, owners, ids, properties, styles, placement, painting and presentation.
#include <gtest/gtest.h>

#include "WinsysTestSupport.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Timer.h"
#include "platform/winsys/WindowSystem.h"

namespace orvane::winsys {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// Params for a test-class window, owned when owner is set, 200x120 at (100, 50) unless given
// otherwise.
CreateWindowParams Params(WindowId owner = {}, int x = 100, int y = 50, int width = 200, int height = 120) {
    CreateWindowParams params;
    params.className = TestClass();
    params.owner = owner;
    params.x = x;
    params.y = y;
    params.width = width;
    params.height = height;
    return params;
}

TEST(WinsysWindow, DestroyingAnOwnerDestroysItsOwnedWindowsFirst) {
    std::vector<std::string> order;
    // Each procedure records its window's name at WM_DESTROY, which yields the destruction order.
    auto recorder = [&](const char* name) {
        return [&, name](WindowId, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
            if (m == WM_DESTROY) order.push_back(name);
            return 0;
        };
    };
    TestWindow owner(Params(), recorder("owner"));
    TestWindow first(Params(owner.id()), recorder("first"));
    TestWindow grandchild(Params(first.id()), recorder("grandchild"));
    TestWindow second(Params(owner.id()), recorder("second"));
    EXPECT_EQ(GetOwnedWindows(owner.id()), (std::vector<WindowId>{first.id(), second.id()}));
    EXPECT_EQ(GetOwner(grandchild.id()), first.id());

    ASSERT_TRUE(DestroyWindow(owner.id()));
    // Owned windows go before their owner, the deepest first, and siblings in creation order.
    EXPECT_EQ(order, (std::vector<std::string>{"grandchild", "first", "second", "owner"}));
    for (WindowId id : {owner.id(), first.id(), grandchild.id(), second.id()}) EXPECT_FALSE(IsWindow(id));
    EXPECT_FALSE(DestroyWindow(owner.id()));
}

TEST(WinsysWindow, DeadIdsStayDeadAndAreNotReusedSoon) {
    TestWindow first;
    const WindowId old = first.id();
    DestroyWindow(old);
    std::vector<WindowId> later;
    for (int i = 0; i < 50; ++i) {
        WindowId id = CreateWindow(Params());
        EXPECT_NE(id, old);
        // Even the low 32 bits differ over these 50 creations, so a 32-bit copy of an id does not
        // match the dead one either.
        EXPECT_NE(id.value & 0xFFFFFFFFu, old.value & 0xFFFFFFFFu);
        later.push_back(id);
    }
    EXPECT_FALSE(IsWindow(old));
    // Calls on a dead id give 0, false or an empty Rect.
    EXPECT_EQ(GetProp(old, "x"), 0);
    EXPECT_FALSE(SetProp(old, "x", 1));
    EXPECT_EQ(GetWindowRect(old), Rect{});
    for (WindowId id : later) DestroyWindow(id);
}

TEST(WinsysWindow, CreationNeedsAKnownClassAndALiveOwner) {
    CreateWindowParams params = Params();
    params.className = "NoSuchClass";
    EXPECT_FALSE(CreateWindow(params));
    TestWindow gone;
    DestroyWindow(gone.id());
    EXPECT_FALSE(CreateWindow(Params(gone.id())));
    // Registering a class name twice fails, and so does an empty name.
    EXPECT_FALSE(RegisterWindowClass({TestClass(), 0, {}, {}}));
    EXPECT_FALSE(RegisterWindowClass({"", 0, {}, {}}));

    // WM_CREATE answering -1 refuses the window.
    ASSERT_TRUE(RegisterWindowClass({"OrvaneRefuses",
                                     0,
                                     [](WindowId w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
                                         return m == WM_CREATE ? -1 : DefWindowProc(w, m, wp, lp);
                                     },
                                     {}}));
    params.className = "OrvaneRefuses";
    EXPECT_FALSE(CreateWindow(params));
}

TEST(WinsysWindow, ProcedureChainAndProperties) {
    std::vector<std::string> calls;
    WindowProc previous;
    TestWindow window;
    // The new procedure hands each message on through CallWindowProc to the previous one, the
    // test's logging procedure.
    previous = SetWindowProc(
        window.id(), [&](WindowId w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
            if (m == WM_USER) calls.push_back("new");
            return CallWindowProc(previous, w, m, wp, lp);
        });
    SendMessage(window.id(), WM_USER, 0, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
    EXPECT_EQ(window.Of(WM_USER).size(), 1u);  // the previous procedure saw it as well

    EXPECT_EQ(GetProp(window.id(), "Vx_Wnd_Control"), 0);
    // Properties are named integers per window; an unset one reads as 0 and RemoveProp returns the
    // value it removes.
    EXPECT_TRUE(SetProp(window.id(), "Vx_Wnd_Control", 1234));
    EXPECT_EQ(GetProp(window.id(), "Vx_Wnd_Control"), 1234);
    EXPECT_EQ(RemoveProp(window.id(), "Vx_Wnd_Control"), 1234);
    EXPECT_EQ(GetProp(window.id(), "Vx_Wnd_Control"), 0);
}

TEST(WinsysWindow, StylesReportStateAndAnnounceChanges) {
    TestWindow window(Params(),
                      [](WindowId w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
                          // Like the toolkit: a frame style that appears is taken away again.
                          if (m == WM_STYLECHANGED && wp == static_cast<std::uintptr_t>(GWL_STYLE)) {
                              auto* change = reinterpret_cast<const StyleChange*>(lp);
                              if (change->newStyle & WS_BORDER)
                                  SetWindowStyle(w, change->newStyle & ~WS_BORDER);
                          }
                          return 0;
                      });
    SetWindowStyle(window.id(), WS_POPUP | WS_SYSMENU | WS_BORDER);
    // The handler's nested SetWindowStyle strips the border again, so the stored style lacks
    // WS_BORDER.
    EXPECT_EQ(GetWindowStyle(window.id()), WS_POPUP | WS_SYSMENU);
    ShowWindow(window.id(), SW_SHOW);
    // Showing adds WS_VISIBLE to the style.
    EXPECT_EQ(GetWindowStyle(window.id()), WS_POPUP | WS_SYSMENU | WS_VISIBLE);
    SetWindowExStyle(window.id(), WS_EX_LAYERED);
    EXPECT_EQ(GetWindowExStyle(window.id()), WS_EX_LAYERED);
    // The extended style reaches the headless backend's window state.
    EXPECT_EQ(Headless().Window(window.id())->exStyle, WS_EX_LAYERED);
}

TEST(WinsysWindow, TitleAndIconsGoThroughTheirMessages) {
    TestWindow window;
    EXPECT_TRUE(SetWindowText(window.id(), "启动器"));
    EXPECT_EQ(GetWindowText(window.id()), "启动器");
    EXPECT_EQ(Headless().Window(window.id())->title, "启动器");
    ASSERT_EQ(window.Of(WM_SETTEXT).size(), 1u);

    const IconId icon = CreateIcon({1, 1, {0xFF00FF00}});
    ASSERT_TRUE(icon);
    EXPECT_EQ(SendMessage(window.id(), WM_SETICON, ICON_SMALL, icon.ToParam()), 0);
    EXPECT_EQ(IconId::FromParam(SendMessage(window.id(), WM_GETICON, ICON_SMALL, 0)), icon);
    // Only the small slot was set, so the big one stays empty.
    EXPECT_EQ(SendMessage(window.id(), WM_GETICON, ICON_BIG, 0), 0);
    // One pixel for a 2x2 size is refused: the pixel count has to match width times height.
    EXPECT_FALSE(CreateIcon({2, 2, {0}}));
    DestroyIcon(icon);
}

TEST(WinsysPlacement, MoveSizeShowAndHideWithTheirMessages) {
    TestWindow window;
    MoveWindow(window.id(), 30, 40, 300, 200, true);
    EXPECT_EQ(GetWindowRect(window.id()), Rect::FromXywh(30, 40, 300, 200));
    EXPECT_EQ(Headless().Window(window.id())->rect, Rect::FromXywh(30, 40, 300, 200));
    ASSERT_EQ(window.Of(WM_MOVE).size(), 1u);
    // WM_MOVE and WM_SIZE pack the new position and size into lParam.
    EXPECT_EQ(UnpackPoint(window.Of(WM_MOVE)[0].lParam), (Point{30, 40}));
    ASSERT_EQ(window.Of(WM_SIZE).size(), 1u);
    EXPECT_EQ(UnpackPoint(window.Of(WM_SIZE)[0].lParam), (Point{300, 200}));
    // Client and screen points differ by the window origin (30, 40).
    EXPECT_EQ(ClientToScreen(window.id(), {5, 6}), (Point{35, 46}));
    EXPECT_EQ(ScreenToClient(window.id(), {35, 46}), (Point{5, 6}));

    // False because the window was hidden before; showing it also activates it.
    EXPECT_FALSE(ShowWindow(window.id(), SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(window.id()));
    EXPECT_TRUE(Headless().Window(window.id())->visible);
    EXPECT_EQ(GetActiveWindow(), window.id());
    EXPECT_TRUE(ShowWindow(window.id(), SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(window.id()));
    // Hiding the active window leaves no window active.
    EXPECT_FALSE(GetActiveWindow());
    const auto shows = window.Of(WM_SHOWWINDOW);
    ASSERT_EQ(shows.size(), 2u);
    // wParam is 1 for the show and 0 for the hide.
    EXPECT_EQ(shows[0].wParam, 1u);
    EXPECT_EQ(shows[1].wParam, 0u);
}

TEST(WinsysPlacement, MaximiseFollowsMinMaxInfoAndMinimiseParks) {
    // The work area starts at x 40; it is put back at the end of the test.
    Headless().SetWorkArea({40, 0, 1240, 900});
    TestWindow window(Params(),
                      [](WindowId, std::uint32_t m, std::uintptr_t, std::intptr_t lp) -> std::intptr_t {
                          if (m == WM_GETMINMAXINFO) {
                              auto* info = reinterpret_cast<MinMaxInfo*>(lp);
                              // Shadow margins outside the work area, as the toolkit asks.
                              info->maxPosition = {info->maxPosition.x - 10, info->maxPosition.y - 10};
                              info->maxSize = {info->maxSize.x + 20, info->maxSize.y + 20};
                              return 1;
                          }
                          return 0;
                      });
    ShowWindow(window.id(), SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(window.id()));
    // From work-area position (40, 0) and size 1200x900, the margins give left 30, top -10, right
    // 30 + 1220 = 1250 and bottom -10 + 920 = 910.
    EXPECT_EQ(GetWindowRect(window.id()), (Rect{30, -10, 1250, 910}));
    EXPECT_EQ(window.Of(WM_SIZE).back().wParam, static_cast<std::uintptr_t>(SIZE_MAXIMIZED));

    ShowWindow(window.id(), SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(window.id()));
    EXPECT_FALSE(IsZoomed(window.id()));
    EXPECT_EQ(GetWindowRect(window.id()).left, -32000);
    EXPECT_EQ(window.Of(WM_SIZE).back().wParam, static_cast<std::uintptr_t>(SIZE_MINIMIZED));
    EXPECT_TRUE(Headless().Window(window.id())->minimised);

    // Restoring a window minimised from maximised brings it back maximised, then normal.
    ShowWindow(window.id(), SW_RESTORE);
    EXPECT_TRUE(IsZoomed(window.id()));
    EXPECT_FALSE(Headless().Window(window.id())->minimised);
    ShowWindow(window.id(), SW_RESTORE);
    EXPECT_FALSE(IsZoomed(window.id()));
    // The second restore returns to the rectangle given at creation.
    EXPECT_EQ(GetWindowRect(window.id()), Rect::FromXywh(100, 50, 200, 120));
    EXPECT_EQ(window.Of(WM_SIZE).back().wParam, static_cast<std::uintptr_t>(SIZE_RESTORED));
    Headless().SetWorkArea({0, 0, 1280, 984});
}

TEST(WinsysPlacement, StackingKeepsTopmostAndOwnedWindowsAbove) {
    TestWindow low(Params({}, 0, 0, 100, 100));
    TestWindow high(Params({}, 0, 0, 100, 100));
    for (auto* w : {&low, &high}) ShowWindow(w->id(), SW_SHOWNA);
    // The window shown later lies above, so high covers the shared point.
    EXPECT_EQ(WindowFromPoint({10, 10}), high.id());
    SetWindowPos(low.id(), ZPlace::Top, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint({10, 10}), low.id());
    // A topmost window stays above even after low is raised to the top.
    SetWindowPos(high.id(), ZPlace::Topmost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(GetWindowExStyle(high.id()) & WS_EX_TOPMOST);
    SetWindowPos(low.id(), ZPlace::Top, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint({10, 10}), high.id());

    TestWindow owned(Params(low.id(), 0, 0, 50, 50));
    ShowWindow(owned.id(), SW_SHOWNA);
    SetWindowPos(high.id(), ZPlace::NoTopmost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(low.id(), ZPlace::Top, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Raising an owner keeps its owned window above it: owned covers (10, 10), while (70, 70) lies
    // outside its 50x50 and hits low.
    EXPECT_EQ(WindowFromPoint({10, 10}), owned.id());
    EXPECT_EQ(WindowFromPoint({70, 70}), low.id());
    EXPECT_EQ(WindowFromPoint({500, 500}), WindowId{});
}

TEST(WinsysPaint, PaintComesWhenNothingElseWaitsAndPresentationIsRecorded) {
    TestWindow window;
    ShowWindow(window.id(), SW_SHOWNA);
    DrainQueue();
    window.Clear();
    const Rect part{10, 10, 20, 30};
    InvalidateRect(window.id(), &part);
    PostMessage(window.id(), WM_USER, 0, 0);
    DrainQueue();
    // WM_PAINT is made only when no post waits, so it follows the post though the invalidation
    // came first.
    EXPECT_EQ(window.messages(), (std::vector<std::uint32_t>{WM_USER, WM_PAINT}));
    Rect area;
    EXPECT_FALSE(GetUpdateRect(window.id(), area));  // the default handling validated it

    InvalidateRect(window.id(), nullptr);
    // Invalidating with nullptr covers the whole client area, which BeginPaint returns; EndPaint
    // validates it.
    EXPECT_EQ(BeginPaint(window.id()), (Rect{0, 0, 200, 120}));
    EndPaint(window.id());
    EXPECT_FALSE(GetUpdateRect(window.id(), area));

    std::vector<std::uint32_t> pixels(200 * 120, 0xFF112233);
    // One white pixel at column 12, row 15, inside the presented part from (10, 10) to (20, 30),
    // to see it copied.
    pixels[15 * 200 + 12] = 0xFFFFFFFF;
    PixelView view{pixels.data(), 200, 120, 200};
    Headless().ClearCalls();
    EXPECT_TRUE(PresentPixels(window.id(), view, part));
    auto state = Headless().Window(window.id());
    EXPECT_EQ(state->lastPresentArea, part);
    EXPECT_FALSE(state->lastPerPixelAlpha);
    EXPECT_EQ(state->frame.pixels[15 * 200 + 12], 0xFFFFFFFFu);
    EXPECT_EQ(state->frame.pixels[0], 0u);  // outside the presented part
    EXPECT_TRUE(UpdateLayeredWindow(window.id(), view));
    state = Headless().Window(window.id());
    EXPECT_TRUE(state->lastPerPixelAlpha);
    // UpdateLayeredWindow presents the whole view with per-pixel alpha, so pixel 0 is filled too.
    EXPECT_EQ(state->frame.pixels[0], 0xFF112233u);
    const auto calls = Headless().Calls();
    // ClearCalls before presenting leaves exactly the two presentation calls in the backend's log.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "present");
    EXPECT_EQ(calls[1].what, "present-layered");

    EXPECT_TRUE(SetWindowRegion(window.id(), Region{{0, 0, 100, 120}, {100, 10, 200, 110}}, false));
    // Two rectangles become the window's shape; passing nullopt removes it.
    EXPECT_EQ(Headless().Window(window.id())->shape->size(), 2u);
    SetWindowRegion(window.id(), std::nullopt, false);
    EXPECT_FALSE(Headless().Window(window.id())->shape);
}

TEST(WinsysPaint, HiddenWindowsAreNotPainted) {
    TestWindow window;
    DrainQueue();
    InvalidateRect(window.id(), nullptr);
    DrainQueue();
    // A hidden window gets no WM_PAINT; its pending update is painted once it is shown.
    EXPECT_TRUE(window.Of(WM_PAINT).empty());
    ShowWindow(window.id(), SW_SHOWNA);
    DrainQueue();
    EXPECT_EQ(window.Of(WM_PAINT).size(), 1u);
}

TEST(WinsysMoveSize, CaptionDragWithoutAWindowManagerFollowsThePointer) {
    // The press's handler asks for the caption drag, which runs its own loop until release;
    // a timer plays the user's moves inside that loop.
    TestWindow window(Params({}, 100, 100, 200, 100),
                      [](WindowId w, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
                          if (m == WM_LBUTTONDOWN) DefWindowProc(w, WM_NCLBUTTONDOWN, HTCAPTION, 0);
                          return 0;
                      });
    ShowWindow(window.id(), SW_SHOW);
    DrainQueue();
    int step = 0;
    // Each tick plays one step inside the move loop; the third one releases the button and stops
    // the timer.
    SetThreadTimer(10, [&](WindowId, std::uint32_t, std::uintptr_t id, std::uint32_t) {
        switch (step++) {
            case 0:
                Headless().MovePointer(window.id(), {150, 130});
                break;
            case 1:
                Headless().MovePointer(window.id(), {180, 170});
                break;
            default:
                Headless().Release(window.id(), {180, 170});
                KillTimer({}, id);
        }
    });
    Headless().Press(window.id(), {140, 110});
    // The move loop holds capture until the release, so three steps and no capture mean the drag
    // has finished.
    EXPECT_TRUE(PumpUntil([&] { return step >= 3 && !GetCapture(); }));
    // The press at (140, 110) and the last move to (180, 170) give an offset of (40, 60), moving
    // the window from (100, 100) to (140, 160) at the same size.
    EXPECT_EQ(GetWindowRect(window.id()), Rect::FromXywh(140, 160, 200, 100));
}

TEST(WinsysMoveSize, BorderResizeKeepsTheMinimumTrackSize) {
    TestWindow window(Params({}, 100, 100, 200, 100),
                      [](WindowId w, std::uint32_t m, std::uintptr_t, std::intptr_t lp) -> std::intptr_t {
                          // A press starts the bottom-right border resize through WM_SYSCOMMAND.
                          if (m == WM_LBUTTONDOWN)
                              DefWindowProc(w, WM_SYSCOMMAND,
                                            SC_SIZE + static_cast<int>(SizeEdge::BottomRight), 0);
                          if (m == WM_GETMINMAXINFO) {
                              // The resize loop has to keep the window at least this large.
                              reinterpret_cast<MinMaxInfo*>(lp)->minTrackSize = {150, 80};
                              return 1;
                          }
                          return 0;
                      });
    ShowWindow(window.id(), SW_SHOW);
    DrainQueue();
    int step = 0;
    SetThreadTimer(10, [&](WindowId, std::uint32_t, std::uintptr_t id, std::uint32_t) {
        if (step++ == 0) {
            Headless().MovePointer(window.id(), {200, 150});
        } else {
            Headless().Release(window.id(), {200, 150});
            KillTimer({}, id);
        }
    });
    // The window's bottom-right pixel: a 200x100 window at (100, 100) ends at (299, 199).
    Headless().Press(window.id(), {299, 199});
    EXPECT_TRUE(PumpUntil([&] { return step >= 2 && !GetCapture(); }));
    // The pointer's move of (-99, -49) would give 101x51, below the minimum, so the size stops at
    // 150x80.
    EXPECT_EQ(GetWindowRect(window.id()), Rect::FromXywh(100, 100, 150, 80));
}

}  // namespace
}  // namespace orvane::winsys
