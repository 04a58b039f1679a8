// The welcome view as the program built it, read from its control dump, against the catalogue of
// the main window's pages and controls: every control's kind, parent, place, text, visibility.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <span>
#include <string>

#include "Desktop.h"
#include "ProgramUnderTest.h"
#include "app/pages/ControlCatalogue.h"
#include "platform/fs/Files.h"
#include "platform/gfx/ImageCodec.h"

namespace orvane::e2e {
namespace {

// Texts the start-up tasks fill in after the controls exist (the combo boxes' items and choice,
// the version notice, the login state, the theme pack's captions): their first text is not what a
// settled window shows.
const std::set<std::string, std::less<>> kTextsFilledAtStart = {
    "javaPathCombo", "loginModeCombo",  "externalKindCombo", "downloadSourceCombo", "versionNoticeLabel",
    "greetingTile",  "loginStateLabel", "themeRadio1",       "themeRadio2",         "themeRadio3",
    "themeRadio4",   "themeRadio5",     "themeRadio6",       "themeRadio7",         "themeRadio8"};
// Controls the login-mode fill shows at start: the fields of its first mode.
const std::set<std::string, std::less<>> kShownAtStart = {"emailLabel", "emailEdit", "passwordLabel",
                                                          "passwordEdit", "showPasswordCheck"};

TEST(Catalogue, TheSettledWelcomeViewIsTheCatalogue) {
    XServer server;
    ProgramUnderTest program(server);
    ASSERT_TRUE(program.Start()) << program.Failure();
    const auto first = program.WaitForDump([](const Dump& dump) {
        const WindowView* main = dump.Window("mainWindow");
        const ControlView* title = dump.Control("titleLabel");
        return main && main->enabled && title && title->text == "Orvane I - WELCOME";
    });
    ASSERT_TRUE(first) << program.Failure();
    const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/catalogue_welcome.png";
    ASSERT_TRUE(SaveScreenshot(server, shot, first->Window("mainWindow")->screen));
    // The window as first shown carries its frame: the white ground and the start button, not
    // the black of a window nothing was presented to.
    const auto bytes = files::ReadFile(shot);
    ASSERT_TRUE(bytes);
    const gfx::DecodeResult picture =
        gfx::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(picture.ok());
    const gfx::ArgbImage& seen = picture.image.frames.front().image;
    for (const auto& [x, y] : {std::pair{400, 200}, std::pair{710, 370}, std::pair{100, 15}})
        EXPECT_NE(seen.At(x, y) & 0xFFFFFFu, 0u) << x << "," << y << " in " << shot;

    // The start-up tasks' changes land once the first frame is on the screen: the settled view is
    // the welcome after the reading title (or after the window was seen refusing input).
    const auto dump = program.WaitForSettledWelcome();
    ASSERT_TRUE(dump) << program.Failure();

    int compared = 0;
    for (const ControlEntry& entry : MainControlCatalogue()) {
        if (!entry.control) continue;  // a kind not built yet is not created
        const std::string name(entry.name);
        const ControlView* control = dump->Control(name);
        ASSERT_NE(control, nullptr) << name << "\n" << dump->text;
        EXPECT_EQ(control->kind, ControlKindName(entry.kind)) << name;
        EXPECT_EQ(control->parent, entry.parent) << name;
        EXPECT_EQ(control->rect, (Box{entry.rect.x, entry.rect.y, entry.rect.width, entry.rect.height}))
            << name;
        EXPECT_EQ(control->visible, entry.visible || kShownAtStart.contains(name)) << name;
        if (!kTextsFilledAtStart.contains(name)) {
            EXPECT_EQ(control->text, entry.text) << name;
        }
        if (entry.checked) {
            EXPECT_EQ(control->checked, std::optional<bool>(true)) << name;
        }
        ++compared;
    }
    EXPECT_GT(compared, 100);

    // What the player sees: the welcome view and the top strip of the feature square, no page.
    std::set<std::string> shown;
    for (const ControlView& control : dump->Window("mainWindow")->controls)
        if (control.shown && control.parent.empty() && !control.name.empty()) shown.insert(control.name);
    EXPECT_EQ(shown, (std::set<std::string>{"captionTitle", "captionClose", "captionMinimise", "logoImage",
                                            "titleLabel", "backgroundImage", "startGameButton",
                                            "openFeatureSquareButton", "HomePanel"}));
}

}  // namespace
}  // namespace orvane::e2e
