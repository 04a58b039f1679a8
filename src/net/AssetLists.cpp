// Asset index and missing-file lists of DownloadSource.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_set>

#include "launch/LibraryLists.h"
#include "launch/VersionChain.h"
#include "launch/VersionJson.h"
#include "net/DownloadSource.h"
#include "net/HttpRequest.h"
#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"
#include "platform/http/Transport.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

struct AssetIndexRef {
    std::string id, url, logId, logUrl;
    DownloadExpectation index, log;
};

// The size a "size" member gives, or -1.
std::int64_t SizeAt(const JsonNode* node) {
    return FileSizeOf(node).value_or(-1);
}

// Where the asset index is named: the json itself, or the first patch of the patched form.
AssetIndexRef ReadIndexRef(const JsonNode* json) {
    if (!PlainTextOf(Member(json, "root")).empty()) {
        const JsonNode* patches = Member(json, "patches");
        const bool listed = patches && patches->Type() == JsonType::Array && !ChildrenOf(patches).empty();
        json = listed ? ChildrenOf(patches)[0].get() : nullptr;
    }
    const JsonNode* index = Member(json, "assetIndex");
    const JsonNode* log = MemberPath(json, "logging.client.file");
    AssetIndexRef ref;
    ref.id = PlainTextOf(Member(index, "id"));
    ref.url = PlainTextOf(Member(index, "url"));
    ref.index = {PlainTextOf(Member(index, "sha1")), SizeAt(Member(index, "size"))};
    ref.logId = PlainTextOf(Member(log, "id"));
    ref.logUrl = PlainTextOf(Member(log, "url"));
    ref.log = {PlainTextOf(Member(log, "sha1")), SizeAt(Member(log, "size"))};
    return ref;
}

std::optional<JsonValue> ReadJson(std::string_view id) {
    return ParseJsonFile(VersionJsonPath(id));
}

std::string IndexPath(std::string_view id) {
    return files::JoinPath(AssetsFolder(), "indexes", std::string(id) + ".json");
}

// An asset index is one object: a blank file, or text that reads as anything else, is none.
std::optional<JsonValue> ParseIndex(const std::string& path) {
    std::optional<JsonValue> index = ParseJsonFile(path);
    if (!index || !index->GetNode() || index->GetNode()->Type() != JsonType::Object) return std::nullopt;
    return index;
}

// Longest metadata answer read when its size is not known beforehand.
constexpr std::size_t kMaxMetadataBytes = 64u << 20;

// GETs `url` and answers its body when the answer is a 200 whose bytes match what the
// metadata says about them; nullopt otherwise. A body longer than the known size (or the
// limit) is not read to its end.
std::optional<std::string> FetchChecked(const std::string& url, std::string headers,
                                        const DownloadExpectation& expected) {
    std::string responseHeaders;
    const std::size_t limit = expected.size > 0 ? static_cast<std::size_t>(expected.size) : kMaxMetadataBytes;
    ByteArray body =
        HttpRequest(url, {.headers = &headers, .responseHeaders = &responseHeaders, .maxBodyBytes = limit});
    const std::string statusLine = responseHeaders.substr(0, responseHeaders.find("\r\n"));
    if (body.empty() || !(statusLine.starts_with("HTTP/") && statusLine.find(" 200") == statusLine.find(' ')))
        return std::nullopt;
    std::string data = ToText(body);
    if (expected.size >= 0 && static_cast<std::int64_t>(data.size()) != expected.size) return std::nullopt;
    if (crypto::IsSha1Hex(expected.sha1) && crypto::Sha1Hex(data) != text::AsciiLowerCopy(expected.sha1))
        return std::nullopt;
    return data;
}

// Keeps the first item for each local path.
void AppendUnique(DownloadItemList& out, std::unordered_set<std::string>& seen, const DownloadItem& item) {
    if (seen.insert(item.localPath).second) out.push_back(item);
}

// Tells whether regular files exist. Files under `folder` are looked up relative to it, which
// spares the kernel walking the long common prefix of thousands of asset paths.
class PresenceCheck {
  public:
    explicit PresenceCheck(std::string folder) : folder_(std::move(folder) + "/") {
        folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~PresenceCheck() {
        if (folderFd_ >= 0) ::close(folderFd_);
    }
    PresenceCheck(const PresenceCheck&) = delete;
    PresenceCheck& operator=(const PresenceCheck&) = delete;
    bool IsFile(const std::string& path) const {
        if (folderFd_ < 0 || !path.starts_with(folder_)) return files::IsRegularFile(path);
        struct stat info;
        return ::fstatat(folderFd_, path.c_str() + folder_.size(), &info, 0) == 0 && S_ISREG(info.st_mode);
    }

  private:
    std::string folder_;
    int folderFd_ = -1;
};

void KeepMissing(const DownloadItemList& all, DownloadItemList& out, bool keepExtra,
                 const std::string& folder) {
    out.clear();
    std::unordered_set<std::string> seen;
    PresenceCheck present(folder);
    for (const auto& item : all) {
        if (present.IsFile(item.localPath)) continue;
        DownloadItem copy = item;
        if (!keepExtra) copy.extra.clear();
        AppendUnique(out, seen, copy);
    }
}

}  // namespace

int DownloadSource::BuildAssetList(std::string_view version, DownloadItemList& out) {
    out.clear();
    // The root version names the asset index; a root whose parent is missing (the chain ends
    // early) hands over to that parent, and one that names none to the version it takes its
    // jar from.
    const ParsedChain chain = ReadVersionChain(version);
    std::optional<JsonValue> other;
    const JsonNode* json = chain.back().Root();
    if (std::string parent = PlainTextOf(Member(json, "inheritsFrom")); !parent.empty()) {
        if (!(other = ReadJson(parent))) return 0;
        json = other->GetNode();
    }
    AssetIndexRef ref = ReadIndexRef(json);
    if (ref.id.empty()) {
        std::string next = PlainTextOf(Member(json, "jar"));
        if (next.empty()) next = PlainTextOf(Member(json, "inheritsFrom"));
        if (!(other = ReadJson(next))) return 0;
        ref = ReadIndexRef(other->GetNode());
    }
    if (!files::IsSafeFileName(ref.id)) return 0;  // the id names a file under assets/indexes

    // A missing index is fetched; so is one that is empty or does not parse, instead of
    // being trusted for ever.
    const std::string indexPath = IndexPath(ref.id);
    std::optional<JsonValue> index;
    if (files::IsRegularFile(indexPath)) index = ParseIndex(indexPath);
    if (!index) {
        DownloadAssetIndex(ref.id, ref.url, ref.logId, ref.logUrl, ref.index, ref.log);
        if (!(index = ParseIndex(indexPath))) return 0;
    }

    // Every asset address has the form <asset host>/hh/hash: the host part is rewritten once.
    const std::string base = MapUrl("http://" + OfficialAssetHost() + "/");
    const std::string objectsFolder = files::JoinPath(AssetsFolder(), "objects");
    const NodeList& objects = ChildrenOf(Member(index->GetNode(), "objects"));
    out.reserve(objects.size());
    for (const auto& object : objects) {
        std::string hash = PlainTextOf(Member(object.get(), "hash"));
        if (!crypto::IsSha1Hex(hash)) continue;  // a hash becomes a path: nothing else gets through
        hash = text::AsciiLowerCopy(hash);
        const std::string hh = hash.substr(0, 2);
        out.push_back({files::JoinPath(objectsFolder, hh, hash), base + hh + "/" + hash, hash, hash,
                       SizeAt(Member(object.get(), "size"))});
    }
    return 1;
}

void DownloadSource::DownloadAssetIndex(std::string_view id, std::string& url, std::string_view logId,
                                        std::string& logUrl, const DownloadExpectation& index,
                                        const DownloadExpectation& log) {
    const std::string logFolder = files::JoinPath(AssetsFolder(), "log_configs");
    files::CreateFolders(logFolder);
    logUrl = MapUrl(logUrl);
    url = MapUrl(url);
    if (files::IsSafeFileName(logId) && !logUrl.empty()) {
        if (auto config = FetchChecked(logUrl, RequestHeaders(), log))
            files::WriteFileAtomic(files::JoinPath(logFolder, std::string(logId)), *config);
    }
    if (!files::IsSafeFileName(id) || url.empty()) return;
    files::CreateFolders(files::JoinPath(AssetsFolder(), "indexes"));
    // Written as fetched, bytes unchanged, under a temporary name first.
    if (auto fetched = FetchChecked(url, RequestHeaders(), index))
        files::WriteFileAtomic(IndexPath(id), *fetched);
}

void DownloadSource::MissingAssets(std::string_view version, DownloadItemList& out) {
    DownloadItemList all;
    BuildAssetList(version, all);
    KeepMissing(all, out, true, files::JoinPath(AssetsFolder(), "objects"));
}

void DownloadSource::NativeDownloads(std::string_view version, DownloadItemList& list) {
    LibraryList libraries;
    ListNativeLibraries(version, libraries);
    for (const auto& entry : libraries)
        list.push_back({entry.localPath, MapUrl(entry.url), {}, entry.sha1, entry.size});
}

void DownloadSource::MissingNatives(std::string_view version, DownloadItemList& out) {
    DownloadItemList all;
    NativeDownloads(version, all);
    KeepMissing(all, out, true, LibrariesFolder());
}

void DownloadSource::LibraryDownloads(std::string_view version, DownloadItemList& list) {
    LibraryList libraries;
    ListAllLibraries(version, libraries, kListWithClientJar);
    for (const auto& entry : libraries)
        list.push_back({entry.localPath, MapUrl(entry.url), entry.mavenName, entry.sha1, entry.size});
}

void DownloadSource::MissingLibraries(std::string_view version, DownloadItemList& out) {
    DownloadItemList all;
    LibraryDownloads(version, all);
    KeepMissing(all, out, false, LibrariesFolder());
}

int DownloadSource::MissingFiles(std::string_view version, DownloadItemList& out) {
    out.clear();
    DownloadItemList natives, libraries, assets;
    MissingNatives(version, natives);
    MissingLibraries(version, libraries);
    MissingAssets(version, assets);
    std::unordered_set<std::string> seen;
    for (const auto* list : {&natives, &libraries, &assets})
        for (const auto& item : *list) AppendUnique(out, seen, item);
    return static_cast<int>(out.size());
}

}  // namespace orvane
