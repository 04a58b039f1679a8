// The runner's easing curves: end points, a few middle values, clamping and the odd kinds.
#include <gtest/gtest.h>

#include "ui/core/Easing.h"

namespace orvane {
namespace {

double Ease(int kind, double start, double end, double t) {
    double eased = -12345;
    EXPECT_TRUE(ApplyEasing(kind, start, end, t, eased)) << kind;
    return eased;
}

TEST(Easing, EndPointsOfEveryKind) {
    // Kinds whose end points are not simply start and end.
    struct Odd {
        int kind;
        double atStart, atEnd;
    };
    const Odd odd[] = {
        {4, 0, 0},                    // elastic offset: zero at both ends
        {20, 100.0 / 1024, 100},      // exponential in: no special case at 0
        {21, 0, 100 - 100.0 / 1024},  // exponential out: no special case at 1
        {22, 50.0 / 1024, 100 - 50.0 / 1024},
    };
    for (int kind = 1; kind <= 34; ++kind) {
        SCOPED_TRACE(kind);
        double atStart = 0, atEnd = 100;
        for (const Odd& o : odd)
            if (o.kind == kind) atStart = o.atStart, atEnd = o.atEnd;
        EXPECT_NEAR(Ease(kind, 0, 100, 0), atStart, 1e-7);  // the truncated pi leaves a trace
        EXPECT_NEAR(Ease(kind, 0, 100, 1), atEnd, 1e-7);
        // Progress outside 0..1 counts as its nearest end.
        EXPECT_EQ(Ease(kind, 0, 100, -0.5), Ease(kind, 0, 100, 0));
        EXPECT_EQ(Ease(kind, 0, 100, 1.5), Ease(kind, 0, 100, 1));
    }
}

TEST(Easing, MiddleValues) {
    struct Case {
        int kind;
        double value;
    };
    const Case cases[] = {
        {1, 50}, {5, 25}, {6, 75}, {10, 50}, {18, 70.71067811}, {27, 76.5625}, {29, -8.76975}, {33, 101.5625},
    };
    for (const Case& c : cases) EXPECT_NEAR(Ease(c.kind, 0, 100, 0.5), c.value, 1e-6) << c.kind;
    // The spring overshoots its end before settling.
    EXPECT_GT(Ease(3, 0, 100, 0.5), 100);
}

TEST(Easing, AngleTakesTheShortWayWithoutWrapping) {
    EXPECT_DOUBLE_EQ(Ease(2, 350, 10, 1), 370);
    EXPECT_DOUBLE_EQ(Ease(2, 350, 10, 0.5), 360);
    EXPECT_DOUBLE_EQ(Ease(2, 10, 350, 1), -10);
    EXPECT_DOUBLE_EQ(Ease(2, 10, 100, 1), 100);
}

TEST(Easing, BounceInOutWorksOnWholeNumbers) {
    EXPECT_DOUBLE_EQ(Ease(28, 0.5, 10.7, 0), 0);
    EXPECT_DOUBLE_EQ(Ease(28, 0.5, 10.7, 1), 10);
    EXPECT_DOUBLE_EQ(Ease(28, 0.5, 10.7, 0.5), 5);
}

TEST(Easing, ElasticOffsetIgnoresTheStart) {
    EXPECT_EQ(Ease(4, 77, 100, 0), 0);
    EXPECT_EQ(Ease(4, 77, 100, 1), 0);
    EXPECT_EQ(Ease(4, 77, 100, 0.3), Ease(4, -5, 100, 0.3));
}

TEST(Easing, UnknownKindsChangeNothing) {
    for (int kind : {0, 35, -1}) {
        double eased = 42;
        EXPECT_FALSE(ApplyEasing(kind, 0, 100, 0.5, eased));
        EXPECT_EQ(eased, 42);
    }
}

}  // namespace
}  // namespace orvane
