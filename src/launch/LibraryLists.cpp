/*
 * Turns the "libraries" of a version chain into entries that give each jar's path under the
 * libraries folder, its download address and its checksum and size. CollectChainLibraries first
 * counts the libraries of every version in the chain so that storage is reserved once. It then
 * hands each library in chain order to a Collector. The Collector applies the rules, splits native
 * from ordinary libraries, builds the Maven path and keeps only the first entry of each artifact.
 * The List functions append these entries either from a ResolvedVersion or from a freshly read
 * chain, and ListFiltered keeps only the entries whose file exists, or only those whose file is
 * missing.
 */
#include "launch/LibraryLists.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory_resource>
#include <optional>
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

// `to` = PlainTextOf(node), reusing what `to` holds: a string node's text goes in without a
// string made for it first.
void AssignPlainText(std::string& to, const JsonNode* node) {
    if (node && node->Type() == JsonType::String) {
        to.assign(node->StringValue());
    } else {
        to = PlainTextOf(node);
    }
}

// The checksum and size of a "downloads" object ({"sha1": ..., "size": ...}) when present.
void ReadChecksum(const JsonNode* download, LibraryEntry& entry) {
    // The hex is lower-cased so that it matches the lower-case form LibraryEntry promises.
    // entry.size keeps its value (-1 for a new entry) when FileSizeOf gives none.
    AssignPlainText(entry.sha1, Member(download, "sha1"));
    for (char& c : entry.sha1) c = text::AsciiLower(c);
    if (const auto size = FileSizeOf(Member(download, "size"))) entry.size = *size;
}

// The folder part that files::JoinPath puts before a relative path.
std::string JoinPrefix(std::string_view folder) {
    // Joining with a one-letter name and then dropping that letter leaves exactly the separator
    // JoinPath would insert; for example, if JoinPath("/g/lib", "x") gives "/g/lib/x", the prefix
    // is "/g/lib/". An empty folder gives an empty prefix.
    if (folder.empty()) return {};
    std::string prefix = files::JoinPath(folder, "x");
    prefix.pop_back();
    return prefix;
}

// Appends MavenNameToPath(name, 1, classifier) to `out`.
void AppendMavenPath(std::string& out, std::string_view name, std::string_view classifier) {
    if (name.empty()) return;
    // group:artifact:version[:classifier]: a trailing ":" adds no part, and parts after the
    // fourth are not read.
    std::array<std::string_view, 4> parts;
    // For example, "org.lwjgl:lwjgl:3.3.1:natives-linux" splits into four parts and appends
    // "org/lwjgl/lwjgl/3.3.1/lwjgl-3.3.1-natives-linux.jar". With classifier "natives-linux" and
    // the three-part name instead, the output is the same.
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
    std::string_view extension = "jar";
    // count is at least 1 here, because the name is non-empty and the first pass through the loop
    // always stores a part.
    std::string_view& last = parts[count - 1];
    // For example, "a:b:1@zip" gives extension "zip" and version "1". Any "@" left in the
    // extension ("tar@gz") becomes "." further down, giving ".tar.gz".
    if (const std::size_t at = last.find('@'); at != std::string_view::npos) {
        extension = last.substr(at + 1);
        last = last.substr(0, at);
    }
    // Parts the name lacks are appended as empty text, so the slashes and the "-" still appear.
    const std::string_view artifact = count > 1 ? parts[1] : std::string_view();
    const std::string_view version = count > 2 ? parts[2] : std::string_view();
    out.reserve(out.size() + name.size() * 2 + classifier.size() + extension.size() + 8);
    const std::size_t group = out.size();
    out.append(parts[0]);
    // Replacement starts at the group's own offset, so dots in text already in `out` (such as the
    // libraries folder prefix) stay untouched.
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(group), out.end(), '.', '/');
    out.append("/").append(artifact).append("/").append(version).append("/");
    out.append(artifact).append("-").append(version);
    if (!classifier.empty()) out.append("-").append(classifier);
    if (count > 3) out.append("-").append(parts[3]);
    out.append(".");
    const std::size_t ext = out.size();
    out.append(extension);
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(ext), out.end(), '@', '.');
}

// What makes two library names the same artifact: everything but the version.
std::pmr::string ArtifactKey(std::string_view name, std::string_view classifier,
                             std::pmr::memory_resource* memory) {
    // The version is dropped, so "a:b:1" and "a:b:2" both give "a:b", and "a:b:1:natives-linux"
    // gives "a:b:natives-linux". A name with fewer than two colons is kept whole, followed by "|"
    // and the classifier.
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
    // Only the text after the last colon is tested, so "x:y:1:natives-linux-arm64" matches and a
    // name with no colon does not.
    const std::size_t lastColon = name.rfind(':');
    return lastColon != std::string_view::npos && name.substr(lastColon + 1).starts_with("natives-linux");
}

// Gathers the entries of one chain. Add must be called in chain order, child first, because the
// first entry of an artifact is the one kept. Take is meant to be called once, at the end.
class Collector {
  public:
    explicit Collector(std::size_t libraries)
        : librariesPrefix_(JoinPrefix(LibrariesFolder())),
          officialBase_(OfficialLibrariesBaseUrl()),
          arch_(NativeArchText()) {
        result_.others.reserve(libraries);
        seen_.reserve(libraries);
    }

    void Add(const JsonNode* library) {
        // Rules are checked before anything else, so a library they exclude neither takes its
        // artifact key nor blocks a later library with the same key.
        if (!RulesAllow(Member(library, "rules"))) return;
        // Any "natives" member, whatever its value, sends the library down the native path.
        if (Member(library, "natives")) {
            AddNative(library);
        } else {
            AddOther(library);
        }
    }
    ChainLibraries Take() { return std::move(result_); }

  private:
    bool FirstOfItsArtifact(std::string_view name, std::string_view classifier) {
        // insert answers true only when the key is new, which is what lets the earlier library in
        // the chain win.
        return seen_.insert(ArtifactKey(name, classifier, &keyMemory_)).second;
    }

    // Sets localPath to the jar's path under the libraries folder and answers the part of it
    // inside that folder; none when that part would leave the folder.
    std::optional<std::string_view> PlaceInLibraries(LibraryEntry& entry, std::string_view classifier) {
        // The view returned points into entry.localPath. It is valid only until that string is
        // changed or the entry is moved, which is why both callers use it before pushing the
        // entry.
        std::string& path = entry.localPath;
        path.reserve(librariesPrefix_.size() + entry.mavenName.size() * 2 + classifier.size() + 16);
        path.assign(librariesPrefix_);
        AppendMavenPath(path, entry.mavenName, classifier);
        // The part after the folder is checked as files::JoinInside checks it.
        const std::string_view relative = std::string_view(path).substr(librariesPrefix_.size());
        // An unsafe path is rejected before its artifact key is recorded, so it never hides a
        // later library that has a safe path.
        if (!files::IsSafeRelativePath(relative)) return std::nullopt;
        return relative;
    }

    void AddNative(const JsonNode* library) {
        // "${arch}" becomes "64" or "32": for example, "natives-linux-${arch}" becomes
        // "natives-linux-64" on a 64-bit system.
        const std::string classifier =
            ReplaceAll(PlainTextOf(MemberPath(library, "natives.linux")), "${arch}", arch_);
        if (classifier.empty()) return;
        LibraryEntry entry;
        AssignPlainText(entry.mavenName, Member(library, "name"));
        const std::optional<std::string_view> relative = PlaceInLibraries(entry, classifier);
        if (!relative || !FirstOfItsArtifact(entry.mavenName, classifier)) return;
        AssignPlainText(entry.url, Member(library, "url"));
        // A library url that ends in ".jar" is used as the whole address. Any other url is treated
        // as a base, with the official repository used when it is empty, and the relative jar path
        // is appended to it.
        if (FileExtension(entry.url) != ".jar") {
            if (entry.url.empty()) entry.url = officialBase_;
            entry.url.append(*relative);
        }
        // The checksum is looked up under the classifier after "${arch}" has been replaced.
        ReadChecksum(Member(MemberPath(library, "downloads.classifiers"), classifier), entry);
        if (!entry.mavenName.empty()) result_.nativeJars.push_back(entry.localPath);
        result_.natives.push_back(std::move(entry));
    }

    void AddOther(const JsonNode* library) {
        LibraryEntry entry;
        AssignPlainText(entry.mavenName, Member(library, "name"));
        const std::optional<std::string_view> relative = PlaceInLibraries(entry, {});
        if (!relative || !FirstOfItsArtifact(entry.mavenName, {})) return;
        // When the artifact has a "url" member, its text is the whole address, even when empty.
        // Only without that member does the library's own url serve as a base.
        const JsonNode* artifact = MemberPath(library, "downloads.artifact");
        if (const JsonNode* url = Member(artifact, "url")) {
            AssignPlainText(entry.url, url);
        } else {
            AssignPlainText(entry.url, Member(library, "url"));
            if (entry.url.empty()) entry.url = officialBase_;
            entry.url.append(*relative);
        }
        ReadChecksum(artifact, entry);
        // Ordinary jars named ...:natives-linux also count as native jars, beside the libraries
        // that have a "natives" member.
        if (IsLinuxNativeJarName(entry.mavenName)) result_.nativeJars.push_back(entry.localPath);
        result_.others.push_back(std::move(entry));
    }

    const std::string librariesPrefix_;  // the libraries folder as JoinPath joins it
    const std::string officialBase_;
    const std::string arch_;
    // The artifact keys live only while the chain is collected: they and the set's nodes are
    // carved from one buffer (a hundred libraries would be four hundred allocations otherwise).
    std::array<std::byte, 16384> keyBuffer_;
    std::pmr::monotonic_buffer_resource keyMemory_{keyBuffer_.data(), keyBuffer_.size()};
    std::pmr::unordered_set<std::pmr::string> seen_{&keyMemory_};
    ChainLibraries result_;
};

// The full list (listKind 0, so no client jar) is built apart and matching entries are moved over.
// The answer counts everything in `list`, including entries the caller put there before.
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
    (void)separatorKind;  // the local separator is "/" too
    std::string path;
    AppendMavenPath(path, name, classifier);
    return path;
}

ChainLibraries CollectChainLibraries(const ParsedChain& chain) {
    // The count covers libraries the rules will later reject, so the reservation can exceed the
    // final list.
    std::size_t count = 0;
    for (const auto& version : chain) count += ChildrenOf(Member(version.Root(), "libraries")).size();
    Collector collector(count);
    // The chain is walked front to back. The root is chain.back(), so children come first and
    // their libraries win.
    for (const auto& version : chain) {
        for (const auto& library : ChildrenOf(Member(version.Root(), "libraries")))
            collector.Add(library.get());
    }
    return collector.Take();
}

LibraryEntry ClientJarEntry(const ParsedChain& chain) {
    LibraryEntry entry;
    // An empty chain gives an entry with no url or path, and the list functions then leave it out.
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
    // Natives are listed before the others. The client jar is added only when both its url and its
    // path are non-empty.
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

// Reads the chain directly rather than going through ResolveVersion, and lists the native jars
// only.
int ListNativeLibraries(std::string_view version, LibraryList& list) {
    const ChainLibraries libraries = CollectChainLibraries(ReadVersionChain(version));
    list.insert(list.end(), libraries.natives.begin(), libraries.natives.end());
    return static_cast<int>(list.size());
}

// Lists the ordinary libraries only, with no natives, and answers nothing.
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
