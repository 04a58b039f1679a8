/*
 * Carries out the account pages' actions on the control references and replaceable services passed
 * in as one AccountPageControls value. Adding an account checks the add-account page's fields,
 * builds an account of the chosen mode, appends it through the AccountListView and then returns to
 * the user-settings page. Choosing an account reads the list's current row, downloads and renders
 * the skin head for an official account, and fills the feature square's greeting. The official
 * login and the skin download go through RunWhilePumping with DisabledWhile guarding the inputs,
 * so the UI thread keeps pumping messages while the player cannot start a second exchange.
 */
#include "app/accounts/AccountPage.h"

#include <atomic>
#include <memory>
#include <thread>

#include "accounts/PlayerSkin.h"
#include "app/accounts/AccountListView.h"
#include "platform/pump/MessagePump.h"
#include "ui/controls/CheckButton.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/TileButton.h"

namespace orvane {
namespace {

// Edge in pixels of the head picture requested from renderHead.
constexpr int kHeadSize = 128;
// Longest wait per pump call while polling the worker, which bounds how late a finished result is
// noticed.
constexpr int kPumpSliceMs = 10;

// Disables the controls for its lifetime, then enables again those it disabled.
class DisabledWhile {
  public:
    // Only controls that exist and are enabled now are disabled and remembered, so a control
    // already disabled elsewhere stays disabled after the guard ends.
    DisabledWhile(std::initializer_list<UiControl*> controls) {
        for (UiControl* control : controls) {
            if (control->IsCreated() && !control->Disabled()) {
                control->Disabled(true);
                disabled_.push_back(control);
            }
        }
    }
    // Re-enables only the controls this guard disabled, skipping any that are no longer created.
    ~DisabledWhile() {
        for (UiControl* control : disabled_)
            if (control->IsCreated()) control->Disabled(false);
    }
    // Not copyable: a copy would re-enable the same controls a second time.
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

  private:
    std::vector<UiControl*> disabled_;
};

// Runs `work` on a worker and processes this thread's messages until it is done, so the window
// stays responsive (and repaints) for the length of a network exchange.
template <typename T>
T RunWhilePumping(std::function<T()> work) {
    // Both threads hold this state through a shared pointer, so it lives until the later of the
    // two lets go; done is atomic because the UI thread polls it while the worker writes it.
    struct Shared {
        std::atomic<bool> done = false;
        T result{};
    };
    auto shared = std::make_shared<Shared>();
    std::thread worker([shared, work = std::move(work)] {
        // The result is written before done is set, so once the loop sees done the result is
        // complete.
        shared->result = work();
        shared->done = true;
    });
    while (!shared->done) pump::WaitPumping(kPumpSliceMs);
    // The join comes only after done, so it waits at most for the thread to exit, and reading
    // result afterwards needs no lock.
    worker.join();
    return std::move(shared->result);
}

void ShowPage(const AccountPageControls& page, UiControl& from, UiControl& to) {
    from.Visible(false);
    to.Visible(true);
}

// Checks the email, then the password, then room in the record, and shows the message of the first
// check that fails; only after all three pass does it log in.
bool AddOfficial(const AccountPageControls& page) {
    const std::string email = page.emailEdit.TextA();
    if (email.empty()) {
        page.showMessage(kEmailOrPasswordEmpty);
        return false;
    }
    const std::string password = page.passwordEdit.TextA();
    if (password.empty()) {
        page.showMessage(kEmailOrPasswordEmpty);
        return false;
    }
    if (page.accounts.Record().Full()) {
        page.showMessage(kAccountListFull);
        return false;
    }
    {
        DisabledWhile busy{&page.addAccountOkButton, &page.addAccountCancelButton, &page.loginModeCombo,
                           &page.emailEdit,          &page.passwordEdit,           &page.showPasswordCheck};
        // The service and both texts are copied into the worker's callable, so the worker touches
        // no control; the profiles are stored into page.authProfiles on the UI thread once
        // RunWhilePumping returns.
        auto authenticate = page.services.authenticate;
        page.authProfiles = RunWhilePumping<std::vector<AuthProfile>>([authenticate, email, password] {
            std::vector<AuthProfile> profiles;
            if (authenticate) authenticate(email, password, profiles);
            return profiles;
        });
    }
    // Reached after the guard's scope has ended, so the inputs are enabled again before the
    // message box opens; an unset authenticate also lands here because it leaves the list empty.
    if (page.authProfiles.empty()) {
        page.showMessage(kWrongEmailOrPassword);
        return false;
    }
    // Only the first profile becomes the account; Append returns 0 when the record has filled in
    // the meantime, which counts as failure.
    const AuthProfile& profile = page.authProfiles.front();
    return page.accounts.Append(
               OfficialAccount(email, password, profile.name, profile.id, profile.accessToken)) != 0;
}

// Shared by the offline and external modes: when the edit's text is not empty and the record has
// room, the text is moved into make and the account it returns is appended.
bool AddWithText(const AccountPageControls& page, Edit& edit, std::string_view emptyMessage,
                 const std::function<Account(std::string)>& make) {
    std::string text = edit.TextA();
    if (text.empty()) {
        page.showMessage(emptyMessage);
        return false;
    }
    if (page.accounts.Record().Full()) {
        page.showMessage(kAccountListFull);
        return false;
    }
    return page.accounts.Append(make(std::move(text))) != 0;
}

}  // namespace

AccountServices DefaultAccountServices() {
    AccountServices services;
    // The official login with an empty third argument; the profiles come back through the
    // out-parameter.
    services.authenticate = [](std::string email, std::string password, std::vector<AuthProfile>& profiles) {
        YggdrasilAuthenticate(email, password, {}, profiles);
    };
    services.downloadSkin = [](std::string name, std::string uuid) {
        return playerSkin.DownloadSkin(kSkinOfficialProfile, name, uuid);
    };
    services.renderHead = [](const ByteArray& skin, int size) {
        return playerSkin.RenderHeadFront(skin, size);
    };
    return services;
}

// The columns are made first so that the list has them before any row is appended. A failed add
// keeps the add-account page open with its entries, while a success, and also kNone, switches to
// the user-settings page and sets its title.
void AddAccount(const AccountPageControls& page) {
    page.accounts.EnsureColumns();
    bool stop = false;
    switch (static_cast<LoginMode>(page.loginModeCombo.CurrentIndex())) {
        case LoginMode::kOfficial:
            stop = !AddOfficial(page);
            break;
        case LoginMode::kOffline:
            stop = !AddWithText(page, page.offlineNameEdit, kUserNameEmpty,
                                [](std::string name) { return OfflineAccount(std::move(name)); });
            break;
        // The kind is read before the call and captured by reference, which holds because make
        // runs inside AddWithText.
        case LoginMode::kExternal: {
            const std::string kind = page.externalKindCombo.TextA();
            stop = !AddWithText(page, page.externalUrlEdit, kExternalUrlEmpty,
                                [&](std::string url) { return ExternalAccount(std::move(url), kind); });
            break;
        }
        // No account is added, yet stop stays false, so the page still switches.
        case LoginMode::kNone:
            break;
    }
    if (stop) return;
    ShowPage(page, page.addAccountPage, page.userSettingsPage);
    page.titleLabel.Text(kTitleUserSettings);
    pump::PumpIfPendingInput();
}

void CancelAddAccount(const AccountPageControls& page) {
    ShowPage(page, page.addAccountPage, page.userSettingsPage);
    pump::PumpIfPendingInput();
}

// Any mode outside the three leaves every field as it was. Otherwise exactly one group is visible:
// email and password for official, the name for offline, the address and kind for external.
void ShowLoginModeFields(const AccountPageControls& page) {
    const auto mode = static_cast<LoginMode>(page.loginModeCombo.CurrentIndex());
    if (mode != LoginMode::kOfficial && mode != LoginMode::kOffline && mode != LoginMode::kExternal) return;
    const bool official = mode == LoginMode::kOfficial;
    const bool offline = mode == LoginMode::kOffline;
    const bool external = mode == LoginMode::kExternal;
    for (UiControl* control :
         std::initializer_list<UiControl*>{&page.emailLabel, &page.emailEdit, &page.passwordLabel,
                                           &page.passwordEdit, &page.showPasswordCheck})
        control->Visible(official);
    page.offlineNameLabel.Visible(offline);
    page.offlineNameEdit.Visible(offline);
    page.externalUrlLabel.Visible(external);
    page.externalUrlEdit.Visible(external);
    page.externalKindCombo.Visible(external);
    pump::PumpIfPendingInput();
}

void TogglePasswordVisible(const AccountPageControls& page) {
    // Shown in clear with the plain style: the numeric style would refuse letters.
    page.passwordEdit.Style(page.showPasswordCheck.Checked() ? kEditStylePlain : kEditStylePassword);
    pump::PumpIfPendingInput();
}

// An empty list gets its own message; otherwise a current row whose first-column text is empty
// counts as no choice made.
void DeleteAccount(const AccountPageControls& page) {
    ListBox& list = page.accounts.List();
    if (list.RowCount() == 0) {
        page.showMessage(kAddAccountFirst);
        return;
    }
    const std::int32_t row = list.CurrentRow();
    if (list.CellTextA(row, 1).empty()) {
        page.showMessage(kChooseAnAccount);
        return;
    }
    // Remove drops the row from both the record and the list at the same number.
    page.accounts.Remove(row);
    pump::PumpIfPendingInput();
}

// The first column holds the name used in the greeting, and the second holds the mode text, which
// is both matched through ModeOfText and shown as the login state.
void SelectAccount(const AccountPageControls& page) {
    ListBox& list = page.accounts.List();
    const std::int32_t row = list.CurrentRow();
    const std::string name = list.CellTextA(row, 1);
    if (name.empty()) {
        page.showMessage(kChooseAnAccount);
        return;
    }
    const std::string mode = list.CellTextA(row, 2);
    if (ModeOfText(mode) == LoginMode::kOfficial) {
        // A record without this row still downloads, with an empty name and uuid.
        const std::optional<Account> account = page.accounts.Record().At(row);
        ByteArray skin;
        {
            // The list and the page's tiles stay disabled during the download, so the row cannot
            // change and no other action can start.
            DisabledWhile busy{&list, &page.addAccountTile, &page.deleteAccountTile, &page.selectAccountTile,
                               &page.userSettingsBackButton};
            auto download = page.services.downloadSkin;
            const std::string userName = account ? account->userName : std::string();
            const std::string uuid = account ? account->uuid : std::string();
            skin = RunWhilePumping<ByteArray>(
                [download, userName, uuid] { return download ? download(userName, uuid) : ByteArray{}; });
        }
        // After a failed download the head is rendered from an empty skin; without a renderHead
        // the previous picture stays.
        if (page.services.renderHead)
            page.skinHeadImage.ImageBytes(page.services.renderHead(skin, kHeadSize));
    }
    page.greetingTile.SetText(std::string(kGreetingPrefix) + name);
    page.loginStateLabel.Text(mode);
    page.titleLabel.Text(kTitleFeatureSquareChosen);
    ShowPage(page, page.userSettingsPage, page.homePanel);
    pump::PumpIfPendingInput();
}

// With no accounts the greeting and login state are reset; with accounts they keep the texts of
// the last chosen one.
void BackFromUserSettings(const AccountPageControls& page) {
    if (page.accounts.List().RowCount() == 0) {
        page.greetingTile.SetText(kNoAccountGreeting);
        page.loginStateLabel.Text(kLogInFirst);
    }
    ShowPage(page, page.userSettingsPage, page.homePanel);
    page.titleLabel.Text(kTitleFeatureSquare);
    pump::PumpIfPendingInput();
}

// The three modes are added in the listed order, item 1 is then selected, and the email and
// password group is made visible from the start.
void FillLoginModes(const AccountPageControls& page) {
    for (LoginMode mode : {LoginMode::kOfficial, LoginMode::kOffline, LoginMode::kExternal})
        page.loginModeCombo.AddItemA(ModeText(mode));
    page.loginModeCombo.CurrentIndex(1);
    for (UiControl* control :
         std::initializer_list<UiControl*>{&page.emailLabel, &page.passwordLabel, &page.emailEdit,
                                           &page.passwordEdit, &page.showPasswordCheck})
        control->Visible(true);
}

// Adds the two external login kinds; the chosen item's text is what AddAccount passes to
// ExternalAccount.
void FillExternalKinds(const AccountPageControls& page) {
    page.externalKindCombo.AddItemA(kSkinSiteKindText);
    page.externalKindCombo.AddItemA(kUnifiedCodeKindText);
}

}  // namespace orvane
