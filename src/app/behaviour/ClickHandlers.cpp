/*
 * Each handler is an argument-less entry that the binding table stores as a plain function
 * pointer, so the signature must stay void(). Each one forwards to a single routine of the page
 * modules and adds no logic of its own. Some forward to routines with different names:
 * OnStartGameClick runs the dependency check and OnVersionRowChosen shows the version actions.
 */
#include "app/behaviour/ClickHandlers.h"

#include "app/behaviour/JavaPath.h"
#include "app/behaviour/Navigation.h"
#include "app/download/DownloadPage.h"
#include "app/launchcheck/LaunchCheckPage.h"

namespace orvane {

void OnStartGameClick() {
    CheckDependenciesBeforeLaunch();
}
void OnDownloadAndLaunch() {
    DownloadAndLaunch();
}
void OnLaunchCheckOk() {
    ResetLaunchCheckPage();
}
void OnShowFeatureSquareClick() {
    ShowFeatureSquare();
}
void OnShowWelcomeClick() {
    ShowWelcome();
}
void OnVersionManagementTile() {
    ShowVersionManager();
}
void OnBrowseJavaClick() {
    BrowseJavaPath();
}
void OnLaunchSettingsTile() {
    ShowLaunchSettings();
}
void OnUserSettingsTile() {
    ShowUserSettings();
}
void OnDownloadTile() {
    ShowDownloadPage();
}
void OnPersonaliseTile() {
    ShowPersonalisePage();
}
void OnMoreTile() {
    ShowMorePage();
}
void OnLaunchSettingsBack() {
    BackFromLaunchSettings();
}
void OnVersionIsolationClick() {
    ToggleVersionIsolation();
}
void OnIgnoreIncompleteClick() {
    ToggleIgnoreIncomplete();
}
void OnAddAccountTile() {
    ShowAddAccountPage();
}
void OnMorePageBack() {
    BackFromMorePage();
}
void OnAboutTile() {
    ShowAboutPage();
}
void OnAboutPageBack() {
    BackFromAboutPage();
}
void OnOpenSiteClick() {
    OpenMakerSite();
}
void OnOpenThreadClick() {
    OpenAnnouncementThread();
}
// The update notice's button opens the configured download web address, not the in-program
// download page that ShowDownloadPage shows.
void OnUpdateClick() {
    OpenDownloadPage();
}
void OnUpdateNoticeClose() {
    HideUpdateNotice();
}
void OnDownloadPageBack() {
    BackFromDownloadPage();
}
void OnVersionRowChosen() {
    ShowVersionActions();
}
void OnDownloadCoreClick() {
    StartCoreDownload();
}
void OnTestSourceClick() {
    TestDownloadSource();
}
void OnHideActionsClick() {
    HideVersionActions();
}
void OnDownloadStatusClick() {
    ShowDownloadStatus();
}
void OnDownloadStatusBack() {
    BackFromDownloadStatus();
}
void OnPersonaliseBack() {
    BackFromPersonalise();
}

}  // namespace orvane
