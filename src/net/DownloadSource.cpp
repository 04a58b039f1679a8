/*
 * Chooses where resource downloads come from and rewrites official addresses for that choice.
 * MapUrl runs two text passes over an address: the normalise table, rebuilt from the current host
 * settings on each call, turns each known official prefix into a token, then the selected source's
 * expansion table turns each token into that source's prefix. SelectSource swaps in a new
 * expansion table as one immutable shared string under the mutex, which also guards the source
 * number and the user-agent line.
 */
#include "net/DownloadSource.h"

#include "launch/LibraryLists.h"
#include "launch/TextUtils.h"
#include "net/HttpHelpers.h"
#include "net/ManifestCache.h"
#include "platform/config/Endpoints.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// Each host is read from the endpoint settings, so a changed setting shows in tables built after
// the change.
std::string Host(std::string_view name, std::string_view defaultValue) {
    return config::Endpoint(name, defaultValue);
}

// The libraries host is the one setting shared with the library lists: its base address
// without scheme and trailing "/".
std::string OfficialLibrariesHost() {
    std::string base = OfficialLibrariesBaseUrl();
    auto scheme = base.find("://");
    if (scheme != std::string::npos) base.erase(0, scheme + 3);
    while (base.ends_with('/')) base.pop_back();
    return base;
}

std::string Line(std::string_view from, std::string_view to) {
    return std::string(from) + "->" + std::string(to);
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    // Lines are joined by CR LF with no trailing separator; an empty list gives an empty text.
    for (const auto& line : lines) text.append(text.empty() ? "" : "\r\n").append(line);
    return text;
}

// Applies the lines of a table in order: the text left of the first "->" becomes the text
// right of the last one, wherever it occurs, whatever its letter case.
std::string ApplyTable(std::string text, std::string_view table) {
    for (const auto& line : SplitKeepingEmpty(table, "\r\n")) {
        // Empty lines, such as a doubled or trailing CR LF leaves, are skipped.
        if (line.empty()) continue;
        std::string from = TextLeftOf(line, "->");
        std::string to = TextRightOf(line, "->");
        // Each line works on the text the earlier lines produced.
        text = ReplaceAllIgnoreCase(text, from, to);
    }
    return text;
}

}  // namespace

std::string OfficialMetaHost() {
    return Host("officialMetaHost", "launchermeta.mojang.com");
}
std::string OfficialAssetHost() {
    return Host("officialAssetHost", "resources.download.minecraft.net");
}
std::string BmclapiRoot() {
    return Host("bmclapiRoot", "https://bmclapi2.bangbang93.com");
}
std::string McbbsRoot() {
    return Host("mcbbsRoot", "https://download.mcbbs.net");
}
std::string ForgeFilesRoot() {
    return "http://" + Host("forgeMavenHost", "files.minecraftforge.net");
}

std::string MirrorNormaliseTable() {
    // The https and http spellings of a host get the same token. Forge addresses are matched only
    // with "/maven" after the host, so other Forge addresses keep the official host.
    const std::string meta = OfficialMetaHost();
    const std::string objects = Host("officialObjectsHost", "launcher.mojang.com");
    const std::string assets = OfficialAssetHost();
    const std::string libraries = OfficialLibrariesHost();
    const std::string forge = Host("forgeMavenHost", "files.minecraftforge.net");
    const std::string fabricMeta = Host("fabricMetaHost", "meta.fabricmc.net");
    const std::string fabricMaven = Host("fabricMavenHost", "maven.fabricmc.net");
    return JoinLines({
        Line("https://" + meta, "%%AB%%"),
        Line("http://" + meta, "%%AB%%"),
        Line("https://" + objects, "%%AB%%"),
        Line("http://" + objects, "%%AB%%"),
        Line("http://" + assets, "%%AAB%%"),
        Line("https://" + assets, "%%AAB%%"),
        Line("https://" + libraries, "%%AABB%%"),
        Line("http://" + libraries, "%%AABB%%"),
        Line("https://" + forge + "/maven", "%%AAABB%%"),
        Line("http://" + forge + "/maven", "%%AAABB%%"),
        Line("https://" + fabricMeta, "%%AAABBB%%"),
        Line("http://" + fabricMeta, "%%AAABBB%%"),
        Line("https://" + fabricMaven, "%%AAAABBB%%"),
        Line("http://" + fabricMaven, "%%AAAABBB%%"),
    });
}

std::string MirrorExpandTable(int kind) {
    // Tokens go back to official hosts over https, except the asset token, which expands over
    // http: an https asset address comes back as http.
    if (kind == kSourceOfficial) {
        return JoinLines({
            Line("%%AB%%", "https://" + OfficialMetaHost()),
            Line("%%AAB%%", "http://" + OfficialAssetHost()),
            Line("%%AABB%%", "https://" + OfficialLibrariesHost()),
            Line("%%AAABB%%", "https://" + Host("forgeMavenHost", "files.minecraftforge.net") + "/maven"),
            Line("%%AAABBB%%", "https://" + Host("fabricMetaHost", "meta.fabricmc.net")),
            Line("%%AAAABBB%%", "https://" + Host("fabricMavenHost", "maven.fabricmc.net")),
        });
    }
    // Three tokens expand to root + "/maven", so library, Forge and Fabric maven addresses all
    // land on one mirror path.
    const std::string root = kind == kSourceBmclapi ? BmclapiRoot() : McbbsRoot();
    return JoinLines({
        Line("%%AB%%", root),
        Line("%%AAB%%", root + "/assets"),
        Line("%%AABB%%", root + "/maven"),
        Line("%%AAABB%%", root + "/maven"),
        Line("%%AAABBB%%", root + "/fabric-meta"),
        Line("%%AAAABBB%%", root + "/maven"),
    });
}

DownloadSource::DownloadSource()
    : expandTable_(std::make_shared<const std::string>(MirrorExpandTable(kSourceOfficial))),
      userAgentLine_(kDefaultUserAgentLine) {}

// The mutex is not copied; the other's fields are read under its lock. The table pointer is
// shared, which holds because a table is only ever replaced, never changed.
DownloadSource::DownloadSource(const DownloadSource& other) {
    std::lock_guard lock(other.mutex_);
    source_ = other.source_;
    expandTable_ = other.expandTable_;
    userAgentLine_ = other.userAgentLine_;
}

std::string DownloadSource::MapUrl(std::string_view url) const {
    std::shared_ptr<const std::string> table;
    {
        std::lock_guard lock(mutex_);
        table = expandTable_;  // one whole table for the whole pass, even if the source changes now
    }
    return ApplyTable(ApplyTable(std::string(url), MirrorNormaliseTable()), *table);
}

std::string DownloadSource::SetUserAgent(std::optional<std::string_view> product) {
    std::lock_guard lock(mutex_);
    // An absent or empty product keeps the stored line; either way the current line is answered.
    if (product && !product->empty())
        userAgentLine_ = "User-Agent: " + std::string(*product) + " VL/2.6.328 Zy/5.9";
    return userAgentLine_;
}

void DownloadSource::SelectSource(int kind) {
    std::shared_ptr<const std::string> table;
    // The table is built before locking, so the settings lookups run outside the mutex. A kind
    // outside 0 to 2 stores its number but keeps the old table.
    if (kind >= kSourceOfficial && kind <= kSourceMcbbs)
        table = std::make_shared<const std::string>(MirrorExpandTable(kind));
    std::lock_guard lock(mutex_);
    source_ = kind;
    if (table) expandTable_ = std::move(table);
}

int DownloadSource::source() const {
    std::lock_guard lock(mutex_);
    return source_;
}

std::string DownloadSource::expandTable() const {
    std::lock_guard lock(mutex_);
    return *expandTable_;
}

std::string DownloadSource::UserAgentLine() const {
    std::lock_guard lock(mutex_);
    return userAgentLine_;
}

std::string DownloadSource::RequestHeaders() const {
    return UserAgentLine();
}

std::string DownloadSource::CachedManifest() const {
    return ManifestCache::Get();
}

}  // namespace orvane
