// The user-settings page with three accounts of different modes, added through the handlers on
// the program's own controls on a real X server, and the add-account page with the official
// fields; each saved as a screenshot under the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Globals.h"
#include "app/accounts/ProgramAccountPage.h"
#include "app/pages/MainControls.h"
#include "app/pages/MainImageList.h"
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

// Top-left corner of the window, which is also the origin of every screenshot rectangle.
constexpr Point kAt = {100, 100};

// The static lambda runs once per process; later calls return its cached result. Without a display
// backend it returns false and is never retried.
bool StartOnDisplay() {
    static const bool started = [] {
        if (!x::Backend()) return false;
        // Set before the toolkit starts, so the value is already in the environment when the
        // toolkit reads its start-up state.
        setenv("ORVANE_NO_ANIMATIONS", "1", 1);
        InstallControlKinds();
        StartUiToolkit();
        InitUiToolkit(orvane::testing::StartOptions(LoadDllFromMemory(RuntimeImage())));
        return true;
    }();
    return started;
}

void Save(const char* name) {
    // The predicate never turns true, so this always pumps the full 150 ms, letting pending
    // drawing finish before the capture. The rectangle is the window's 800x430 area at kAt.
    x::PumpUntil([] { return false; }, std::chrono::milliseconds(150));
    EXPECT_TRUE(orvane::testing::SaveScreenshot({kAt.x, kAt.y, kAt.x + 800, kAt.y + 430}, name));
}

TEST(AccountPagesOnScreen, ThreeAccountsOfEachMode) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    AppGlobals& g = Globals();
    const WindowId hwnd = CreateDirectUiWindow({.x = kAt.x,
                                                .y = kAt.y,
                                                .width = 800,
                                                .height = 430,
                                                .style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX});
    // Recorded before Attach and control creation, which run against the global window handle.
    g.mainWindowHandle = hwnd;
    ASSERT_TRUE(g.mainWindow.Attach(hwnd, {.theme = DefaultTheme(),
                                           .backgroundColor = 0xFFFFFF,
                                           .captionFlags = kCaptionTitle | kCaptionClose | kCaptionMin,
                                           .alpha = 200}));
    CreateMainImageList(g);
    CreateMainControls(g, hwnd, {});
    g.mainWindow.Show({.effect = 3, .value4 = 3});
    // Waits until the window is mapped, so the first screenshot is not taken of an empty screen
    // area.
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(hwnd)));
    // The pointer is placed far outside the window at (100,100), so no control shows a hover state
    // in the shots.
    x::MovePointer({5, 5});

    std::vector<std::string> messages;
    // Messages are collected instead of shown, and authentication returns one fixed profile
    // without contacting a server.
    AccountPageControls page = ProgramAccountPage();
    page.showMessage = [&](std::string_view text) { messages.emplace_back(text); };
    page.services.authenticate = [](std::string, std::string, std::vector<AuthProfile>& profiles) {
        profiles = {{"Alex_正版", "0123456789abcdef0123456789abcdef", "token", "client"}};
    };
    FillLoginModes(page);
    FillExternalKinds(page);
    // The home-page controls are hidden so only the account pages appear in the shots.
    for (UiControl* control : std::vector<UiControl*>{&g.backgroundImage, &g.startGameButton,
                                                      &g.openFeatureSquareButton, &g.HomePanel})
        control->Visible(false);

    // The add page as a player opens it, with the official fields filled in.
    g.AddAccountPage.Visible(true);
    g.emailEdit.TextA("alex@example.com");
    g.passwordEdit.TextA("secret");
    // The screenshot is taken before AddAccount, which closes the add page.
    Save("accounts_add_official.png");
    AddAccount(page);

    // Each successful add shows the settings page, so the add page is reopened by hand before the
    // next mode.
    g.UserSettingsPage.Visible(false);
    g.AddAccountPage.Visible(true);
    g.loginModeCombo.CurrentIndex(2);
    ShowLoginModeFields(page);
    g.offlineNameEdit.TextA("Steve");
    AddAccount(page);

    g.UserSettingsPage.Visible(false);
    g.AddAccountPage.Visible(true);
    g.loginModeCombo.CurrentIndex(3);
    ShowLoginModeFields(page);
    g.externalUrlEdit.TextA("https://skins.example/api/yggdrasil");
    g.externalKindCombo.CurrentIndex(2);
    AddAccount(page);

    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(g.accountList.RowCount(), 3);
    EXPECT_TRUE(g.UserSettingsPage.Visible());
    EXPECT_FALSE(g.AddAccountPage.Visible());
    EXPECT_EQ(g.titleLabel.Text(), "Orvane I -用户设置");
    // Row 2 is the offline account. It is current in the settings shot and is what SelectAccount
    // then chooses.
    g.accountList.CurrentRow(2);
    Save("accounts_user_settings.png");

    // Choosing the offline account greets it on the feature square.
    SelectAccount(page);
    g.HomePanel.Top(30);
    EXPECT_EQ(g.greetingTile.Text(), "您好！Steve");
    // The tile cross-fades to its new text.
    EXPECT_TRUE(x::PumpUntil([&] { return !(g.greetingTile.Fields().state & kStateFading); },
                             std::chrono::seconds(5)));
    Save("accounts_greeting.png");

    // The window is destroyed and the globals released so a later test in the same process starts
    // from fresh controls.
    DestroyWindow(hwnd);
    ReleaseGlobals();
}

}  // namespace
}  // namespace orvane
