// The authenticate exchange of the Yggdrasil login protocol: posts a login name and password to
// an authentication server and hands back the account's game profiles with a result text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One game profile of an authentication answer; the two tokens are the answer's own and the
// same in every profile of one answer.
struct AuthProfile {
    std::string name;
    std::string id;
    std::string accessToken;
    std::string clientToken;
};

// The setting that holds the official authentication service's origin (scheme and host).
inline constexpr std::string_view kAuthServerSetting = "yggdrasilAuthServer";

// Posts to `root` + "/authenticate", or to the official service when `root` is empty.
// `profiles` is emptied first and holds the profiles of a successful answer afterwards. The
// result is "成功", "没有角色", the server's "error:errorMessage", or a text for an answer that
// is empty or not JSON. The password goes only into the request body: it is never logged and
// never part of the result.
std::string YggdrasilAuthenticate(std::string_view userName, std::string_view password, std::string_view root,
                                  std::vector<AuthProfile>& profiles);

// The request body: {"agent":{"name":"Minecraft","version":"1"},"username":...,"password":...,
// "requestUser":"true"}, every value a JSON string.
std::string AuthenticateRequestBody(std::string_view userName, std::string_view password);

}  // namespace orvane
