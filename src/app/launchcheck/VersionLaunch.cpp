/*
 * Builds one set of launch settings from the chosen account and the typed fields, launches the
 * version, and reports the result with the account's access token masked. LaunchVersion fills the
 * player fields by login mode and, for external login, places the agent jar and its argument. It
 * then runs AttemptLaunch. When that answers with the patched-version message, LaunchVersion
 * converts the json and makes one more attempt with the last converted version.
 */
#include "app/launchcheck/VersionLaunch.h"

#include <vector>

#include "launch/AgentJar.h"
#include "launch/GameLaunch.h"
#include "launch/LauncherUtils.h"
#include "launch/PatchedVersion.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

// The mask is always eight asterisks, so it does not reveal the secret's length.
constexpr std::string_view kMask = "********";

struct Attempt {
    int result = 0;
    std::string errorText;
    std::string commandLine;
};

// The game directory is set again on every attempt, so the retry also runs from gameFolder.
// Settings are taken by value, so each attempt starts from the caller's settings with only the
// version replaced.
Attempt AttemptLaunch(const std::string& version, LaunchSettings settings, const std::string& gameFolder) {
    SetGameDirectory(gameFolder);
    settings.version = version;
    Attempt attempt;
    GameLaunchRequest request;
    request.settings = std::move(settings);
    attempt.result = LaunchGame(request, attempt.errorText, attempt.commandLine);
    return attempt;
}

}  // namespace

// Only the exact text "皮肤站" gives 2; an empty or unknown kind gives 1.
int ExternalLoginKind(const std::string& kindText) {
    return kindText == "皮肤站" ? 2 : 1;
}

// The search resumes just past the inserted mask, so the mask itself is never searched again. For
// example, text "a TOKEN b" with secret "TOKEN" becomes "a ******** b".
std::string MaskSecret(std::string text, const std::string& secret) {
    if (secret.empty()) return text;
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + kMask.size()))
        text.replace(at, secret.size(), kMask);
    return text;
}

LaunchOutcome LaunchVersion(const std::string& version, const LaunchAccount& account,
                            const LaunchFields& fields, const std::string& gameFolder) {
    LaunchOutcome outcome;
    // Copied before the mode check, so the account's address is returned even when nothing is
    // launched.
    outcome.externalUrl = account.externalUrl;
    LaunchSettings settings;
    if (account.mode == kLoginOfficial || account.mode == kLoginExternal) {
        settings.playerName = account.userName;
        settings.accessToken = account.accessToken;
        settings.uuid = account.uuid;
    } else if (account.mode == kLoginOffline) {
        settings.playerName = account.offlineName;
    } else {
        // An unknown mode returns with attempted false, an empty status and an empty command line.
        return outcome;
    }
    if (account.mode == kLoginExternal) {
        const std::string jarPath = files::JoinPath(gameFolder, "authlib.jar");
        const std::string_view jar = EmbeddedAgentJar();
        // An existing agent is never rewritten; a failed write shows later as the missing agent.
        if (!files::Exists(jarPath) && !jar.empty() && files::CreateFolders(gameFolder))
            files::WriteFileAtomic(jarPath, jar);
        settings.agentArgument = LauncherUtils::JavaAgentArgument(
            ExternalLoginKind(account.externalKind), jarPath, outcome.externalUrl, outcome.externalUrl);
    }
    // The typed fields are passed on as text, unchecked.
    settings.javaPath = fields.javaPath;
    settings.memory = fields.memory;
    settings.jvmArguments = fields.jvmArguments;
    settings.preArguments = fields.preArguments;
    settings.postArguments = fields.postArguments;
    settings.windowHeight = fields.windowHeight;
    settings.windowWidth = fields.windowWidth;
    settings.server = fields.server;
    settings.isolate = fields.versionIsolation;
    settings.ignoreIncomplete = fields.ignoreIncomplete;
    settings.windowTitle = fields.windowTitle;

    // Marked as attempted before the launch, so a refused launch or a failed conversion still
    // counts as attempted.
    outcome.attempted = true;
    outcome.version = version;
    Attempt attempt = AttemptLaunch(version, settings, gameFolder);
    // Only this exact error text leads to conversion; any other refusal is reported as it stands.
    if (attempt.errorText == kMessagePatchedVersion) {
        std::vector<std::string> converted;
        ConvertPatchedVersionJson(version, &converted);
        // When the conversion yields nothing, the outcome keeps the selected version and an empty
        // command line, and launched stays false.
        if (converted.empty()) {
            outcome.statusText = kStatusConversionFailed;
            return outcome;
        }
        // The retry launches the last name the conversion produced, and the outcome reports that
        // name.
        outcome.version = converted.back();
        attempt = AttemptLaunch(outcome.version, settings, gameFolder);
    }
    // Only the last attempt's command line is kept.
    outcome.commandLine = MaskSecret(attempt.commandLine, account.accessToken);
    // Only a running game is a success: a refusal without a message still counts as a failure.
    outcome.launched = attempt.result > 0 && attempt.errorText.empty();
    if (outcome.launched)
        outcome.statusText = kStatusLaunched;
    else
        outcome.statusText =
            MaskSecret(attempt.errorText.empty() ? std::string(kMessageStartFailed) : attempt.errorText,
                       account.accessToken);
    return outcome;
}

}  // namespace orvane
