/*
 * Converts login modes to and from their texts, builds an account for each mode and decides how an
 * account's row looks in the list. The builders set modeText plus only the fields of that mode.
 * LookOf reads the mode back through Mode() and picks the columns, colours and pictures from it
 * and from the row's origin. AccountList keeps the accounts in a vector guarded by a mutex, and
 * every method holds the lock for the whole call. Rows are numbered from 1, and At and Snapshot
 * return copies instead of references into the vector.
 */
#include "accounts/AccountList.h"

namespace orvane {
namespace {

// Rows added on the page stand out from the ones loaded at start.
constexpr std::uint32_t kAddedTextColour = 0xFF0088FF;
constexpr std::uint32_t kAddedBackgroundColour = 0x96FFFFFF;
constexpr std::uint32_t kLoadedTextColour = 0xC80088FF;
constexpr std::uint32_t kLoadedBackgroundColour = 0x00FFFFFF;

}  // namespace

// The comparisons are exact and case-sensitive. Any other text, including an empty one, gives
// kNone.
LoginMode ModeOfText(std::string_view text) {
    if (text == kOfficialModeText) return LoginMode::kOfficial;
    if (text == kOfflineModeText) return LoginMode::kOffline;
    if (text == kExternalModeText) return LoginMode::kExternal;
    return LoginMode::kNone;
}

// kNone, and any value the switch does not name, falls through to an empty view.
std::string_view ModeText(LoginMode mode) {
    switch (mode) {
        case LoginMode::kOfficial:
            return kOfficialModeText;
        case LoginMode::kOffline:
            return kOfflineModeText;
        case LoginMode::kExternal:
            return kExternalModeText;
        case LoginMode::kNone:
            break;
    }
    return {};
}

Account OfficialAccount(std::string email, std::string password, std::string userName, std::string uuid,
                        std::string accessToken) {
    Account account;
    account.modeText = kOfficialModeText;
    account.email = std::move(email);
    account.password = std::move(password);
    account.userName = std::move(userName);
    account.uuid = std::move(uuid);
    account.accessToken = std::move(accessToken);
    return account;
}

Account OfflineAccount(std::string name) {
    Account account;
    account.modeText = kOfflineModeText;
    account.offlineName = std::move(name);
    return account;
}

Account ExternalAccount(std::string url, std::string kind) {
    Account account;
    account.modeText = kExternalModeText;
    account.externalUrl = std::move(url);
    account.externalKind = std::move(kind);
    return account;
}

// column1 takes the field that belongs to the mode. For kNone it keeps its default value.
AccountRowLook LookOf(const Account& account) {
    AccountRowLook look;
    const LoginMode mode = account.Mode();
    switch (mode) {
        case LoginMode::kOfficial:
            look.column1 = account.userName;
            break;
        case LoginMode::kOffline:
            look.column1 = account.offlineName;
            break;
        case LoginMode::kExternal:
            look.column1 = account.externalKind;
            break;
        case LoginMode::kNone:
            break;
    }
    look.column2 = account.modeText;
    const bool added = account.origin == AccountOrigin::kAdded;
    look.textColour = added ? kAddedTextColour : kLoadedTextColour;
    look.backgroundColour = added ? kAddedBackgroundColour : kLoadedBackgroundColour;
    // A loaded external row shows no pictures; every other row the face and its mode's picture.
    if (added || mode != LoginMode::kExternal) {
        look.column1Picture = AccountPicture::kFace;
        look.column2Picture =
            mode == LoginMode::kOfficial ? AccountPicture::kOfficial : AccountPicture::kOther;
    }
    return look;
}

int AccountList::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(rows_.size());
}

int AccountList::Append(Account account) {
    std::lock_guard lock(mutex_);
    // When the list already holds kMaxAccounts rows, this returns 0, which is never a row number.
    // Otherwise it returns the new row's 1-based number, so the first append returns 1.
    if (rows_.size() >= static_cast<std::size_t>(kMaxAccounts)) return 0;
    rows_.push_back(std::move(account));
    return static_cast<int>(rows_.size());
}

bool AccountList::Remove(int row) {
    std::lock_guard lock(mutex_);
    // Any row number outside 1 to Count() is rejected. Erasing a row shifts every later row down
    // by one, so row numbers that callers kept after this row no longer point at the same
    // accounts.
    if (row < 1 || row > static_cast<int>(rows_.size())) return false;
    rows_.erase(rows_.begin() + (row - 1));
    return true;
}

void AccountList::Clear() {
    std::lock_guard lock(mutex_);
    rows_.clear();
}

std::optional<Account> AccountList::At(int row) const {
    std::lock_guard lock(mutex_);
    if (row < 1 || row > static_cast<int>(rows_.size())) return std::nullopt;
    return rows_[row - 1];
}

std::vector<Account> AccountList::Snapshot() const {
    std::lock_guard lock(mutex_);
    return rows_;
}

// change runs while the lock is held. If it called back into this list, that call would try to
// take the same lock again.
bool AccountList::Update(int row, const std::function<void(Account&)>& change) {
    std::lock_guard lock(mutex_);
    if (row < 1 || row > static_cast<int>(rows_.size())) return false;
    change(rows_[row - 1]);
    return true;
}

}  // namespace orvane
