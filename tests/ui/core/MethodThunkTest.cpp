// Method thunks: binding, argument counts and the floating-point environment.
#include <gtest/gtest.h>

#include <cfenv>

#include "ui/core/MethodThunk.h"

namespace orvane {
namespace {

// Bump encodes the object and its call count as id × 100 + calls, so 101 means object 1's first
// call and 201 means object 2's first call.
struct Counter {
    int id = 0;
    int calls = 0;
    std::intptr_t Bump() { return id * 100 + ++calls; }
    std::intptr_t Sum(std::span<const std::intptr_t> arguments) {
        std::intptr_t sum = 0;
        for (std::intptr_t a : arguments) sum += a;
        // Sum adds 1000 for each forwarded argument, so the result shows the count as well as the
        // total: 3006 is three arguments that add up to 6.
        return sum + static_cast<std::intptr_t>(arguments.size()) * 1000;
    }
    int roundingSeen = -1;
    void ChangesRounding() {
        roundingSeen = std::fegetround();
        std::fesetround(FE_UPWARD);
    }
};

TEST(MethodThunk, TwoObjectsSameMethodEachReachItsOwn) {
    Counter a{1}, b{2};
    MethodThunk forA = BuildMethodThunk<&Counter::Bump>(&a);
    MethodThunk forB = BuildMethodThunk<&Counter::Bump>(&b);
    EXPECT_EQ(forA(), 101);
    EXPECT_EQ(forA(), 102);
    EXPECT_EQ(forB(), 201);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);
}

TEST(MethodThunk, MissingMethodOrBadArgumentCountGivesNothing) {
    Counter c;
    // A null method builds an empty thunk, which still returns 0 when called. The argument counts
    // accepted run from 0 to 128.
    EXPECT_FALSE(BuildMethodThunk(&c, nullptr, 0));
    EXPECT_EQ(BuildMethodThunk(&c, nullptr, 0)(), 0);
    EXPECT_TRUE(BuildMethodThunk<&Counter::Sum>(&c, 128));
    EXPECT_FALSE(BuildMethodThunk<&Counter::Sum>(&c, 129));
    EXPECT_FALSE(BuildMethodThunk<&Counter::Sum>(&c, -1));
}

TEST(MethodThunk, ForwardsExactlyItsArgumentCount) {
    Counter c;
    MethodThunk three = BuildMethodThunk<&Counter::Sum>(&c, 3);
    const std::intptr_t args[] = {1, 2, 3, 4};
    EXPECT_EQ(three(args), 3006);                             // the fourth is dropped
    // One argument is given and the other two are padded with zeros: 1 + 0 + 0 + 3 × 1000.
    EXPECT_EQ(three(std::span(args, 1)), 3001);               // missing ones are 0
    // The default count is zero, so the arguments passed in are ignored and the result is 0.
    EXPECT_EQ(BuildMethodThunk<&Counter::Sum>(&c)(args), 0);  // no arguments at all
}

// The method sees round-to-nearest even though the caller set toward-zero, and its switch to
// upward rounding does not reach the caller.
TEST(MethodThunk, RunsInAFreshEnvironmentAndKeepsTheCallers) {
    Counter c;
    MethodThunk thunk = BuildMethodThunk<&Counter::ChangesRounding>(&c);
    ASSERT_EQ(std::fesetround(FE_TOWARDZERO), 0);
    thunk();
    EXPECT_EQ(c.roundingSeen, FE_TONEAREST);
    EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
    // Round-to-nearest is restored so that later tests run with the default rounding mode.
    std::fesetround(FE_TONEAREST);
}

}  // namespace
}  // namespace orvane
