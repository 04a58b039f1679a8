/*
 * Implements the test Yggdrasil server. The constructor starts an HTTPS TestHttpServer with the
 * shared test certificates and points ORVANE_CA_FILE at the test CA; Answer routes each request to
 * the authenticate exchange, a session profile or a stored picture. AddAccount and AddSkin fill
 * three maps that the handlers read, all under one mutex. AddSkin keys the picture by "hash-" plus
 * the profile id, and SessionProfile writes a texture URL with that same key, which is how a skin
 * download finds its bytes.
 */
#include "accounts/YggdrasilTestServer.h"

#include <cstdlib>

#include "data/ScriptJson.h"
#include "support/TestCertificates.h"

namespace orvane::testing {
namespace {

const HeaderPairList kJson = {{"Content-Type", "application/json"}};

// Returns the text as a quoted JSON string literal, escaped by ScriptJson; callers splice it
// directly after a key.
std::string Quoted(std::string_view text) {
    ScriptJson json;
    InitScriptJson(json);
    json.SetValue("v", text);
    return json.GetText("v", true);
}

}  // namespace

// Base64 with padding: each group of three bytes gives four characters, a final group of one byte
// ends in "==" and one of two bytes in "=". Example: "Ma" is 0x4D6100, whose 6-bit groups 19, 22,
// 4 give "TWE=".
std::string Base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

YggdrasilTestServer::YggdrasilTestServer() {
    const TestCertificates& certificates = SharedTestCertificates();
    // Without certificates http_ stays null, so ok() reports false and Root() or http() must not
    // be called.
    if (!certificates.ok()) return;
    // Overwrites any existing value for the whole process.
    setenv("ORVANE_CA_FILE", certificates.caFile.c_str(), 1);
    http_ = std::make_unique<TestHttpServer>([this](const CapturedRequest& r) { return Answer(r); },
                                             TlsSetup{certificates.serverCert, certificates.serverKey});
}

YggdrasilTestServer::~YggdrasilTestServer() {
    // Stops the HTTP server, whose handler uses this object, before clearing the variable.
    http_.reset();
    unsetenv("ORVANE_CA_FILE");
}

void YggdrasilTestServer::AddAccount(std::string userName, std::string password,
                                     std::vector<Profile> profiles) {
    std::lock_guard lock(mutex_);
    // A second call with the same user name replaces that account.
    accounts_[std::move(userName)] = {std::move(password), std::move(profiles)};
}

void YggdrasilTestServer::AddSkin(const Profile& profile, std::string picture) {
    std::lock_guard lock(mutex_);
    profileNames_[profile.id] = profile.name;
    // The same "hash-" key that SessionProfile writes into the texture URL.
    pictures_["hash-" + profile.id] = std::move(picture);
}

Reply YggdrasilTestServer::Answer(const CapturedRequest& request) {
    // Anything not matched below, including a wrong method, falls through to 404.
    if (request.method == "POST" && request.target == "/authenticate") return Authenticate(request);
    constexpr std::string_view kProfilePath = "/session/minecraft/profile/";
    if (request.method == "GET" && request.target.starts_with(kProfilePath)) {
        return SessionProfile(request.target.substr(kProfilePath.size()));
    }
    if (request.method == "GET" && request.target.starts_with("/textures/")) {
        std::lock_guard lock(mutex_);
        // 10 is the length of "/textures/", leaving the picture key.
        auto it = pictures_.find(request.target.substr(10));
        if (it != pictures_.end()) return Reply::Ok(it->second, {{"Content-Type", "image/png"}});
    }
    return Reply::Status(404, "404 Not Found");
}

Reply YggdrasilTestServer::Authenticate(const CapturedRequest& request) {
    ScriptJson body;
    InitScriptJson(body);
    // A bad body is rejected before the lock is taken; an unknown user and a wrong password give
    // the same 403.
    if (!body.Parse(request.body) || body.GetText("agent.name") != "Minecraft") {
        return Reply::Status(400, R"({"error":"IllegalArgumentException","errorMessage":"Bad request"})",
                             kJson);
    }
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(body.GetText("username"));
    if (it == accounts_.end() || it->second.password != body.GetText("password")) {
        return Reply::Status(
            403,
            R"({"error":"ForbiddenOperationException","errorMessage":"Invalid credentials. Invalid username or password."})",
            kJson);
    }
    // Comma-separated profile objects; an account without profiles yields an empty array.
    std::string profiles;
    for (const Profile& p : it->second.profiles) {
        profiles += (profiles.empty() ? "" : ",") + std::string(R"({"name":)") + Quoted(p.name) +
                    R"(,"id":)" + Quoted(p.id) + "}";
    }
    return Reply::Ok(R"({"accessToken":"access-token","clientToken":"client-token","availableProfiles":[)" +
                         profiles + "]}",
                     kJson);
}

Reply YggdrasilTestServer::SessionProfile(const std::string& id) {
    std::lock_guard lock(mutex_);
    auto it = profileNames_.find(id);
    // 204 with no body for an unknown id.
    if (it == profileNames_.end()) return Reply::Status(204);
    // The texture description is JSON of its own, base64-encoded into the textures property, with
    // a URL back to this server.
    const std::string textures = R"({"timestamp":1,"profileId":)" + Quoted(id) +
                                 R"(,"textures":{"SKIN":{"url":)" +
                                 Quoted(http_->Url("/textures/hash-" + id)) + "}}}";
    return Reply::Ok(R"({"id":)" + Quoted(id) + R"(,"name":)" + Quoted(it->second) +
                         R"(,"properties":[{"name":"textures","value":")" + Base64Encode(textures) +
                         R"("}]})",
                     kJson);
}

}  // namespace orvane::testing
