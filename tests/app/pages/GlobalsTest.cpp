/*
 * Checks that Globals() creates the shared app state on first use and returns the same object
 * until ReleaseGlobals(). After a release it builds fresh, empty state, and every form tween's
 * timer routine returns true.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"

namespace orvane {
namespace {

TEST(Globals, MadeOnFirstUseAndAnewAfterRelease) {
    // Releasing first means the test starts without globals left by an earlier test.
    ReleaseGlobals();
    EXPECT_FALSE(GlobalsExist());
    AppGlobals& first = Globals();
    EXPECT_TRUE(GlobalsExist());
    EXPECT_EQ(&first, &Globals());
    first.installedVersionIds.push_back("1.20.1");
    first.downloadTaskHandles[0] = 7;

    ReleaseGlobals();
    EXPECT_FALSE(GlobalsExist());
    AppGlobals& second = Globals();
    EXPECT_TRUE(second.installedVersionIds.empty());
    EXPECT_EQ(second.downloadTaskHandles[0], 0);
    EXPECT_FALSE(second.logoImage.IsCreated());
    ReleaseGlobals();
}

TEST(Globals, EachTweenTicksItself) {
    AppGlobals& globals = Globals();
    for (Tween& tween : globals.formTweens) {
        EXPECT_TRUE(tween.TimerRoutine());
    }
    ReleaseGlobals();
}

}  // namespace
}  // namespace orvane
