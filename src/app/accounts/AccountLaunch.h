// What the launch reads of the account in a row of the list.
#pragma once

#include "accounts/AccountList.h"
#include "app/launchcheck/VersionLaunch.h"

namespace orvane {

// The row's mode text and the entries of that mode. An external account gives its own login
// answer (held in memory, empty until one is made), never the official entries of another row
// that once stood at its number. An empty mode for a row that does not exist.
LaunchAccount LaunchAccountOfRow(const AccountList& accounts, int row);

}  // namespace orvane
