// The account pages on the program's own controls: the entries the bindings call, the start-up
// work of the account list, and what the launch reads of the chosen account.
#pragma once

#include "app/accounts/AccountLaunch.h"
#include "app/accounts/AccountListView.h"
#include "app/accounts/AccountPage.h"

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

// The account list's start-up work: its two columns (on the UI thread), then the step the
// settings loader waits for is marked done.
void InitAccountListColumns();
void AccountListThread();

// The account in the list's current row, as the launch reads it (any thread).
LaunchAccount ProgramLaunchAccount();

}  // namespace orvane
