/*
 * Fetches skin pictures for four kinds of source and looks skin addresses up on a lookup page.
 * Each source's host is read from the endpoint settings at every call. Only the official profile
 * host has a fallback, and an unset host ends a source at once. Every request goes through
 * AccountRequest, so answers and skins are length-limited. An address taken from an answer is
 * refused there unless it is http or https.
 */
#include "accounts/PlayerSkin.h"

#include "accounts/AccountRequests.h"
#include "accounts/SkinBytes.h"
#include "data/ScriptJson.h"
#include "launch/TextUtils.h"
#include "net/TextDecoding.h"
#include "platform/config/Endpoints.h"

namespace orvane {
namespace {

constexpr std::string_view kOfficialProfileServer = "https://sessionserver.mojang.com";

// The endpoint setting's value, or the fallback when it gives none.
std::string Setting(std::string_view name, std::string_view fallback = {}) {
    return config::Endpoint(name, fallback);
}

// The text of bytes up to their first zero byte, as they are.
std::string TextUpToZero(const ByteArray& bytes) {
    std::string text = ToText(bytes);
    return text.substr(0, static_cast<std::size_t>(TextByteLength(text)));
}

// Profile answer -> Base64 texture description -> skin address -> skin. Nothing between the
// steps is checked: a missing value leaves the last address empty and nothing comes back.
ByteArray SkinFromProfile(const std::string& profileAddress) {
    ScriptJson json;
    InitScriptJson(json);
    // An answer refused or over the limit comes back empty, so the parse sees empty text and the
    // later lookups find nothing.
    json.Parse(Utf8BytesToGbk(AccountRequest(profileAddress, kMaxAnswerBytes)));
    // The first property's value is Base64. The decoded bytes are cut at their first zero before
    // the second parse.
    const ByteArray description = Base64Decode(json.GetText("properties[0].value"));
    json.Parse(TextUpToZero(description));
    // This address comes from the server's answer. AccountRequest still turns away anything that
    // is not http or https.
    return AccountRequest(json.GetText("textures.SKIN.url"), kMaxSkinBytes);
}

ByteArray SkinFromSiteRoot(std::string_view root, std::string_view name) {
    const std::string rootText(root);
    const std::string description =
        Utf8BytesToGbk(AccountRequest(rootText + "/" + std::string(name) + ".json", kMaxAnswerBytes));
    if (description.empty()) return {};
    // The hash is the text after the first `default": "` up to the next quote; it names the file
    // under root + "/textures/".
    const std::string hash = TextBetween(description, "default\": \"", "\"");
    return AccountRequest(rootText + "/textures/" + hash, kMaxSkinBytes);
}

ByteArray SkinFromIndependentSite(std::string_view name) {
    const std::string site = Setting(kIndependentSkinSiteSetting);
    if (site.empty()) return {};
    // This first answer is read as text with the answer limit, not the skin limit, since it is
    // only an id.
    const std::string id = Utf8BytesToGbk(
        AccountRequest(site + "/MinecraftSkins/" + std::string(name) + ".png", kMaxAnswerBytes));
    // A short answer is a skin id; anything else is no skin of this site.
    if (id.empty() || TextByteLength(id) >= 15) return {};
    return AccountRequest(site + "/skins/" + id + ".png", kMaxSkinBytes);
}

}  // namespace

ByteArray PlayerSkin::DownloadSkin(int kind, std::string_view name, std::string_view uuid,
                                   std::string_view serverId, std::string_view root) const {
    switch (kind) {
        case kSkinOfficialProfile:
            // With no setting the official host is used, giving host +
            // "/session/minecraft/profile/" + uuid.
            return SkinFromProfile(Setting(kProfileServerSetting, kOfficialProfileServer) +
                                   "/session/minecraft/profile/" + std::string(uuid));
        case kSkinExternalLogin: {
            const std::string service = Setting(kExternalLoginServerSetting);
            if (service.empty()) return {};
            // The base ends with "/", so the server id becomes the first path segment, as in base
            // + "abc/sessionserver/…".
            return SkinFromProfile(service + std::string(serverId) +
                                   "/sessionserver/session/minecraft/profile/" + std::string(uuid));
        }
        case kSkinSiteRoot:
            return SkinFromSiteRoot(root, name);
        case kSkinIndependentSite:
            return SkinFromIndependentSite(name);
        default:
            return {};
    }
}

std::string PlayerSkin::SkinSiteLookup(std::string_view id, int method) const {
    const std::string site = Setting(kSkinLookupSiteSetting);
    if (site.empty()) return "";
    const std::string address = site + "/bottleskin/process.php?nid=" + std::string(id) +
                                "&method=" + (method == 1 ? "zb" : "skinme");
    const std::string page =
        TextUpToZero(AccountRequest(address, kMaxAnswerBytes, {.method = 0, .noRedirect = true}));
    // The address between the quotes is returned as found. Nothing here checks it.
    return TextBetween(page, "window.parent.skinurl=\"", "\";");
}

}  // namespace orvane
