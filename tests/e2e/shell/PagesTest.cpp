// Using the window as a player does: the up-arrow brings the feature square, and a launch setting
// typed into its field survives closing the window with its close button and starting again, or
// the loss of the display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <optional>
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

// Starts the program and goes from the settled welcome view to the launch-settings page, where
// "4096" is typed into the memory field; the dump that shows it, saved as the screenshot `shot`.
std::optional<Dump> StartAndTypeMemory(const XServer& server, ProgramUnderTest& program,
                                       const std::string& shot) {
    EXPECT_TRUE(program.Start()) << program.Failure();
    const auto welcome = program.WaitForSettledWelcome();
    EXPECT_TRUE(welcome) << program.Failure();
    if (!welcome) return std::nullopt;
    ClickShown(server, *welcome, "openFeatureSquareButton");
    if (::testing::Test::HasFatalFailure()) return std::nullopt;
    const auto square = program.WaitForDump([](const Dump& dump) {
        const ControlView* tile = dump.Control("launchSettingsTile");
        return tile && tile->shown && dump.Control("HomePanel")->rect.y == 30;
    });
    EXPECT_TRUE(square) << program.Failure();
    if (!square) return std::nullopt;
    ClickShown(server, *square, "launchSettingsTile");
    if (::testing::Test::HasFatalFailure()) return std::nullopt;
    const auto page = program.WaitForDump([](const Dump& dump) {
        const ControlView* memory = dump.Control("memoryEdit");
        return memory && memory->shown;
    });
    EXPECT_TRUE(page) << program.Failure();
    if (!page) return std::nullopt;
    ClickShown(server, *page, "memoryEdit");
    if (::testing::Test::HasFatalFailure()) return std::nullopt;
    EXPECT_TRUE(Type(server, "4096"));
    const auto typed =
        program.WaitForDump([](const Dump& dump) { return dump.Control("memoryEdit")->text == "4096"; });
    EXPECT_TRUE(typed) << program.Failure();
    if (typed) SaveScreenshot(server, Shot(shot), typed->Window("mainWindow")->screen);
    return typed;
}

TEST(Pages, ALaunchSettingTypedInIsStoredAtCloseAndBackAfterARestart) {
    XServer server;
    ProgramUnderTest program(server);
    const auto typed = StartAndTypeMemory(server, program, "pages_launch_settings.png");
    ASSERT_TRUE(typed);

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

// The X server dies under the running program: it saves the settings without the display and
// ends within a few seconds, with a failure.
TEST(Pages, ALostDisplayEndsTheProgramWithTheSettingsWritten) {
    XServer server;
    ProgramUnderTest program(server);
    const auto typed = StartAndTypeMemory(server, program, "pages_before_display_lost.png");
    ASSERT_TRUE(typed);

    server.Kill();
    const auto status = program.WaitForExit(10s);
    ASSERT_TRUE(status) << "the program kept running without its display\n" << program.Failure();
    ASSERT_TRUE(WIFEXITED(*status)) << program.Failure();
    EXPECT_NE(WEXITSTATUS(*status), 0);
    EXPECT_EQ(program.StoredSetting("Software\\Quorrel", "nc"), "4096");
    // Ended by its own save, not by the grace the process gives a save that never returns.
    EXPECT_EQ(program.Log().find("did not end in time"), std::string::npos) << program.Log();
}

}  // namespace
}  // namespace orvane::e2e
