/*
 * Lists Forge builds from a download mirror, finds the address of a build's installer, and
 * installs a Forge version from an installer jar. The list calls fetch JSON from the root of the
 * selected source and copy it, element by element, into the caller's vectors. ForgeDownloadUrl
 * asks for a redirect without following it and puts the Location it reads after the selected
 * source's root. InstallForgeFromJar extracts two entries, appends the profile's libraries to the
 * version json, writes that json, and then collects the libraries still to download.
 */
#include "net/ForgeMirror.h"

#include <algorithm>

#include "data/JsonValue.h"
#include "launch/InstallerSupport.h"
#include "launch/ZipReader.h"
#include "net/DownloadSource.h"
#include "net/HttpRequest.h"
#include "platform/http/Transport.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// The request of an old desktop browser, which the mirrors answer with the redirect.
constexpr const char* kRedirectHeaders[] = {
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)",
    "Accept-Language: zh-cn",
    "Connection: Keep-Alive",
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/x-silverlight, */*",
};

// Resolve and connect 5 s each, send 10 s, receive 5 s.
constexpr long kConnectTimeoutMs = 5000 + 5000;
constexpr long kReceiveSilenceSeconds = 5;
// The sum of the four phase limits: 25000 ms for the whole request.
constexpr long kTotalTimeoutMs = 5000 + 5000 + 10000 + 5000;

// These are matched ignoring ASCII case and are extracted under the fixed names that are read back
// later.
constexpr const char* kProfileEntry = "install_profile.json";
constexpr const char* kVersionEntry = "version.json";

// A text from a list or a caller as one path segment of an address: every byte outside the
// unreserved set is percent-encoded, so it can never add path steps, a query or a fragment.
std::string PathSegment(std::string_view text) {
    // Example: "/" (0x2F) becomes "%2F", since 0x2F >> 4 is 2 and 0x2F & 15 is 15. Each byte of a
    // multi-byte UTF-8 character is encoded on its own.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The answer of a list request as a JSON value; nothing (no members) when it does not parse.
JsonValue FetchJson(const std::string& url, std::string headers) {
    // The headers were taken by value, so the request points at this local copy and not at the
    // caller's string.
    ByteArray body = HttpRequest(url, {.headers = &headers});
    JsonValue json;
    // A failed parse is replaced by an empty value, so whatever was partly parsed never reaches
    // the caller.
    if (!json.Parse(text::SanitizeUtf8(ToText(body)))) json = JsonValue();
    return json;
}

// Builds the element path for the JsonValue getters, e.g. Index(2) + ".build" is "[2].build".
std::string Index(int k) {
    return "[" + std::to_string(k) + "]";
}

}  // namespace

std::string GetRedirectLocation(const std::string& url) {
    http::Request request;
    request.url = url;
    request.headerLines.assign(std::begin(kRedirectHeaders), std::end(kRedirectHeaders));
    // Without following, the first answer's Location is what gets read.
    request.followRedirects = false;
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.lowSpeedSeconds = kReceiveSilenceSeconds;
    request.totalTimeoutMs = kTotalTimeoutMs;
    http::Response response = http::Perform(request);
    if (!response.ok()) return "";
    return http::HeaderFromBlock(response.headerBlock, "Location");
}

int DownloadSource::ListForgeMcVersions(std::vector<std::string>& versions) {
    const std::string root = source() == kSourceBmclapi ? BmclapiRoot() : McbbsRoot();
    JsonValue list = FetchJson(root + "/forge/minecraft", RequestHeaders());
    // A negative count is clamped to zero, so the caller's vector ends up empty.
    const int count = std::max(list.GetCount(), 0);
    // Whatever the vector held before is replaced.
    versions.assign(static_cast<std::size_t>(count), std::string());
    for (int k = 0; k < count; ++k) versions[k] = list.GetString(Index(k));
    return count;
}

int DownloadSource::ListForgeBuilds(const std::string& mcVersion, std::vector<ForgeBuild>& builds) {
    const std::string root = source() == kSourceBmclapi ? BmclapiRoot() : McbbsRoot();
    JsonValue list = FetchJson(root + "/forge/minecraft/" + PathSegment(mcVersion), RequestHeaders());
    const int count = std::max(list.GetCount(), 0);
    builds.assign(static_cast<std::size_t>(count), ForgeBuild());
    for (int k = 0; k < count; ++k) {
        builds[k].build = std::to_string(list.GetInt64(Index(k) + ".build"));
        builds[k].version = list.GetString(Index(k) + ".version");
        builds[k].mcversion = list.GetString(Index(k) + ".mcversion");
        builds[k].modified = list.GetString(Index(k) + ".modified");
    }
    return count;
}

std::string DownloadSource::ForgeDownloadUrl(const std::string& build) {
    // The address query always goes to the MCBBS mirror; only the prefix follows the source.
    const std::string location = GetRedirectLocation(McbbsRoot() + "/forge/download/" + PathSegment(build));
    switch (source()) {
        case kSourceMcbbs:
            return McbbsRoot() + location;
        case kSourceBmclapi:
            return BmclapiRoot() + location;
        case kSourceOfficial:
            return ForgeFilesRoot() + location;
        default:
            return location;
    }
}

std::string DownloadSource::InstallForgeFromJar(const std::string& jarPath, std::string* tempFolder,
                                                DownloadItemList& missing) {
    ZipReader zip;
    std::optional<InstallerTempFolder> temp;
    // A non-empty message means the jar or the temporary folder could not be set up; it is
    // returned unchanged.
    if (auto message = StartInstaller(jarPath, tempFolder, "打开Jar失败", zip, temp); !message.empty()) {
        return message;
    }

    // The callback names the file to extract an entry to; an empty name leaves the entry in the
    // jar.
    auto failed = ExtractWantedEntries(zip, *temp, [](const std::string& name) -> std::string {
        if (text::EqualsIgnoreAsciiCase(name, kProfileEntry)) return "forge1.json";
        if (text::EqualsIgnoreAsciiCase(name, kVersionEntry)) return "forge.json";
        return "";
    });
    zip.Close();
    if (failed) return "提取Forge配置失败";

    JsonValue version, profile;
    if (!version.Create(ReadExtractedText(*temp, "forge.json")) ||
        !profile.Create(ReadExtractedText(*temp, "forge1.json"))) {
        return "解析Forge结构失败";
    }
    // The profile's libraries go after the version's own.
    if (!version.AppendArray("libraries", profile.Clone("libraries"))) return "合并Forge结构失败";
    const std::string id = version.GetString("id");
    if (!IsUsableInstallerId(id)) return "获取Forge Version失败";
    if (!WriteInstalledVersionJson(id, version.ToJson({}, true, true))) return kVersionWriteFailed;

    // The missing libraries are gathered separately and then appended, so items already in
    // `missing` stay.
    DownloadItemList stillMissing;
    MissingLibraries(id, stillMissing);
    missing.insert(missing.end(), stillMissing.begin(), stillMissing.end());
    return "";
}

}  // namespace orvane
