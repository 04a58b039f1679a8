/*
 * Binds the account page handlers to the program's global controls and record: each entry builds a
 * fresh AccountPageControls from Globals and calls one handler. The start-up work resets launch
 * flags, puts a first item in the version list, and adds the account list's columns once a startup
 * step reports that the list exists, marking the steps that other threads wait on. The launch side
 * reads the current row on the UI thread and records that row and its external address under a
 * mutex, so that KeepLaunchedExternalUrl can later write a new address back to the same account.
 */
#include "app/accounts/ProgramAccountPage.h"

#include <mutex>

#include "accounts/IconListItem.h"
#include "app/Globals.h"
#include "app/WorkerThreads.h"
#include "app/settings/Configuration.h"
#include "app/settings/StartupGates.h"
#include "app/versions/VersionForm.h"
#include "app/versions/VersionManagerForm.h"
#include "platform/text/Encoding.h"
#include "ui/core/UiControl.h"
#if __has_include("app/dialogs/MessageBox.h")
#include "app/dialogs/MessageBox.h"
#define ORVANE_HAS_MESSAGE_BOX 1
#endif

namespace orvane {
namespace {

// Without the message-box header the text is dropped, so the handlers' messages go unseen.
void ShowAccountMessage(std::string_view text) {
#ifdef ORVANE_HAS_MESSAGE_BOX
    ShowMessageBox(text, Globals().mainWindowHandle);
#else
    (void)text;
#endif
}

// Runs the handler on the UI thread (at once when this is it).
void OnUiThread(ControlHandle control, void (*handler)(const AccountPageControls&)) {
    // The page is built inside the callable, on the control's thread, so the handler works only
    // with controls on their own thread.
    CallOnControl(control, [handler](UiControl&) -> std::intptr_t {
        handler(ProgramAccountPage());
        return 1;
    });
}

// The row the last launch read and the server address it had then.
struct LaunchedAccountRow {
    // Guards row and externalUrl, which ProgramLaunchAccount writes and KeepLaunchedExternalUrl
    // reads and writes from any thread.
    std::mutex mutex;
    int row = 0;
    std::string externalUrl;
};

LaunchedAccountRow& TheLaunchedAccountRow() {
    static LaunchedAccountRow launched;
    return launched;
}

}  // namespace

AccountListView ProgramAccountListView() {
    AppGlobals& g = Globals();
    return AccountListView(g.accountList, g.accounts,
                           {g.accountIconIndex, g.officialIconIndex, g.otherLoginIconIndex});
}

AccountPageControls ProgramAccountPage() {
    AppGlobals& g = Globals();
    // The values follow AccountPageControls' member order, so a field added or moved there must
    // move here too.
    return {g.titleLabel,         g.HomePanel,
            g.UserSettingsPage,   g.AddAccountPage,
            g.greetingTile,       g.loginStateLabel,
            g.skinHeadImage,      ProgramAccountListView(),
            g.addAccountTile,     g.deleteAccountTile,
            g.selectAccountTile,  g.userSettingsBackButton,
            g.addAccountOkButton, g.addAccountCancelButton,
            g.loginModeCombo,     g.emailLabel,
            g.emailEdit,          g.passwordLabel,
            g.passwordEdit,       g.showPasswordCheck,
            g.offlineNameLabel,   g.offlineNameEdit,
            g.externalUrlLabel,   g.externalUrlEdit,
            g.externalKindCombo,  g.authProfiles,
            &ShowAccountMessage,  DefaultAccountServices()};
}

void OnAddAccountConfirm() {
    AddAccount(ProgramAccountPage());
}
void OnAddAccountCancel() {
    CancelAddAccount(ProgramAccountPage());
}
void OnLoginModeChanged() {
    ShowLoginModeFields(ProgramAccountPage());
}
void OnPasswordVisibleClick() {
    TogglePasswordVisible(ProgramAccountPage());
}
void OnDeleteAccountTile() {
    DeleteAccount(ProgramAccountPage());
}
void OnSelectAccountClick() {
    SelectAccount(ProgramAccountPage());
}
void OnUserSettingsBack() {
    BackFromUserSettings(ProgramAccountPage());
}

void FillLoginModesThread() {
    OnUiThread(Globals().loginModeCombo.GetHandle(), &FillLoginModes);
}

void FillExternalKindsThread() {
    OnUiThread(Globals().externalKindCombo.GetHandle(), &FillExternalKinds);
}

std::string IconListItemTitle(const ByteArray& record) {
    std::u16string title;
    // Reads little-endian UTF-16 units in byte pairs, staying within both the record's size and
    // kIconListItemTextBytes, and stops at a zero unit; for example, bytes 0x41 0x00 0x42 0x00
    // 0x00 0x00 give "AB".
    for (std::size_t i = 0; i + 1 < kIconListItemTextBytes && i + 1 < record.size(); i += 2) {
        const char16_t unit =
            static_cast<char16_t>(std::uint8_t(record[i]) | std::uint8_t(record[i + 1]) << 8);
        if (unit == 0) break;
        title.push_back(unit);
    }
    return text::Utf16ToUtf8(title);
}

void InitAccountListColumns() {
    AppGlobals& g = Globals();
    g.versionIsolation = false;
    g.ignoreIncomplete = true;
    g.downloadTaskCounter = 0;
    if (VersionManagerForm* form = TheVersionManagerForm()) {
        // The item stands in the list only until the installed versions replace it (their fill
        // waits for it); written only into an empty list, so it never lands among versions.
        const std::string title = IconListItemTitle(BuildIconListItem("Minecraft", 19, 1, 0, 0, 0));
        // Runs on the list's thread: it clears any highlight and inserts the title only into an
        // empty list. CallOnControl returns the callable's result, so the callable has run before
        // the captured title goes out of scope.
        CallOnControl(form->IconList().GetHandle(), [form, &title](UiControl& control) -> std::intptr_t {
            form->hasHighlightedVersion = false;
            form->highlightedVersionIndex = 0;
            if (static_cast<ListBox&>(control).RowCount() == 0) form->InsertItem(-1, title);
            return 1;
        });
    }
    // Marked even when there is no version-manager form, so that its waiters never stall.
    MarkStartupStepDone(StartupStep::kVersionListItem);
    // Started before the pages are built: the columns wait for the list itself.
    if (WaitForStartupStep(StartupStep::kAccountListCreated, kStartupStepWait))
        CallOnControl(g.accountList.GetHandle(), [](UiControl&) -> std::intptr_t {
            ProgramAccountListView().EnsureColumns();
            return 1;
        });
    // Marked whether or not the list appeared in time, so the settings loader goes on either way.
    MarkStartupStepDone(StartupStep::kAccountColumns);
}

void AccountListThread() {
    InitAccountListColumns();
}

void StartAccountListThread() {
    // The steps are announced before the thread starts, so no waiter can miss them; the second
    // callable marks the same two steps that the worker itself marks.
    ExpectStartupStep(StartupStep::kAccountListCreated);
    ExpectStartupStep(StartupStep::kAccountColumns);
    ExpectStartupStep(StartupStep::kVersionListItem);
    StartWorkerThread(&AccountListThread, [] {
        MarkStartupStepDone(StartupStep::kAccountColumns);
        MarkStartupStepDone(StartupStep::kVersionListItem);
    });
}

void OnAccountControlCreated(std::string_view name) {
    // Compares exact control names, so each combo box's fill starts only once that combo box
    // exists.
    if (name == "accountList") MarkStartupStepDone(StartupStep::kAccountListCreated);
    if (name == "loginModeCombo") StartWorkerThread(&FillLoginModesThread);
    if (name == "externalKindCombo") StartWorkerThread(&FillExternalKindsThread);
}

std::optional<LaunchAccount> ProgramLaunchAccount() {
    AppGlobals& g = Globals();
    // The current row is read on the list's thread and comes back through the intptr_t result.
    const std::int32_t row = static_cast<std::int32_t>(CallOnControl(
        g.accountList.GetHandle(),
        [](UiControl& control) -> std::intptr_t { return static_cast<ListBox&>(control).CurrentRow(); }));
    LaunchAccount account = LaunchAccountOfRow(g.accounts, row);
    // An empty mode means there is no account at that row, so nothing is recorded for a later
    // write-back.
    if (account.mode.empty()) return std::nullopt;
    LaunchedAccountRow& launched = TheLaunchedAccountRow();
    std::lock_guard lock(launched.mutex);
    launched.row = row;
    launched.externalUrl = account.externalUrl;
    return account;
}

void KeepLaunchedExternalUrl(const std::string& url) {
    LaunchedAccountRow& launched = TheLaunchedAccountRow();
    std::lock_guard lock(launched.mutex);
    // The lock is held through Update, so a concurrent launch cannot change row between the match
    // and the write. The address is replaced only while the row holds an external account with the
    // launched address; launched.externalUrl then follows, so a second call matches the new
    // address.
    Globals().accounts.Update(launched.row, [&](Account& account) {
        if (account.Mode() == LoginMode::kExternal && account.externalUrl == launched.externalUrl)
            account.externalUrl = url;
    });
    launched.externalUrl = url;
}

}  // namespace orvane
