// The frame loop: frame counts, the stop flag, degenerate timings and records.
#include <gtest/gtest.h>

#include "UiCoreTestSupport.h"
#include "ui/core/AnimationRunner.h"

namespace orvane {
namespace {

struct Outcome {
    std::int32_t answer = 0;
    std::vector<AnimationFrame> frames;
};

// Starts the headless toolkit, then runs the record with a callback that copies each frame into
// the outcome in order and sets the stop flag on the frame whose index equals stopAtFrame. Indices
// count from 1 (15 frames end at index 15), so the default 0 never stops a run.
Outcome Animate(AnimationRecord record, int stopAtFrame = 0) {
    testing::StartHeadlessToolkit();
    Outcome run;
    record.callback = [&run, stopAtFrame](const AnimationFrame& frame) {
        run.frames.push_back(frame);
        if (frame.frameIndex == stopAtFrame) *frame.stopFlag = 1;
    };
    run.answer = RunAnimation(record);
    return run;
}

TEST(AnimationRunner, FrameCountsFromTotalAndInterval) {
    // 250 / 16 = 15.625 gives 15 whole frames, and this uneven run answers 15. The last frame's
    // progress is 15 x 16 / 250 = 240 / 250 = 0.96, so it never reaches 1.
    const Outcome uneven = Animate({.easing = 1, .total = 250, .interval = 16, .start = 0, .end = 100});
    EXPECT_EQ(uneven.answer, 15);
    ASSERT_EQ(uneven.frames.size(), 15u);
    EXPECT_DOUBLE_EQ(uneven.frames.back().progress, 0.96);
    EXPECT_EQ(uneven.frames.back().frameCount, 15);
    EXPECT_EQ(uneven.frames.back().frameIndex, 15);

    // 160 / 16 = 10 frames that end exactly at progress 1.0, and the run answers 1. Frame 5 sits
    // at 80 / 160 = 0.5, so easing 1 over 0..100 gives 50.
    const Outcome even = Animate({.easing = 1, .total = 160, .interval = 16, .start = 0, .end = 100});
    EXPECT_EQ(even.answer, 1);
    ASSERT_EQ(even.frames.size(), 10u);
    EXPECT_DOUBLE_EQ(even.frames.back().progress, 1.0);
    EXPECT_DOUBLE_EQ(even.frames.back().eased, 100);
    EXPECT_DOUBLE_EQ(even.frames[4].eased, 50);
}

TEST(AnimationRunner, StopFlagEndsTheRun) {
    // Stopping at frame 3 ends the 10-frame run after three callbacks. value1 and value2 reach the
    // frames unchanged.
    const Outcome run = Animate({.easing = 5, .total = 160, .interval = 16, .value1 = 7, .value2 = 8}, 3);
    EXPECT_EQ(run.answer, 1);
    ASSERT_EQ(run.frames.size(), 3u);
    EXPECT_EQ(run.frames[2].value1, 7);
    EXPECT_EQ(run.frames[2].value2, 8);
}

TEST(AnimationRunner, NoFrameWithoutAPositiveIntervalAndTotal) {
    struct Case {
        std::int32_t total, interval;
    };
    // Zero interval, zero total, a total shorter than one interval (10 / 16 gives 0), both
    // negative, and a negative interval: none yields a frame, and each answers 0.
    for (const Case c : {Case{100, 0}, Case{0, 16}, Case{10, 16}, Case{-160, -16}, Case{160, -16}}) {
        const Outcome run = Animate({.easing = 1, .total = c.total, .interval = c.interval});
        EXPECT_EQ(run.answer, 0) << c.total << "/" << c.interval;
        EXPECT_TRUE(run.frames.empty());
    }
}

TEST(AnimationRunner, UnknownEasingRunsOneFrame) {
    // An easing outside the known set gives one frame at progress 1.0 with eased 0, not the end
    // value 9.
    const Outcome run = Animate({.easing = 35, .total = 160, .interval = 16, .start = 5, .end = 9});
    EXPECT_EQ(run.answer, 1);
    ASSERT_EQ(run.frames.size(), 1u);
    EXPECT_EQ(run.frames[0].progress, 1.0);
    EXPECT_EQ(run.frames[0].eased, 0);
}

TEST(AnimationRunner, ARecordTakesThePlaceOfTheValues) {
    testing::StartHeadlessToolkit();
    int frames = 0;
    auto record = std::make_unique<AnimationRecord>();
    record->easing = 1;
    record->total = 32;
    record->interval = 16;
    record->callback = [&](const AnimationFrame&) { ++frames; };
    AnimationRecord ignored{.easing = 1, .total = 160, .interval = 16};
    // The record's 32 / 16 = 2 frames run instead of the argument's 160 / 16.
    EXPECT_EQ(RunAnimationCallback(std::move(record), ignored), 1);
    EXPECT_EQ(frames, 2);
    // Without a record the values run; an empty callback is simply not called.
    EXPECT_EQ(RunAnimationCallback(nullptr, {.easing = 1, .total = 32, .interval = 16}), 1);
}

}  // namespace
}  // namespace orvane
