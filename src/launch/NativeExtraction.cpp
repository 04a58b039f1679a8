#include "launch/NativeExtraction.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "launch/ResolvedVersion.h"
#include "launch/VersionChain.h"
#include "launch/ZipReader.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// True when `folder` (existing) resolves to `root` or a folder inside it.
bool ResolvesInside(const std::string& folder, const std::string& root) {
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    if (error) return false;
    const fs::path realRoot = fs::canonical(root, error);
    if (error) return false;
    auto [rootEnd, realEnd] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    return rootEnd == realRoot.end();
}

// True when the deepest folder of `path` that exists already, if it lies below `root`, resolves
// inside `root`: then nothing made for `path` is made through a link that leads elsewhere.
bool ExistingPartInside(std::string path, const std::string& root) {
    while (path.size() > root.size() && !files::Exists(path)) path = files::ParentFolder(path);
    return path.size() <= root.size() || ResolvesInside(path, root);
}

void UnpackCurrentEntry(ZipReader& zip, const std::string& folder) {
    std::string name;
    if (!zip.EntryName(name) || zip.EntryIsLink()) return;
    std::replace(name.begin(), name.end(), '\\', '/');
    const bool isFolder = !name.empty() && name.back() == '/';
    while (!name.empty() && name.back() == '/') name.pop_back();
    auto target = files::JoinInside(folder, name);
    if (!target) return;
    const std::string parent = isFolder ? *target : files::ParentFolder(*target);
    if (!ExistingPartInside(parent, folder) || !files::CreateFolders(parent) ||
        !ResolvesInside(parent, folder))
        return;
    if (!isFolder) zip.ExtractEntry(*target);
}

}  // namespace

std::string ParentFolder(std::string_view path) {
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

int CreateFolderPath(std::string& path) {
    // A blank path is refused before it could name a folder of blanks under the program's folder.
    if (path.find_first_not_of(" \t") == std::string::npos) return -1;
    if (path.find('/') == std::string::npos) path = files::ProgramFolder() + "/" + path;
    if (path.back() == '/') path.pop_back();
    // An empty text here was "/": the root, which always exists and is never reported as made.
    if (path.empty() || files::IsDirectory(path)) {
        path += '/';
        return 0;
    }
    // Only a folder this call made is removed on failure, never one that was there before.
    std::string firstMade;
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && !files::IsDirectory(prefix)) {
            std::error_code error;
            if (!fs::create_directory(prefix, error) && !files::IsDirectory(prefix)) {
                if (!firstMade.empty()) files::RemoveTree(firstMade);
                return -1;
            }
            if (firstMade.empty()) firstMade = prefix;
        }
        if (end == std::string::npos) break;
    }
    path += '/';
    return 1;
}

void UnzipAll(const std::string& archive, const std::string& folder) {
    ZipReader zip;
    EnsureZlibDll();
    int count = 0;
    if (!zip.Open(archive) || !zip.EntryCount(count)) return;
    std::string target = folder.empty() ? ParentFolder(archive) : folder;
    if (target.empty()) target = ".";
    for (int i = 0; i < count; ++i) {
        UnpackCurrentEntry(zip, target);
        if (!zip.NextEntry()) break;
    }
    zip.Close();
}

void ExtractNatives(const ResolvedVersion& version) {
    const std::string natives = NativesFolder(version.id);
    if (natives.empty()) return;
    if (!files::IsDirectory(natives)) {
        std::error_code error;
        fs::create_directory(natives, error);  // one level: the version folder must exist
    }
    for (const auto& jar : version.libraries.nativeJars) UnzipAll(jar, natives);
}

void ExtractNatives(std::string_view version) {
    ExtractNatives(ResolveVersion(version));
}

}  // namespace orvane
