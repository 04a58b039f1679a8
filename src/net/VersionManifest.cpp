// Version manifest and version addresses of DownloadSource.
#include "launch/VersionChain.h"
#include "launch/VersionJson.h"
#include "net/DownloadSource.h"
#include "net/HttpRequest.h"
#include "net/ManifestCache.h"
#include "platform/config/Endpoints.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// Four known manifest type names map to display labels; any other type, including an empty one,
// comes back unchanged so the listing still shows something.
std::string TypeLabel(const std::string& type) {
    if (type == "snapshot") return "快照版";
    if (type == "release") return "正式版";
    if (type == "old_beta") return "测试版";
    if (type == "old_alpha") return "远古版";
    return type;
}

// The manifest's tree, or nothing when the text does not parse.
JsonValue ParseManifest(std::string_view text) {
    JsonValue manifest;
    // A failed parse gives an empty value, so ManifestVersions on it finds no list and callers see
    // zero versions.
    if (!manifest.Create(text, true)) return {};
    return manifest;
}

// The manifest's "versions" list, in its order; none unless it is an array.
const NodeList& ManifestVersions(const JsonValue& manifest) {
    const JsonNode* versions = Member(manifest.GetNode(), "versions");
    return ChildrenOf(versions && versions->Type() == JsonType::Array ? versions : nullptr);
}

// `headers` is taken by value because its address goes into the request options; the body is made
// valid UTF-8 before anyone parses it.
std::string GetText(const std::string& url, std::string headers) {
    return text::SanitizeUtf8(ToText(HttpRequest(url, {.headers = &headers})));
}

}  // namespace

std::string DownloadSource::FetchManifest() {
    std::string text =
        GetText(MapUrl("http://" + OfficialMetaHost() + "/mc/game/version_manifest.json"), RequestHeaders());
    // The text is cached as fetched, before any parse, whether or not it turns out to be a valid
    // manifest.
    ManifestCache::Set(text);
    return text;
}

void DownloadSource::ListManifestVersions(std::vector<ManifestVersion>& out) {
    // Cleared first so a failed fetch or parse leaves an empty list, not an earlier one.
    out.clear();
    const JsonValue manifest = ParseManifest(FetchManifest());
    const NodeList& versions = ManifestVersions(manifest);
    out.reserve(versions.size());
    for (const auto& v : versions) {
        // Each entry's url goes through MapUrl like the manifest address, so listed addresses and
        // VersionUrl results have the same form.
        out.push_back({PlainTextOf(Member(v.get(), "id")), PlainTextOf(Member(v.get(), "releaseTime")),
                       TypeLabel(PlainTextOf(Member(v.get(), "type"))),
                       MapUrl(PlainTextOf(Member(v.get(), "url")))});
    }
}

std::string DownloadSource::ClientJarUrl(std::string_view version) {
    const ParsedChain chain = ReadVersionChain(version);
    // The last link of the version chain supplies the client address; an empty value is returned
    // empty instead of being mapped.
    std::string url = PlainTextOf(MemberPath(chain.back().Root(), "downloads.client.url"));
    return url.empty() ? std::string() : MapUrl(url);
}

std::string DownloadSource::FetchJavaList() {
    return GetText(BmclapiRoot() + "/java/list", RequestHeaders());
}

std::string DownloadSource::JreInstallerUrl(int kind) {
    const std::string host = config::Endpoint("bmclapiOldHost", "bmclapi.bangbang93.com");
    // Kind 1 gives the 64-bit installer and kind 0 the 32-bit one; any other kind returns empty.
    if (kind == 1) return "https://" + host + "/java/jre_x64.exe";
    if (kind == 0) return "https://" + host + "/java/jre_x86.exe";
    return {};
}

// Parses text the caller already holds instead of fetching; the first entry whose id matches wins,
// and no match returns empty.
std::string DownloadSource::VersionUrl(std::string_view manifestText, std::string_view id) {
    const JsonValue manifest = ParseManifest(manifestText);
    for (const auto& v : ManifestVersions(manifest)) {
        if (PlainTextOf(Member(v.get(), "id")) == id) return MapUrl(PlainTextOf(Member(v.get(), "url")));
    }
    return {};
}

}  // namespace orvane
