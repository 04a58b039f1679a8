/*
 * Holds the main window's 43 bindings and attaches the complete ones. CONTROL turns a field of the
 * globals into a capture-less accessor for the table. BindHandlersOf scans the table by control
 * name and skips rows without an accessor or a routine. It hands each remaining row to Bind, which
 * picks the toolkit event by the row's event kind. Bind wraps the argument-less routine in a
 * callback that ignores the event's arguments and returns 0. Some handlers serve two rows:
 * greetingTile and userSettingsTile both run OnUserSettingsTile. BindingTable exposes the table
 * unchanged, in its order.
 */
#include "app/behaviour/Bindings.h"

#include <array>

#include "app/Globals.h"
#include "app/accounts/ProgramAccountPage.h"
#include "app/behaviour/ClickHandlers.h"
#include "app/personal/ProgramPersonalise.h"

namespace orvane {
namespace {

using E = BindingEvent;

// The lambda captures nothing, so it converts to the plain function pointer that
// Binding::controlOf holds; the named field must convert to UiControl*.
#define CONTROL(field) [](AppGlobals& g) -> UiControl* { return &g.field; }

// Handlers that belong to other parts of the program (the settings writer, the account page,
// the personalisation page, the version-manager form) have no routine here until those parts
// join; the controls whose kinds the globals do not hold yet have none either.
const std::array<Binding, 43> kBindings{{
    {1, "mainWindow", E::kDestroy, "SaveSettingsOnClose", nullptr, nullptr},
    {2, "startGameButton", E::kClick, "OnStartGameClick", CONTROL(startGameButton), &OnStartGameClick},
    {3, "openFeatureSquareButton", E::kClick, "OnShowFeatureSquareClick", CONTROL(openFeatureSquareButton),
     &OnShowFeatureSquareClick},
    {4, "closeFeatureSquareButton", E::kClick, "OnShowWelcomeClick", CONTROL(closeFeatureSquareButton),
     &OnShowWelcomeClick},
    {5, "versionManagementTile", E::kClick, "OnVersionManagementTile", CONTROL(versionManagementTile),
     &OnVersionManagementTile},
    {6, "launchSettingsTile", E::kClick, "OnLaunchSettingsTile", CONTROL(launchSettingsTile),
     &OnLaunchSettingsTile},
    {7, "userSettingsTile", E::kClick, "OnUserSettingsTile", CONTROL(userSettingsTile), &OnUserSettingsTile},
    {8, "greetingTile", E::kClick, "OnUserSettingsTile", CONTROL(greetingTile), &OnUserSettingsTile},
    {9, "downloadTile", E::kClick, "OnDownloadTile", CONTROL(downloadTile), &OnDownloadTile},
    {10, "personaliseTile", E::kClick, "OnPersonaliseTile", CONTROL(personaliseTile), &OnPersonaliseTile},
    {11, "moreTile", E::kClick, "OnMoreTile", CONTROL(moreTile), &OnMoreTile},
    {12, "launchSettingsBackButton", E::kClick, "OnLaunchSettingsBack", CONTROL(launchSettingsBackButton),
     &OnLaunchSettingsBack},
    {13, "browseJavaButton", E::kClick, "OnBrowseJavaClick", CONTROL(browseJavaButton), &OnBrowseJavaClick},
    {14, "versionIsolationCheck", E::kClick, "OnVersionIsolationClick", CONTROL(versionIsolationCheck),
     &OnVersionIsolationClick},
    {15, "ignoreIncompleteCheck", E::kClick, "OnIgnoreIncompleteClick", CONTROL(ignoreIncompleteCheck),
     &OnIgnoreIncompleteClick},
    {16, "addAccountTile", E::kClick, "OnAddAccountTile", CONTROL(addAccountTile), &OnAddAccountTile},
    {17, "deleteAccountTile", E::kClick, "OnDeleteAccountTile", CONTROL(deleteAccountTile),
     &OnDeleteAccountTile},
    {18, "selectAccountTile", E::kClick, "OnSelectAccountClick", CONTROL(selectAccountTile),
     &OnSelectAccountClick},
    {19, "userSettingsBackButton", E::kClick, "OnUserSettingsBack", CONTROL(userSettingsBackButton),
     &OnUserSettingsBack},
    {20, "addAccountOkButton", E::kClick, "OnAddAccountConfirm", CONTROL(addAccountOkButton),
     &OnAddAccountConfirm},
    {21, "addAccountCancelButton", E::kClick, "OnAddAccountCancel", CONTROL(addAccountCancelButton),
     &OnAddAccountCancel},
    {22, "loginModeCombo", E::kSelectionChanged, "OnLoginModeChanged", CONTROL(loginModeCombo),
     &OnLoginModeChanged},
    {23, "showPasswordCheck", E::kClick, "OnPasswordVisibleClick", CONTROL(showPasswordCheck),
     &OnPasswordVisibleClick},
    {24, "downloadAndLaunchButton", E::kClick, "OnDownloadAndLaunch", CONTROL(downloadAndLaunchButton),
     &OnDownloadAndLaunch},
    {25, "launchCheckOkButton", E::kClick, "OnLaunchCheckOk", CONTROL(launchCheckOkButton), &OnLaunchCheckOk},
    {26, "downloadPageBackButton", E::kClick, "OnDownloadPageBack", CONTROL(downloadPageBackButton),
     &OnDownloadPageBack},
    {27, "versionManifestList", E::kRowClicked, "OnVersionRowChosen", CONTROL(versionManifestList),
     &OnVersionRowChosen},
    {28, "downloadVersionButton", E::kClick, "OnDownloadCoreClick", CONTROL(downloadVersionButton),
     &OnDownloadCoreClick},
    {29, "testSourceButton", E::kClick, "OnTestSourceClick", CONTROL(testSourceButton), &OnTestSourceClick},
    {30, "hideActionsButton", E::kClick, "OnHideActionsClick", CONTROL(hideActionsButton),
     &OnHideActionsClick},
    {31, "downloadStatusButton", E::kClick, "OnDownloadStatusClick", CONTROL(downloadStatusButton),
     &OnDownloadStatusClick},
    {32, "downloadStatusBackButton", E::kClick, "OnDownloadStatusBack", CONTROL(downloadStatusBackButton),
     &OnDownloadStatusBack},
    {33, "personaliseBackButton", E::kClick, "OnPersonaliseBack", CONTROL(personaliseBackButton),
     &OnPersonaliseBack},
    {34, "chooseBackgroundButton", E::kClick, "OnChooseBackgroundClick", CONTROL(chooseBackgroundButton),
     &OnChooseBackgroundClick},
    {35, "chooseMusicButton", E::kClick, "OnChooseMusicClick", CONTROL(chooseMusicButton),
     &OnChooseMusicClick},
    {36, "downloadSourceCombo", E::kSelectionChanged, "OnDownloadSourceChanged", CONTROL(downloadSourceCombo),
     &OnDownloadSourceChanged},
    {37, "morePageBackButton", E::kClick, "OnMorePageBack", CONTROL(morePageBackButton), &OnMorePageBack},
    {38, "aboutTile", E::kClick, "OnAboutTile", CONTROL(aboutTile), &OnAboutTile},
    {39, "aboutPageBackButton", E::kClick, "OnAboutPageBack", CONTROL(aboutPageBackButton), &OnAboutPageBack},
    {40, "openSiteButton", E::kClick, "OnOpenSiteClick", CONTROL(openSiteButton), &OnOpenSiteClick},
    {41, "openThreadButton", E::kClick, "OnOpenThreadClick", CONTROL(openThreadButton), &OnOpenThreadClick},
    {42, "updateButton", E::kClick, "OnUpdateClick", CONTROL(updateButton), &OnUpdateClick},
    {43, "updateCancelButton", E::kClick, "OnUpdateNoticeClose", CONTROL(updateCancelButton),
     &OnUpdateNoticeClose},
}};

#undef CONTROL

// Only the function pointer is copied into each callback, so the callbacks never refer back to the
// table row.
void Bind(UiControl& control, const Binding& binding) {
    void (*routine)() = binding.routine;
    switch (binding.event) {
        case E::kClick:
            // The click's four arguments are ignored; every bound routine takes none.
            control.OnClick([routine](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t {
                routine();
                return 0;
            });
            break;
        case E::kRowClicked:
            // The row's event kind is the only thing that says this control is a ListBox; the cast
            // is not checked.
            static_cast<ListBox&>(control).OnRowClicked([routine](std::intptr_t, std::int32_t, std::int32_t,
                                                                  std::int32_t,
                                                                  std::int32_t) -> std::intptr_t {
                routine();
                return 0;
            });
            break;
        case E::kSelectionChanged:
            // As with row clicks, the kSelectionChanged event kind stands for the control being a
            // ComboBox.
            static_cast<ComboBox&>(control).OnSelectionChanged(
                [routine](std::intptr_t, std::intptr_t) -> std::intptr_t {
                    routine();
                    return 0;
                });
            break;
        // Destroy rows bind nothing here; the table's only one, mainWindow, also has no accessor
        // or routine, so BindHandlersOf skips it before reaching Bind.
        case E::kDestroy:
            break;
    }
}

}  // namespace

// A span over the static table, valid for the whole run.
std::span<const Binding> BindingTable() {
    return kBindings;
}

// Rows match by exact name, so BindHandlersOf("greetingTile") binds only row 8 and answers 1. A
// name that is in no row, or only in rows lacking an accessor or routine, answers 0.
int BindHandlersOf(std::string_view control) {
    int bound = 0;
    for (const Binding& binding : kBindings) {
        if (binding.control != control || !binding.controlOf || !binding.routine) continue;
        // An accessor that gives null skips the row without counting it.
        if (UiControl* target = binding.controlOf(Globals())) {
            Bind(*target, binding);
            ++bound;
        }
    }
    return bound;
}

}  // namespace orvane
