// The files a version still lacks before it can start (its assets, libraries and native
// libraries, each a list of download records), the check view's result line for each list,
// and the download of what is missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/DownloadSource.h"

namespace orvane {

enum class CheckRow { kAssets, kLibraries, kNatives };

struct MissingFiles {
    DownloadItemList assets;
    DownloadItemList libraries;
    DownloadItemList natives;
    bool Empty() const { return assets.empty() && libraries.empty() && natives.empty(); }
    std::size_t Total() const { return assets.size() + libraries.size() + natives.size(); }
    const DownloadItemList& Of(CheckRow row) const;
};

// Asks the source for the version's missing assets, then libraries, then natives (a file counts
// as missing when it does not exist). The asset index is fetched first when it is missing.
MissingFiles FindMissingFiles(DownloadSource& source, std::string_view version);

// "资源文件无缺失" ... or "当前缺失" + count + "个资源文件" ...
std::string CheckResultText(CheckRow row, std::size_t missing);

// A download that did not complete: the record and the downloader's result code.
struct MissingFileFailure {
    DownloadItem item;
    std::uint8_t code = 0;
};

// Downloads every record, assets first, then libraries, then natives, each in list order, into
// its place (its folder made first), checked against the size and SHA-1 its metadata gives.
// A record whose place lies outside the game folder is not downloaded and counts as failed.
// Goes on after a failure and answers the first one; `progress` (when given) hears each record
// before its download, with its 1-based number and the total.
std::optional<MissingFileFailure> DownloadMissingFiles(
    const MissingFiles& missing,
    const std::function<void(std::size_t done, std::size_t total)>& progress = {});

}  // namespace orvane
