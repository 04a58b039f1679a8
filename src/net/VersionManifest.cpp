// Version manifest and version addresses of DownloadSource.
#include "data/ScriptJson.h"
#include "launch/VersionChain.h"
#include "net/DownloadSource.h"
#include "net/HttpRequest.h"
#include "net/ManifestCache.h"
#include "platform/config/Endpoints.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

std::string TypeLabel(const std::string& type) {
    if (type == "snapshot") return "快照版";
    if (type == "release") return "正式版";
    if (type == "old_beta") return "测试版";
    if (type == "old_alpha") return "远古版";
    return type;
}

std::string GetText(const std::string& url, std::string headers) {
    return text::SanitizeUtf8(ToText(HttpRequest(url, {.headers = &headers})));
}

}  // namespace

std::string DownloadSource::FetchManifest() {
    std::string text =
        GetText(MapUrl("http://" + OfficialMetaHost() + "/mc/game/version_manifest.json"), RequestHeaders());
    ManifestCache::Set(text);
    return text;
}

void DownloadSource::ListManifestVersions(std::vector<ManifestVersion>& out) {
    out.clear();
    ScriptJson manifest;
    InitScriptJson(manifest);
    if (!manifest.Parse(FetchManifest())) return;
    const int count = manifest.GetCount("versions");
    out.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        const std::string at = "versions[" + std::to_string(i) + "].";
        out.push_back({manifest.GetText(at + "id"), manifest.GetText(at + "releaseTime"),
                       TypeLabel(manifest.GetText(at + "type")), MapUrl(manifest.GetText(at + "url"))});
    }
}

std::string DownloadSource::ClientJarUrl(std::string_view version) {
    VersionChain chain;
    GetVersionChain(version, chain);
    if (chain.empty()) return {};
    ScriptJson json;
    InitScriptJson(json);
    if (!ReadVersionJson(chain.back(), json)) return {};
    std::string url = json.GetText("downloads.client.url");
    return url.empty() ? std::string() : MapUrl(url);
}

std::string DownloadSource::FetchJavaList() {
    return GetText(BmclapiRoot() + "/java/list", RequestHeaders());
}

std::string DownloadSource::JreInstallerUrl(int kind) {
    const std::string host = config::Endpoint("bmclapiOldHost", "bmclapi.bangbang93.com");
    if (kind == 1) return "https://" + host + "/java/jre_x64.exe";
    if (kind == 0) return "https://" + host + "/java/jre_x86.exe";
    return {};
}

std::string DownloadSource::VersionUrl(std::string_view manifestText, std::string_view id) {
    ScriptJson manifest;
    InitScriptJson(manifest);
    if (!manifest.Parse(manifestText)) return {};
    const int count = manifest.GetCount("versions");
    for (int i = 0; i < count; ++i) {
        const std::string at = "versions[" + std::to_string(i) + "].";
        if (manifest.GetText(at + "id") == id) return MapUrl(manifest.GetText(at + "url"));
    }
    return {};
}

}  // namespace orvane
