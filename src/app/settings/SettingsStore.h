// The values the launcher keeps between runs, in the settings store under
// HKEY_CURRENT_USER\Software\Quorrel, one value per setting, texts in UTF-8:
//
//   zdybj zt zdyyy xzy           personalisation (written by its own handlers at each choice)
//   nc jvm qz hz zdip ckbt hight kuan   the eight launch-setting boxes
//   zhs                          the number of accounts (the only number)
//   dllx<n>                      account n's mode text; then by mode:
//     yx<n> mm<n> yhm<n>         official: e-mail, protected password, profile name
//     lxyhm<n>                   offline: player name
//     wzdlurl<n> wzdllx<n>       external: server address, kind text
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/AccountList.h"

namespace orvane {

inline constexpr std::string_view kSettingsKeyPath = "Software\\Quorrel";

// The launch-setting boxes in the order they are read and written.
enum LaunchSettingIndex : int {
    kMemorySetting,        // nc
    kJvmArgsSetting,       // jvm
    kArgsFirstSetting,     // qz
    kArgsLastSetting,      // hz
    kServerSetting,        // zdip
    kWindowTitleSetting,   // ckbt
    kWindowHeightSetting,  // hight
    kWindowWidthSetting,   // kuan
    kLaunchSettingCount,
};
inline constexpr std::array<std::string_view, kLaunchSettingCount> kLaunchSettingNames = {
    "nc", "jvm", "qz", "hz", "zdip", "ckbt", "hight", "kuan"};
using LaunchSettingTexts = std::array<std::string, kLaunchSettingCount>;

struct StoredSettings {
    std::string customBackground;  // zdybj
    std::string theme;             // zt
    std::string customMusic;       // zdyyy
    std::string downloadSource;    // xzy
    LaunchSettingTexts launch;
    // Accounts 1 to zhs in order, skipping those whose mode text names no mode; at most
    // kMaxAccounts. Passwords are read back (an unreadable one is kept in its stored form).
    std::vector<Account> accounts;
};

// Every value as stored; missing values read as empty texts, a missing count as 0.
StoredSettings ReadStoredSettings();

// Writes the eight launch settings and the accounts (count, then each account's values for its
// mode) in one write of the store: afterwards the store holds all of them or, when the write
// fails, exactly what it held before. Official and offline values left behind by accounts that
// no longer hold that mode (a password, an e-mail) are removed. False when the write failed.
bool WriteSettings(const LaunchSettingTexts& launch, const std::vector<Account>& accounts);

}  // namespace orvane
