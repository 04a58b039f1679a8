// The account pages on the program's own controls: the entries the bindings call, the start-up
// work of the account list, and what the launch reads of the chosen account.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/accounts/AccountLaunch.h"
#include "app/accounts/AccountListView.h"
#include "app/accounts/AccountPage.h"
#include "platform/text/Bytes.h"

namespace orvane {

// The program's account list and record, with its row pictures.
AccountListView ProgramAccountListView();
AccountPageControls ProgramAccountPage();

// Bound to the page's controls; each only calls its handler.
void OnAddAccountConfirm();
void OnAddAccountCancel();
void OnLoginModeChanged();
void OnPasswordVisibleClick();
void OnDeleteAccountTile();
void OnSelectAccountClick();
void OnUserSettingsBack();
// Start-up threads: they reach the combo boxes on the UI thread.
void FillLoginModesThread();
void FillExternalKindsThread();

// The account list's start-up work: the launch flags and the download counter back to their
// start values, the version list's first item and no version highlighted, then, once the list
// exists, its two columns (on the UI thread); the step the settings loader waits for is marked
// done last.
void InitAccountListColumns();
void AccountListThread();
// Started once the version-manager form is loaded, before the pages are built: announces the
// steps the column work waits for and marks, then starts its thread.
void StartAccountListThread();
// After each page control is created (and bound): the account list's existence is marked, and
// the combo boxes' fill threads start once their combo box exists.
void OnAccountControlCreated(std::string_view name);

// The version list's item record as the list takes it: the record's title.
std::string IconListItemTitle(const ByteArray& record);

// The account in the list's current row, as the launch reads it, with its token and profile id
// (any thread); none without a current row.
std::optional<LaunchAccount> ProgramLaunchAccount();
// After a launch of an external account: the server address the launch used becomes the
// account's, kept when the settings are saved. Only the row that launch read, and only while it
// still holds the same account.
void KeepLaunchedExternalUrl(const std::string& url);

}  // namespace orvane
