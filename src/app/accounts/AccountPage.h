// The account pages' handlers: adding an account of one of the three login modes, deleting and
// choosing one, the greeting on the feature square, the add-account page's mode fields and its
// two combo boxes. They work on the controls handed to them, so that a test can give its own.
//
// The official login and the skin download run on a worker while the UI thread goes on
// processing messages, with the page's inputs disabled meanwhile: the window never freezes.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "accounts/Yggdrasil.h"
#include "app/accounts/AccountListView.h"
#include "app/behaviour/Navigation.h"
#include "platform/text/Bytes.h"

namespace orvane {

class CheckButton;
class ComboBox;
class Edit;
class ImageBox;
class Label;
class TileButton;
class UiControl;

// The texts the handlers show.
inline constexpr std::string_view kAddAccountFirst = "请先添加账户！";
inline constexpr std::string_view kChooseAnAccount = "请选择一个账户！";
inline constexpr std::string_view kEmailOrPasswordEmpty = "邮箱或密码不能为空！";
inline constexpr std::string_view kWrongEmailOrPassword = "账号或密码错误";
inline constexpr std::string_view kUserNameEmpty = "用户名不能为空！";
inline constexpr std::string_view kExternalUrlEmpty = "外置登录网址不能为空";
inline constexpr std::string_view kAccountListFull = "账户数量已达上限（999个）";
inline constexpr std::string_view kGreetingPrefix = "您好！";
inline constexpr std::string_view kNoAccountGreeting = "未添加账户，请前往用户设置添加账户！";
inline constexpr std::string_view kLogInFirst = "请先登录！";
inline constexpr std::string_view kTitleFeatureSquareChosen = "Orvane-功能广场";

// The login and the skin download, replaceable in tests.
struct AccountServices {
    // Fills `profiles` as YggdrasilAuthenticate does (official service, no root).
    std::function<void(std::string email, std::string password, std::vector<AuthProfile>& profiles)>
        authenticate;
    // The skin picture of an official profile (empty on failure).
    std::function<ByteArray(std::string name, std::string uuid)> downloadSkin;
    // A size x size head picture of the skin.
    std::function<ByteArray(const ByteArray& skin, int size)> renderHead;
};
// The real login and skin routines.
AccountServices DefaultAccountServices();

struct AccountPageControls {
    Label& titleLabel;
    UiControl& homePanel;
    UiControl& userSettingsPage;
    UiControl& addAccountPage;
    // The feature square's greeting.
    TileButton& greetingTile;
    Label& loginStateLabel;
    ImageBox& skinHeadImage;
    // The user-settings page.
    AccountListView accounts;
    UiControl& addAccountTile;
    UiControl& deleteAccountTile;
    UiControl& selectAccountTile;
    UiControl& userSettingsBackButton;
    // The add-account page.
    UiControl& addAccountOkButton;
    UiControl& addAccountCancelButton;
    ComboBox& loginModeCombo;
    Label& emailLabel;
    Edit& emailEdit;
    Label& passwordLabel;
    Edit& passwordEdit;
    CheckButton& showPasswordCheck;
    Label& offlineNameLabel;
    Edit& offlineNameEdit;
    Label& externalUrlLabel;
    Edit& externalUrlEdit;
    ComboBox& externalKindCombo;
    // The last login's profiles.
    std::vector<AuthProfile>& authProfiles;
    // Shows a message in the program's message box and returns when it is closed.
    std::function<void(std::string_view text)> showMessage;
    AccountServices services;
};

void AddAccount(const AccountPageControls& page);
void CancelAddAccount(const AccountPageControls& page);
void ShowLoginModeFields(const AccountPageControls& page);
void TogglePasswordVisible(const AccountPageControls& page);
void DeleteAccount(const AccountPageControls& page);
void SelectAccount(const AccountPageControls& page);
void BackFromUserSettings(const AccountPageControls& page);
// UI thread (a start-up worker reaches them through the combo box's window).
void FillLoginModes(const AccountPageControls& page);
void FillExternalKinds(const AccountPageControls& page);

}  // namespace orvane
