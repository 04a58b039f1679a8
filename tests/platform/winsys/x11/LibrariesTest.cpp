// libXcursor and libXfixes, loaded with their first use: a library that is missing or is not the one
// expected gives none and one line on standard error, and the backend then keeps plain cursors and
// the compositing manager found at the start.
#include <gtest/gtest.h>

#include <string>

#include "platform/winsys/x11/CursorLibrary.h"
#include "platform/winsys/x11/FixesLibrary.h"

namespace orvane::winsys::x11 {
namespace {

TEST(X11Libraries, TheInstalledOnesLoadOnceWithEveryEntryPoint) {
    const CursorLibrary* cursors = LoadCursorLibrary();
    ASSERT_NE(cursors, nullptr);
    EXPECT_EQ(LoadCursorLibrary(), cursors);
    EXPECT_NE(cursors->imageLoadCursor, nullptr);
    const FixesLibrary* fixes = LoadFixesLibrary();
    ASSERT_NE(fixes, nullptr);
    EXPECT_EQ(LoadFixesLibrary(), fixes);
    EXPECT_NE(fixes->selectSelectionInput, nullptr);
}

TEST(X11Libraries, AMissingOneGivesNoneAndSaysSo) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(OpenCursorLibrary("libOrvaneNoSuchCursors.so.1"));
    EXPECT_FALSE(OpenFixesLibrary("libOrvaneNoSuchFixes.so.3"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("orvane: libOrvaneNoSuchCursors.so.1 cannot be loaded"), std::string::npos) << said;
    EXPECT_NE(said.find("orvane: libOrvaneNoSuchFixes.so.3 cannot be loaded"), std::string::npos) << said;
}

// A library found under the name but without the entry points (here Xlib itself).
TEST(X11Libraries, OneWithoutTheEntryPointsGivesNoneAndSaysSo) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(OpenCursorLibrary("libX11.so.6"));
    EXPECT_FALSE(OpenFixesLibrary("libX11.so.6"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("plain cursors"), std::string::npos) << said;
    EXPECT_NE(said.find("compositing manager"), std::string::npos) << said;
}

}  // namespace
}  // namespace orvane::winsys::x11
