/*
 * Builds the agent option and the authentication address for the two kinds of external login. The
 * unified-code kind uses the server id, the skin-site kind uses the server address, and any other
 * kind answers empty. Both functions change the caller's serverUrl in place: the agent option adds
 * a trailing "/", and the address removes one.
 */
#include "launch/ExternalLogin.h"

#include "launch/LauncherUtils.h"
#include "platform/config/Endpoints.h"

namespace orvane {

std::string UnifiedAuthRoot() {
    return config::Endpoint("unifiedAuthRoot", "https://auth.mc-user.com:233/");
}

std::string LauncherUtils::JavaAgentArgument(int kind, const std::string& jarPath,
                                             const std::string& serverId, std::string& serverUrl) {
    const std::string option = "-javaagent:\"" + jarPath + "\"=";
    if (kind == kUnifiedCode) return option + serverId;
    if (kind != kSkinSite) return {};
    // For example, serverUrl "x" becomes "x/", giving -javaagent:"jar"=x/api/yggdrasil/.
    if (serverUrl.empty() || serverUrl.back() != '/') serverUrl += '/';
    return option + serverUrl + "api/yggdrasil/";
}

std::string LauncherUtils::AuthServerUrl(int kind, const std::string& serverId, std::string& serverUrl) {
    if (kind == kUnifiedCode) return UnifiedAuthRoot() + serverId + "/authserver";
    if (kind != kSkinSite) return {};
    // At most one trailing slash is removed, so "x//" becomes "x/" and gives
    // "x//api/yggdrasil/authserver".
    if (!serverUrl.empty() && serverUrl.back() == '/') serverUrl.pop_back();
    return serverUrl + "/api/yggdrasil/authserver";
}

}  // namespace orvane
