/*
 * Builds the JSON body of an authenticate request, posts it to the chosen authentication server,
 * and turns the answer into a result text and a list of profiles. The answer is converted from
 * UTF-8 to GBK and parsed, then checked for an error or errorMessage field. Only after that is it
 * read for its tokens and availableProfiles. WithoutSecret masks the password in any error text
 * the server returns.
 */
#include "accounts/Yggdrasil.h"

#include "accounts/AccountRequests.h"
#include "data/ScriptJson.h"
#include "launch/TextUtils.h"
#include "net/TextDecoding.h"
#include "platform/config/Endpoints.h"

namespace orvane {
namespace {

constexpr std::string_view kOfficialAuthServer = "https://authserver.mojang.com";
constexpr const char* kNoAnswer = "未知错误或服务器无响应，请检查您的网络连接是否正常。";

// What an answer that is not JSON says.
std::string NotJsonResult(const std::string& text) {
    if (FindTextCaseFlag(text, "404 Not Found", 1, true) > 1) return "API错误";
    if (FindTextCaseFlag(text, "looks like something went wrong", 5, false) > 10) {
        return "Whoops, looks like something went wrong.";
    }
    return "未知错误";
}

// A server may echo what it was sent; the password never leaves in a result text.
std::string WithoutSecret(std::string text, std::string_view secret) {
    if (secret.empty()) return text;
    // The search resumes after the six inserted asterisks, so a mask is never searched again:
    // "a:pw pw" with secret "pw" becomes "a:****** ******".
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 6)) {
        text.replace(at, secret.size(), "******");
    }
    return text;
}

}  // namespace

std::string AuthenticateRequestBody(std::string_view userName, std::string_view password) {
    ScriptJson request;
    InitScriptJson(request);
    request.Reset(ScriptJson::kTypeObject);
    request.SetJson("agent", "{}");
    request.SetValue("agent.name", "Minecraft");
    request.SetValue("agent.version", "1");
    request.SetValue("username", userName);
    request.SetValue("password", password);
    request.SetValue("requestUser", "true");
    return request.ToText();
}

std::string YggdrasilAuthenticate(std::string_view userName, std::string_view password, std::string_view root,
                                  std::vector<AuthProfile>& profiles) {
    // Cleared before any request, so every failing return leaves no profiles.
    profiles.clear();
    // With an empty root, config::Endpoint reads the setting and is given the official server as
    // its default.
    const std::string address =
        (root.empty() ? config::Endpoint(kAuthServerSetting, kOfficialAuthServer) : std::string(root)) +
        "/authenticate";
    std::string headers = "Content-Type: application/json";
    const ByteArray answer = AccountRequest(
        address, kMaxAnswerBytes,
        {.method = 1, .postText = AuthenticateRequestBody(userName, password), .headers = &headers});

    const std::string text = Utf8BytesToGbk(answer);
    if (text.empty()) return kNoAnswer;
    ScriptJson json;
    InitScriptJson(json);
    if (!json.Parse(text)) return NotJsonResult(text);

    const std::string error = json.GetText("error");
    const std::string errorMessage = json.GetText("errorMessage");
    // Either field being non-empty counts as an error. When unescaping empties the message, the
    // raw errorMessage is used instead.
    if (!error.empty() || !errorMessage.empty()) {
        std::string message = UnescapeText(errorMessage);
        if (message.empty()) message = errorMessage;
        return WithoutSecret(error + ":" + message, password);
    }

    const std::string accessToken = json.GetText("accessToken");
    const std::string clientToken = json.GetText("clientToken");
    const int count = json.GetCount("availableProfiles");
    for (int k = 0; k < count; ++k) {
        const std::string element = "availableProfiles[" + std::to_string(k) + "]";
        profiles.push_back(
            {json.GetText(element + ".name"), json.GetText(element + ".id"), accessToken, clientToken});
    }
    // A parsed answer with no availableProfiles elements gives "没有角色" and leaves profiles empty.
    return count > 0 ? "成功" : "没有角色";
}

}  // namespace orvane
