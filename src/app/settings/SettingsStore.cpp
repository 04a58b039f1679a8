/*
 * Reads the launcher's settings from the current user's registry key and writes them back in one
 * update. Reading indexes the key's values by lower-cased name and takes the fixed texts. It then
 * reads accounts 1 to zhs, each through the value set its mode text selects, and unseals official
 * passwords through the password forms. Writing seals the passwords first. Inside
 * registry::UpdateValues it then builds the changes: the launch texts, the count, each account's
 * values, and removal of e-mail and password values that no longer belong to an official account.
 */
#include "app/settings/SettingsStore.h"

#include <algorithm>
#include <unordered_map>

#include "app/settings/PasswordForms.h"
#include "platform/registry/Registry.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

using registry::HiveValue;
using registry::Root;
using registry::Value;
using registry::ValueChange;
using registry::ValueType;

// The stored values by lower-cased name (names compare without regard to case, as the
// registry's do).
class StoredValues {
  public:
    // Keeps pointers into `values`, which must outlive this object. When two names differ only in
    // case, emplace keeps the first.
    explicit StoredValues(const std::vector<HiveValue>& values) {
        for (const HiveValue& value : values) byName_.emplace(text::AsciiLowerCopy(value.name), &value);
    }
    std::string Text(std::string_view name) const {
        const HiveValue* value = Find(name);
        // A value of another type reads as empty, as a missing one does.
        return value && value->type == ValueType::String ? value->text : std::string();
    }
    std::uint32_t Number(std::string_view name) const {
        const HiveValue* value = Find(name);
        // A value that is not a DWORD reads as 0, as a missing one does.
        return value && value->type == ValueType::Dword ? value->dword : 0;
    }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

  private:
    const HiveValue* Find(std::string_view name) const {
        auto it = byName_.find(text::AsciiLowerCopy(name));
        return it == byName_.end() ? nullptr : it->second;
    }
    std::unordered_map<std::string, const HiveValue*> byName_;
};

std::string Numbered(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

// `n` is the stored number, counted from 1, so account 3 reads dllx3 and then the values of its
// mode.
Account ReadAccount(const StoredValues& values, int n, const LegacyPasswordForm& legacy) {
    Account account;
    account.origin = AccountOrigin::kLoaded;
    account.modeText = values.Text(Numbered("dllx", n));
    switch (account.Mode()) {
        case LoginMode::kOfficial: {
            account.userName = values.Text(Numbered("yhm", n));
            account.email = values.Text(Numbered("yx", n));
            const std::string stored = values.Text(Numbered("mm", n));
            StoredPassword password = ReadStoredPasswordForm(stored, legacy);
            account.password = std::move(password.password);
            // The unreadable stored text is kept so that WriteSettings can write it back unchanged
            // instead of an empty password.
            if (password.state == StoredPasswordState::kUnreadable) account.unreadStoredPassword = stored;
            break;
        }
        case LoginMode::kOffline:
            account.offlineName = values.Text(Numbered("lxyhm", n));
            break;
        case LoginMode::kExternal:
            account.externalUrl = values.Text(Numbered("wzdlurl", n));
            account.externalKind = values.Text(Numbered("wzdllx", n));
            break;
        // A mode text that names no mode reads nothing more, and ReadStoredSettings then drops the
        // account.
        case LoginMode::kNone:
            break;
    }
    return account;
}

ValueChange Text(std::string name, std::string_view text) {
    return {std::move(name), Value{ValueType::String, std::string(text), 0}};
}

// Values named <prefix><n> for a whole n; 0 for any other name.
int NumberAfter(std::string_view name, std::string_view prefix) {
    // The prefix compares without regard to case and must leave at least one character after it,
    // so "mm" alone gives 0 and name.front() below always has a character.
    if (name.size() <= prefix.size() || !text::EqualsIgnoreAsciiCase(name.substr(0, prefix.size()), prefix))
        return 0;
    name.remove_prefix(prefix.size());
    // A leading zero or more than nine digits gives 0, so "mm07" never matches account 7. Nine
    // digits stay below INT_MAX, so the loop cannot overflow. For example "MM12" with prefix "mm"
    // gives 12.
    if (name.front() == '0' || name.size() > 9) return 0;
    int n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

StoredSettings ReadStoredSettings() {
    StoredSettings settings;
    // A key that cannot be read gives no values, so every text reads as empty and the count as 0.
    const std::vector<HiveValue> stored =
        registry::ReadValues(Root::CurrentUser, kSettingsKeyPath).value_or(std::vector<HiveValue>{});
    const StoredValues values(stored);
    settings.customBackground = values.Text("zdybj");
    settings.theme = values.Text("zt");
    settings.customMusic = values.Text("zdyyy");
    settings.downloadSource = values.Text("xzy");
    for (int i = 0; i < kLaunchSettingCount; ++i) settings.launch[i] = values.Text(kLaunchSettingNames[i]);
    // The count is capped at kMaxAccounts before the cast to int, so a very large stored number
    // cannot turn negative.
    const int count = static_cast<int>(std::min<std::uint32_t>(values.Number("zhs"), kMaxAccounts));
    const LegacyPasswordForm legacy = ConfiguredLegacyPasswordForm();
    for (int n = 1; n <= count; ++n) {
        Account account = ReadAccount(values, n, legacy);
        // Skipped accounts close the gap. Stored accounts 1 and 3, with account 2 naming no mode,
        // become entries 0 and 1 and are written back as 1 and 2.
        if (account.Mode() != LoginMode::kNone) settings.accounts.push_back(std::move(account));
    }
    return settings;
}

bool WriteSettings(const LaunchSettingTexts& launch, const std::vector<Account>& accounts) {
    // Accounts past kMaxAccounts are neither written nor counted.
    const std::size_t count = std::min<std::size_t>(accounts.size(), kMaxAccounts);
    // Sealed before the store is locked: a password whose sealing fails keeps its stored value.
    std::vector<std::optional<std::string>> passwords(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Account& account = accounts[i];
        if (account.Mode() != LoginMode::kOfficial) continue;
        // An official account whose password is empty but which held an unreadable stored text
        // writes that text back as it was. Any other official password is sealed anew, and a
        // failed seal leaves passwords[i] as nullopt.
        if (account.password.empty() && !account.unreadStoredPassword.empty())
            passwords[i] = account.unreadStoredPassword;
        else
            passwords[i] = ProtectPassword(account.password);
    }
    return registry::UpdateValues(
        Root::CurrentUser, kSettingsKeyPath, [&](const std::vector<HiveValue>& stored) {
            std::vector<ValueChange> changes;
            for (int i = 0; i < kLaunchSettingCount; ++i)
                changes.push_back(Text(std::string(kLaunchSettingNames[i]), launch[i]));
            // zhs is the only DWORD value, written as the capped count.
            changes.push_back({"zhs", Value{ValueType::Dword, {}, static_cast<std::uint32_t>(count)}});
            for (std::size_t i = 0; i < count; ++i) {
                const Account& account = accounts[i];
                const int n = static_cast<int>(i + 1);
                switch (account.Mode()) {
                    case LoginMode::kOfficial:
                        changes.push_back(Text(Numbered("dllx", n), account.modeText));
                        changes.push_back(Text(Numbered("yx", n), account.email));
                        // Without a sealed text, the mm value is left out of the changes, so the
                        // password stored under that number stays.
                        if (passwords[i]) changes.push_back(Text(Numbered("mm", n), *passwords[i]));
                        changes.push_back(Text(Numbered("yhm", n), account.userName));
                        break;
                    case LoginMode::kOffline:
                        changes.push_back(Text(Numbered("dllx", n), account.modeText));
                        changes.push_back(Text(Numbered("lxyhm", n), account.offlineName));
                        break;
                    case LoginMode::kExternal:
                        changes.push_back(Text(Numbered("dllx", n), account.modeText));
                        changes.push_back(Text(Numbered("wzdlurl", n), account.externalUrl));
                        changes.push_back(Text(Numbered("wzdllx", n), account.externalKind));
                        break;
                    // No value is written for this number, not even its mode text.
                    case LoginMode::kNone:
                        break;
                }
            }
            // An e-mail or a password stays only with an official account of its number.
            for (const HiveValue& value : stored) {
                for (std::string_view prefix : {"yx", "mm"}) {
                    // For example, with a count of 2 and an offline account 1, stored yx1, mm1 and
                    // mm5 are removed, while yx2 and mm2 of an official account 2 stay. Only yx
                    // and mm names are ever removed.
                    const int n = NumberAfter(value.name, prefix);
                    if (n == 0) continue;
                    const bool official =
                        n <= static_cast<int>(count) && accounts[n - 1].Mode() == LoginMode::kOfficial;
                    if (!official) changes.push_back({value.name, std::nullopt});
                }
            }
            return changes;
        });
}

}  // namespace orvane
