#include "launch/LibraryLists.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory_resource>
#include <unordered_set>

#include "launch/LaunchRules.h"
#include "launch/ResolvedVersion.h"
#include "launch/TextUtils.h"
#include "launch/VersionChain.h"
#include "platform/config/Endpoints.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return ReplaceFivePairs(text, std::nullopt, std::nullopt, true, from, to);
}

// The checksum and size of a "downloads" object ({"sha1": ..., "size": ...}) when present.
void ReadChecksum(const JsonNode* download, LibraryEntry& entry) {
    entry.sha1 = PlainTextOf(Member(download, "sha1"));
    for (char& c : entry.sha1) c = text::AsciiLower(c);
    if (const auto size = FileSizeOf(Member(download, "size"))) entry.size = *size;
}

// Fills localPath from the relative path; false when that path would leave the libraries folder.
bool PlaceInLibraries(const std::string& librariesFolder, const std::string& relative, LibraryEntry& entry) {
    auto path = files::JoinInside(librariesFolder, relative);
    if (!path) return false;
    entry.localPath = std::move(*path);
    return true;
}

// What makes two library names the same artifact: everything but the version.
std::pmr::string ArtifactKey(std::string_view name, std::string_view classifier,
                             std::pmr::memory_resource* memory) {
    const std::size_t first = name.find(':');
    const std::size_t second = first == std::string_view::npos ? first : name.find(':', first + 1);
    std::pmr::string key(memory);
    key.reserve(name.size() + classifier.size() + 1);
    if (second == std::string_view::npos) {
        key.append(name).append("|").append(classifier);
        return key;
    }
    // group:artifact, the classifier, then what follows the version (":fourth", "@ext").
    key.append(name.substr(0, second));
    if (!classifier.empty()) key.append(":").append(classifier);
    std::string_view rest = name.substr(second + 1);
    const std::size_t tail = rest.find_first_of(":@");
    if (tail != std::string_view::npos) key.append(rest.substr(tail));
    return key;
}

// Libraries that newer versions list as ordinary jars: group:artifact:version:natives-linux[...].
bool IsLinuxNativeJarName(std::string_view name) {
    const std::size_t lastColon = name.rfind(':');
    return lastColon != std::string_view::npos && name.substr(lastColon + 1).starts_with("natives-linux");
}

class Collector {
  public:
    explicit Collector(std::size_t libraries)
        : libraries_(LibrariesFolder()), officialBase_(OfficialLibrariesBaseUrl()), arch_(NativeArchText()) {
        result_.others.reserve(libraries);
        seen_.reserve(libraries);
    }

    void Add(const JsonNode* library) {
        if (!RulesAllow(Member(library, "rules"))) return;
        if (Member(library, "natives")) {
            AddNative(library);
        } else {
            AddOther(library);
        }
    }
    ChainLibraries Take() { return std::move(result_); }

  private:
    bool FirstOfItsArtifact(std::string_view name, std::string_view classifier) {
        return seen_.insert(ArtifactKey(name, classifier, &keyMemory_)).second;
    }

    void AddNative(const JsonNode* library) {
        const std::string classifier =
            ReplaceAll(PlainTextOf(MemberPath(library, "natives.linux")), "${arch}", arch_);
        const std::string name = PlainTextOf(Member(library, "name"));
        if (classifier.empty()) return;
        LibraryEntry entry;
        entry.mavenName = name;
        const std::string relative = MavenNameToPath(name, 1, classifier);
        if (!PlaceInLibraries(libraries_, relative, entry) || !FirstOfItsArtifact(name, classifier)) return;
        entry.url = PlainTextOf(Member(library, "url"));
        if (FileExtension(entry.url) != ".jar") {
            entry.url = (entry.url.empty() ? officialBase_ : entry.url) + relative;
        }
        ReadChecksum(Member(MemberPath(library, "downloads.classifiers"), classifier), entry);
        if (!name.empty()) result_.nativeJars.push_back(entry.localPath);
        result_.natives.push_back(std::move(entry));
    }

    void AddOther(const JsonNode* library) {
        LibraryEntry entry;
        entry.mavenName = PlainTextOf(Member(library, "name"));
        const std::string relative = MavenNameToPath(entry.mavenName, 1);
        if (!PlaceInLibraries(libraries_, relative, entry) || !FirstOfItsArtifact(entry.mavenName, {}))
            return;
        const JsonNode* artifact = MemberPath(library, "downloads.artifact");
        if (const JsonNode* url = Member(artifact, "url")) {
            entry.url = PlainTextOf(url);
        } else {
            const std::string base = PlainTextOf(Member(library, "url"));
            entry.url = (base.empty() ? officialBase_ : base) + relative;
        }
        ReadChecksum(artifact, entry);
        if (IsLinuxNativeJarName(entry.mavenName)) result_.nativeJars.push_back(entry.localPath);
        result_.others.push_back(std::move(entry));
    }

    const std::string libraries_;
    const std::string officialBase_;
    const std::string arch_;
    // The artifact keys live only while the chain is collected: they and the set's nodes are
    // carved from one buffer (a hundred libraries would be four hundred allocations otherwise).
    std::array<std::byte, 16384> keyBuffer_;
    std::pmr::monotonic_buffer_resource keyMemory_{keyBuffer_.data(), keyBuffer_.size()};
    std::pmr::unordered_set<std::pmr::string> seen_{&keyMemory_};
    ChainLibraries result_;
};

int ListFiltered(const ResolvedVersion& version, LibraryList& list, bool wantExisting) {
    LibraryList all;
    ListAllLibraries(version, all);
    for (auto& entry : all) {
        if (files::Exists(entry.localPath) == wantExisting) list.push_back(std::move(entry));
    }
    return static_cast<int>(list.size());
}

}  // namespace

std::string OfficialLibrariesBaseUrl() {
    return config::Endpoint("officialLibrariesBaseUrl", "https://libraries.minecraft.net/");
}

std::string MavenNameToPath(std::string_view name, int separatorKind, std::string_view classifier) {
    if (name.empty()) return {};
    (void)separatorKind;  // the local separator is "/" too
    // group:artifact:version[:classifier]: a trailing ":" adds no part, and parts after the
    // fourth are not read.
    std::array<std::string_view, 4> parts;
    std::size_t count = 0, start = 0;
    for (;;) {
        const std::size_t end = name.find(':', start);
        if (end == std::string_view::npos) {
            if (count < parts.size()) parts[count++] = name.substr(start);
            break;
        }
        if (count < parts.size()) parts[count++] = name.substr(start, end - start);
        start = end + 1;
        if (start == name.size()) break;  // the name ends with ":"
    }
    // "@ext" ends the last part: the extension, with any further "@" read as ".".
    std::string extension = "jar";
    std::string_view& last = parts[count - 1];
    if (const std::size_t at = last.find('@'); at != std::string_view::npos) {
        extension = std::string(last.substr(at + 1));
        std::replace(extension.begin(), extension.end(), '@', '.');
        last = last.substr(0, at);
    }
    const std::string_view artifact = count > 1 ? parts[1] : std::string_view();
    const std::string_view version = count > 2 ? parts[2] : std::string_view();
    std::string path;
    path.reserve(name.size() * 2 + classifier.size() + extension.size() + 8);
    path += parts[0];
    std::replace(path.begin(), path.end(), '.', '/');
    path.append("/").append(artifact).append("/").append(version).append("/");
    path.append(artifact).append("-").append(version);
    if (!classifier.empty()) path.append("-").append(classifier);
    if (count > 3) path.append("-").append(parts[3]);
    return path.append(".").append(extension);
}

ChainLibraries CollectChainLibraries(const ParsedChain& chain) {
    std::size_t count = 0;
    for (const auto& version : chain) count += ChildrenOf(Member(version.Root(), "libraries")).size();
    Collector collector(count);
    for (const auto& version : chain) {
        for (const auto& library : ChildrenOf(Member(version.Root(), "libraries")))
            collector.Add(library.get());
    }
    return collector.Take();
}

LibraryEntry ClientJarEntry(const ParsedChain& chain) {
    LibraryEntry entry;
    if (chain.empty()) return entry;
    const VersionJson& root = chain.back();
    entry.mavenName = root.id;
    entry.localPath = ClientJarPath(root.id);
    const JsonNode* client = MemberPath(root.Root(), "downloads.client");
    entry.url = PlainTextOf(Member(client, "url"));
    ReadChecksum(client, entry);
    return entry;
}

int ListAllLibraries(const ResolvedVersion& version, LibraryList& list, int listKind) {
    list.insert(list.end(), version.libraries.natives.begin(), version.libraries.natives.end());
    list.insert(list.end(), version.libraries.others.begin(), version.libraries.others.end());
    const LibraryEntry& client = version.clientJar;
    if (listKind == kListWithClientJar && !client.url.empty() && !client.localPath.empty())
        list.push_back(client);
    return static_cast<int>(list.size());
}

int ListAllLibraries(std::string_view version, LibraryList& list, int listKind) {
    return ListAllLibraries(ResolveVersion(version), list, listKind);
}

int ListNativeLibraries(std::string_view version, LibraryList& list) {
    const ChainLibraries libraries = CollectChainLibraries(ReadVersionChain(version));
    list.insert(list.end(), libraries.natives.begin(), libraries.natives.end());
    return static_cast<int>(list.size());
}

void ListLibraries(std::string_view version, LibraryList& list, int listKind) {
    const ParsedChain chain = ReadVersionChain(version);
    const ChainLibraries libraries = CollectChainLibraries(chain);
    list.insert(list.end(), libraries.others.begin(), libraries.others.end());
    const LibraryEntry client = ClientJarEntry(chain);
    if (listKind == kListWithClientJar && !client.url.empty() && !client.localPath.empty())
        list.push_back(client);
}

int ListExistingLibraries(const ResolvedVersion& version, LibraryList& list) {
    return ListFiltered(version, list, true);
}
int ListMissingLibraries(const ResolvedVersion& version, LibraryList& list) {
    return ListFiltered(version, list, false);
}
int ListExistingLibraries(std::string_view version, LibraryList& list) {
    return ListFiltered(ResolveVersion(version), list, true);
}
int ListMissingLibraries(std::string_view version, LibraryList& list) {
    return ListFiltered(ResolveVersion(version), list, false);
}

}  // namespace orvane
