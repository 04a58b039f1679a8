// The versions installed in the game folder, and what a version rests on.
#include <algorithm>
#include <filesystem>

#include "launch/LauncherUtils.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

// The sub-folder names of `folder`, sorted (the folder listing's own order is arbitrary on
// Linux); names beginning with "." are left out.
std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!name.empty() && name.front() != '.' && it->is_directory(typeError)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int LauncherUtils::ListInstalledVersions(std::vector<std::string>& names, bool includeEmpty) {
    std::string versions = files::JoinPath(gameDirectory(), "versions");
    int added = 0;
    for (const auto& name : SubfolderNames(versions)) {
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
