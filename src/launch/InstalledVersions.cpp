// The versions installed in the game folder, and what a version rests on.
#include "data/JsonValue.h"
#include "launch/FolderRoutines.h"
#include "launch/LauncherUtils.h"
#include "launch/RegistryReads.h"
#include "launch/VersionChain.h"
#include "launch/VersionJson.h"
#include "platform/fs/Files.h"

namespace orvane {

int LauncherUtils::ListInstalledVersions(std::vector<std::string>& names, bool includeEmpty) {
    std::string versions = files::JoinPath(gameDirectory(), "versions");
    int added = 0;
    // Sorted: the folder listing's own order is arbitrary on Linux.
    TextArray found;
    ListSubfolders(versions, found, false, true);
    for (const auto& name : found) {
        if (!includeEmpty && files::IsEmptyDirectory(files::JoinPath(versions, name))) continue;
        names.push_back(name);
        ++added;
    }
    return added;
}

std::string LauncherUtils::RootVersion(const std::string& version) {
    VersionChain chain;
    GetVersionChain(version, chain);
    return chain.empty() ? std::string() : chain.back();
}

void LauncherUtils::VersionInfo(const std::string& version, bool& standsAlone, std::string& rootVersion) {
    const JsonValue json = ParseJsonFile(VersionJsonPath(version)).value_or(JsonValue());
    standsAlone = !json.Exists("inheritsFrom");
    rootVersion = RootVersion(version);
}

bool LauncherUtils::CheckVersionDependencies(const std::string& version, std::string& message) {
    if (IsFolderEmpty(VersionFolder(version))) {
        message = "版本为空";
        return false;
    }
    if (!files::IsRegularFile(VersionJsonPath(version))) {
        message = "Json不存在";
        return false;
    }
    const std::optional<JsonValue> read = ParseJsonFile(VersionJsonPath(version));
    if (!read) {
        message = "Json解析错误";
        return false;
    }
    const JsonValue& json = *read;
    if (json.GetBool("root")) {
        message = "Json错误";
        return false;
    }
    std::string parent = json.GetString("inheritsFrom");
    if (parent.empty()) return true;
    if (!files::IsRegularFile(VersionJsonPath(parent))) {
        message = "Forge依赖版本" + parent + "不存在";
        return false;
    }
    if (!files::IsRegularFile(ClientJarPath(parent))) {
        message = "Forge依赖缺失";
        return false;
    }
    // A parent that does not parse has neither member.
    const JsonValue parentJson = ParseJsonFile(VersionJsonPath(parent)).value_or(JsonValue());
    if (parentJson.GetBool("root")) {
        message = "Json错误";
        return false;
    }
    if (!parentJson.GetString("inheritsFrom").empty()) {
        message = "Forge依赖逻辑错误";
        return false;
    }
    return true;
}

}  // namespace orvane
