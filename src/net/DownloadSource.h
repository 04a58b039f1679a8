// The chosen download source and the rewriting of official resource addresses for it, with
// the operations that list a version's files (asset index, missing files) and read the
// version manifest.
//
// Rewriting runs two passes of plain text replacement: each known official prefix becomes a
// token ("%%AABB%%"), then each token becomes the chosen source's prefix. Every host is a
// setting (platform/config/Endpoints.h) whose default is the published address:
//   officialMetaHost, officialObjectsHost, officialAssetHost, forgeMavenHost, fabricMetaHost,
//   fabricMavenHost, bmclapiRoot, mcbbsRoot, bmclapiOldHost; the libraries host comes from
//   officialLibrariesBaseUrl (launch/LibraryLists.h).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launch/LauncherUtils.h"

namespace orvane {

struct ForgeBuild;

enum DownloadSourceKind : int { kSourceOfficial = 0, kSourceBmclapi = 1, kSourceMcbbs = 2 };

// One file to fetch. `sha1` and `size` come from the metadata that named the file ("" and -1
// when it gave none); a download is checked against them.
struct DownloadItem {
    std::string localPath;
    std::string url;
    std::string extra;
    std::string sha1;
    std::int64_t size = -1;
};
using DownloadItemList = std::vector<DownloadItem>;

struct ManifestVersion {
    std::string id;
    std::string releaseTime;
    std::string typeLabel;
    std::string url;
};

class DownloadSource {
  public:
    static constexpr const char* kDefaultUserAgentLine = "User-Agent: VL/2.6.328 Zy/5.9";

    // Initialised: the official source, the official expansion table, the default agent line.
    DownloadSource();
    DownloadSource(const DownloadSource& other);
    DownloadSource& operator=(const DownloadSource&) = delete;

    void DestroyInstance() {}
    DownloadSource CopyInstance() const { return *this; }
    std::string MapUrl(std::string_view url) const;
    // With a non-empty product: "User-Agent: " + product + " VL/2.6.328 Zy/5.9". Answers the line.
    std::string SetUserAgent(std::optional<std::string_view> product = std::nullopt);
    // 0 official, 1 BMCLAPI, 2 MCBBS; another kind is stored and keeps the previous rewriting.
    void SelectSource(int kind);
    int source() const;
    std::string expandTable() const;

    // Asset index and missing-file lists.
    int BuildAssetList(std::string_view version, DownloadItemList& out);
    // Fetches the log configuration and the asset index (url and logUrl come back rewritten).
    // Only a 200 answer that matches the SHA-1 and size its metadata gives (when known) is written.
    void DownloadAssetIndex(std::string_view id, std::string& url, std::string_view logId,
                            std::string& logUrl, const DownloadExpectation& index = {},
                            const DownloadExpectation& log = {});
    void MissingAssets(std::string_view version, DownloadItemList& out);
    void NativeDownloads(std::string_view version, DownloadItemList& list);
    void MissingNatives(std::string_view version, DownloadItemList& out);
    void LibraryDownloads(std::string_view version, DownloadItemList& list);
    void MissingLibraries(std::string_view version, DownloadItemList& out);
    int MissingFiles(std::string_view version, DownloadItemList& out);

    // Version manifest and version addresses.
    std::string FetchManifest();
    void ListManifestVersions(std::vector<ManifestVersion>& out);
    std::string ClientJarUrl(std::string_view version);
    std::string FetchJavaList();
    std::string JreInstallerUrl(int kind);
    std::string VersionUrl(std::string_view manifestText, std::string_view id);

    // Forge builds on the mirrors and the Forge installer (net/ForgeMirror.cpp). The lists come
    // from the BMCLAPI root for source 1, else from the MCBBS root.
    int ListForgeMcVersions(std::vector<std::string>& versions);
    int ListForgeBuilds(const std::string& mcVersion, std::vector<ForgeBuild>& builds);
    std::string ForgeDownloadUrl(const std::string& build);
    // Writes the installer's version json with the install profile's libraries after its own and
    // appends to `missing` the libraries still to download. "" on success, else a message.
    std::string InstallForgeFromJar(const std::string& jarPath, std::string* tempFolder,
                                    DownloadItemList& missing);

    std::string CachedManifest() const;
    std::string UserAgentLine() const;

  private:
    // A request's own header text: requests never share and rewrite the stored line.
    std::string RequestHeaders() const;

    mutable std::mutex mutex_;
    int source_ = kSourceOfficial;
    std::shared_ptr<const std::string> expandTable_;
    std::string userAgentLine_;
};

// The first-pass table and the expansion table of a source, as "from->to" lines joined by
// CR LF, built from the current host settings.
std::string MirrorNormaliseTable();
std::string MirrorExpandTable(int kind);
// Host settings, each without scheme or trailing "/" unless it is a root (roots keep "https://").
std::string OfficialAssetHost();
std::string OfficialMetaHost();
std::string BmclapiRoot();
std::string McbbsRoot();
// The official Forge files host over plain HTTP ("http://" + forgeMavenHost).
std::string ForgeFilesRoot();

}  // namespace orvane
