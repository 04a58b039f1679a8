// The keyboard in the running program: keys reach only the fields the player sees, Tab walks the
// launch-settings page's fields in order, and the editing keys work in the text fields (Backspace
// in the numeric memory field, Shift+click extending a selection).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "GameSetup.h"
#include "Player.h"

namespace orvane::e2e {
namespace {

using testing::GameWorld;

// The launch-setting fields and the values the window's close stores them in.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kLaunchFields = {{
    {"memoryEdit", "nc"},
    {"jvmArgsEdit", "jvm"},
    {"argsFirstEdit", "qz"},
    {"argsLastEdit", "hz"},
    {"serverEdit", "zdip"},
    {"windowTitleEdit", "ckbt"},
    {"windowHeightEdit", "hight"},
    {"windowWidthEdit", "kuan"},
}};

StepResult WaitForText(Player& player, std::string_view control, const std::string& wanted) {
    if (player.program().WaitForDump([&](const Dump& d) { return TextOf(d, control) == wanted; }))
        return StepResult::Done();
    return StepResult::Missing(std::string(control) + " does not read \"" + wanted + "\"");
}

TEST(Keyboard, KeysTypedInTheWelcomeViewReachNoHiddenField) {
    GameWorld world;
    ASSERT_TRUE(world.ok()) << world.error();
    Player player(world, "keyboard_welcome");
    STEP(player.Start());
    const Dump welcome = player.Last();
    const WindowView* main = welcome.Window("mainWindow");
    ASSERT_NE(main, nullptr);

    // The background, away from the buttons; then Tab and a digit, thirty times.
    ASSERT_TRUE(Click(player.Server(), main->screen.x + 200, main->screen.y + 200));
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(Key(player.Server(), "Tab"));
        ASSERT_TRUE(Type(player.Server(), std::to_string(i % 10)));
    }
    const auto typed = player.program().TakeDump();
    ASSERT_TRUE(typed) << player.program().Failure();
    player.Shot("after_tabs");
    for (const auto& [field, value] : kLaunchFields)
        EXPECT_EQ(TextOf(*typed, field), TextOf(welcome, field)) << field;

    ASSERT_TRUE(Click(player.Server(), *typed->Control("captionClose")));
    ASSERT_TRUE(player.program().WaitForExit()) << player.program().Failure();
    for (const auto& [field, value] : kLaunchFields)
        EXPECT_EQ(player.program().StoredSetting("Software\\Quorrel", value), TextOf(welcome, field))
            << value;
}

// A new player's program on the launch-settings page.
class LaunchSettingsKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.ok()) << world.error();
        player.SetShotPrefix(std::string("keyboard_") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        STEP(player.Start());
        STEP(player.OpenFeatureSquare());
        STEP(player.OpenTile("launchSettingsTile", "LaunchSettingsPage"));
    }

    GameWorld world;
    Player player{world, "keyboard"};
};

TEST_F(LaunchSettingsKeys, TabWalksTheFieldsInOrder) {
    STEP(player.TypeInto("memoryEdit", "1"));
    // From the field before: the Tabs pressed, the letter typed and the field it lands in. The two
    // check boxes before the server field take a Tab each.
    const struct {
        int tabs;
        std::string_view letter;
        std::string_view field;
    } walk[] = {{1, "b", "windowTitleEdit"}, {1, "c", "jvmArgsEdit"},      {1, "d", "argsFirstEdit"},
                {1, "e", "argsLastEdit"},    {1, "f", "windowHeightEdit"}, {1, "g", "windowWidthEdit"},
                {3, "h", "serverEdit"}};
    for (const auto& step : walk) {
        for (int i = 0; i < step.tabs; ++i) ASSERT_TRUE(Key(player.Server(), "Tab"));
        ASSERT_TRUE(Type(player.Server(), step.letter));
        STEP(WaitForText(player, step.field, std::string(step.letter)));
    }
    player.Shot("walked");
    const auto walked = player.program().TakeDump();
    ASSERT_TRUE(walked) << player.program().Failure();
    EXPECT_EQ(TextOf(*walked, "memoryEdit"), "1");
    for (const auto& step : walk) EXPECT_EQ(TextOf(*walked, step.field), step.letter) << step.field;
}

TEST_F(LaunchSettingsKeys, BackspaceDeletesInTheMemoryField) {
    STEP(player.TypeInto("memoryEdit", "123"));
    ASSERT_TRUE(Key(player.Server(), "BackSpace"));
    ASSERT_TRUE(Key(player.Server(), "BackSpace"));
    STEP(WaitForText(player, "memoryEdit", "1"));
    player.Shot("deleted");
}

TEST_F(LaunchSettingsKeys, ShiftClickExtendsTheSelection) {
    STEP(player.TypeInto("jvmArgsEdit", "abc"));
    ASSERT_TRUE(Key(player.Server(), "Home"));
    // After the "c": the field's right end, past the text.
    const ControlView* field = player.Last().Control("jvmArgsEdit");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(
        Click(player.Server(), field->screen.x + field->screen.width - 6, field->screen.CentreY(), "shift"));
    ASSERT_TRUE(Type(player.Server(), "Z"));
    STEP(WaitForText(player, "jvmArgsEdit", "Z"));
    player.Shot("replaced");
}

}  // namespace
}  // namespace orvane::e2e
