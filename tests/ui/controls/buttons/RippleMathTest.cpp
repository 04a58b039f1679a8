/*
 * Steps the ripple frame by frame from progress 0 and checks its eased size, alpha, disc rectangle
 * and finish. It then checks how the two easing curves clamp, and the disc colour and its
 * rendering. NextRippleFrame is handed the previous frame's progress on each call, so every test
 * feeds progress back in itself.
 */
#include "ui/controls/RippleMath.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(RippleMath, StepsEaseAlphaAndStop) {
    struct Row {
        int step;
        double eased;
        int alpha;
    };
    // Alpha falls from 119 at step 1 to 0 by step 25. Step 25 is still unfinished at eased 0.995,
    // and the ASSERT_FALSE in the loop proves no earlier frame finished.
    const Row rows[] = {
        {1, 0.002888, 119}, {13, 0.488072, 61}, {14, 0.561952, 52}, {25, 0.995, 0}, {27, 1.0, 0}};
    double progress = 0;
    int step = 0;
    RippleFrame frame;
    for (const Row& row : rows) {
        while (step < row.step) {
            ASSERT_FALSE(frame.finished) << "stopped early at step " << step;
            frame = NextRippleFrame(progress, {30, 10}, 100);
            progress = frame.progress;
            ++step;
        }
        EXPECT_NEAR(frame.eased, row.eased, 1e-6) << "step " << row.step;
        EXPECT_EQ(frame.alpha, row.alpha) << "step " << row.step;
    }
    // The 27th step ends the ripple: its frame is drawn at full size and progress starts over.
    EXPECT_TRUE(frame.finished);
    EXPECT_EQ(frame.progress, 0);
    // With width 100 and eased 1.0 the disc's side is 100, and its x is 30 - 30 × 1.0 = 0.
    EXPECT_EQ(frame.disc, (gfx::Rect{0, -40, 100, 100}));
}

TEST(RippleMath, DiscLeftEdgeFollowsThePressPoint) {
    double progress = 0;
    for (int step = 1; step <= 27; ++step) {
        const RippleFrame atLeft = NextRippleFrame(progress, {0, 20}, 120);
        // Both calls take the same progress, so they share one eased value; only atLeft's progress
        // is carried to the next step.
        const RippleFrame atRight = NextRippleFrame(progress, {119, 20}, 120);
        EXPECT_EQ(atLeft.disc.x, 0) << step;
        // At step 13 (eased 0.488072) this is int(119 - 58.08) = 60.
        EXPECT_EQ(atRight.disc.x, static_cast<int>(119 - 119 * atRight.eased)) << step;
        EXPECT_EQ(atLeft.disc.width, static_cast<int>(120 * atLeft.eased)) << step;
        progress = atLeft.progress;
    }
}

TEST(RippleMath, EasingClampsAndKeepsItsEnds) {
    EXPECT_EQ(EaseInOutQuad(-0.5, 0, 10), 0);
    EXPECT_EQ(EaseInOutQuad(1.5, 0, 10), 10);
    EXPECT_NEAR(EaseInOutQuad(0.5, 0, 10), 5, 1e-9);
    // The in-cubic curve at t = 0.5 gives 0.125 of the span: 8 × 0.125 = 1.
    EXPECT_NEAR(EaseInCubic(0.5, 0, 8), 1, 1e-9);
    EXPECT_EQ(EaseInCubic(2, 3, 5), 5);
}

TEST(RippleMath, DiscColourSwapsRedAndBlueAndIsOpaque) {
    // The red and blue bytes trade places (FF and 00) and alpha becomes FF, whatever alpha the
    // input had.
    EXPECT_EQ(DiscColour(0x00FF8000), 0xFF0080FFu);
    EXPECT_EQ(DiscColour(0xFFFFFF), 0xFFFFFFFFu);
    std::optional<gfx::Surface> disc = RenderDisc(40, 0x00FF8000);
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->Pixel(20, 20), 0xFF0080FFu);  // opaque: premultiplied equals straight
    EXPECT_EQ(disc->Pixel(0, 0), 0u);             // outside the circle
    EXPECT_FALSE(RenderDisc(0, 0xFFFFFF));
}

}  // namespace
}  // namespace orvane
