// The launch of the selected version for the selected account: the account's data by its login
// mode, the external-login agent, the launch settings as typed, one attempt through LaunchGame
// and, for a version json in the patched form, its conversion and one more attempt.
#pragma once

#include <string>

namespace orvane {

inline constexpr std::string_view kLoginOfficial = "正版登录";
inline constexpr std::string_view kLoginOffline = "离线登录";
inline constexpr std::string_view kLoginExternal = "外置登录";

inline constexpr std::string_view kMessageNoAccount = "请添加或选择一个账户！";
inline constexpr std::string_view kMessageNoVersion = "请选择一个版本！";
inline constexpr std::string_view kStatusChecking = "Orvane I-检查依赖文件";
inline constexpr std::string_view kStatusNothingMissing = "无缺失文件·正在启动·";
inline constexpr std::string_view kStatusAskDownload = "缺失文件·是否补全并启动？";
inline constexpr std::string_view kStatusLaunched = "启动成功！请稍等片刻";
inline constexpr std::string_view kStatusConversionFailed = "还原json失败！";

// The account in the current row of the account list: its mode (the row's second column) and
// the entries of the account arrays at that row.
struct LaunchAccount {
    std::string mode;
    std::string userName;      // official and external
    std::string accessToken;   // official and external, memory only
    std::string uuid;          // official and external
    std::string offlineName;   // offline
    std::string externalUrl;   // external: the server's address
    std::string externalKind;  // external: "皮肤站" or "统一码"
};

// The launch-settings page as typed, and its two check boxes.
struct LaunchFields {
    std::string javaPath;
    std::string memory;
    std::string jvmArguments;
    std::string preArguments;
    std::string postArguments;
    std::string windowHeight;
    std::string windowWidth;
    std::string server;
    std::string windowTitle;
    bool versionIsolation = false;
    bool ignoreIncomplete = true;
};

struct LaunchOutcome {
    bool attempted = false;  // false: the mode names no login mode, nothing was launched
    bool launched = false;   // the game process is running
    // For the check view's status line: "启动成功！请稍等片刻", the launch's refusal, or the
    // conversion's failure. The access token never appears in it.
    std::string statusText;
    std::string commandLine;  // the last attempt's command, the access token masked
    std::string version;      // the version the last attempt launched
    // External mode: the server address as the agent routine left it (it may gain a "/"); the
    // account array keeps it.
    std::string externalUrl;
};

// 2 for "皮肤站", 1 for any other kind text.
int ExternalLoginKind(const std::string& kindText);

// Every occurrence of `secret` in `text` replaced by asterisks (nothing when the secret is empty).
std::string MaskSecret(std::string text, const std::string& secret);

// Launches `version` from `gameFolder` (its agent jar is `gameFolder`/authlib.jar, written from
// the embedded archive when absent). After a successful conversion of a patched json the second
// attempt launches the last version the conversion wrote: the merged version when the json
// had modifications, else the base game, as the selected version itself stays patched.
LaunchOutcome LaunchVersion(const std::string& version, const LaunchAccount& account,
                            const LaunchFields& fields, const std::string& gameFolder);

}  // namespace orvane
