// The scroll bar: range correction, the thumb's length, hit testing, and presses with their
// repeat on a fake clock.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ListsTestSupport.h"
#include "ui/controls/ScrollBar.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::ThemedHost;

// A bar whose repeat runs on the test's clock instead of the window system's timers.
class ClockedBar : public ScrollBar {
  public:
    int now = 0;
    std::uint32_t interval = 0;
    int due = 0;
    std::vector<std::tuple<int, int, int>> events;  // time, position, reason

    ControlHandle Make(winsys::WindowId hwnd, int length, ScrollBarOptions options) {
        options.orientation = 2;
        const ControlHandle handle = Create(hwnd, 0, 0, 10, length, options);
        OnChanged([this](std::intptr_t, std::int32_t position, std::int32_t reason) {
            events.emplace_back(now, position, reason);
            return 0;
        });
        return handle;
    }
    void Move(int y) { ProcessMessage(WM_MOUSEMOVE, 0, PackWords(5, y)); }
    void Press(int y) {
        Move(y);
        ProcessMessage(WM_LBUTTONDOWN, 1, PackWords(5, y));
    }
    void Release(int y) { ProcessMessage(WM_LBUTTONUP, 0, PackWords(5, y)); }
    // Runs the clock to `until` in 10 ms ticks, firing the repeat whenever it is due.
    void RunUntil(int until) {
        for (; now <= until; now += 10) {
            if (interval != 0 && now >= due) {
                due += int(interval);
                ProcessMessage(WM_TIMER, TimerId());
            }
        }
        now = until;
    }

  protected:
    void SetRepeatTimer(std::uint32_t ms) override {
        interval = ms;
        due = now + int(ms);
    }
};

TEST(ScrollBar, PositionIsCorrectedIntoTheRange) {
    ThemedHost host;
    ClockedBar bar;
    bar.Make(host.hwnd, 100, {.pageSize = 30, .minimum = 0, .maximum = 100});
    EXPECT_EQ(bar.Position(), 0);
    struct Case {
        int set, answer;
        std::vector<std::tuple<int, int, int>> events;
    };
    const Case cases[] = {
        {90, 70, {{0, 70, 0}}},
        {40, 40, {}},
        {70, 70, {}},
        {-5, 0, {{0, 0, 0}}},
    };
    for (const Case& k : cases) {
        bar.events.clear();
        EXPECT_EQ(bar.Position(k.set), k.answer) << k.set;
        EXPECT_EQ(bar.events, k.events) << k.set;
    }
    // A hidden bar corrects silently.
    bar.Visible(false);
    bar.events.clear();
    EXPECT_EQ(bar.Position(500), 70);
    EXPECT_TRUE(bar.events.empty());
}

TEST(ScrollBar, ShortestThumbIsTwiceTheGridMarginPlusTen) {
    // The vertical bar is 100 high with 10-pixel arrows: an 80-pixel track; the margin is 4.
    struct Case {
        int maximum, pageSize, thumb;
    };
    for (const Case k : {Case{100, 50, 40}, Case{1000, 50, 18}, Case{100, 10, 18}, Case{100, 22, 17 + 1},
                         Case{0, 10, 18}, Case{200, 100, 40}}) {
        ThemedHost host;
        ClockedBar bar;
        bar.Make(host.hwnd, 100, {.pageSize = k.pageSize, .maximum = k.maximum});
        EXPECT_EQ(bar.MinThumbLength(), 18);
        bar.Redraw();
        EXPECT_EQ(bar.ThumbLength(), k.thumb) << k.maximum << " " << k.pageSize;
        EXPECT_GE(bar.ThumbRect().height, 18) << k.maximum << " " << k.pageSize;
    }
}

TEST(ScrollBar, HitTestPrefersArrowsThenThumb) {
    ThemedHost host;
    ClockedBar bar;
    bar.Make(host.hwnd, 100, {.pageSize = 50, .maximum = 100});
    EXPECT_EQ(bar.TrackRect(), (gfx::RectF{0, 10, 10, 80}));
    EXPECT_EQ(bar.ThumbRect(), (gfx::RectF{0, 10, 10, 40}));
    struct Case {
        float y;
        int part;
    };
    for (const Case k :
         {Case{0, kScrollPartFirstArrow}, Case{9.5f, kScrollPartFirstArrow}, Case{10, kScrollPartThumb},
          Case{49, kScrollPartThumb}, Case{50, kScrollPartTrack}, Case{90, kScrollPartSecondArrow},
          Case{99, kScrollPartSecondArrow}, Case{100, kScrollPartNone}})
        EXPECT_EQ(bar.HitTest({5, k.y}), k.part) << k.y;
    // Pixels and positions map both ways along the free part of the track (40 pixels, 50 units).
    bar.Position(25);
    EXPECT_EQ(bar.PixelFromPosition(), 30);
    EXPECT_EQ(bar.PositionFromPixel(30), 25);
    EXPECT_EQ(bar.PositionFromPixel(5), 0);
    EXPECT_EQ(bar.PositionFromPixel(500), 50);
}

TEST(ScrollBar, HeldArrowStepsOnThePressThenEvery200Ms) {
    ThemedHost host;
    ClockedBar bar;
    bar.Make(host.hwnd, 100, {.pageSize = 95, .maximum = 100});  // positions 0 to 5
    bar.Press(95);
    bar.RunUntil(1400);
    const std::vector<std::tuple<int, int, int>> expected{
        {0, 1, 2}, {200, 2, 2}, {400, 3, 2}, {600, 4, 2}, {800, 5, 2}};
    EXPECT_EQ(bar.events, expected);
    EXPECT_EQ(bar.interval, 0u) << "the repeat stops at the range end";

    // Released early, it stops there; the first arrow then walks back.
    bar.events.clear();
    bar.Release(95);
    bar.Press(5);
    bar.RunUntil(1400 + 450);
    bar.Release(5);
    bar.RunUntil(3000);
    const std::vector<std::tuple<int, int, int>> back{{1400, 4, 1}, {1600, 3, 1}, {1800, 2, 1}};
    EXPECT_EQ(bar.events, back);

    // Nothing to scroll: the arrows start nothing and raise nothing.
    ClockedBar still;
    still.Make(host.hwnd, 100, {.pageSize = 100, .maximum = 100});
    still.Press(95);
    still.Press(5);
    still.ProcessMessage(WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, -120)), 0);
    EXPECT_TRUE(still.events.empty());
    EXPECT_EQ(still.interval, 0u);
}

TEST(ScrollBar, TrackPagesTowardsThePointer) {
    ThemedHost host;
    ClockedBar bar;
    // Track 10..90, thumb 8 pixels -> 18 (the minimum); positions 0 to 90, page step 10.
    bar.Make(host.hwnd, 100, {.pageSize = 10, .maximum = 100, .pageStep = 10});
    bar.Press(60);
    bar.RunUntil(2000);
    // The pointer at 60 stands for position trunc((60 - 18 - 10) x 90 / 62) = 46: pages stop once past it.
    const std::vector<std::tuple<int, int, int>> forward{
        {0, 10, 4}, {200, 20, 4}, {400, 30, 4}, {600, 40, 4}, {800, 50, 4}};
    EXPECT_EQ(bar.events, forward);
    bar.Release(60);
    bar.events.clear();
    bar.Position(15);
    bar.events.clear();
    bar.Press(12);
    bar.RunUntil(3000);
    const std::vector<std::tuple<int, int, int>> backward{{2000, 5, 3}, {2200, 0, 3}};
    EXPECT_EQ(bar.events, backward);
}

TEST(ScrollBar, ThumbDragWithoutTrackNotifyReportsPressAndReleaseOnly) {
    for (const bool track : {false, true}) {
        ThemedHost host;
        ClockedBar bar;
        bar.Make(host.hwnd, 100, {.pageSize = 50, .maximum = 100, .trackNotify = track});
        bar.Press(20);
        for (int y = 25; y <= 45; y += 10) bar.ProcessMessage(WM_MOUSEMOVE, 1, PackWords(5, y));
        bar.Release(45);
        EXPECT_EQ(bar.Position(), 31) << track;
        std::vector<std::tuple<int, int, int>> expected{{0, 0, 6}};
        if (track) expected.insert(expected.end(), {{0, 6, 6}, {0, 18, 6}, {0, 31, 6}});
        expected.emplace_back(0, 31, 5);
        EXPECT_EQ(bar.events, expected) << track;
        EXPECT_EQ(bar.interval, 0u);
    }
}

TEST(ScrollBar, UnscrollableBarHidesItselfWhenAskedTo) {
    ThemedHost host;
    ClockedBar bar;
    bar.Make(host.hwnd, 100, {.pageSize = 100, .maximum = 100, .autoHideParts = 16});
    bar.Redraw();
    EXPECT_FALSE(bar.Visible());
    bar.Maximum(300);
    EXPECT_TRUE(bar.Visible());
    // The wheel steps by the arrow step both ways.
    bar.ArrowStep(7);
    bar.ProcessMessage(WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, -120)), 0);
    bar.ProcessMessage(WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, -120)), 0);
    bar.ProcessMessage(WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, 120)), 0);
    const std::vector<std::tuple<int, int, int>> expected{{0, 7, 6}, {0, 14, 6}, {0, 7, 6}};
    EXPECT_EQ(bar.events, expected);
}

}  // namespace
}  // namespace orvane
