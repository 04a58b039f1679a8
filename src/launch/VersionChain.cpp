#include "launch/VersionChain.h"

#include <algorithm>
#include <mutex>

#include "data/ScriptJson.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

std::mutex& GameDirectoryLock() {
    static std::mutex lock;
    return lock;
}

std::string& GameDirectoryValue() {
    static std::string value = files::JoinPath(files::ProgramFolder(), ".minecraft");
    return value;
}

}  // namespace

std::string gameDirectory() {
    std::lock_guard<std::mutex> guard(GameDirectoryLock());
    return GameDirectoryValue();
}

bool SetGameDirectory(std::string_view folder) {
    std::string value =
        folder.empty() ? files::JoinPath(files::ProgramFolder(), ".minecraft") : std::string(folder);
    std::lock_guard<std::mutex> guard(GameDirectoryLock());
    GameDirectoryValue() = std::move(value);
    return true;
}

bool IsValidVersionId(std::string_view id) {
    return files::IsSafeFileName(id);
}

std::string VersionFolder(std::string_view id) {
    if (!IsValidVersionId(id)) return {};
    return files::JoinPath(gameDirectory(), "versions", id);
}

std::string VersionJsonPath(std::string_view id) {
    if (!IsValidVersionId(id)) return {};
    return files::JoinPath(VersionFolder(id), std::string(id) + ".json");
}

std::string ClientJarPath(std::string_view id) {
    if (!IsValidVersionId(id)) return {};
    return files::JoinPath(VersionFolder(id), std::string(id) + ".jar");
}

std::string NativesFolder(std::string_view id) {
    if (!IsValidVersionId(id)) return {};
    return files::JoinPath(VersionFolder(id), std::string(id) + "-natives");
}

std::string LibrariesFolder() {
    return files::JoinPath(gameDirectory(), "libraries");
}
std::string AssetsFolder() {
    return files::JoinPath(gameDirectory(), "assets");
}

bool ReadVersionJson(std::string_view id, ScriptJson& json) {
    const std::string path = VersionJsonPath(id);
    std::optional<std::string> text;
    if (!path.empty()) text = files::ReadFile(path);
    // Version jsons are UTF-8, which is the program's own text form: no conversion.
    return json.Parse(text ? *text : std::string());
}

void VisitVersionChain(std::string_view version,
                       const std::function<void(const std::string& id, const ScriptJson& json)>& visit) {
    VersionChain seen{std::string(version)};
    ScriptJson json;
    InitScriptJson(json);
    ReadVersionJson(version, json);
    for (;;) {
        visit(seen.back(), json);
        if (!json.Exists("inheritsFrom")) break;
        std::string parent = json.GetText("inheritsFrom");
        if (parent.empty() || seen.size() >= kMaxChainLength) break;
        if (std::find(seen.begin(), seen.end(), parent) != seen.end()) break;  // a cycle ends here
        seen.push_back(std::move(parent));
        ReadVersionJson(seen.back(), json);
    }
}

void GetVersionChain(std::string_view version, VersionChain& chain) {
    VisitVersionChain(version, [&chain](const std::string& id, const ScriptJson&) { chain.push_back(id); });
}

}  // namespace orvane
