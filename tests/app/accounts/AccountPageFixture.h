// The account pages' controls made for real in a toolkit window, wired to the handlers with a
// login and a skin download the test answers, and the messages they show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/accounts/AccountListView.h"
#include "app/accounts/AccountPage.h"
#include "ui/controls/CheckButton.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/TileButton.h"

namespace orvane::testing {

// Owns every control of the home, user settings and add-account pages and the account record.
// Controls() hands the handlers references to them, with services that log each call, and Add
// fills the add page and runs AddAccount as a player would.
struct AccountPageFixture {
    // The toolkit window the controls live in.
    explicit AccountPageFixture(winsys::WindowId window) {
        titleLabel.Create(window, 30, 5, 250, 25, "Orvane I - WELCOME");
        homePanel.Create(window, 0, 400, 800, 400, "");
        greetingTile.Create(homePanel, 127, 270, 500, 100, 0x9600FFFF,
                            {.text = {.text = "您好！游客-请前往用户设置登录"}});
        loginStateLabel.Create(homePanel, 127, 230, 100, 40, "请先登录！");
        skinHeadImage.Create(homePanel, 0, 242, 128, 128, {});

        // Both pages start hidden; the handlers decide which one shows.
        userSettingsPage.Create(window, 0, 0, 800, 430, "", {.visible = false});
        userSettingsBackButton.Create(userSettingsPage, 25, 35, 50, 25, 0, {});
        accountList.Create(userSettingsPage, 0, 75, 770, 255,
                           {.headerHidden = 1,
                            .headerActive = false,
                            .textColour = 0xFF0088FF,
                            .backgroundColour = 0x96C0C0C0,
                            .borderColour = 0x00FFFFFF});
        addAccountTile.Create(userSettingsPage, 0, 330, 200, 70, 0x9600FFFF,
                              {.text = {.text = "添加账户++"}});
        deleteAccountTile.Create(userSettingsPage, 300, 330, 200, 70, 0x96FF5080,
                                 {.text = {.text = "删除账户--"}});
        selectAccountTile.Create(userSettingsPage, 600, 330, 200, 70, 0x96FF5080, {.text = {.text = "确定"}});

        addAccountPage.Create(window, 0, 0, 800, 400, "", {.visible = false});
        okButton.Create(addAccountPage, 200, 300, 150, 40, 0, {.text = {.text = "确定"}});
        cancelButton.Create(addAccountPage, 550, 300, 150, 40, 0, {.text = {.text = "取消"}});
        loginModeCombo.Create(addAccountPage, 300, 30, 100, 40, {.text = "点我选择"});
        emailLabel.Create(addAccountPage, 100, 100, 200, 40, "邮箱-Email：", {.visible = false});
        emailEdit.Create(addAccountPage, 300, 100, 300, 40, "", {.visible = false});
        passwordLabel.Create(addAccountPage, 100, 150, 200, 40, "密码-PassWord：", {.visible = false});
        passwordEdit.Create(addAccountPage, 300, 150, 300, 40, "",
                            {.style = kEditStylePassword, .visible = false});
        showPasswordCheck.Create(addAccountPage, 450, 200, 100, 40, "密码可视");
        // Hidden after creation through Visible rather than through a create option.
        showPasswordCheck.Visible(false);
        offlineNameLabel.Create(addAccountPage, 130, 100, 200, 40, "用户名-UserName：", {.visible = false});
        offlineNameEdit.Create(addAccountPage, 300, 100, 300, 40, "", {.visible = false});
        externalUrlLabel.Create(addAccountPage, 150, 100, 200, 40, "外置登录-URL：", {.visible = false});
        externalUrlEdit.Create(addAccountPage, 300, 100, 300, 40, "", {.visible = false});
        externalKindCombo.Create(addAccountPage, 540, 150, 100, 40, {.text = "皮肤站", .visible = false});
    }

    // Builds a new controls bundle each call; the lambdas capture this, so the fixture must
    // outlive any handler run, including the login's worker.
    AccountPageControls Controls() {
        AccountServices services;
        services.authenticate = [this](std::string email, std::string password,
                                       std::vector<AuthProfile>& out) {
            // Logs "email/password", runs onLogin, then answers with a copy of profiles.
            logins.push_back(email + "/" + password);
            if (onLogin) onLogin();
            out = profiles;
        };
        services.downloadSkin = [this](std::string name, std::string uuid) {
            skinRequests.push_back(name + "/" + uuid);
            // Returns "skin of <name>" so the heads log shows which skin renderHead received.
            return ToBytes("skin of " + name);
        };
        // Without a capture, this logs into the static heads list, which all fixtures share and
        // which nothing here clears; it returns empty picture bytes.
        services.renderHead = [](const ByteArray& skin, int size) {
            heads.push_back(ToText(skin) + " at " + std::to_string(size));
            return ByteArray{};
        };
        return {titleLabel,
                homePanel,
                userSettingsPage,
                addAccountPage,
                greetingTile,
                loginStateLabel,
                skinHeadImage,
                view,
                addAccountTile,
                deleteAccountTile,
                selectAccountTile,
                userSettingsBackButton,
                okButton,
                cancelButton,
                loginModeCombo,
                emailLabel,
                emailEdit,
                passwordLabel,
                passwordEdit,
                showPasswordCheck,
                offlineNameLabel,
                offlineNameEdit,
                externalUrlLabel,
                externalUrlEdit,
                externalKindCombo,
                authProfiles,
                [this](std::string_view text) { messages.emplace_back(text); },
                services};
    }

    // Each handler call gets a freshly built controls bundle.
    void Run(void (*handler)(const AccountPageControls&)) { handler(Controls()); }

    // Adds an account through the add page as a player would.
    void Add(LoginMode mode, const std::string& text, const std::string& password = {}) {
        // The mode and kind lists are filled only on first use, detected by an empty mode combo.
        if (loginModeCombo.ItemCount() == 0) {
            Run(&FillLoginModes);
            Run(&FillExternalKinds);
        }
        // The combo index is the LoginMode value itself, so the mode list must be in the enum's
        // order.
        loginModeCombo.CurrentIndex(static_cast<int>(mode));
        switch (mode) {
            case LoginMode::kOfficial:
                emailEdit.TextA(text);
                passwordEdit.TextA(password);
                break;
            case LoginMode::kOffline:
                offlineNameEdit.TextA(text);
                break;
            // Any other mode, external included, types the text into the URL box.
            default:
                externalUrlEdit.TextA(text);
                break;
        }
        Run(&AddAccount);
    }

    Label titleLabel;
    GroupBox homePanel;
    TileButton greetingTile;
    Label loginStateLabel;
    ImageBox skinHeadImage;
    GroupBox userSettingsPage;
    TileButton userSettingsBackButton;
    ListBox accountList;
    TileButton addAccountTile;
    TileButton deleteAccountTile;
    TileButton selectAccountTile;
    GroupBox addAccountPage;
    TileButton okButton;
    TileButton cancelButton;
    ComboBox loginModeCombo;
    Label emailLabel;
    Edit emailEdit;
    Label passwordLabel;
    Edit passwordEdit;
    CheckButton showPasswordCheck;
    Label offlineNameLabel;
    Edit offlineNameEdit;
    Label externalUrlLabel;
    Edit externalUrlEdit;
    ComboBox externalKindCombo;

    AccountList record;
    // Declared after accountList and record, so both exist when the view is built; members start
    // in declaration order.
    AccountListView view{accountList, record, {3, 4, 5}};
    std::vector<AuthProfile> authProfiles;
    // The handlers receive authProfiles; profiles is only what the fake login copies out.
    std::vector<AuthProfile> profiles;  // what the next login answers
    std::function<void()> onLogin;      // runs on the login's worker
    std::vector<std::string> messages;
    std::vector<std::string> logins;
    std::vector<std::string> skinRequests;
    // Static, so it accumulates across every test in the process.
    static inline std::vector<std::string> heads;
};

}  // namespace orvane::testing
