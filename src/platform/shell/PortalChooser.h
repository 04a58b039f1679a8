// The desktop portal's file chooser (org.freedesktop.portal.FileChooser on the session bus).
//
// The portal shows the desktop's own chooser, also for programs in a sandbox, and answers on a
// Request object with the chosen file's URI. When there is no session bus, no portal or no answer
// to the call in time, the answer is nullopt and the caller tries the next chooser.
#pragma once

#include <chrono>
#include <optional>

#include "platform/shell/FileChooser.h"

namespace orvane::shell {

// How long the bus and the portal may take to take the request (not how long the user may take to
// choose: that wait ends only with the portal's answer or with the portal leaving the bus).
inline constexpr std::chrono::milliseconds kPortalCallTimeout{10000};

// The session bus address: DBUS_SESSION_BUS_ADDRESS, else the user's bus socket in
// XDG_RUNTIME_DIR; nullopt when there is neither (no bus is ever started for this).
std::optional<std::string> SessionBusAddress();

std::optional<ChooseFileResult> ChooseFileWithPortal(
    const ChooseFileRequest& request, std::chrono::milliseconds callTimeout = kPortalCallTimeout);

}  // namespace orvane::shell
