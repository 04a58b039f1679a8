// Mouse routing of a toolkit window, driven by injected window messages.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::AttachedWindow;
using testing::MessageLog;
using testing::RecordingControl;

// One injected mouse message with its point in the window's client coordinates; Run adds the key
// state, so a Step holds no button flags.
struct Step {
    std::uint32_t message;
    int x;
    int y;
};

// A window with a Close and a Max button (caption 30 high), tracking controls A and B and a
// control N that does not track the mouse. Window messages of interest land in the log too.
struct RoutingWindow {
    // The Max button matters for DoubleClickOnTheCaption, which expects a caption double click to
    // zoom this window.
    AttachedWindow host{AttachArgs{.captionFlags = kCaptionClose | kCaptionMax}};
    RecordingControl a, b, n;
    MessageLog log;

    RoutingWindow() {
        // A has its origin at 50,50 and B at 150,50. The cases use 60,60 as a point on A, 160,60
        // on B, 260,60 on N and 10,200 on no control.
        a.Create(host.hwnd, 50, 50, 50, 50);
        b.Create(host.hwnd, 150, 50, 50, 50);
        n.Create(host.hwnd, 250, 50, 50, 50, {.mouseTrack = false});
        log.Watch(a, "A");
        log.Watch(b, "B");
        log.Watch(n, "N");
        host.window.Show();
        // The hook returns 0, so every message still gets its normal handling. It only records
        // what the window would do: a caption drag starts with WM_NCLBUTTONDOWN/HTCAPTION, and
        // sizing arrives as SC_SIZE plus the border band code, e.g. a left-band press logs
        // "window:size1".
        host.window.SetMessageHook(
            [this](WindowId, std::uint32_t m, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
                if (m == WM_NCLBUTTONDOWN && w == HTCAPTION) log.lines.push_back("window:drag");
                if (m == WM_SYSCOMMAND) log.lines.push_back("window:size" + std::to_string(w - SC_SIZE));
                return 0;
            });
    }
    // Mouse moves are sent with no buttons held and every other message with MK_LBUTTON, so the
    // injected WM_LBUTTONUP carries the left-button flag too.
    void Run(const std::vector<Step>& steps) {
        for (const Step& s : steps)
            host.Send(s.message, s.x, s.y, s.message == WM_MOUSEMOVE ? 0 : MK_LBUTTON);
    }
};

// Each case builds a fresh RoutingWindow, so capture, hover and focus never carry over from one
// case into the next.
TEST(MouseRouting, InjectedSequences) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // The expectations show these rules. Focus comes before down. A click is raised only when the
    // button is released over the control that took the press. While A holds the capture, moves
    // over B still go to A, with no leave or enter. A press that no move preceded produces no
    // enter. A double click gives down then dblclk.
    const Case cases[] = {
        {"click on a control",
         {{WM_MOUSEMOVE, 60, 60}, {WM_LBUTTONDOWN, 60, 60}, {WM_LBUTTONUP, 61, 61}},
         {"A:enter", "A:move", "A:focus", "A:down", "A:up", "A:click"}},
        {"released over another control: leave and enter, no click",
         {{WM_MOUSEMOVE, 60, 60}, {WM_LBUTTONDOWN, 60, 60}, {WM_LBUTTONUP, 160, 60}},
         {"A:enter", "A:move", "A:focus", "A:down", "A:up", "A:leave", "B:enter"}},
        {"moves while captured reach the captured control only",
         {{WM_LBUTTONDOWN, 60, 60}, {WM_MOUSEMOVE, 160, 60}, {WM_MOUSEMOVE, 170, 70}},
         {"A:focus", "A:down", "A:move", "A:move"}},
        {"hover moves from control to control",
         {{WM_MOUSEMOVE, 60, 60}, {WM_MOUSEMOVE, 160, 60}, {WM_MOUSEMOVE, 10, 200}},
         {"A:enter", "A:move", "A:leave", "B:enter", "B:move", "B:leave"}},
        {"a press on empty area drags the window", {{WM_LBUTTONDOWN, 10, 200}}, {"window:drag"}},
        {"a press on a control that does not track the mouse drags too",
         {{WM_LBUTTONDOWN, 260, 60}},
         {"window:drag"}},
        {"a double click below the caption reaches the control",
         {{WM_LBUTTONDOWN, 60, 60},
          {WM_LBUTTONUP, 60, 60},
          {WM_LBUTTONDBLCLK, 60, 60},
          {WM_LBUTTONUP, 60, 60}},
         {"A:focus", "A:down", "A:up", "A:click", "A:down", "A:dblclk", "A:up", "A:click"}},
    };
    for (const Case& k : cases) {
        RoutingWindow w;
        w.Run(k.steps);
        EXPECT_EQ(w.log.lines, k.expected) << k.name;
    }
}

// Once A has the capture, moves are reported relative to A, not to the window or to the control
// under the pointer.
TEST(MouseRouting, CapturedMovesArriveInTheControlsCoordinates) {
    RoutingWindow w;
    std::vector<gfx::Point> points;
    w.a.handler = [&](const ControlMessage& m) -> std::intptr_t {
        if (m.id == WM_MOUSEMOVE) points.push_back(m.Position());
        return 0;
    };
    // A press at 60,60 captures A, and the move to 160,75 reaches A as 110,25, that is 160-50 and
    // 75-50.
    w.Run({{WM_LBUTTONDOWN, 60, 60}, {WM_MOUSEMOVE, 160, 75}});
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], (gfx::Point{110, 25}));
    // During the capture the hot control is not updated to B, even though the pointer is over B.
    EXPECT_EQ(w.host.window.Fields().hotControl, nullptr);
    w.Run({{WM_LBUTTONUP, 160, 75}});
    // Releasing over B ends the capture, and only then does hover settle on B.
    EXPECT_EQ(w.host.window.Fields().hotControl, &w.b);
    EXPECT_EQ(w.host.window.Fields().capturing, 0);
}

// The point 100,10 lies inside the 30-pixel caption and on no caption button.
TEST(MouseRouting, DoubleClickOnTheCaption) {
    RoutingWindow w;
    // Empty caption area toggles between maximised and restored.
    w.Run({{WM_LBUTTONDOWN, 100, 10}, {WM_LBUTTONUP, 100, 10}, {WM_LBUTTONDBLCLK, 100, 10}});
    // The first double click maximises the window; the second one, sent to the same point,
    // restores it.
    EXPECT_TRUE(IsZoomed(w.host.hwnd));
    w.Run({{WM_LBUTTONUP, 100, 10}, {WM_LBUTTONDBLCLK, 100, 10}});
    EXPECT_FALSE(IsZoomed(w.host.hwnd));
    // Without a Max button nothing toggles.
    AttachedWindow plain(AttachArgs{.captionFlags = kCaptionClose});
    plain.window.Show();
    plain.Send(WM_LBUTTONDBLCLK, 100, 10, MK_LBUTTON);
    EXPECT_FALSE(IsZoomed(plain.hwnd));
}

// Deactivating the window releases a control's capture as if the button had gone up. It still runs
// the window's own deactivate handler.
TEST(MouseRouting, DeactivationEndsTheCapture) {
    RoutingWindow w;
    w.Run({{WM_LBUTTONDOWN, 60, 60}});
    ASSERT_EQ(w.host.window.Fields().capturedControl, &w.a);
    int deactivated = 0;
    // The comma expression counts the call and then returns 0.
    w.host.window.OnDeactivate([&](std::intptr_t) -> std::intptr_t { return ++deactivated, 0; });
    SendMessage(w.host.hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(w.log.lines.back(), "A:up");
    EXPECT_EQ(w.host.window.Fields().capturing, 0);
    EXPECT_EQ(w.host.window.Fields().capturedControl, nullptr);
    EXPECT_EQ(deactivated, 1);
}

// A nonzero return from OnLButtonDown takes the press. No control sees focus, down or up, and the
// empty log also shows that no caption drag started.
TEST(MouseRouting, WindowEventHandlerTakesTheMouse) {
    RoutingWindow w;
    w.host.window.OnLButtonDown([](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t { return 1; });
    w.Run({{WM_LBUTTONDOWN, 60, 60}, {WM_LBUTTONUP, 60, 60}});
    EXPECT_TRUE(w.log.lines.empty());
}

// A maximised window is dragged from its empty area only if it has a caption. Flags 0 means no
// caption, so no drag; kCaptionClose gives a caption, so the press still becomes WM_NCLBUTTONDOWN.
TEST(MouseRouting, MaximisedWindowWithoutCaptionIsNotDragged) {
    for (std::uint32_t flags : {0u, std::uint32_t(kCaptionClose)}) {
        AttachedWindow host(AttachArgs{.captionFlags = flags});
        host.window.Show();
        ShowWindow(host.hwnd, SW_SHOWMAXIMIZED);
        bool dragged = false;
        host.window.SetMessageHook(
            [&](WindowId, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
                if (m == WM_NCLBUTTONDOWN) dragged = true;
                return 0;
            });
        host.Send(WM_LBUTTONDOWN, 100, 200, MK_LBUTTON);
        EXPECT_EQ(dragged, flags != 0) << flags;
    }
}

// The band codes follow the WMSZ_ order: 0 none, 1 left, 2 right, 3 top, 4 top-left, 5 top-right,
// 6 bottom, 7 bottom-left, 8 bottom-right. An alpha of -1 means the window is not layered.
TEST(MouseRouting, BorderBandCodes) {
    struct Case {
        int x, y;
        std::int32_t alpha;
        int edge;
    };
    // The content covers the whole 400 x 300 window, so the bands sit at the window's edges.
    const Edges content{0, 0, 400, 300};
    // Boundaries traced by the rows. Not layered: left x 0 to 2, right from x 396, top y 0 to 2,
    // bottom from y 296. A corner reaches further along the edge: 4,1 is top-left but 5,1 is plain
    // top. Layered: only x 0, x 398 and up, y 0, and y 298 and up.
    const Case cases[] = {
        // Not layered: 3 pixels at the left and top, 5 at the right and bottom.
        {0, 150, -1, 1},
        {2, 150, -1, 1},
        {3, 150, -1, 0},
        {396, 150, -1, 2},
        {395, 150, -1, 0},
        {200, 2, -1, 3},
        {200, 3, -1, 0},
        {200, 296, -1, 6},
        {200, 295, -1, 0},
        {4, 1, -1, 4},
        {5, 1, -1, 3},
        {396, 1, -1, 5},
        {4, 297, -1, 7},
        {398, 298, -1, 8},
        // Layered: 1 and 3.
        {0, 150, 200, 1},
        {1, 150, 200, 0},
        {398, 150, 200, 2},
        {397, 150, 200, 0},
        {200, 0, 200, 3},
        {200, 1, 200, 0},
        {200, 298, 200, 6},
        {200, 297, 200, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(HitTestBorder(k.x, k.y, 400, 300, content, k.alpha), k.edge)
            << k.x << "," << k.y << " alpha " << k.alpha;
    // Points in a shadow margin belong to the band of their side.
    const Edges inset{15, 9, 783, 407};
    EXPECT_EQ(HitTestBorder(5, 200, 800, 430, inset, 200), 1);
    EXPECT_EQ(HitTestBorder(790, 200, 800, 430, inset, 200), 2);
    EXPECT_EQ(HitTestBorder(400, 420, 800, 430, inset, 200), 6);
    EXPECT_EQ(HitTestBorder(400, 200, 800, 430, inset, 200), 0);
}

// The window must be sizable before a press in a band turns into sizing.
TEST(MouseRouting, BorderBandStartsSizingOnlyWhenAllowed) {
    RoutingWindow w;
    w.host.window.Sizable(true);
    // x 1 lies in the left band, so the press sends SC_SIZE+1 instead of dragging.
    w.Run({{WM_LBUTTONDOWN, 1, 150}});
    EXPECT_EQ(w.log.lines, (std::vector<std::string>{"window:size1"}));
    w.log.lines.clear();
    // Not while a control holds the capture.
    w.Run({{WM_LBUTTONDOWN, 60, 60}, {WM_MOUSEMOVE, 398, 298}});
    EXPECT_EQ(w.log.lines, (std::vector<std::string>{"A:focus", "A:down", "A:move"}));
    // The release ends A's capture before the next part runs.
    w.Run({{WM_LBUTTONUP, 60, 60}});
    w.log.lines.clear();
    // Not when the window cannot be resized.
    w.host.window.Sizable(false);
    w.Run({{WM_LBUTTONDOWN, 1, 150}});
    EXPECT_EQ(w.log.lines, (std::vector<std::string>{"window:drag"}));
}

TEST(MouseRouting, CloseCancelledByHandlerAndRunOnce) {
    AttachedWindow host;
    host.window.Show();
    std::vector<std::string> seen;
    std::intptr_t answer = 1;
    // The close handler's return decides the outcome; an answer of 1 cancels the close.
    host.window.OnClose([&](std::intptr_t) -> std::intptr_t { return seen.push_back("close"), answer; });
    host.window.OnDestroy([&](std::intptr_t) -> std::intptr_t { return seen.push_back("destroy"), 0; });
    host.window.SetMessageHook(
        [&](WindowId hwnd, std::uint32_t m, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
            // The nested WM_CLOSE sent during the animation must not run the close handler a
            // second time, so "close" appears once in seen.
            if (m == UIM_ANIMATION_START) {
                seen.push_back("start" + std::to_string(w));
                // A second close meanwhile joins the one running.
                SendMessage(hwnd, WM_CLOSE, 0, 0);
            }
            if (m == UIM_ANIMATION_END) seen.push_back("end" + std::to_string(w));
            return 0;
        });
    // The cancelled close returns the handler's 1. No animation messages follow, and the window
    // stays shown.
    EXPECT_EQ(SendMessage(host.hwnd, WM_CLOSE, 0, 0), 1);
    EXPECT_TRUE(IsWindow(host.hwnd));
    EXPECT_TRUE(IsWindowVisible(host.hwnd));
    EXPECT_EQ(seen, (std::vector<std::string>{"close"}));
    // Any other answer closes: no close animation set, so the start and end messages say so.
    answer = 2;
    seen.clear();
    // With the answer 2 the sequence runs start, end and destroy, in that order, and each
    // animation message carries 1 in w.
    SendMessage(host.hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(host.hwnd));
    EXPECT_EQ(seen, (std::vector<std::string>{"close", "start1", "end1", "destroy"}));
    // After destruction the window's handle is reset to the empty WindowId.
    EXPECT_EQ(host.window.Hwnd(), WindowId{});
}

// The margin theme's margins are 15/9/-17/-23: 15+17 gives 32 across, 9+23 gives 32 down.
TEST(MouseRouting, SizeLimits) {
    AttachedWindow host(AttachArgs{.captionFlags = kCaptionClose | kCaptionMin});
    host.window.SetTheme({}, {}, std::nullopt, false, testing::kMarginTheme);
    MinMaxInfo info;
    SendMessage(host.hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<std::intptr_t>(&info));
    const winsys::Rect work = GetWorkArea();
    // Margins 15/9/-17/-23: 32 across, 32 down.
    EXPECT_EQ(info.maxSize, (Point{work.Width() + 32 + 2, work.Height() + 32 + 2}));
    // The maximised position starts one pixel past each margin: -16 is -(15+1) and -10 is -(9+1).
    EXPECT_EQ(info.maxPosition, (Point{work.left - 16, work.top - 10}));
    // The minimum width is 32+33+28 = 93, and the minimum height is 32 plus the 30-pixel caption,
    // which is 62.
    EXPECT_EQ(info.minTrackSize, (Point{32 + 33 + 28, 32 + 30}));
    // The requested minimum height of 10 is below the 62 floor, so 62 stays. Width 300 and the 500
    // x 400 maximum are used as given.
    host.window.SetTrackSize(500, 400, 300, 10);
    SendMessage(host.hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<std::intptr_t>(&info));
    EXPECT_EQ(info.minTrackSize, (Point{300, 62}));
    EXPECT_EQ(info.maxTrackSize, (Point{500, 400}));
}

}  // namespace
}  // namespace orvane
