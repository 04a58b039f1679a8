// The external-login agent option and the authentication address of an external server.
// LauncherUtils::JavaAgentArgument and LauncherUtils::AuthServerUrl (declared in
// LauncherUtils.h) are defined in ExternalLogin.cpp; both are pure text operations.
#pragma once

#include <string>

namespace orvane {

// The kind number of an external-login server. Callers map the account's kind text:
// "皮肤站" gives kSkinSite, every other text kUnifiedCode.
enum ExternalLoginKind : int {
    kUnifiedCode = 1,  // the value is a server id of the unified-code service
    kSkinSite = 2,     // the value is the root address of a Yggdrasil API
};

// The unified-code service's root address (setting "unifiedAuthRoot"), ending in "/".
std::string UnifiedAuthRoot();

}  // namespace orvane
