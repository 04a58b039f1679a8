// The versions installed in the game folder, and what a version rests on.
#include "launch/FolderRoutines.h"
#include "launch/LauncherUtils.h"
#include "launch/VersionChain.h"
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

}  // namespace orvane
