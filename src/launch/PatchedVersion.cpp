#include "launch/PatchedVersion.h"

#include <algorithm>

#include "data/JsonValue.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

// An id from the json that can name a version folder ("-" stands for none).
bool UsableId(const std::string& id) {
    return id != "-" && IsValidVersionId(id);
}

// Writes a version json into versions/<id>/ (created when missing).
bool WriteVersionJson(const std::string& id, const JsonValue& json, std::string_view path = {}) {
    if (!files::CreateFolders(VersionFolder(id))) return false;
    return files::WriteFileAtomic(VersionJsonPath(id), json.ToJson(path, true));
}

// The base game's jar, copied from the root version; an unreadable source leaves an existing
// target as it is. False when a jar that exists did not reach the target.
bool CopyClientJar(const std::string& from, const std::string& to) {
    const std::string source = ClientJarPath(from), target = ClientJarPath(to);
    if (source == target || files::CopyFile(source, target)) return true;
    if (!files::Exists(source)) return true;  // nothing to carry over
    std::optional<std::string> bytes = files::ReadFile(source, std::size_t{1} << 30);
    return bytes && files::WriteFileAtomic(target, *bytes);
}

}  // namespace

void ConvertPatchedVersionJson(const std::string& version, std::vector<std::string>* names,
                               bool deleteFolder) {
    VersionChain chain;
    GetVersionChain(version, chain);
    const std::string base = chain.empty() ? version : chain.back();

    std::optional<std::string> text;
    if (IsValidVersionId(base)) text = files::ReadFile(VersionJsonPath(base));
    JsonValue json;
    // Unicode escapes are decoded: the texts are written back escaped, so "\u003d" becomes "=".
    if (!text || !json.Create(*text, true) || !json.GetBool("root")) return;

    std::vector<std::string> written;
    std::vector<std::string> modifications;  // paths of the patches to merge, in patch order
    std::string gameVersion;
    bool complete = true;  // every patch converted and every file landed
    const std::int32_t count = json.GetCount("patches");
    for (std::int32_t j = 0; j < count; ++j) {
        const std::string patch = "patches[" + std::to_string(j) + "]";
        if (json.GetString(patch + ".id") != "game") {
            modifications.push_back(patch);
            continue;
        }
        std::string id = json.GetString(patch + ".version");
        if (!UsableId(id)) {
            complete = false;
            continue;
        }
        complete = WriteVersionJson(id, json, patch) && complete;
        complete = CopyClientJar(base, id) && complete;
        written.push_back(id);
        gameVersion = id;
    }

    if (count != 1 && !modifications.empty()) {
        JsonValue merged, libraries;
        merged.Create();
        libraries.Create("[]");
        for (const std::string& path : modifications) {
            JsonValue patch = json.Clone(path);
            libraries.AppendArray("", patch.Clone("libraries"));
            patch.RemoveKey("", "libraries");
            merged.MergeJson("", patch.ToJson("", true), true, true);
        }
        merged.AppendArray("libraries", libraries);
        if (!merged.Exists("inheritsFrom")) merged.SetString("inheritsFrom", gameVersion);
        const std::string inherits = merged.GetString("inheritsFrom");
        const std::string id =
            inherits + "-" + merged.GetString("id") + inherits + merged.GetString("version");
        if (UsableId(id)) {
            complete = WriteVersionJson(id, merged) && complete;
            written.push_back(id);
        } else {
            complete = false;
        }
    }

    // The converted version's folder goes only when the conversion is whole (every patch written,
    // the jar copied: that folder may hold the only copy of both) and nothing went into it.
    if (deleteFolder && count != 1 && !written.empty() && complete && IsValidVersionId(version) &&
        std::find(written.begin(), written.end(), version) == written.end()) {
        files::RemoveTree(VersionFolder(version));
    }
    if (names) *names = std::move(written);
}

}  // namespace orvane
