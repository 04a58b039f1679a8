// The account pages in the program's own window, on the display-less window system: the start-up
// work in the order the main window's start makes it (the column work before the pages, the
// settings loader started early), the account page's bindings, and what the launch reads of the
// chosen account.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "../../runtime/RuntimeTestSupport.h"
#include "../settings/SettingsTestSupport.h"
#include "accounts/IconListItem.h"
#include "app/Globals.h"
#include "app/WorkerThreads.h"
#include "app/accounts/ProgramAccountPage.h"
#include "app/behaviour/Bindings.h"
#include "app/behaviour/StartupThreads.h"
#include "app/dialogs/MessageBox.h"
#include "app/pages/MainControls.h"
#include "app/settings/Configuration.h"
#include "app/settings/SettingsStore.h"
#include "app/settings/StartupGates.h"
#include "app/versions/VersionForm.h"
#include "app/versions/VersionManagerForm.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/TestPump.h"
#include "platform/winsys/Timer.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/Label.h"
#include "ui/core/DirectUiWindow.h"

namespace orvane {
namespace {

// The window-system tests' pump, with room for the program's start-up threads on a busy machine.
bool PumpUntil(const std::function<bool()>& done) {
    return winsys::testing::PumpUntil(done, std::chrono::seconds(30));
}

// Runs `work`; a message box it opens is read and closed at once, so a modal box cannot hold
// the test. Answers the boxes' texts.
std::vector<std::string> MessagesWhile(const std::function<void()>& work) {
    std::vector<std::string> messages;
    const std::uintptr_t timer = winsys::SetThreadTimer(
        20, [&messages](winsys::WindowId, std::uint32_t, std::uintptr_t, std::uint32_t) {
            const MessageBoxControls box = OpenMessageBoxControls();
            if (!box.window || !box.text) return;
            const std::string text = box.text->Text();
            if (messages.empty() || messages.back() != text) messages.push_back(text);
            winsys::PostMessage(box.window->Hwnd(), winsys::WM_CLOSE, 0, 0);
        });
    work();
    winsys::KillTimer({}, timer);
    return messages;
}

class ProgramAccounts : public testing::StoreFolder {
  protected:
    void SetUp() override {
        StoreFolder::SetUp();
        static const bool started = [] {
            // With the runtime, as the program starts it: text fields hold text through its engine.
            testing::StartRuntime();
            InstallControlKinds();
            return true;
        }();
        (void)started;
        ResetStartupSteps();
    }
    void TearDown() override {
        EXPECT_TRUE(PumpUntil([] { return RunningWorkerThreads() == 0; }));
        DestroyVersionManagerForm();
        if (winsys::IsWindow(hwnd_)) winsys::DestroyWindow(hwnd_);
        ReleaseGlobals();
        ResetStartupSteps();
        StoreFolder::TearDown();
    }

    // The main window's pages, each control bound and followed by the account work after it.
    void CreatePages() {
        AppGlobals& g = Globals();
        hwnd_ = CreateDirectUiWindow({.x = 0, .y = 0, .width = 800, .height = 430});
        g.mainWindowHandle = hwnd_;
        g.mainWindow.Attach(hwnd_, {.captionFlags = 0});
        g.mainImageList.Create(32, 32);
        CreateMainControls(g, hwnd_, {.afterControl = [](const ControlEntry& entry) {
                               BindHandlersOf(entry.name);
                               OnAccountControlCreated(entry.name);
                           }});
        g.mainWindow.Show();
    }

    winsys::WindowId hwnd_{};
};

TEST_F(ProgramAccounts, StoredAccountsLandAfterTheColumnsWhateverStartsFirst) {
    Account official = OfficialAccount("a@example.com", "secret", "Alex", "", "");
    ASSERT_TRUE(
        WriteSettings({}, {official, OfflineAccount("Steve"), ExternalAccount("https://skins", "统一码")}));
    AppGlobals& g = Globals();
    g.versionIsolation = true;
    g.ignoreIncomplete = false;
    g.downloadTaskCounter = 7;

    // As the start runs them: the column work before the pages exist, and here the loader too.
    StartAccountListThread();
    ASSERT_TRUE(StartWorkerThread(&LoadConfiguration));
    CreatePages();
    ASSERT_TRUE(PumpUntil([] { return RunningWorkerThreads() == 0; }));

    ListBox& list = g.accountList;
    ASSERT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.ColumnWidth(1), 400);
    EXPECT_EQ(list.ColumnWidth(2), 400);
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.CellTextA(1, 1), "Alex");
    EXPECT_EQ(list.CellTextA(2, 1), "Steve");
    EXPECT_EQ(list.CellTextA(3, 1), "统一码");
    EXPECT_EQ(list.CellTextA(3, 2), "外置登录");
    EXPECT_EQ(g.accounts.Count(), 3);
    EXPECT_EQ(g.accounts.At(1)->password, "secret");
    EXPECT_FALSE(g.versionIsolation);
    EXPECT_TRUE(g.ignoreIncomplete);
    EXPECT_EQ(g.downloadTaskCounter, 0);

    // The combo boxes' fill threads started once their combo box existed.
    ComboBox& modes = g.loginModeCombo;
    ASSERT_EQ(modes.ItemCount(), 3);
    EXPECT_EQ(modes.ItemTextA(2), "离线登录");
    EXPECT_EQ(modes.CurrentIndex(), 1);
    EXPECT_TRUE(g.emailEdit.Visible());
    EXPECT_TRUE(g.showPasswordCheck.Visible());
    ASSERT_EQ(g.externalKindCombo.ItemCount(), 2);
    EXPECT_EQ(g.externalKindCombo.ItemTextA(2), "统一码");
}

TEST_F(ProgramAccounts, TheVersionListGetsItsFirstItemOnlyWhileEmpty) {
    ASSERT_TRUE(CreateVersionManagerForm());
    VersionManagerForm& form = *TheVersionManagerForm();
    form.hasHighlightedVersion = true;
    form.highlightedVersionIndex = 3;
    InitAccountListColumns();
    ASSERT_EQ(form.ItemCount(), 1);
    EXPECT_EQ(form.ItemTitle(0), "Minecraft");
    EXPECT_FALSE(form.hasHighlightedVersion);
    EXPECT_EQ(form.highlightedVersionIndex, 0);

    // Installed versions already listed stay as they are.
    form.ReplaceItems({"1.20.1", "1.8.9"});
    InitAccountListColumns();
    ASSERT_EQ(form.ItemCount(), 2);
    EXPECT_EQ(form.ItemTitle(0), "1.20.1");
}

// The installed-version fill may start before the first start-up thread writes the list's first
// item; it waits for the item and replaces it, so no version means an empty list.
TEST_F(ProgramAccounts, TheInstalledVersionsReplaceTheFirstItemWhicheverStartsFirst) {
    ASSERT_TRUE(CreateVersionManagerForm());
    VersionManagerForm& form = *TheVersionManagerForm();
    InstallProgramServices();
    // The first thread is announced but has not run yet; the fill gets every chance to end first
    // (a bounded wait: it is meant to go on waiting for the item).
    ExpectStartupStep(StartupStep::kVersionListItem);
    ASSERT_TRUE(StartWorkerThread(&FillVersionIconListThread));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    PumpUntil([&] { return RunningWorkerThreads() == 0 || std::chrono::steady_clock::now() > end; });
    InitAccountListColumns();
    ASSERT_TRUE(PumpUntil([] { return RunningWorkerThreads() == 0; }));
    EXPECT_EQ(form.ItemCount(), 0) << form.ItemTitle(0);
}

TEST_F(ProgramAccounts, AccountPageBindingsAreMadeAndAnswer) {
    CreatePages();
    AppGlobals& g = Globals();
    // Each control of the account page has exactly its one binding.
    for (std::string_view name :
         {"deleteAccountTile", "selectAccountTile", "userSettingsBackButton", "addAccountOkButton",
          "addAccountCancelButton", "loginModeCombo", "showPasswordCheck"})
        EXPECT_EQ(BindHandlersOf(name), 1) << name;
    ASSERT_TRUE(PumpUntil([] { return Globals().loginModeCombo.ItemCount() == 3; }));

    // The selection change shows the chosen mode's fields.
    g.loginModeCombo.CurrentIndex(2);
    g.loginModeCombo.DispatchEvent(UIN_COMBO_SELCHANGE, {2});
    EXPECT_TRUE(g.offlineNameEdit.Visible());
    EXPECT_FALSE(g.emailEdit.Visible());
    // The confirm button adds the offline account to the list and the record.
    g.offlineNameEdit.TextA("Steve");
    EXPECT_EQ(g.offlineNameEdit.TextA(), "Steve");
    EXPECT_EQ(MessagesWhile([&] { g.addAccountOkButton.DispatchEvent(UIM_CLICK); }),
              std::vector<std::string>{});
    ASSERT_EQ(g.accounts.Count(), 1);
    EXPECT_EQ(g.accountList.CellTextA(1, 1), "Steve");
    EXPECT_EQ(g.accountList.CellTextA(1, 2), "离线登录");
}

TEST_F(ProgramAccounts, TheLaunchReadsTheChosenAccountsTokenAndKeepsTheServerAddress) {
    CreatePages();
    AppGlobals& g = Globals();
    AccountListView view = ProgramAccountListView();
    view.Append(OfficialAccount("a@example.com", "pw", "Alex", "0123abcd", "token-1"));
    Account external = ExternalAccount("skins.example", "皮肤站");
    external.externalUserName = "Sam";
    external.externalAccessToken = "token-2";
    external.externalUuid = "4567ef";
    view.Append(external);

    EXPECT_FALSE(ProgramLaunchAccount()) << "no current row";
    g.accountList.CurrentRow(1);
    std::optional<LaunchAccount> account = ProgramLaunchAccount();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->mode, "正版登录");
    EXPECT_EQ(account->userName, "Alex");
    EXPECT_EQ(account->accessToken, "token-1");
    EXPECT_EQ(account->uuid, "0123abcd");

    g.accountList.CurrentRow(2);
    account = ProgramLaunchAccount();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->userName, "Sam");
    EXPECT_EQ(account->accessToken, "token-2");
    EXPECT_EQ(account->externalUrl, "skins.example");
    // The address the launch used is the account's from now on, even with another row chosen.
    g.accountList.CurrentRow(1);
    KeepLaunchedExternalUrl("https://skins.example/api/yggdrasil");
    EXPECT_EQ(g.accounts.At(2)->externalUrl, "https://skins.example/api/yggdrasil");
    EXPECT_EQ(g.accounts.At(1)->Mode(), LoginMode::kOfficial);

    // A row that no longer holds the launched account is left alone.
    ASSERT_TRUE(ProgramLaunchAccount());  // row 1, official
    view.Remove(1);
    view.Append(ExternalAccount("other.example", "统一码"));
    KeepLaunchedExternalUrl("https://elsewhere");
    EXPECT_EQ(g.accounts.At(1)->externalUrl, "https://skins.example/api/yggdrasil");
    EXPECT_EQ(g.accounts.At(2)->externalUrl, "other.example");
}

}  // namespace
}  // namespace orvane
