// The account pages' handlers against real controls in a window on the display-less window
// system: every refusal's message, the rows each mode adds, deleting, choosing, going back, the
// mode fields and the two combo boxes, and the login running while the window goes on.
#include <gtest/gtest.h>

#include "AccountPageFixture.h"
#include "app/accounts/AccountLaunch.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/core/ControlTestSupport.h"

namespace orvane {
namespace {

using testing::AccountPageFixture;

struct Host : testing::HostWindow {
    Host() { testing::StartRuntime(); }
};

class AccountPage : public ::testing::Test {
  protected:
    // Declared before `page`, so the window exists (and the runtime has started) when `page` is
    // built from `host.hwnd`; swapping the two members would hand the fixture an unset handle.
    Host host;
    AccountPageFixture page{host.hwnd};

    // Puts the controls in the state the add-account page has when opened: settings hidden, add
    // page shown, add title set. Each test then checks whether a handler changed or kept that
    // title.
    void OpenAddPage() {
        page.userSettingsPage.Visible(false);
        page.addAccountPage.Visible(true);
        page.titleLabel.Text("Orvane I -添加账户");
    }
    // True only when both halves hold. A handler that shows the settings page without hiding the
    // add page still counts as closed.
    bool AddPageOpen() { return page.addAccountPage.Visible() && !page.userSettingsPage.Visible(); }
    // List rows are numbered from 1 through RowCount inclusive. An empty list gives an empty
    // vector, so comparisons against `{}` work.
    std::vector<std::string> Column(int column) {
        std::vector<std::string> texts;
        for (int row = 1; row <= page.accountList.RowCount(); ++row)
            texts.push_back(page.accountList.CellTextA(row, column));
        return texts;
    }
};

// The list and record are never cleared between cases, so each case also confirms that no earlier
// refusal left a row behind.
TEST_F(AccountPage, RefusalsShowTheirMessageAndAddNothing) {
    struct Case {
        const char* what;
        LoginMode mode;
        std::string text, password;
        std::string message;
    };
    const Case cases[] = {
        {"official without e-mail", LoginMode::kOfficial, "", "pw", "邮箱或密码不能为空！"},
        {"official without password", LoginMode::kOfficial, "a@b.c", "", "邮箱或密码不能为空！"},
        {"official that the server refuses", LoginMode::kOfficial, "a@b.c", "wrong", "账号或密码错误"},
        {"offline without name", LoginMode::kOffline, "", "", "用户名不能为空！"},
        {"external without address", LoginMode::kExternal, "", "", "外置登录网址不能为空"},
    };
    // `page.logins` is not cleared inside the loop, so it gathers every server call across all
    // five cases. The check after the loop relies on that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAddPage();
        // Cleared per case so that exactly one message, this case's, is expected.
        page.messages.clear();
        page.Add(c.mode, c.text, c.password);
        EXPECT_EQ(page.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(page.accountList.RowCount(), 0);
        EXPECT_EQ(page.record.Count(), 0);
        EXPECT_TRUE(AddPageOpen());
        EXPECT_EQ(page.titleLabel.Text(), "Orvane I -添加账户");
    }
    // Only the official login with both fields went to the server.
    EXPECT_EQ(page.logins, std::vector<std::string>{"a@b.c/wrong"});
}

TEST_F(AccountPage, AddingEachMode) {
    OpenAddPage();
    // Two profiles come back from the login. Only the first one's name, uuid and token reach the
    // row and the record, yet `authProfiles` keeps both.
    page.profiles = {{"Alex", "uuid-alex", "token-alex", "client"},
                     {"Second", "uuid-2", "token-alex", "client"}};
    page.Add(LoginMode::kOfficial, "a@b.c", "secret");
    EXPECT_FALSE(AddPageOpen());
    EXPECT_TRUE(page.userSettingsPage.Visible());
    EXPECT_EQ(page.titleLabel.Text(), "Orvane I -用户设置");
    // The list had no columns: the first add makes exactly the two.
    ASSERT_EQ(page.accountList.ColumnCount(), 2);
    EXPECT_EQ(page.accountList.Column(1)->title, "账户");
    EXPECT_EQ(page.accountList.Column(2)->title, "登录模式");
    EXPECT_EQ(page.accountList.ColumnWidth(1), 400);
    EXPECT_EQ(page.accountList.ColumnWidth(2), 400);
    EXPECT_EQ(page.authProfiles.size(), 2u);

    // Each successful add closes the add page, so it is reopened before every following add.
    OpenAddPage();
    page.Add(LoginMode::kOffline, "Steve");
    OpenAddPage();
    // With no kind chosen, the row and the record still get "皮肤站", as the checks below show.
    page.Add(LoginMode::kExternal, "https://skins.example/api");  // no kind chosen
    OpenAddPage();
    // Index 2 picks the second kind, which appears as "统一码" in row 4.
    page.externalKindCombo.CurrentIndex(2);
    page.Add(LoginMode::kExternal, "server-id");

    // External rows show their kind, not their address, in the account column.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Alex", "Steve", "皮肤站", "统一码"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"正版登录", "离线登录", "外置登录", "外置登录"}));
    EXPECT_TRUE(page.messages.empty());
    // Every mode gets the same colours and the same face value in column 1. Only the second
    // column's value differs between official and other modes.
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(page.accountList.Row(row)->textColour, 0xFF0088FFu);
        EXPECT_EQ(page.accountList.Row(row)->backgroundColour, 0x96FFFFFFu);
        EXPECT_EQ(page.accountList.CellValue(row, 1), 3);  // the face
    }
    EXPECT_EQ(page.accountList.CellValue(1, 2), 4);  // official
    EXPECT_EQ(page.accountList.CellValue(2, 2), 5);  // other
    EXPECT_EQ(page.accountList.CellValue(3, 2), 5);

    // `record.At` is numbered like the list rows, so record 1 is the first row added.
    const Account official = *page.record.At(1);
    EXPECT_EQ(official.email, "a@b.c");
    EXPECT_EQ(official.password, "secret");
    EXPECT_EQ(official.userName, "Alex");
    EXPECT_EQ(official.uuid, "uuid-alex");
    EXPECT_EQ(official.accessToken, "token-alex");
    EXPECT_EQ(page.record.At(3)->externalUrl, "https://skins.example/api");
    EXPECT_EQ(page.record.At(3)->externalKind, "皮肤站");
    // The inputs keep their texts.
    EXPECT_EQ(page.emailEdit.TextA(), "a@b.c");
}

// With no mode chosen the handler still builds the two columns and switches to the settings title,
// but adds no row.
TEST_F(AccountPage, NoModeChosenClosesThePage) {
    OpenAddPage();
    page.Run(&AddAccount);
    EXPECT_FALSE(AddPageOpen());
    EXPECT_EQ(page.accountList.RowCount(), 0);
    EXPECT_EQ(page.accountList.ColumnCount(), 2);
    EXPECT_EQ(page.titleLabel.Text(), "Orvane I -用户设置");
}

// Cancel closes the page but, unlike a finished add, leaves the add title in place.
TEST_F(AccountPage, CancelLeavesTheTitle) {
    OpenAddPage();
    page.Run(&CancelAddAccount);
    EXPECT_FALSE(AddPageOpen());
    EXPECT_EQ(page.titleLabel.Text(), "Orvane I -添加账户");
}

TEST_F(AccountPage, AFullListRefusesMore) {
    // `view.Append` puts each account straight into the list and the record without going through
    // the add handler. This fills the list to exactly kMaxAccounts.
    for (int i = 0; i < kMaxAccounts; ++i) page.view.Append(OfflineAccount("p" + std::to_string(i)));
    OpenAddPage();
    page.Add(LoginMode::kOffline, "one too many");
    EXPECT_EQ(page.messages, std::vector<std::string>{"账户数量已达上限（999个）"});
    EXPECT_EQ(page.accountList.RowCount(), kMaxAccounts);
    page.messages.clear();
    // An official add is refused before any login, so `logins` stays empty even though both fields
    // are filled.
    page.Add(LoginMode::kOfficial, "a@b.c", "pw");
    EXPECT_EQ(page.messages, std::vector<std::string>{"账户数量已达上限（999个）"});
    EXPECT_TRUE(page.logins.empty());
}

// Three refusals in order: an empty list, rows with no current row, and then a real delete.
TEST_F(AccountPage, Deleting) {
    page.Run(&DeleteAccount);
    EXPECT_EQ(page.messages, std::vector<std::string>{"请先添加账户！"});

    page.view.Append(OfficialAccount("a@b.c", "pw", "Alex", "uuid-a", "token-a"));
    page.view.Append(OfflineAccount("Steve"));
    page.view.Append(ExternalAccount("https://x", "统一码"));
    page.messages.clear();
    page.Run(&DeleteAccount);  // no current row
    EXPECT_EQ(page.messages, std::vector<std::string>{"请选择一个账户！"});
    EXPECT_EQ(page.accountList.RowCount(), 3);

    page.messages.clear();
    // Current row 1 is the official account. After deleting it, rows 2 and 3 move up to 1 and 2 in
    // both the list and the record.
    page.accountList.CurrentRow(1);
    page.Run(&DeleteAccount);
    EXPECT_TRUE(page.messages.empty());
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Steve", "统一码"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"离线登录", "外置登录"}));
    EXPECT_EQ(page.record.At(1)->offlineName, "Steve");
    EXPECT_EQ(page.record.At(2)->externalUrl, "https://x");
    // The external row now stands where the official one stood: its launch carries no official
    // name or token.
    const LaunchAccount launch = LaunchAccountOfRow(page.record, 2);
    EXPECT_EQ(launch.mode, "外置登录");
    EXPECT_EQ(launch.userName, "");
    EXPECT_EQ(launch.accessToken, "");
    EXPECT_EQ(launch.uuid, "");
    EXPECT_EQ(launch.externalKind, "统一码");

    // Deleting the last row leaves the others as they are.
    page.accountList.CurrentRow(2);
    // Removing the final row shifts nothing, so the remaining record entry is unchanged.
    page.Run(&DeleteAccount);
    EXPECT_EQ(Column(1), std::vector<std::string>{"Steve"});
    EXPECT_EQ(page.record.At(1)->offlineName, "Steve");
    EXPECT_EQ(page.record.Count(), 1);
}

TEST_F(AccountPage, LaunchReadsEachModesEntries) {
    page.view.Append(OfficialAccount("a@b.c", "pw", "Alex", "uuid-a", "token-a"));
    page.view.Append(OfflineAccount("Steve"));
    const LaunchAccount official = LaunchAccountOfRow(page.record, 1);
    EXPECT_EQ(official.mode, "正版登录");
    EXPECT_EQ(official.userName, "Alex");
    EXPECT_EQ(official.accessToken, "token-a");
    EXPECT_EQ(official.uuid, "uuid-a");
    const LaunchAccount offline = LaunchAccountOfRow(page.record, 2);
    EXPECT_EQ(offline.offlineName, "Steve");
    EXPECT_EQ(offline.accessToken, "");
    // Asking for row 3 of a two-row record gives a launch with an empty mode rather than failing.
    EXPECT_EQ(LaunchAccountOfRow(page.record, 3).mode, "");
}

// Choosing with no rows gives the select-first message. Choosing an offline row greets it,
// switches to the home panel with the "Orvane-功能广场" title, and requests no skin.
TEST_F(AccountPage, Choosing) {
    page.Run(&SelectAccount);
    EXPECT_EQ(page.messages, std::vector<std::string>{"请选择一个账户！"});

    page.view.Append(OfflineAccount("Steve"));
    page.view.Append(OfficialAccount("a@b.c", "pw", "Alex", "uuid-a", "token-a"));
    page.userSettingsPage.Visible(true);
    page.homePanel.Visible(false);
    page.accountList.CurrentRow(1);
    page.Run(&SelectAccount);
    EXPECT_EQ(page.greetingTile.Text(), "您好！Steve");
    EXPECT_EQ(page.loginStateLabel.Text(), "离线登录");
    EXPECT_TRUE(page.skinRequests.empty());  // the head stays as it is
    EXPECT_EQ(page.titleLabel.Text(), "Orvane-功能广场");
    EXPECT_TRUE(page.homePanel.Visible());
    EXPECT_FALSE(page.userSettingsPage.Visible());

    // `heads` is a static member, shared by every fixture instance. It is cleared so that only
    // this selection's head load is counted.
    AccountPageFixture::heads.clear();
    page.accountList.CurrentRow(2);
    page.Run(&SelectAccount);
    // An official account's skin is requested by name and uuid, and its head is made at size 128.
    EXPECT_EQ(page.skinRequests, std::vector<std::string>{"Alex/uuid-a"});
    EXPECT_EQ(AccountPageFixture::heads, std::vector<std::string>{"skin of Alex at 128"});
    EXPECT_EQ(page.greetingTile.Text(), "您好！Alex");
    EXPECT_EQ(page.loginStateLabel.Text(), "正版登录");
}

// With no accounts, going back resets the greeting and login state. With an account present, as
// below, the greeting set beforehand is kept.
TEST_F(AccountPage, GoingBack) {
    page.Run(&BackFromUserSettings);
    EXPECT_EQ(page.greetingTile.Text(), "未添加账户，请前往用户设置添加账户！");
    EXPECT_EQ(page.loginStateLabel.Text(), "请先登录！");
    EXPECT_EQ(page.titleLabel.Text(), "Orvane I -功能广场");
    EXPECT_TRUE(page.homePanel.Visible());

    page.greetingTile.SetText("您好！Steve");
    page.view.Append(OfflineAccount("Steve"));
    page.Run(&BackFromUserSettings);
    EXPECT_EQ(page.greetingTile.Text(), "您好！Steve");
}

TEST_F(AccountPage, ModeFieldsAndCombos) {
    page.Run(&FillLoginModes);
    page.Run(&FillExternalKinds);
    ASSERT_EQ(page.loginModeCombo.ItemCount(), 3);
    EXPECT_EQ(page.loginModeCombo.ItemTextA(1), "正版登录");
    EXPECT_EQ(page.loginModeCombo.ItemTextA(2), "离线登录");
    EXPECT_EQ(page.loginModeCombo.ItemTextA(3), "外置登录");
    // The mode combo is numbered from 1 and starts on the official mode, so the official fields
    // begin visible.
    EXPECT_EQ(page.loginModeCombo.CurrentIndex(), 1);
    EXPECT_TRUE(page.emailEdit.Visible());
    EXPECT_TRUE(page.showPasswordCheck.Visible());
    ASSERT_EQ(page.externalKindCombo.ItemCount(), 2);
    EXPECT_EQ(page.externalKindCombo.ItemTextA(2), "统一码");
    // The kind combo starts with no index chosen, yet its text reads the first kind. That matches
    // the kind a no-choice external add records.
    EXPECT_EQ(page.externalKindCombo.CurrentIndex(), 0);
    EXPECT_EQ(page.externalKindCombo.TextA(), "皮肤站");

    struct Case {
        int index;
        bool official, offline, external;
    };
    // Official is checked last so a mode switched away from is also seen hiding its fields; each
    // case checks every group, so any leftover visibility fails.
    const Case cases[] = {{2, false, true, false}, {3, false, false, true}, {1, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        page.loginModeCombo.CurrentIndex(c.index);
        page.Run(&ShowLoginModeFields);
        for (UiControl* control :
             std::vector<UiControl*>{&page.emailLabel, &page.emailEdit, &page.passwordLabel,
                                     &page.passwordEdit, &page.showPasswordCheck})
            EXPECT_EQ(control->Visible(), c.official);
        EXPECT_EQ(page.offlineNameLabel.Visible(), c.offline);
        EXPECT_EQ(page.offlineNameEdit.Visible(), c.offline);
        EXPECT_EQ(page.externalUrlLabel.Visible(), c.external);
        EXPECT_EQ(page.externalUrlEdit.Visible(), c.external);
        EXPECT_EQ(page.externalKindCombo.Visible(), c.external);
    }
}

// Checking the box gives the plain edit style, and unchecking restores the password style.
TEST_F(AccountPage, ShowingThePasswordKeepsLettersTypable) {
    page.showPasswordCheck.Checked(true);
    page.Run(&TogglePasswordVisible);
    EXPECT_EQ(page.passwordEdit.Style(), kEditStylePlain);
    page.showPasswordCheck.Checked(false);
    page.Run(&TogglePasswordVisible);
    EXPECT_EQ(page.passwordEdit.Style(), kEditStylePassword);
}

// While the login runs on its worker the window answers (the worker's own calls into the
// controls are served), with the page's inputs disabled; afterwards they are enabled again.
TEST_F(AccountPage, TheWindowGoesOnDuringTheLogin) {
    OpenAddPage();
    page.profiles = {{"Alex", "id", "token", "client"}};
    std::vector<bool> disabledDuring;
    // Runs while the login is in progress and records each control's disabled state at that
    // moment. The captures are by reference, so `disabledDuring` is filled in place.
    page.onLogin = [&] {
        for (UiControl* control :
             std::vector<UiControl*>{&page.okButton, &page.cancelButton, &page.loginModeCombo,
                                     &page.emailEdit, &page.passwordEdit})
            disabledDuring.push_back(control->Disabled());
    };
    page.Add(LoginMode::kOfficial, "a@b.c", "pw");
    // All five were disabled during the login. Afterwards the inputs are enabled again and the
    // account row has been added.
    EXPECT_EQ(disabledDuring, std::vector<bool>(5, true));
    EXPECT_FALSE(page.okButton.Disabled());
    EXPECT_FALSE(page.emailEdit.Disabled());
    EXPECT_EQ(page.accountList.RowCount(), 1);
}

}  // namespace
}  // namespace orvane
