/*
 * Copies from a row's account its mode text and only the fields of its login mode into a
 * LaunchAccount. A missing row leaves every field empty, and kNone fills the mode text alone.
 */
#include "app/accounts/AccountLaunch.h"

namespace orvane {

LaunchAccount LaunchAccountOfRow(const AccountList& accounts, int row) {
    LaunchAccount launch;
    const std::optional<Account> account = accounts.At(row);
    if (!account) return launch;
    launch.mode = account->modeText;
    switch (account->Mode()) {
        case LoginMode::kOfficial:
            launch.userName = account->userName;
            launch.accessToken = account->accessToken;
            launch.uuid = account->uuid;
            break;
        case LoginMode::kOffline:
            launch.offlineName = account->offlineName;
            break;
        // External rows fill the shared userName, accessToken and uuid from their own external
        // fields, never from the official ones.
        case LoginMode::kExternal:
            launch.userName = account->externalUserName;
            launch.accessToken = account->externalAccessToken;
            launch.uuid = account->externalUuid;
            launch.externalUrl = account->externalUrl;
            launch.externalKind = account->externalKind;
            break;
        case LoginMode::kNone:
            break;
    }
    return launch;
}

}  // namespace orvane
