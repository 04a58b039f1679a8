#include "app/accounts/ProgramAccountPage.h"

#include "app/Globals.h"
#include "app/settings/StartupGates.h"
#include "ui/core/UiControl.h"
#if __has_include("app/dialogs/MessageBox.h")
#include "app/dialogs/MessageBox.h"
#define ORVANE_HAS_MESSAGE_BOX 1
#endif

namespace orvane {
namespace {

void ShowAccountMessage(std::string_view text) {
#ifdef ORVANE_HAS_MESSAGE_BOX
    ShowMessageBox(text, Globals().mainWindowHandle);
#else
    (void)text;
#endif
}

// Runs the handler on the UI thread (at once when this is it).
void OnUiThread(ControlHandle control, void (*handler)(const AccountPageControls&)) {
    CallOnControl(control, [handler](UiControl&) -> std::intptr_t {
        handler(ProgramAccountPage());
        return 1;
    });
}

}  // namespace

AccountListView ProgramAccountListView() {
    AppGlobals& g = Globals();
    return AccountListView(g.accountList, g.accounts,
                           {g.accountIconIndex, g.officialIconIndex, g.otherLoginIconIndex});
}

AccountPageControls ProgramAccountPage() {
    AppGlobals& g = Globals();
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

void InitAccountListColumns() {
    CallOnControl(Globals().accountList.GetHandle(), [](UiControl&) -> std::intptr_t {
        ProgramAccountListView().EnsureColumns();
        return 1;
    });
    MarkStartupStepDone(StartupStep::kAccountColumns);
}

void AccountListThread() {
    InitAccountListColumns();
}

LaunchAccount ProgramLaunchAccount() {
    AppGlobals& g = Globals();
    const std::int32_t row = static_cast<std::int32_t>(CallOnControl(
        g.accountList.GetHandle(),
        [](UiControl& control) -> std::intptr_t { return static_cast<ListBox&>(control).CurrentRow(); }));
    return LaunchAccountOfRow(g.accounts, row);
}

}  // namespace orvane
