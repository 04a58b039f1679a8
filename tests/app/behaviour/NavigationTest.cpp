// Clicks on the main window's controls through their bindings: which views stand after each
// click sequence and what the title line says; the home panel's slide; the launch flags; links.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "MainWindowHost.h"
#include "app/behaviour/Navigation.h"
#include "app/pages/ControlCatalogue.h"
#include "platform/config/Endpoints.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

using testing::MainWindowHost;

// The thirteen views whose visibility makes up the state compared after each click.
const char* const kViews[] = {
    "HomePanel",      "startGameButton", "openFeatureSquareButton", "LaunchSettingsPage",  "UserSettingsPage",
    "AddAccountPage", "DownloadPage",    "DownloadStatusPage",      "VersionActionsPanel", "PersonalisePage",
    "MorePage",       "AboutPage",       "UpdateNoticePanel"};

// Looks the control up by catalogue name and reports the name when the entry or its accessor is
// missing.
UiControl& Control(std::string_view name) {
    const ControlEntry* entry = FindControlEntry(name);
    EXPECT_TRUE(entry && entry->control) << name;
    return *entry->control(Globals());
}

std::set<std::string> VisibleViews() {
    std::set<std::string> shown;
    for (const char* view : kViews)
        if (Control(view).Visible()) shown.insert(view);
    return shown;
}

class NavigationTest : public ::testing::Test {
  protected:
    // With animations off, the home panel's top is final right after a click, so steps can compare
    // it.
    void SetUp() override { setenv("ORVANE_NO_ANIMATIONS", "1", 1); }
    void TearDown() override { unsetenv("ORVANE_NO_ANIMATIONS"); }
};

TEST_F(NavigationTest, ClickSequencesGiveTheirViewAndTitle) {
    using Views = std::set<std::string>;
    const Views welcome{"HomePanel", "startGameButton", "openFeatureSquareButton"};
    // One click and the state expected right after it: the visible views, the title line, and the
    // home panel's top.
    struct Step {
        const char* click;
        Views shown;
        const char* title;
        int homeTop;
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    // The title after a back button can differ from the one shown on opening the square: the
    // download, personalise and more paths return to a title without the " I " part.
    const std::vector<Sequence> sequences{
        {"square and back",
         {{"openFeatureSquareButton", {"HomePanel"}, "Orvane I -功能广场", 30},
          {"closeFeatureSquareButton", welcome, "Orvane I -WELCOME", 400}}},
        {"launch settings",
         {{"openFeatureSquareButton", {"HomePanel"}, "Orvane I -功能广场", 30},
          {"launchSettingsTile", {"LaunchSettingsPage"}, "Orvane I -启动设置", 30},
          {"launchSettingsBackButton", {"HomePanel"}, "Orvane I -功能广场", 30}}},
        {"user settings and add account",
         {{"openFeatureSquareButton", {"HomePanel"}, "Orvane I -功能广场", 30},
          {"userSettingsTile", {"UserSettingsPage"}, "Orvane I -用户设置", 30},
          {"addAccountTile", {"AddAccountPage"}, "Orvane I -添加账户", 30}}},
        {"the greeting opens user settings",
         {{"openFeatureSquareButton", {"HomePanel"}, "Orvane I -功能广场", 30},
          {"greetingTile", {"UserSettingsPage"}, "Orvane I -用户设置", 30}}},
        {"download and back",
         {{"openFeatureSquareButton", {"HomePanel"}, "Orvane I -功能广场", 30},
          {"downloadTile", {"DownloadPage"}, "Orvane-下载", 30},
          {"downloadPageBackButton", {"HomePanel"}, "Orvane-功能广场", 30}}},
        {"personalise and back",
         {{"openFeatureSquareButton", {"HomePanel"}, "Orvane I -功能广场", 30},
          {"personaliseTile", {"PersonalisePage"}, "Orvane-个性化", 30},
          {"personaliseBackButton", {"HomePanel"}, "Orvane-功能广场", 30}}},
        {"more, about and back twice",
         {{"openFeatureSquareButton", {"HomePanel"}, "Orvane I -功能广场", 30},
          {"moreTile", {"MorePage"}, "Orvane-更多", 30},
          {"aboutTile", {"AboutPage"}, "Orvane-关于", 30},
          {"aboutPageBackButton", {"MorePage"}, "Orvane-更多", 30},
          {"morePageBackButton", {"HomePanel"}, "Orvane-功能广场", 30}}},
    };
    // Each sequence gets a fresh host, so each one starts from the welcome view.
    for (const Sequence& sequence : sequences) {
        MainWindowHost host;
        EXPECT_EQ(VisibleViews(), welcome) << sequence.name;
        for (const Step& step : sequence.steps) {
            host.Click(Control(step.click));
            EXPECT_EQ(VisibleViews(), step.shown) << sequence.name << ": " << step.click;
            EXPECT_EQ(Globals().titleLabel.Text(), step.title) << sequence.name << ": " << step.click;
            EXPECT_EQ(Globals().HomePanel.Top(), step.homeTop) << sequence.name << ": " << step.click;
        }
    }
}

TEST_F(NavigationTest, UpdateNoticeStaysForUpdateAndGoesForCancel) {
    // Opened addresses are appended to this log, one per line, so the test can read which links
    // were followed.
    const std::string log = files::JoinPath(::testing::TempDir(), "orvane-open-url.log");
    // A log left by an earlier run would break the exact comparison at the end.
    std::remove(log.c_str());
    setenv("ORVANE_OPEN_URL_LOG", log.c_str(), 1);
    config::SetEndpoint("makerSiteUrl", "https://maker.example/");
    config::SetEndpoint("announcementThreadUrl", "file:///etc/passwd");
    config::SetEndpoint("downloadPageUrl", "https://files.example/orvane");
    {
        MainWindowHost host;
        AppGlobals& g = Globals();
        g.UpdateNoticePanel.Visible(true);
        g.titleLabel.Text("any");
        // The update button keeps the notice panel up; only cancel hides it, and neither changes
        // the title.
        host.Click(g.updateButton);
        EXPECT_TRUE(g.UpdateNoticePanel.Visible());
        host.Click(g.updateCancelButton);
        EXPECT_FALSE(g.UpdateNoticePanel.Visible());
        EXPECT_EQ(g.titleLabel.Text(), "any");

        // The about page is shown so its link buttons can be clicked.
        g.AboutPage.Visible(true);
        host.Click(g.openSiteButton);
        host.Click(g.openThreadButton);  // not a web address: refused
    }
    // The host's block has closed before the log is read, so its window and threads are gone.
    unsetenv("ORVANE_OPEN_URL_LOG");
    config::ClearEndpoints();
    // The download page address comes from the update click and the site address from the about
    // page; the thread's file address is not written.
    EXPECT_EQ(files::ReadFile(log), "https://files.example/orvane\nhttps://maker.example/\n");
}

TEST_F(NavigationTest, CheckBoxesSetTheLaunchFlags) {
    MainWindowHost host;
    AppGlobals& g = Globals();
    // Defaults before any click: isolation off, ignoring incomplete versions on.
    EXPECT_FALSE(g.versionIsolation);
    EXPECT_TRUE(g.ignoreIncomplete);
    g.LaunchSettingsPage.Visible(true);
    host.Click(g.versionIsolationCheck);
    EXPECT_TRUE(g.versionIsolation);
    host.Click(g.versionIsolationCheck);
    EXPECT_FALSE(g.versionIsolation);
    host.Click(g.ignoreIncompleteCheck);
    EXPECT_FALSE(g.ignoreIncomplete);
}

// The slide runs on the panel's own tween: a springy rise to 30 that overshoots; the other
// arrow during the slide changes the buttons and the title at once, the panel finishing its slide.
TEST(HomePanelSlide, SpringsUpAndKeepsItsSlide) {
    // Animations on for this test only, so the slide really runs on the tween.
    unsetenv("ORVANE_NO_ANIMATIONS");
    MainWindowHost host;
    AppGlobals& g = Globals();
    // 400 is the panel's top in the welcome view, as in the step table above.
    int lowest = 400;
    const auto start = std::chrono::steady_clock::now();
    host.Click(g.openFeatureSquareButton);
    // The second click lands while the slide is still running.
    host.Click(g.closeFeatureSquareButton);
    EXPECT_TRUE(g.startGameButton.Visible());
    EXPECT_TRUE(g.openFeatureSquareButton.Visible());
    EXPECT_EQ(g.titleLabel.Text(), "Orvane I -WELCOME");
    ASSERT_TRUE(MainWindowHost::PumpUntil([&] {
        lowest = std::min(lowest, static_cast<int>(g.HomePanel.Top()));
        // The wait ends when the panel's tween interval has dropped to 0, and each pump records
        // the lowest top seen on the way.
        return g.formTweens[kHomePanelTween].Interval() == 0;
    }));
    // At least 200 ms, so the rise really took time instead of jumping.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(g.HomePanel.Top(), 30);
    EXPECT_LT(lowest, 30) << "the spring overshoots";
}

// The table has 43 entries numbered 1 to 43 in order.
TEST(Bindings, FortyThreeInTheirOrder) {
    auto table = BindingTable();
    ASSERT_EQ(table.size(), 43u);
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].number, static_cast<int>(i) + 1);
    // Index 7 is binding number 8. The greeting tile shares its routine with binding 7, which the
    // navigation table shows opens user settings too.
    EXPECT_EQ(table[7].control, "greetingTile");
    EXPECT_EQ(table[7].routine, table[6].routine);
    for (const Binding& binding : table) {
        // Only entries that name a control are checked against the catalogue.
        if (binding.controlOf) {
            EXPECT_NE(FindControlEntry(binding.control), nullptr) << binding.control;
        }
    }
}

}  // namespace
}  // namespace orvane
