// The click handlers of the main window: each is the thin entry its binding calls, and runs the
// routine of the same name without the "On".
#pragma once

namespace orvane {

// Launch check.
void OnStartGameClick();
void OnDownloadAndLaunch();
void OnLaunchCheckOk();
// Navigation.
void OnShowFeatureSquareClick();
void OnShowWelcomeClick();
void OnVersionManagementTile();
void OnLaunchSettingsTile();
void OnUserSettingsTile();
void OnDownloadTile();
void OnPersonaliseTile();
void OnMoreTile();
void OnLaunchSettingsBack();
void OnBrowseJavaClick();
void OnVersionIsolationClick();
void OnIgnoreIncompleteClick();
void OnAddAccountTile();
void OnMorePageBack();
void OnAboutTile();
void OnAboutPageBack();
void OnOpenSiteClick();
void OnOpenThreadClick();
void OnUpdateClick();
void OnUpdateNoticeClose();
// Download page.
void OnDownloadPageBack();
void OnVersionRowChosen();
void OnDownloadCoreClick();
void OnTestSourceClick();
void OnHideActionsClick();
void OnDownloadStatusClick();
void OnDownloadStatusBack();
void OnPersonaliseBack();

}  // namespace orvane
