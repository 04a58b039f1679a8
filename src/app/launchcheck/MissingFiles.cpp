/*
 * Collects what a version still lacks into three download lists, turns each list's size into the
 * check view's result line, and downloads the lists. FindMissingFiles fills assets, libraries and
 * natives from the download source in that order. DownloadMissingFiles walks the lists in the same
 * order and reports progress before each record. It refuses any record whose local path leaves the
 * game folder, and it keeps going after a failure, returning only the first one.
 */
#include "app/launchcheck/MissingFiles.h"

#include "launch/LauncherUtils.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

// Whether `path` names a file below `root` without climbing out of it.
bool LiesInside(const std::string& root, const std::string& path) {
    // An empty root rejects every path, so with no game directory nothing is downloaded. The path
    // must have at least one character after root and "/". With root "/g", "/g/a" passes this test
    // while "/g" and "/g/" do not.
    if (root.empty() || path.size() <= root.size() + 1) return false;
    // The separator check stops a sibling folder from passing on a shared prefix: with root "/g",
    // "/gx/a" matches the first two characters but has 'x' at index 2.
    if (path.compare(0, root.size(), root) != 0 || path[root.size()] != '/') return false;
    return files::IsSafeRelativePath(std::string_view(path).substr(root.size() + 1));
}

}  // namespace

// kNatives, and any value outside the three named rows, falls through to the natives list.
const DownloadItemList& MissingFiles::Of(CheckRow row) const {
    switch (row) {
        case CheckRow::kAssets:
            return assets;
        case CheckRow::kLibraries:
            return libraries;
        case CheckRow::kNatives:
            break;
    }
    return natives;
}

MissingFiles FindMissingFiles(DownloadSource& source, std::string_view version) {
    MissingFiles missing;
    source.MissingAssets(version, missing.assets);
    source.MissingLibraries(version, missing.libraries);
    source.MissingNatives(version, missing.natives);
    return missing;
}

// kTexts is indexed by the enum's value, so its rows must stay in CheckRow's order. For example, 3
// missing libraries gives "当前缺失3个运行库文件", and 0 missing assets gives "资源文件无缺失".
std::string CheckResultText(CheckRow row, std::size_t missing) {
    struct Texts {
        const char* none;
        const char* unit;
    };
    static constexpr Texts kTexts[] = {
        {"资源文件无缺失", "个资源文件"},
        {"运行库文件无缺失", "个运行库文件"},
        {"natives文件无缺失", "个natives文件"},
    };
    const Texts& texts = kTexts[static_cast<int>(row)];
    if (missing == 0) return texts.none;
    return "当前缺失" + std::to_string(missing) + texts.unit;
}

std::optional<MissingFileFailure> DownloadMissingFiles(
    const MissingFiles& missing, const std::function<void(std::size_t done, std::size_t total)>& progress) {
    std::optional<MissingFileFailure> first;
    // The game folder is read once, so every record is checked against the same root.
    const std::string root = gameDirectory();
    const std::size_t total = missing.Total();
    std::size_t done = 0;
    for (const DownloadItemList* list : {&missing.assets, &missing.libraries, &missing.natives}) {
        for (const DownloadItem& item : *list) {
            // The count is raised before the call, so the first report is (1, total) and the last
            // is (total, total). Empty lists produce no report.
            if (progress) progress(++done, total);
            // This code stays when the path lies outside the game folder or its parent folder
            // cannot be made, so such a record fails without a download.
            std::uint8_t code = 253;  // the file cannot be placed there
            if (LiesInside(root, item.localPath) && files::CreateFolders(files::ParentFolder(item.localPath)))
                code = LauncherUtils::DownloadFile(item.url, item.localPath, {}, std::nullopt, std::nullopt,
                                                   {item.sha1, item.size});
            // Only the first failing record and its code are kept; later records are still
            // downloaded, and their failures are not reported.
            if (code != 0 && !first) first = MissingFileFailure{item, code};
        }
    }
    // Empty when every record returned 0, which includes the case where all three lists are empty.
    return first;
}

}  // namespace orvane
