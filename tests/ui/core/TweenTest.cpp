// Tweens on the thread timer and their easing family.
#include <gtest/gtest.h>

#include <chrono>

#include "UiCoreTestSupport.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "ui/core/Tween.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;

// PumpUntil gives up after 20 seconds. Each round it waits up to 20 ms for a message and then
// dispatches everything pending, so timer callbacks can run. Returning false lets an ASSERT fail
// instead of hanging.
bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        winsys::WaitMessage(20ms);
        winsys::PumpPendingMessages();
    }
    return true;
}

// A tween set up as the program sets up its tweens: with a routine that ticks it.
struct ReadyTween : Tween {
    // The tween's Tick is bound to this object. Without a routine, Start succeeds but no timer is
    // armed, as a later test shows.
    ReadyTween() { SetTimerRoutine(BuildMethodThunk<&Tween::Tick>(static_cast<Tween*>(this))); }
};

TEST(Tween, RunsWithTheDefaultsToItsEnd) {
    testing::StartHeadlessToolkit();
    ReadyTween tween;
    std::vector<double> values;
    int done = 0;
    ASSERT_TRUE(tween.Start(
        0, 100, 1, [&](double v, double) { values.push_back(v); }, [&] { ++done; }));
    // The defaults give a 10 ms interval; the 40 callbacks below then span 400 ms.
    EXPECT_EQ(tween.Interval(), 10);
    EXPECT_NE(tween.TimerId(), 0u);
    ASSERT_TRUE(PumpUntil([&] { return done > 0; }));
    EXPECT_EQ(values.size(), 40u);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tween.Value(), 100);
    EXPECT_EQ(values.back(), 100);
    // When the tween finishes, both interval and timer id go back to 0, and later tests wait on
    // this as the sign that a tween has ended.
    EXPECT_EQ(tween.Interval(), 0);
    EXPECT_EQ(tween.TimerId(), 0u);
}

TEST(Tween, StartIsRefusedWhileRunningOrWithoutInterval) {
    testing::StartHeadlessToolkit();
    ReadyTween tween;
    // A zero interval is refused.
    EXPECT_FALSE(tween.Start(0, 10, 1, {}, {}, 0));
    bool done = false;
    ASSERT_TRUE(tween.Start(
        30, 400, 32, {}, [&] { done = true; }, 10, 100));
    // Starting again while the first run is still going is refused.
    EXPECT_FALSE(tween.Start(0, 5));
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(tween.Value(), 400);  // the first slide went on unchanged
}

TEST(Tween, ATweenWithoutRoutineStartsButNeverTicks) {
    testing::StartHeadlessToolkit();
    Tween tween;
    int ticks = 0;
    EXPECT_TRUE(tween.Start(0, 10, 1, [&](double, double) { ++ticks; }));
    // Without a routine the interval stays 0 and no timer is armed, yet Start still reports
    // success.
    EXPECT_EQ(tween.Interval(), 0);
    winsys::SleepPumping(50ms);
    EXPECT_EQ(ticks, 0);
}

TEST(Tween, TwoTweensTickTheirOwnObjects) {
    testing::StartHeadlessToolkit();
    ReadyTween a, b;
    std::vector<double> seenA, seenB;
    a.Start(
        0, 10, 5, [&](double v, double) { seenA.push_back(v); }, {}, 10, 50);
    b.Start(
        100, 300, 1, [&](double v, double) { seenB.push_back(v); }, {}, 10, 100);
    ASSERT_TRUE(PumpUntil([&] { return a.Interval() == 0 && b.Interval() == 0; }));
    EXPECT_EQ(seenA.size(), 5u);
    EXPECT_EQ(seenB.size(), 10u);
    EXPECT_EQ(a.Value(), 10);
    EXPECT_EQ(b.Value(), 300);
    // The fifth tick is at progress 5 / 10 = 0.5, so the value is 100 + 200 × 0.5² = 150.
    EXPECT_DOUBLE_EQ(seenB[4], 150);  // kind 1 is the quadratic ease-in
}

// Destroying the tween kills its timer, so no further ticks arrive after the scope ends.
TEST(Tween, ReleasingStopsTheTimer) {
    testing::StartHeadlessToolkit();
    int ticks = 0;
    {
        ReadyTween tween;
        tween.Start(0, 100, 1, [&](double, double) { ++ticks; });
        ASSERT_TRUE(PumpUntil([&] { return ticks >= 2; }));
    }
    const int atRelease = ticks;
    winsys::SleepPumping(60ms);
    EXPECT_EQ(ticks, atRelease);
}

TEST(Tween, ACopyHasItsOwnTimer) {
    testing::StartHeadlessToolkit();
    ReadyTween original;
    bool originalDone = false;
    original.Start(
        0, 100, 1, {}, [&] { originalDone = true; }, 10, 100);
    {
        // The copy gets its own timer id with the same interval, runs to its end on its own, and
        // destroying it does not stop the original.
        Tween copy(original);
        EXPECT_NE(copy.TimerId(), original.TimerId());
        EXPECT_EQ(copy.Interval(), 10);
        ASSERT_TRUE(PumpUntil([&] { return copy.Interval() == 0; }));
        EXPECT_EQ(copy.Value(), 100);
    }
    // Releasing the copy left the original running to its end.
    ASSERT_TRUE(PumpUntil([&] { return originalDone; }));
    EXPECT_EQ(original.Value(), 100);
}

TEST(TweenEasing, ClampsProgressForEveryKind) {
    for (int kind = 1; kind <= 33; ++kind) {
        // The progress is clamped to 0..1 before the curve is applied.
        EXPECT_EQ(EaseValue(1.5, 30, 400, kind), EaseValue(1, 30, 400, kind)) << kind;
        EXPECT_EQ(EaseValue(-0.5, 30, 400, kind), EaseValue(0, 30, 400, kind)) << kind;
    }
    // Kinds outside 1..33 give 0 whatever the progress.
    EXPECT_EQ(EaseValue(0.5, 30, 400, 34), 0);
    EXPECT_EQ(EaseValue(0.5, 30, 400, 0), 0);
}

TEST(TweenEasing, TheCurvesThePanelsUse) {
    // Curve 32 overshoots 400 in its middle and settles exactly there.
    double highest = 0;
    // The curve is sampled at 101 evenly spaced progress values to find its peak.
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, EaseValue(i / 100.0, 30, 400, 32));
    EXPECT_GT(highest, 400);
    EXPECT_EQ(EaseValue(1, 30, 400, 32), 400);
    // Curve 5 is the cubic ease-out.
    EXPECT_DOUBLE_EQ(EaseValue(0.5, 0, 430, 5), 430 * 0.875);
}

TEST(TweenEasing, EdgeCasesOfTheFamily) {
    // Kind 31 takes the short way round without wrapping: from 350 to 10 goes up 20 to 370, and
    // back the other way goes down to −10.
    EXPECT_DOUBLE_EQ(EaseValue(1, 350, 10, 31), 370);
    EXPECT_DOUBLE_EQ(EaseValue(0.5, 350, 10, 31), 360);
    EXPECT_DOUBLE_EQ(EaseValue(1, 10, 350, 31), -10);
    EXPECT_DOUBLE_EQ(EaseValue(0, 0, 1024, 16), 1);  // from + d / 1024, not from
    // Kind 33 is 0 at both ends and ignores the starting value.
    EXPECT_EQ(EaseValue(0, 5, 100, 33), 0);
    EXPECT_EQ(EaseValue(1, 5, 100, 33), 0);
    for (int kind : {28, 29, 30}) {
        // Kinds 28 to 30 end exactly on from and to.
        EXPECT_EQ(EaseValue(0, 5, 100, kind), 5) << kind;
        EXPECT_EQ(EaseValue(1, 5, 100, kind), 100) << kind;
    }
    EXPECT_DOUBLE_EQ(EaseOutBounce(0, 100, 0.5), 76.5625);
    // Ease-in bounce mirrors the out curve, in(t) = 100 − out(1 − t), so at 0.5 the two values add
    // up to 100.
    EXPECT_DOUBLE_EQ(EaseInBounce(0, 100, 0.5), 100 - 76.5625);
    EXPECT_DOUBLE_EQ(EaseValue(0.5, 0, 100, 24), 50);
    // Outside its domain ArcSine returns 0; inside it is the usual arcsine, so 0.5 gives π/6 and 1
    // gives π/2.
    EXPECT_EQ(ArcSine(1.5), 0);
    EXPECT_NEAR(ArcSine(0.5), 0.5235987756, 1e-9);
    EXPECT_NEAR(ArcSine(1), 1.5707963, 1e-7);
}

}  // namespace
}  // namespace orvane
