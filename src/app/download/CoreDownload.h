// The core download of one version: its json and client jar from the BMCLAPI mirror's version
// addresses (whatever source is chosen; the addresses are not rewritten), into the version's
// folder under the game folder, reporting the task's status as it goes.
//
// The json is fetched first, beside its place, so the jar can be checked against the size and
// SHA-1 the json gives; it takes its own name only once the jar has landed whole and checked,
// so a failed task never leaves a version that looks installed. Each file is tried a bounded
// number of times. Two tasks of one version run one after the other. A version that is
// already installed is downloaded again and replaced.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvane {

inline constexpr std::string_view kTaskDownloading = "正在下载";
inline constexpr std::string_view kTaskMissingJar = "正在下载核心";
inline constexpr std::string_view kTaskMissingJson = "正在下载JSON";
inline constexpr std::string_view kTaskDone = "下载完毕！";
inline constexpr std::string_view kTaskFailed = "下载失败！";
inline constexpr int kCoreDownloadAttempts = 3;

// Whether a manifest id may become a folder name: one path element, no leading dot, no
// backslash or control character, at most 255 bytes.
bool IsSafeVersionFolderName(std::string_view id);

// The BMCLAPI address of a version's "client" or "json", the id percent-encoded.
std::string CoreDownloadUrl(std::string_view id, std::string_view file);

// Runs the task for `id`; `report` hears every status text, the last one "下载完毕！" or
// "下载失败！". Answers whether the version landed.
bool DownloadCore(const std::string& id, const std::function<void(std::string_view status)>& report);

}  // namespace orvane
