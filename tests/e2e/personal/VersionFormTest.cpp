// The version-manager form in the running program: made hidden at start, at its own place, with
// its action panel below its client area.
#include <gtest/gtest.h>

#include "ProgramUnderTest.h"

namespace orvane::e2e {
namespace {

TEST(VersionForm, IsMadeHiddenAt50By50WithThePanelDown) {
    XServer server;
    ProgramUnderTest program(server);
    ASSERT_TRUE(program.Start()) << program.Failure();
    const auto dump = program.WaitForDump([](const Dump& dump) {
        const WindowView* main = dump.Window("mainWindow");
        return main && main->visible && dump.Window("VersionManagerForm");
    });
    ASSERT_TRUE(dump) << program.Failure();
    const WindowView* form = dump->Window("VersionManagerForm");
    EXPECT_FALSE(form->visible);
    EXPECT_EQ(form->screen, (Box{50, 50, 800, 430}));
    const ControlView* panel = form->Control("分组框EX_版本管理选择");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rect, (Box{0, 430, 800, 430}));
    const ControlView* list = form->Control("图标列表框EX1");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rect, (Box{0, 48, 800, 380}));
}

}  // namespace
}  // namespace orvane::e2e
