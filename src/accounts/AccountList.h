// The player's accounts: one record per row of the account list on the user-settings page, row
// r of the list being account r. The list control shows what AccountRowLook says; this record
// holds everything else about an account.
//
// Rows change on the UI thread (the account page, and the settings loader through it); the
// launch, which runs on a thread of its own, reads a copy of one row (At). Every call takes the
// record's lock, so a reader never sees half a row.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The 1-based index of the login-mode combo box; 0: nothing chosen.
enum class LoginMode : int {
    kNone = 0,
    kOfficial = 1,
    kOffline = 2,
    kExternal = 3,
};

// The mode texts: column 2 of a row and the stored mode value.
inline constexpr std::string_view kOfficialModeText = "正版登录";
inline constexpr std::string_view kOfflineModeText = "离线登录";
inline constexpr std::string_view kExternalModeText = "外置登录";
// The kinds of an external-login server, in the kind combo box's order.
inline constexpr std::string_view kSkinSiteKindText = "皮肤站";
inline constexpr std::string_view kUnifiedCodeKindText = "统一码";
// The column titles; both columns are 400 wide, aligned near.
inline constexpr std::string_view kAccountColumnTitle = "账户";
inline constexpr std::string_view kModeColumnTitle = "登录模式";
inline constexpr std::int32_t kAccountColumnWidth = 400;

// The most accounts the list holds (and the settings store keeps).
inline constexpr int kMaxAccounts = 999;

// LoginMode::kNone for a text that names no mode (texts compare exactly).
LoginMode ModeOfText(std::string_view text);
// Empty for LoginMode::kNone.
std::string_view ModeText(LoginMode mode);

// How a row came to be: added on the account page, or loaded from the settings store.
enum class AccountOrigin {
    kAdded,
    kLoaded,
};

struct Account {
    std::string modeText;  // column 2: a mode text, or (from a damaged store) any other text
    AccountOrigin origin = AccountOrigin::kAdded;

    // Official accounts. The e-mail and the password are kept only to be stored again; the
    // token and the profile id come from the login and live in memory only.
    std::string email;
    std::string password;  // clear text in memory
    std::string userName;  // profile name
    std::string accessToken;
    std::string uuid;
    // The stored form of a password that could not be read back (another user's key, a damaged
    // value): written back unchanged while `password` stays empty, so it is never lost.
    std::string unreadStoredPassword;

    // Offline accounts.
    std::string offlineName;

    // External-login accounts: the server address as typed and the kind text. Their player
    // name, token and profile id are the external server's login answer, kept in memory like
    // the official ones; nothing logs in at add time, so they start empty.
    std::string externalUrl;
    std::string externalKind;
    std::string externalUserName;
    std::string externalAccessToken;
    std::string externalUuid;

    LoginMode Mode() const { return ModeOfText(modeText); }
};

// Builders of the three kinds of row.
Account OfficialAccount(std::string email, std::string password, std::string userName, std::string uuid,
                        std::string accessToken);
Account OfflineAccount(std::string name);
Account ExternalAccount(std::string url, std::string kind);

// The pictures a row shows, as entries of the list's picture list.
enum class AccountPicture {
    kNone,
    kFace,      // the account image
    kOfficial,  // the official-login image
    kOther,     // the other-login image
};

struct AccountRowLook {
    std::string column1;                 // official: profile name; offline: player name; external: kind text
    std::string column2;                 // the mode text
    std::uint32_t textColour = 0;        // ARGB
    std::uint32_t backgroundColour = 0;  // ARGB
    AccountPicture column1Picture = AccountPicture::kNone;
    AccountPicture column2Picture = AccountPicture::kNone;
};

AccountRowLook LookOf(const Account& account);

class AccountList {
  public:
    int Count() const;
    bool Full() const { return Count() >= kMaxAccounts; }
    // Appends the account as the last row; its row number, or 0 when the list is full.
    int Append(Account account);
    // Removes the row; later rows move up one, each with all of its own entries.
    bool Remove(int row);
    void Clear();
    // A copy of the row; nullopt for a row that does not exist.
    std::optional<Account> At(int row) const;
    std::vector<Account> Snapshot() const;
    // Runs `change` on the row under the lock; false for a row that does not exist.
    bool Update(int row, const std::function<void(Account&)>& change);

  private:
    mutable std::mutex mutex_;
    std::vector<Account> rows_;
};

}  // namespace orvane
