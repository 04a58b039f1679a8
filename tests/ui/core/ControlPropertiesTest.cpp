// Geometry, anchors, timers, fades and the other properties of the control base.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "ControlTestSupport.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "ui/core/ToolTipWindow.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::HostWindow;
using testing::RecordingControl;

// Pumps the thread's messages until `done` holds or two seconds pass.
bool PumpUntil(const std::function<bool()>& done) {
    // The deadline is fixed once on the steady clock, so a slow pump cannot stretch the two
    // seconds. The result is false only when the deadline passes while done is still false.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // done is checked before each wait, so a condition that already holds returns at once
        // without pumping. The 5 ms wait keeps the loop from spinning while it waits for timers.
        WaitMessage(std::chrono::milliseconds(5));
        PumpPendingMessages();
    }
    return true;
}

// Counts are cumulative since creation, and step 0 expects zero. So creation itself brings neither
// WM_MOVE nor WM_SIZE to the handler, and a setter given the current value sends nothing. The
// table expects Move(0, 0, 30, 30) to add a WM_SIZE but no WM_MOVE.
TEST(ControlProperties, GeometrySettersSendOnlyChanges) {
    HostWindow host;
    RecordingControl c, child;
    c.Create(host.hwnd, 5, 6, 20, 10);
    child.Create(c, 1, 1, 4, 4);
    struct Step {
        std::function<void()> act;
        int moves;
        int sizes;
        gfx::Rect rect;
    };
    const Step steps[] = {
        {[&] { c.Left(5); }, 0, 0, {5, 6, 20, 10}},
        {[&] { c.Left(6); }, 1, 0, {6, 6, 20, 10}},
        {[&] { c.Width(21); }, 1, 1, {6, 6, 21, 10}},
        {[&] { c.Move(0, 0, 30, 30); }, 1, 2, {0, 0, 30, 30}},
        {[&] {
             // The 0.9 left ends as 0, not 1, and both counts stay put. So this float rect comes
             // out equal to the current rect and sends nothing.
             c.Rect(gfx::RectF{0.9f, 0, 30, 30});
         },
         1,
         2,
         {0, 0, 30, 30}},
        {[&] { c.Top(2); }, 2, 2, {0, 2, 30, 30}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(c.Count(WM_MOVE), steps[i].moves) << i;
        EXPECT_EQ(c.Count(WM_SIZE), steps[i].sizes) << i;
        EXPECT_EQ((gfx::Rect{c.Fields().left, c.Fields().top, c.Fields().width, c.Fields().height}),
                  steps[i].rect)
            << i;
        // right must equal left + width after every setter.
        EXPECT_EQ(c.Fields().right, c.Fields().left + c.Fields().width);
    }
    // A resize gives a new canvas; moves reach the children as shifts of their absolute place.
    EXPECT_EQ(c.Fields().canvas.width(), 30);
    // The child's absolute place is the parent's left 0 and top 2 plus its own offset of 1, 1.
    EXPECT_EQ(child.Fields().absLeft, 0 + 1);
    EXPECT_EQ(child.Fields().absTop, 2 + 1);
    // Three parent moves reached the child: Left(6), Move(0, 0, ...) and Top(2). The unchanged
    // Left(5) and the Rect step add none.
    EXPECT_EQ(child.Count(UIM_PARENT_MOVED), 3);
}

// shadowMargins and contentRect are set by hand. Growing contentRect by 100 each way and then
// sending UIM_ANCHOR_LAYOUT shows how each set of anchors keeps its distances.
TEST(ControlProperties, AnchorsFollowTheReference) {
    HostWindow host;
    UiWindowRecord& w = host.window.Record();
    w.shadowMargins = {15, 9, -17, -23};
    w.contentRect = {15, 9, 783, 407};
    RecordingControl stretch, mover, child;
    stretch.Create(host.hwnd, 10, 10, 100, 50);
    mover.Create(host.hwnd, 600, 300, 50, 20);
    child.Create(stretch, 70, 5, 20, 20);
    stretch.SetAnchor(true, true, true);
    mover.SetAnchor(false, false, true, true);
    child.SetAnchor(std::nullopt, std::nullopt, true);
    mover.SetAnchor(std::nullopt, std::nullopt, true);
    // After right-and-bottom, this call leaves only the right anchor, so the omitted fourth
    // argument does not keep the earlier bottom anchor. The next call restores both for the layout
    // below.
    EXPECT_EQ(mover.Fields().anchors, kAnchorRight);
    mover.SetAnchor(false, false, true, true);
    // The margin is the content right 783, less the control's right edge 10 + 100 = 110, less the
    // left shadow margin 15, which gives 658.
    EXPECT_EQ(stretch.Fields().rightMargin, 783 - 110 - 15);

    w.contentRect = {15, 9, 883, 507};
    // Only top-level controls get the layout message here. The child's new place below shows that
    // its parent's layout carries it along.
    for (UiControl* c = w.firstControl; c; c = c->Fields().nextSibling)
        SendToControl(c->GetHandle(), UIM_ANCHOR_LAYOUT);
    EXPECT_EQ(stretch.Fields().left, 10);
    // Anchored left and right, the control takes all 100 px of growth as width: 100 becomes 200
    // while left stays 10.
    EXPECT_EQ(stretch.Fields().width, 200);
    // Anchored right and bottom only, the control shifts by the growth: 600 becomes 700 and 300
    // becomes 400, with its size unchanged.
    EXPECT_EQ(mover.Fields().left, 700);
    EXPECT_EQ(mover.Fields().top, 400);
    EXPECT_EQ(mover.Fields().width, 50);
    // The child keeps its distance from its parent's right edge.
    EXPECT_EQ(child.Fields().left, 170);
    EXPECT_EQ(child.Fields().width, 20);
    // A parent that only moves leaves its anchored child where it is inside it.
    stretch.Move(40, 10, std::nullopt, std::nullopt, false);
    // The parent's width is still 200, so the child's distance from the right edge already holds
    // and its left stays 170.
    SendToControl(child.GetHandle(), UIM_ANCHOR_LAYOUT);
    EXPECT_EQ(child.Fields().left, 170);
}

// Each control owns a plain timer id and a fade timer id, and all six must differ.
TEST(ControlProperties, TimerIdsNeverCollideAndReachTheirControl) {
    HostWindow host;
    RecordingControl c[3];
    for (auto& control : c) control.Create(host.hwnd, 0, 0, 10, 10);
    std::set<std::uintptr_t> ids;
    for (auto& control : c) {
        ids.insert(control.TimerId());
        ids.insert(control.FadeTimerId());
        EXPECT_GT(control.TimerId(), 0xFFFFFFFFu);  // never one of the window's own small ids
    }
    EXPECT_EQ(ids.size(), 6u);

    // With an empty routine and the message option on, the timer arrives as WM_TIMER through the
    // class handler. Two ticks prove that it repeats.
    ASSERT_TRUE(c[1].SetTimer(10, {}, true));
    ASSERT_TRUE(PumpUntil([&] { return c[1].Count(WM_TIMER) >= 2; }));
    EXPECT_EQ(c[0].Count(WM_TIMER) + c[2].Count(WM_TIMER), 0);
    EXPECT_TRUE(c[1].SetTimer(0));
    // This snapshot is taken after stopping and compared once c[2]'s timer has run, to show that
    // SetTimer(0) really stopped c[1].
    const int ticks = c[1].Count(WM_TIMER);
    // Without a routine and without the message option there is no timer.
    EXPECT_FALSE(c[0].SetTimer(10));
    int routine = 0;
    ASSERT_TRUE(c[2].SetTimer(10, [&](WindowId, std::uint32_t, std::uintptr_t id, std::uint32_t) {
        // The routine receives the control's TimerId as its id argument.
        if (id == c[2].TimerId()) ++routine;
    }));
    ASSERT_TRUE(PumpUntil([&] { return routine >= 1; }));
    c[2].SetTimer(0);
    EXPECT_EQ(c[1].Count(WM_TIMER), ticks);
    // A window timer without a routine reaches the window as WM_TIMER, and so its control.
    EXPECT_EQ(SetWin32Timer(host.hwnd, c[0].TimerId(), 10), c[0].TimerId());
    ASSERT_TRUE(PumpUntil([&] { return c[0].Count(WM_TIMER) >= 1; }));
    EXPECT_TRUE(c[0].SetTimer(0));
    // With no window there is no timer, and the answer is 0.
    EXPECT_EQ(SetWin32Timer(WindowId{}, 5, 10), 0u);
}

// A 10 ms interval and 8 frames make a fade of about 80 ms, well inside two seconds. After the
// end, the fading state, the frame counter and the snapshot are reset, progress stays at 1.0, and
// the whole 10 x 10 control is marked dirty.
TEST(ControlProperties, AFadeEndsAfterItsLastFrame) {
    HostWindow host;
    RecordingControl c;
    c.Create(host.hwnd, 0, 0, 10, 10, {.animationInterval = 10, .animationFrames = 8});
    std::vector<double> progress;
    c.handler = [&](const ControlMessage& m) -> std::intptr_t {
        if (m.id == UIM_ANIMATION_END) progress.push_back(-1);
        return 0;
    };
    c.StartFade(std::move(*gfx::Surface::Create(10, 10)));
    EXPECT_TRUE(c.Fields().state & kStateFading);
    EXPECT_EQ(c.Count(UIM_ANIMATION_START), 1);
    ASSERT_TRUE(PumpUntil([&] { return c.Count(UIM_ANIMATION_END) > 0; }));
    EXPECT_EQ(c.Count(UIM_ANIMATION_END), 1);
    EXPECT_FALSE(c.Fields().state & kStateFading);
    EXPECT_EQ(c.Fields().animationFrame, 0);
    EXPECT_FALSE(c.Fields().fadeSnapshot);
    EXPECT_DOUBLE_EQ(c.Fields().fadeProgress, 1.0);
    EXPECT_EQ(c.Fields().dirtyRect, (gfx::RectF{0, 0, 10, 10}));
    // The timer is gone: no further end arrives.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
    // 40 ms is four animation intervals. The result is ignored because the condition only marks
    // time.
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(c.Count(UIM_ANIMATION_END), 1);
}

// Each setter returns the value it leaves in place, so the round trips are checked straight from
// the return.
TEST(ControlProperties, TextsFontsAndFlags) {
    HostWindow host;
    RecordingControl c;
    c.Create(host.hwnd, 0, 0, 10, 10);
    EXPECT_EQ(c.TagText("tag 标签"), "tag 标签");
    EXPECT_EQ(c.KindName("CheckButton"), "CheckButton");
    EXPECT_EQ(c.SetAlpha(128), 128);
    EXPECT_EQ(c.Alpha(), 128);
    ASSERT_TRUE(c.Font());
    // FontSize and FontStyle each send WM_SETFONT once, hence the +2.
    const int fontSets = c.Count(WM_SETFONT);
    EXPECT_FLOAT_EQ(c.FontSize(20), 20.0f);
    EXPECT_EQ(c.FontStyle(kFontStyleUnderline), kFontStyleUnderline);
    EXPECT_EQ(c.Count(WM_SETFONT), fontSets + 2);
    EXPECT_FLOAT_EQ(c.Font()->emSize, 20.0f);
    // A family that does not exist falls back to the default font's.
    EXPECT_EQ(c.FontName("No Such Family 123"), Toolkit().toolkitFont.Get()->family);
    EXPECT_EQ(c.FontNameW(u"微软雅黑"), u"微软雅黑");
    // A family set in UTF-16 reads back in UTF-8, and changing the family keeps the em size of 20.
    EXPECT_EQ(c.FontName(), "微软雅黑");
    EXPECT_FLOAT_EQ(c.Font()->emSize, 20.0f);
    EXPECT_EQ(c.GetCallerSlot(), 0);
    c.ToolTip("提示");
    // Entering the control shows the host window's tooltip with this control's text, and leaving
    // hides it again.
    c.ProcessMessage(UIM_MOUSE_ENTER);
    ASSERT_TRUE(host.window.Fields().toolTipWindow);
    EXPECT_TRUE(host.window.Fields().toolTipWindow->IsShown());
    EXPECT_EQ(host.window.Fields().toolInfo.text, "提示");
    c.ProcessMessage(UIM_MOUSE_LEAVE);
    EXPECT_FALSE(host.window.Fields().toolTipWindow->IsShown());
}

}  // namespace
}  // namespace orvane
