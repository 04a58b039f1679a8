// The program's start and end as a player sees them: where the window appears and the icon it
// carries, the start-up title, and the window closing through its close sequence.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <utility>
#include <vector>

#include "Desktop.h"
#include "ProgramIcons.h"
#include "ProgramUnderTest.h"
#include "platform/gfx/Color.h"

namespace orvane::e2e {
namespace {

std::string Shot(const std::string& name) {
    return std::string(ORVANE_SCREENSHOT_DIR) + "/" + name;
}

const char kWelcome[] = "Orvane I - WELCOME";
const char kReading[] = "读取配置中....";

// The main window's title line and whether the window takes input.
std::pair<std::string, bool> TitleState(const Dump& dump) {
    const WindowView* main = dump.Window("mainWindow");
    const ControlView* title = dump.Control("titleLabel");
    return {title ? title->text : "", main && main->enabled};
}

TEST(Startup, TheTitleReadsTheSettingsWithTheWindowDisabledThenWelcomes) {
    XServer server;
    ProgramUnderTest program(server);
    ASSERT_TRUE(program.Start()) << program.Failure();

    // Every change of the title line in the order seen, and whether the window was ever seen
    // taking no input while it read the settings.
    std::vector<std::string> titles;
    bool disabledWhileReading = false;
    const auto settled = program.WaitForDump(
        [&](const Dump& dump) {
            const auto [title, enabled] = TitleState(dump);
            if (titles.empty() || titles.back() != title) {
                titles.push_back(title);
                if (title == kReading)
                    SaveScreenshot(server, Shot("startup_reading.png"), dump.Window("mainWindow")->screen);
            }
            disabledWhileReading = disabledWhileReading || (title == kReading && !enabled);
            return titles.size() >= 2 && title == kWelcome && enabled;
        },
        30s);
    ASSERT_TRUE(settled) << ::testing::PrintToString(titles) << "\n" << program.Failure();
    SaveScreenshot(server, Shot("startup_welcome.png"), settled->Window("mainWindow")->screen);

    // The first dump may come after the title has changed: then the timeline starts at the
    // reading title.
    const std::vector<std::string> full = {kWelcome, kReading, kWelcome};
    const std::vector<std::string> tail = {kReading, kWelcome};
    EXPECT_TRUE(titles == full || titles == tail) << ::testing::PrintToString(titles);
    EXPECT_TRUE(disabledWhileReading);
}

struct PlacementCase {
    ScreenSize screen;
    Box window;
};

TEST(Startup, TheWindowIsMappedOnlyAt800By430CentredAtTop350AndStaysOnASmallScreen) {
    const PlacementCase cases[] = {
        {{1280, 1024}, {240, 350, 800, 430}},
        // 350 + 430 would end below a 768-high screen: the window moves up to stay on it.
        {{1024, 768}, {112, 338, 800, 430}},
    };
    for (const PlacementCase& c : cases) {
        XServer server(c.screen);
        ProgramUnderTest program(server);
        ASSERT_TRUE(program.Start()) << program.Failure();
        const auto dump = program.WaitForDump([](const Dump& dump) {
            const WindowView* main = dump.Window("mainWindow");
            return main && main->visible;
        });
        ASSERT_TRUE(dump) << program.Failure();
        EXPECT_EQ(dump->Window("mainWindow")->screen, c.window) << c.screen.height;
        EXPECT_EQ(ShownWindowOf(server, program.Pid()), c.window) << c.screen.height;
        SaveScreenshot(server, Shot("startup_screen_" + std::to_string(c.screen.height) + ".png"));
    }
}

TEST(Startup, TheWindowCarriesTheProgramIconAt16And32Pixels) {
    XServer server;
    ProgramUnderTest program(server);
    ASSERT_TRUE(program.Start()) << program.Failure();
    ASSERT_TRUE(program.WaitForDump([](const Dump& dump) {
        const WindowView* main = dump.Window("mainWindow");
        return main && main->visible;
    })) << program.Failure();
    // _NET_WM_ICON: width, height and the straight ARGB pixels of each size, one after the other.
    const std::vector<std::uint32_t> property = WindowPropertyOf(server, program.Pid(), "_NET_WM_ICON");
    std::size_t at = 0;
    for (const int size : {16, 32}) {
        SCOPED_TRACE(size);
        const pictures::ProgramIcon* icon = pictures::FindProgramIcon(size);
        ASSERT_NE(icon, nullptr);
        ASSERT_GE(property.size(), at + 2 + icon->pixels.size());
        EXPECT_EQ(property[at], std::uint32_t(size));
        EXPECT_EQ(property[at + 1], std::uint32_t(size));
        std::size_t differing = 0;
        for (std::size_t i = 0; i < icon->pixels.size(); ++i)
            differing += gfx::Premultiply(property[at + 2 + i]) != icon->pixels[i];
        EXPECT_EQ(differing, 0u);
        at += 2 + icon->pixels.size();
    }
    EXPECT_EQ(at, property.size());
}

TEST(Startup, TerminationClosesThroughTheCloseSequenceAndTheProgramEnds) {
    XServer server;
    ProgramUnderTest program(server);
    ASSERT_TRUE(program.Start()) << program.Failure();
    ASSERT_TRUE(program.WaitForDump([](const Dump& dump) { return dump.Window("mainWindow") != nullptr; }))
        << program.Failure();
    const auto status = program.Terminate();
    ASSERT_TRUE(status) << program.Failure();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << program.Failure();
}

}  // namespace
}  // namespace orvane::e2e
