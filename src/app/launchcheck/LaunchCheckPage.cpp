/*
 * Runs the pre-launch check and the launch. The check handler reads the account and version
 * through the service table, finds the missing assets, libraries and natives, and stores those
 * lists in the globals. It then launches on a worker, or offers a download when something is
 * missing. DownloadAndLaunch copies the stored lists into a worker that fetches them and then
 * launches. LaunchSelectedVersion reads the selection again, and after a successful launch a
 * worker runs ResetLaunchCheckPage to restore the page.
 */
#include "app/launchcheck/LaunchCheckPage.h"

#include <atomic>

#include "app/Globals.h"
#include "app/behaviour/ControlCalls.h"
#include "app/behaviour/Services.h"
#include "app/launchcheck/MissingFiles.h"
#include "app/launchcheck/VersionLaunch.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"
#include "ui/core/MessageLoop.h"

namespace orvane {
namespace {

// Pairs a check row with its caption and result labels, so the three rows are handled in one loop.
// The references point at the globals' labels.
struct CheckRowControls {
    CheckRow row;
    Label& caption;
    Label& result;
};

// The order is fixed: assets, libraries, natives.
std::array<CheckRowControls, 3> RowControls(AppGlobals& g) {
    return {{{CheckRow::kAssets, g.assetCheckLabel, g.assetCheckResultLabel},
             {CheckRow::kLibraries, g.libraryCheckLabel, g.libraryCheckResultLabel},
             {CheckRow::kNatives, g.nativesCheckLabel, g.nativesCheckResultLabel}}};
}

void ShowStatus(std::string_view text) {
    AppGlobals& g = Globals();
    SetTextOf(g.launchStatusLabel, text);
    SetShown(g.launchStatusLabel, true);
}

// A result the player has to acknowledge: the status and the "确定" button.
void ShowResult(std::string_view text) {
    ShowStatus(text);
    SetShown(Globals().launchCheckOkButton, true);
}

MissingFiles CurrentMissingFiles() {
    AppGlobals& g = Globals();
    return {g.missingAssets, g.missingLibraries, g.missingNatives};
}

}  // namespace

void CheckDependenciesBeforeLaunch() {
    AppGlobals& g = Globals();
    // The account is checked before the version, so with neither selected the account message
    // shows. A missing service callback counts as no selection.
    const std::optional<LaunchAccount> account =
        Services().selectedAccount ? Services().selectedAccount() : std::nullopt;
    if (!account) {
        ShowProgramMessage(kMessageNoAccount);
        return;
    }
    const std::optional<std::string> version =
        Services().selectedVersion ? Services().selectedVersion() : std::nullopt;
    if (!version) {
        ShowProgramMessage(kMessageNoVersion);
        return;
    }
    // The start buttons stay hidden during the check; ResetLaunchCheckPage shows them again.
    g.startGameButton.Visible(false);
    g.openFeatureSquareButton.Visible(false);
    g.titleLabel.Text(kStatusChecking);
    g.assetCheckLabel.Text(kCheckingAssets);
    g.libraryCheckLabel.Text(kCheckingLibraries);
    g.nativesCheckLabel.Text(kCheckingNatives);
    // Clears the result texts of any earlier check.
    for (CheckRowControls& row : RowControls(g)) row.result.Text("");
    g.assetCheckLabel.Visible(true);

    // The search runs on the calling thread. Its lists are kept in the globals so that
    // DownloadAndLaunch can fetch them later.
    MissingFiles missing = FindMissingFiles(g.downloadSource, *version);
    g.missingAssets = missing.assets;
    g.missingLibraries = missing.libraries;
    g.missingNatives = missing.natives;
    for (CheckRowControls& row : RowControls(g)) {
        row.caption.Text(kCheckDone);
        row.caption.Visible(true);
        // Each result text is built from the row and the count of its missing items.
        row.result.Text(CheckResultText(row.row, missing.Of(row.row).size()));
        row.result.Visible(true);
    }
    if (missing.Empty()) {
        g.launchStatusLabel.Text(kStatusNothingMissing);
        g.launchStatusLabel.Visible(true);
        // If the launch thread cannot start, the status and the OK button give the player a way
        // back.
        if (!StartBehaviourThread(&LaunchSelectedVersion)) ShowResult("启动线程创建失败");
    } else {
        g.launchStatusLabel.Text(kStatusAskDownload);
        g.launchStatusLabel.Visible(true);
        g.downloadAndLaunchButton.Visible(true);
        g.launchCheckOkButton.Visible(true);
    }
    PumpPendingInput();
}

void DownloadAndLaunch() {
    AppGlobals& g = Globals();
    // One download at a time: the buttons go until the result is shown.
    g.downloadAndLaunchButton.Visible(false);
    g.launchCheckOkButton.Visible(false);
    // The lists are moved into the worker's closure, so a later check that rewrites the globals
    // does not change this download.
    MissingFiles missing = CurrentMissingFiles();
    const bool started = StartBehaviourThread([missing = std::move(missing)] {
        std::optional<MissingFileFailure> failure =
            DownloadMissingFiles(missing, [](std::size_t done, std::size_t total) {
                // Progress shows done/total; for example, 3 of 10 files reads 正在补全文件 3/10.
                ShowStatus("正在补全文件 " + std::to_string(done) + "/" + std::to_string(total));
            });
        if (failure) {
            // Only the failing item's file name follows the prefix.
            ShowResult(std::string(kDownloadFailedPrefix) + files::FileName(failure->item.localPath));
            return;
        }
        // The launch runs on the same worker, after every missing file has landed.
        LaunchSelectedVersion();
    });
    if (!started) ShowResult("启动线程创建失败");
    PumpPendingInput();
}

void LaunchSelectedVersion() {
    AppGlobals& g = Globals();
    BehaviourServices& services = Services();
    const std::optional<LaunchAccount> account =
        services.selectedAccount ? services.selectedAccount() : std::nullopt;
    const std::optional<std::string> version =
        services.selectedVersion ? services.selectedVersion() : std::nullopt;
    // The selection may have changed since the check.
    if (!account || !version) {
        // With neither selection, the account message is chosen.
        ShowResult(account ? kMessageNoVersion : kMessageNoAccount);
        return;
    }
    LaunchFields fields = services.launchFields ? services.launchFields() : LaunchFields{};
    // These two flags come from the globals and override whatever launchFields returned.
    fields.versionIsolation = g.versionIsolation;
    fields.ignoreIncomplete = g.ignoreIncomplete;
    const LaunchOutcome outcome = LaunchVersion(*version, *account, fields, gameDirectory());
    if (!outcome.attempted) {
        // No known login mode: nothing launched, but the view must still lead back.
        SetShown(g.launchCheckOkButton, true);
        return;
    }
    // For the external login mode the outcome's URL is kept whenever a launch was attempted, even
    // one that failed.
    if (account->mode == kLoginExternal && services.keepExternalUrl)
        services.keepExternalUrl(outcome.externalUrl);
    if (outcome.launched) {
        ShowStatus(outcome.statusText);
        // A launched game shows its status and resets the page on a worker, with no OK button. A
        // failed launch waits for the player's OK.
        StartBehaviourThread(&ResetLaunchCheckPage);
    } else {
        ShowResult(outcome.statusText);
    }
    PumpPendingInput();
}

void ResetLaunchCheckPage() {
    AppGlobals& g = Globals();
    // Hides the check labels, the status and both buttons, then shows the start controls and the
    // title again.
    for (UiControl* control : std::initializer_list<UiControl*>{
             &g.assetCheckLabel, &g.assetCheckResultLabel, &g.launchStatusLabel, &g.libraryCheckLabel,
             &g.libraryCheckResultLabel, &g.nativesCheckLabel, &g.nativesCheckResultLabel,
             &g.downloadAndLaunchButton, &g.launchCheckOkButton})
        control->Visible(false);
    for (UiControl* control :
         std::initializer_list<UiControl*>{&g.openFeatureSquareButton, &g.startGameButton, &g.titleLabel})
        control->Visible(true);
    PumpPendingInput();
}

}  // namespace orvane
