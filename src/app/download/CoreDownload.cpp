/*
 * Downloads a version's json and client jar. The id is first checked as a folder name, and a
 * per-id mutex serialises tasks of one version. The json is fetched into a ".download" staging
 * file, and the jar is fetched against the size and SHA-1 read from that file. Only then is the
 * staging file renamed into place. A failure at any step removes the staging file, and report
 * hears each status along the way.
 */
#include "app/download/CoreDownload.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "data/ScriptJson.h"
#include "launch/LauncherUtils.h"
#include "launch/VersionChain.h"
#include "net/DownloadSource.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

// One lock per version id, so that two tasks of one version never write the same files at once.
std::shared_ptr<std::mutex> VersionLock(const std::string& id) {
    static std::mutex guard;
    static std::map<std::string, std::weak_ptr<std::mutex>> locks;
    std::lock_guard lock(guard);
    // For a new id, locks[id] creates an empty entry whose lock() yields null. Because the map
    // holds weak pointers, a mutex lives only while some task holds it, and an expired entry gets
    // a fresh one.
    std::shared_ptr<std::mutex> held = locks[id].lock();
    if (!held) locks[id] = held = std::make_shared<std::mutex>();
    return held;
}

// Tries up to kCoreDownloadAttempts (3) times. A try succeeds only when the download returns 0 and
// a regular file exists at target. Each failed try reports missingStatus, so a file that fails
// every try reports it three times.
bool Fetch(const std::string& url, const std::string& target, const DownloadExpectation& expected,
           std::string_view missingStatus, const std::function<void(std::string_view)>& report) {
    for (int attempt = 0; attempt < kCoreDownloadAttempts; ++attempt) {
        if (LauncherUtils::DownloadFile(url, target, {}, std::nullopt, std::nullopt, expected) == 0 &&
            files::IsRegularFile(target))
            return true;
        report(missingStatus);
    }
    return false;
}

// Reads downloads.client.sha1 and, when present, downloads.client.size from the staged json. A
// file that cannot be read or parsed yields an empty expectation, and the empty sha1 then makes
// DownloadCore give up before the jar.
DownloadExpectation ClientJarExpectation(const std::string& jsonPath) {
    DownloadExpectation expected;
    std::optional<std::string> text = files::ReadFile(jsonPath);
    ScriptJson json;
    InitScriptJson(json);
    if (!text || !json.Parse(*text)) return expected;
    expected.sha1 = json.GetText("downloads.client.sha1");
    if (json.Exists("downloads.client.size"))
        expected.size = static_cast<std::int64_t>(json.GetNumber("downloads.client.size"));
    return expected;
}

}  // namespace

bool IsSafeVersionFolderName(std::string_view id) {
    if (id.empty() || id.size() > 255 || id.front() == '.' || !IsValidVersionId(id)) return false;
    // Bytes are compared as unsigned, so UTF-8 bytes above 0x7F are not mistaken for control
    // characters.
    for (char c : id)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\') return false;
    return true;
}

std::string CoreDownloadUrl(std::string_view id, std::string_view file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Unreserved characters pass through unchanged. Every other byte becomes %XY in upper-case
    // hex; for example, a space (0x20) becomes %20 and '+' (0x2B) becomes %2B.
    for (unsigned char c : id) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return BmclapiRoot() + "/version/" + encoded + "/" + std::string(file);
}

bool DownloadCore(const std::string& id, const std::function<void(std::string_view status)>& report) {
    report(kTaskDownloading);
    if (!IsSafeVersionFolderName(id)) {
        report(kTaskFailed);
        return false;
    }
    // The shared_ptr is held for the whole task, which keeps the weak entry alive so that a second
    // task of this id blocks on the same mutex.
    const std::shared_ptr<std::mutex> versionLock = VersionLock(id);
    std::lock_guard lock(*versionLock);

    const std::string folder = VersionFolder(id);
    const std::string jsonPath = VersionJsonPath(id);
    // The json lands beside its final name, so an unfinished task never puts a json at
    // VersionJsonPath.
    const std::string staged = jsonPath + ".download";
    bool landed = files::CreateFolders(folder) &&
                  Fetch(CoreDownloadUrl(id, "json"), staged, {}, kTaskMissingJson, report);
    if (landed) {
        const DownloadExpectation jar = ClientJarExpectation(staged);
        landed = !jar.sha1.empty() &&
                 Fetch(CoreDownloadUrl(id, "client"), ClientJarPath(id), jar, kTaskMissingJar, report);
    }
    // Only this rename makes the version look installed. If the rename fails, the task fails even
    // though the jar was written.
    if (landed) landed = std::rename(staged.c_str(), jsonPath.c_str()) == 0;
    // Only the staged json is removed on failure; a jar that already landed stays in the folder.
    if (!landed) std::remove(staged.c_str());
    report(landed ? kTaskDone : kTaskFailed);
    return landed;
}

}  // namespace orvane
