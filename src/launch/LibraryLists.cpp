#include "launch/LibraryLists.h"

#include "data/ScriptJson.h"
#include "launch/LaunchRules.h"
#include "launch/TextUtils.h"
#include "launch/VersionChain.h"
#include "platform/config/Endpoints.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return ReplaceFivePairs(text, std::nullopt, std::nullopt, true, from, to);
}

// The checksum and size at `downloadsPath` (an object with "sha1" and "size") when present.
void ReadChecksum(const ScriptJson& json, const std::string& downloadsPath, LibraryEntry& entry) {
    entry.sha1 = text::AsciiLowerCopy(json.GetText(downloadsPath + ".sha1"));
    if (json.GetType(downloadsPath + ".size") != ScriptJson::kTypeNumber) return;
    // A size no file can have (negative, 1e30, or 1e999 read as infinity) is as good as none.
    const double size = json.GetNumber(downloadsPath + ".size");
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (size >= 0 && size < kLimit) entry.size = static_cast<std::int64_t>(size);
}

// Fills localPath from the relative path; false when that path would leave the libraries folder.
bool PlaceInLibraries(const std::string& relative, LibraryEntry& entry) {
    auto path = files::JoinInside(LibrariesFolder(), relative);
    if (!path) return false;
    entry.localPath = std::move(*path);
    return true;
}

template <typename EachLibrary>
void ForEachLibrary(std::string_view version, EachLibrary each) {
    VisitVersionChain(version, [&](const std::string&, const ScriptJson& json) {
        const int count = json.GetCount("libraries");
        for (int i = 0; i < count; ++i) each(json, "libraries[" + std::to_string(i) + "]");
    });
}

void AddNativeEntry(const ScriptJson& json, const std::string& library, const std::string& arch,
                    LibraryList& list) {
    if (!json.Exists(library + ".natives") || !RulesAllow(json, library + ".rules")) return;
    const std::string classifier = LinuxNativeClassifier(json, library, arch);
    const std::string name = json.GetText(library + ".name");
    if (classifier.empty()) return;
    LibraryEntry entry;
    entry.mavenName = name;
    const std::string relative = MavenNameToPath(name, 1, classifier);
    if (!PlaceInLibraries(relative, entry)) return;
    entry.url = json.GetText(library + ".url");
    if (FileExtension(entry.url) != ".jar") {
        entry.url = (entry.url.empty() ? OfficialLibrariesBaseUrl() : entry.url) + relative;
    }
    ReadChecksum(json, library + ".downloads.classifiers['" + classifier + "']", entry);
    list.push_back(std::move(entry));
}

void AddLibraryEntry(const ScriptJson& json, const std::string& library, LibraryList& list) {
    if (json.Exists(library + ".natives") || !RulesAllow(json, library + ".rules")) return;
    LibraryEntry entry;
    entry.mavenName = json.GetText(library + ".name");
    const std::string relative = MavenNameToPath(entry.mavenName, 1);
    if (!PlaceInLibraries(relative, entry)) return;
    const std::string artifact = library + ".downloads.artifact";
    if (json.Exists(artifact + ".url")) {
        entry.url = json.GetText(artifact + ".url");
    } else {
        const std::string base = json.GetText(library + ".url");
        entry.url = (base.empty() ? OfficialLibrariesBaseUrl() : base) + relative;
    }
    ReadChecksum(json, artifact, entry);
    list.push_back(std::move(entry));
}

void AddClientJar(std::string_view version, LibraryList& list) {
    ScriptJson json;
    VisitVersionChain(version,
                      [&json](const std::string&, const ScriptJson& each) { json = each.CopyInstance(); });
    const std::string url = json.GetText("downloads.client.url");
    const std::string id = json.GetText("id");
    if (url.empty() || ClientJarPath(id).empty()) return;
    LibraryEntry entry;
    entry.mavenName = id;
    entry.localPath = ClientJarPath(id);
    entry.url = url;
    ReadChecksum(json, "downloads.client", entry);
    list.push_back(std::move(entry));
}

int ListFiltered(std::string_view version, LibraryList& list, bool wantExisting) {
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
    std::vector<std::string_view> parts = SplitAt(name, ':');
    if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
    parts.resize(std::min<std::size_t>(parts.size(), 4));
    // "@ext" ends the last part: the extension, with any further "@" read as ".".
    std::string extension = "jar";
    std::string_view& last = parts.back();
    if (const std::size_t at = last.find('@'); at != std::string_view::npos) {
        extension = ReplaceAll(std::string(last.substr(at + 1)), "@", ".");
        last = last.substr(0, at);
    }
    const std::string group = ReplaceAll(std::string(parts[0]), ".", "/");
    const std::string_view artifact = parts.size() > 1 ? parts[1] : std::string_view();
    const std::string_view version = parts.size() > 2 ? parts[2] : std::string_view();
    std::string file = std::string(artifact) + "-" + std::string(version);
    if (!classifier.empty()) file += "-" + std::string(classifier);
    if (parts.size() > 3) file += "-" + std::string(parts[3]);
    file += "." + extension;
    return group + "/" + std::string(artifact) + "/" + std::string(version) + "/" + file;
}

std::string LinuxNativeClassifier(const ScriptJson& json, const std::string& library,
                                  const std::string& arch) {
    return ReplaceAll(json.GetText(library + ".natives.linux"), "${arch}", arch);
}

int ListNativeLibraries(std::string_view version, LibraryList& list) {
    const std::string arch = NativeArchText();
    ForEachLibrary(version, [&](const ScriptJson& json, const std::string& library) {
        AddNativeEntry(json, library, arch, list);
    });
    return static_cast<int>(list.size());
}

void ListLibraries(std::string_view version, LibraryList& list, int listKind) {
    ForEachLibrary(version, [&](const ScriptJson& json, const std::string& library) {
        AddLibraryEntry(json, library, list);
    });
    if (listKind == kListWithClientJar) AddClientJar(version, list);
}

int ListAllLibraries(std::string_view version, LibraryList& list, int listKind) {
    ListNativeLibraries(version, list);
    ListLibraries(version, list, listKind);
    return static_cast<int>(list.size());
}

int ListExistingLibraries(std::string_view version, LibraryList& list) {
    return ListFiltered(version, list, true);
}
int ListMissingLibraries(std::string_view version, LibraryList& list) {
    return ListFiltered(version, list, false);
}

}  // namespace orvane
