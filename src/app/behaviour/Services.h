// What the program's behaviour asks of the parts it does not own: the message box, the
// installed-version list of the version-manager form, the account list's current account, the
// launch-settings fields, and the start of a counted worker thread. The program sets them once
// while it wires the main window; tests set their own. A service left empty does nothing and
// answers the empty value.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/launchcheck/VersionLaunch.h"

namespace orvane {

struct BehaviourServices {
    std::function<void(std::string_view text)> showMessage;
    // Replaces the items of the installed-version list by these names, in order.
    std::function<void(const std::vector<std::string>& names)> showInstalledVersions;
    // The title of the installed-version list's selected item; nullopt when none is selected.
    std::function<std::optional<std::string>()> selectedVersion;
    // The account of the account list's current row; nullopt when there is no current row or
    // its first column is empty.
    std::function<std::optional<LaunchAccount>()> selectedAccount;
    // The external account's server address as the launch left it, for the account's row.
    std::function<void(const std::string& url)> keepExternalUrl;
    std::function<LaunchFields()> launchFields;
    // Starts the routine on a thread of its own; false when it could not be started.
    std::function<bool(std::function<void()>)> startThread;
};

BehaviourServices& Services();

void ShowProgramMessage(std::string_view text);
bool StartBehaviourThread(std::function<void()> routine);

}  // namespace orvane
