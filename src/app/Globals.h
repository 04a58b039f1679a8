// The program's shared objects: the main window, its image list, every control of its pages, the
// download pools and lists, the launching objects and the tweens. One instance lives from the
// program's start to its exit; every part of the program reaches it through Globals().
//
// Fields stand in construction order. Controls are members that exist (uncreated) from the start;
// the page catalogue creates them into the window once and nothing creates them again.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "accounts/AccountList.h"
#include "accounts/PlayerSkin.h"
#include "accounts/Yggdrasil.h"
#include "launch/ChildProcess.h"
#include "launch/JavaDetection.h"
#include "launch/LauncherUtils.h"
#include "launch/RollingLogFile.h"
#include "launch/ZipReader.h"
#include "net/DownloadSource.h"
#include "net/ThreadPool.h"
#include "platform/winsys/Window.h"
#include "ui/controls/BackdropEdit.h"
#include "ui/controls/CheckButton.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/ImageButton.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RippleButton.h"
#include "ui/controls/TileButton.h"
#include "ui/controls/TiltButton.h"
#include "ui/core/MemoryDll.h"
#include "ui/core/Tween.h"
#include "ui/core/UiImageList.h"
#include "ui/core/UiMenu.h"
#include "ui/core/UiWindow.h"

namespace orvane {

// The two slide animations the program runs, as indexes into formTweens.
inline constexpr std::size_t kHomePanelTween = 0;
inline constexpr std::size_t kVersionPanelTween = 1;

// Rows of the download-status list: one task handle per core download, by task number - 1.
inline constexpr std::size_t kDownloadTaskSlots = 999;

struct AppGlobals {
    AppGlobals();
    AppGlobals(const AppGlobals&) = delete;
    AppGlobals& operator=(const AppGlobals&) = delete;

    UiWindow mainWindow;
    UiImageList mainImageList;

    // The window's own controls and the welcome view.
    ImageBox logoImage;
    Label titleLabel;
    ImageBox backgroundImage;
    RippleButton startGameButton;
    RippleButton openFeatureSquareButton;
    GroupBox HomePanel;
    // The feature square.
    RippleButton closeFeatureSquareButton;
    TileButton versionManagementTile;
    ImageBox versionManagementIcon;
    TileButton launchSettingsTile;
    TileButton userSettingsTile;
    ImageBox userSettingsIcon;
    ImageBox launchSettingsIcon;
    TileButton greetingTile;
    Label loginStateLabel;
    ImageBox skinHeadImage;
    TileButton downloadTile;
    ImageBox downloadIcon;
    TileButton personaliseTile;
    ImageBox personaliseIcon;
    TileButton moreTile;
    ImageBox moreIcon;
    // Launch settings.
    GroupBox LaunchSettingsPage;
    ImageButton launchSettingsBackButton;
    Label javaPathLabel;
    ComboBox javaPathCombo;
    TileButton browseJavaButton;
    Label memoryLabel;
    BackdropEdit memoryEdit;
    Label windowTitleLabel;
    BackdropEdit windowTitleEdit;
    Label jvmArgsLabel;
    BackdropEdit jvmArgsEdit;
    Label argsFirstLabel;
    BackdropEdit argsFirstEdit;
    Label argsLastLabel;
    BackdropEdit argsLastEdit;
    Label windowHeightLabel;
    BackdropEdit windowHeightEdit;
    Label windowWidthLabel;
    BackdropEdit windowWidthEdit;
    CheckButton versionIsolationCheck;
    CheckButton ignoreIncompleteCheck;
    Label serverLabel;
    BackdropEdit serverEdit;
    // User settings.
    GroupBox UserSettingsPage;
    ImageButton userSettingsBackButton;
    ListBox accountList;
    TileButton addAccountTile;
    ImageBox addAccountIcon;
    TileButton deleteAccountTile;
    ImageBox deleteAccountIcon;
    TileButton selectAccountTile;
    ImageBox selectAccountIcon;
    // Adding an account.
    GroupBox AddAccountPage;
    TiltButton addAccountOkButton;
    TiltButton addAccountCancelButton;
    Label loginModePromptLabel;
    ComboBox loginModeCombo;
    Label emailLabel;
    BackdropEdit emailEdit;
    Label passwordLabel;
    BackdropEdit passwordEdit;
    CheckButton showPasswordCheck;
    Label offlineNameLabel;
    BackdropEdit offlineNameEdit;
    Label externalUrlLabel;
    BackdropEdit externalUrlEdit;
    ComboBox externalKindCombo;
    // The dependency check (children of the window).
    Label assetCheckLabel;
    Label assetCheckResultLabel;
    Label libraryCheckLabel;
    Label libraryCheckResultLabel;
    Label nativesCheckLabel;
    Label nativesCheckResultLabel;
    Label launchStatusLabel;
    TiltButton downloadAndLaunchButton;
    TiltButton launchCheckOkButton;
    // Downloads.
    GroupBox DownloadPage;
    ImageButton downloadPageBackButton;
    Label downloadMessageLabel;
    ListBox versionManifestList;
    GroupBox VersionActionsPanel;
    Label chosenVersionLabel;
    ImageButton downloadVersionButton;
    ImageButton testSourceButton;
    ImageButton hideActionsButton;
    ImageButton downloadStatusButton;
    GroupBox DownloadStatusPage;
    ImageButton downloadStatusBackButton;
    ListBox downloadTaskList;
    // Personalisation.
    GroupBox PersonalisePage;
    ImageButton personaliseBackButton;
    Label customBackgroundLabel;
    TileButton chooseBackgroundButton;
    Label customMusicLabel;
    TileButton chooseMusicButton;
    Label downloadSourceLabel;
    ComboBox downloadSourceCombo;
    Label themeLabel;
    RadioButton themeRadio1;
    RadioButton themeRadio2;
    RadioButton themeRadio3;
    RadioButton themeRadio4;
    RadioButton themeRadio5;
    RadioButton themeRadio6;
    RadioButton themeRadio7;
    RadioButton themeRadio8;
    // More and about.
    GroupBox MorePage;
    ImageButton morePageBackButton;
    TileButton aboutTile;
    ImageBox aboutIcon;
    Label versionNoticeLabel;
    GroupBox AboutPage;
    ImageButton aboutPageBackButton;
    ImageBox aboutLogoImage;
    Label aboutVersionLabel;
    Label aboutBasisLabel;
    Label aboutDevelopersLabel;
    Label aboutThanksLabel;
    TiltButton openSiteButton;
    TiltButton openThreadButton;
    // The update notice.
    GroupBox UpdateNoticePanel;
    Label updatePromptLabel;
    TiltButton updateButton;
    TiltButton updateCancelButton;

    UiMenu editContextMenu;
    ThreadPool downloadPool;
    ThreadPool secondPool;
    DownloadSource downloadSource;
    DownloadItemList missingAssets;
    DownloadItemList missingLibraries;
    DownloadItemList missingNatives;
    LauncherUtils launcherUtils;
    ZipReader zipReader;
    RollingLogFile rollingLog;
    ChildProcess childProcess;
    std::vector<JavaInstallation> javaInstallations;
    AccountList accounts;  // one record per row of accountList
    PlayerSkin playerSkin;
    std::vector<AuthProfile> authProfiles;
    std::array<std::intptr_t, kDownloadTaskSlots> downloadTaskHandles{};
    std::atomic<int> downloadTaskCounter{0};
    std::vector<std::string> installedVersionIds;
    std::vector<ManifestVersion> manifestVersions;
    // Only the home panel's and the version panel's slides run: two tweens, each with its timer
    // routine bound to itself.
    std::array<Tween, 2> formTweens;
    // The launch flags of the two launch-settings check boxes, read by the launch thread.
    std::atomic<bool> versionIsolation{false};
    std::atomic<bool> ignoreIncomplete{true};

    // Set while the main window starts.
    winsys::WindowId mainWindowHandle;
    ModuleValue uiDllModule = 0;
    // Indexes into mainImageList, in the order its pictures are added.
    std::int32_t versionIconIndex = 0;
    std::int32_t accountIconIndex = 0;
    std::int32_t officialIconIndex = 0;
    std::int32_t otherLoginIconIndex = 0;
    std::int32_t downloadIconIndex = 0;
    std::int32_t tickIconIndex = 0;
    std::int32_t crossIconIndex = 0;
};

// The program's objects, made on first use.
AppGlobals& Globals();
// True between the first Globals() and ReleaseGlobals().
bool GlobalsExist();
// Releases every object; the next Globals() makes them anew. Stop the pools' workers first: no
// worker may still use an object when it goes.
void ReleaseGlobals();

// Binds the tween's timer routine to the tween itself.
void InitTween(Tween& tween);

}  // namespace orvane
