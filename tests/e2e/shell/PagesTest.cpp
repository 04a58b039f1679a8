// Using the window as a player does: the up-arrow brings the feature square, and a launch setting
// typed into its field survives closing the window with its close button and starting again.
#include <gtest/gtest.h>

#include <string>

#include "Desktop.h"
#include "ProgramUnderTest.h"

namespace orvane::e2e {
namespace {

std::string Shot(const std::string& name) {
    return std::string(ORVANE_SCREENSHOT_DIR) + "/" + name;
}

// Clicks the named control of the dump; fails the test when it is not shown.
void ClickShown(const XServer& server, const Dump& dump, const std::string& name) {
    const ControlView* control = dump.Control(name);
    ASSERT_NE(control, nullptr) << name;
    ASSERT_TRUE(control->shown) << name << "\n" << dump.text;
    ASSERT_TRUE(Click(server, *control)) << name;
}

TEST(Pages, TheUpArrowSlidesTheFeatureSquareUp) {
    XServer server;
    ProgramUnderTest program(server);
    ASSERT_TRUE(program.Start()) << program.Failure();
    const auto welcome = program.WaitForSettledWelcome();
    ASSERT_TRUE(welcome) << program.Failure();
    ASSERT_EQ(welcome->Control("HomePanel")->rect.y, 400);

    ClickShown(server, *welcome, "openFeatureSquareButton");
    const auto square = program.WaitForDump([](const Dump& dump) {
        const ControlView* panel = dump.Control("HomePanel");
        const ControlView* title = dump.Control("titleLabel");
        return panel && panel->rect.y == 30 && title && title->text == "Orvane I -功能广场";
    });
    ASSERT_TRUE(square) << program.Failure();
    SaveScreenshot(server, Shot("pages_feature_square.png"), square->Window("mainWindow")->screen);
    EXPECT_TRUE(square->Control("launchSettingsTile")->shown);
}

TEST(Pages, ALaunchSettingTypedInIsStoredAtCloseAndBackAfterARestart) {
    XServer server;
    ProgramUnderTest program(server);
    ASSERT_TRUE(program.Start()) << program.Failure();
    const auto welcome = program.WaitForSettledWelcome();
    ASSERT_TRUE(welcome) << program.Failure();

    ClickShown(server, *welcome, "openFeatureSquareButton");
    const auto square = program.WaitForDump([](const Dump& dump) {
        const ControlView* tile = dump.Control("launchSettingsTile");
        return tile && tile->shown && dump.Control("HomePanel")->rect.y == 30;
    });
    ASSERT_TRUE(square) << program.Failure();
    ClickShown(server, *square, "launchSettingsTile");
    const auto page = program.WaitForDump([](const Dump& dump) {
        const ControlView* memory = dump.Control("memoryEdit");
        return memory && memory->shown;
    });
    ASSERT_TRUE(page) << program.Failure();
    ClickShown(server, *page, "memoryEdit");
    ASSERT_TRUE(Type(server, "4096"));
    const auto typed =
        program.WaitForDump([](const Dump& dump) { return dump.Control("memoryEdit")->text == "4096"; });
    ASSERT_TRUE(typed) << program.Failure();
    SaveScreenshot(server, Shot("pages_launch_settings.png"), typed->Window("mainWindow")->screen);

    // The caption's close button: the close sequence, the settings written, the program ends.
    ClickShown(server, *typed, "captionClose");
    const auto status = program.WaitForExit();
    ASSERT_TRUE(status) << program.Failure();
    EXPECT_EQ(program.StoredSetting("Software\\Quorrel", "nc"), "4096");

    ASSERT_TRUE(program.Start()) << program.Failure();
    const auto restarted = program.WaitForSettledWelcome();
    ASSERT_TRUE(restarted) << program.Failure();
    EXPECT_EQ(restarted->Control("memoryEdit")->text, "4096");
}

}  // namespace
}  // namespace orvane::e2e
