// Every page of the main window built from the catalogue on a real X server, each view saved
// as a screenshot under the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Globals.h"
#include "app/pages/MainControls.h"
#include "platform/winsys/TestPump.h"
#include "runtime/EmbeddedData.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/support/ScreenCapture.h"

namespace orvane {
namespace {

using namespace winsys;
namespace x = winsys::testing;

// The window's screen position; every screenshot captures the 800 by 430 window from here.
constexpr Point kAt = {100, 100};

bool StartOnDisplay() {
    // The static lambda runs once per process, and later calls return its first result. The
    // no-animations variable is set before the toolkit starts.
    static const bool started = [] {
        if (!x::Backend()) return false;
        setenv("ORVANE_NO_ANIMATIONS", "1", 1);
        InstallControlKinds();
        StartUiToolkit();
        InitUiToolkit(orvane::testing::StartOptions(LoadDllFromMemory(RuntimeImage())));
        return true;
    }();
    return started;
}

void Settle() {
    // The condition is never true, so this always pumps events for the full 150 ms before
    // returning.
    x::PumpUntil([] { return false; }, std::chrono::milliseconds(150));
}

void Save(const char* name) {
    Settle();
    // The capture rectangle is given as left, top, right, bottom: (100, 100) to (900, 530).
    EXPECT_TRUE(orvane::testing::SaveScreenshot({kAt.x, kAt.y, kAt.x + 800, kAt.y + 430}, name));
}

TEST(PagesOnScreen, EveryPageStandsWhereTheCatalogueSays) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    AppGlobals& globals = Globals();
    const WindowId hwnd = CreateDirectUiWindow({.x = kAt.x,
                                                .y = kAt.y,
                                                .width = 800,
                                                .height = 430,
                                                .style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX});
    globals.mainWindowHandle = hwnd;
    ASSERT_TRUE(globals.mainWindow.Attach(hwnd, {.theme = DefaultTheme(),
                                                 .backgroundColor = 0xFFFFFF,
                                                 .captionFlags = kCaptionTitle | kCaptionClose | kCaptionMin,
                                                 .alpha = 200}));
    globals.mainImageList.Create(32, 32);
    int created = 0;
    // afterControl runs once per created control, and 126 is the catalogue's row count.
    CreateMainControls(globals, hwnd, {.afterControl = [&](const ControlEntry&) { ++created; }});
    EXPECT_EQ(created, 126);

    for (const ControlEntry& entry : MainControlCatalogue()) {
        // Rows without a field have no control to compare.
        if (!entry.control) continue;
        UiControl& control = *entry.control(globals);
        ASSERT_TRUE(control.IsCreated()) << entry.name;
        EXPECT_EQ(control.Left(), entry.rect.x) << entry.name;
        EXPECT_EQ(control.Top(), entry.rect.y) << entry.name;
        EXPECT_EQ(control.Width(), entry.rect.width) << entry.name;
        EXPECT_EQ(control.Height(), entry.rect.height) << entry.name;
        EXPECT_EQ(control.Visible(), entry.visible) << entry.name;
    }
    EXPECT_TRUE(globals.ignoreIncompleteCheck.Checked());
    EXPECT_FALSE(globals.versionIsolationCheck.Checked());
    EXPECT_FALSE(globals.versionIsolationCheck.Disabled());

    globals.mainWindow.Show({.effect = 3, .value4 = 3});
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(hwnd)));
    x::MovePointer({5, 5});
    Save("pages_welcome.png");

    // Moving HomePanel from its catalogue top of 400 to 30 brings the feature square into view; it
    // is put back after the screenshot.
    globals.HomePanel.Top(30);
    Save("pages_feature_square.png");
    globals.HomePanel.Top(400);

    // The dependency-check rows start hidden and are shown for one screenshot. The loop below then
    // hides every root row that is not a group box and starts hidden, restoring the starting
    // state.
    for (const char* check :
         {"assetCheckLabel", "assetCheckResultLabel", "libraryCheckLabel", "nativesCheckLabel",
          "launchStatusLabel", "downloadAndLaunchButton", "launchCheckOkButton"}) {
        FindControlEntry(check)->control(globals)->Visible(true);
    }
    globals.assetCheckResultLabel.Text("12 个文件缺失");
    globals.launchStatusLabel.Text("是否下载缺失的文件并启动？");
    Save("pages_dependency_check.png");
    for (const ControlEntry& entry : MainControlCatalogue()) {
        if (entry.parent.empty() && entry.kind != ControlKind::kGroupBox && !entry.visible && entry.control)
            entry.control(globals)->Visible(false);
    }

    // Pages cover the welcome view as the navigation does: the view's controls hide first.
    const char* welcome[] = {"backgroundImage", "startGameButton", "openFeatureSquareButton", "HomePanel"};
    for (const char* name : welcome) FindControlEntry(name)->control(globals)->Visible(false);
    const char* pages[] = {"LaunchSettingsPage",  "UserSettingsPage",   "AddAccountPage",  "DownloadPage",
                           "VersionActionsPanel", "DownloadStatusPage", "PersonalisePage", "MorePage",
                           "AboutPage",           "UpdateNoticePanel"};
    // Filled so the launch settings screenshot shows text in its edits.
    globals.memoryEdit.Text(u"4096");
    globals.windowTitleEdit.Text(u"Minecraft 1.20.1");
    globals.jvmArgsEdit.Text(u"-XX:+UseG1GC");
    // Each page is shown alone, captured and hidden again, so the next screenshot shows only the
    // next page.
    for (const char* page : pages) {
        UiControl& control = *FindControlEntry(page)->control(globals);
        control.Visible(true);
        Save((std::string("pages_") + page + ".png").c_str());
        control.Visible(false);
    }

    // Destroying the window before ReleaseGlobals lets the next test start with fresh globals.
    DestroyWindow(hwnd);
    ReleaseGlobals();
}

}  // namespace
}  // namespace orvane
