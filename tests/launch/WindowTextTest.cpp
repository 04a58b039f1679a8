/*
 * Sets a window's text through LauncherUtils::SetWindowText on the headless backend, passing the
 * window in its parameter form. The UTF-8 text with non-ASCII characters reads back unchanged
 * through winsys::GetWindowText. After DestroyWindow the same call has no effect, and the text
 * reads as empty.
 */
#include <gtest/gtest.h>

#include <memory>

#include "launch/LauncherUtils.h"
#include "platform/winsys/Headless.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/WindowSystem.h"

namespace orvane {
namespace {

TEST(SetWindowText, ThroughTheWindowsOwnText) {
    ASSERT_TRUE(winsys::InstallBackend(std::make_shared<winsys::HeadlessBackend>()));
    ASSERT_TRUE(winsys::RegisterWindowClass({"LauncherTextTest", 0, {}, {}}));
    winsys::CreateWindowParams params;
    params.className = "LauncherTextTest";
    params.width = 100;
    params.height = 50;
    winsys::WindowId window = winsys::CreateWindow(params);
    ASSERT_TRUE(window);

    LauncherUtils::SetWindowText(window.ToParam(), "我的世界 1.20.1");
    EXPECT_EQ(winsys::GetWindowText(window), "我的世界 1.20.1");

    ASSERT_TRUE(winsys::DestroyWindow(window));
    LauncherUtils::SetWindowText(window.ToParam(), "gone");  // a dead window changes nothing
    EXPECT_EQ(winsys::GetWindowText(window), "");
}

}  // namespace
}  // namespace orvane
