// The start-game road on the main window: the dependency check view over the welcome view, the
// download of what is missing, the launch on a thread of its own and its result, and the way
// back to the welcome view.
#pragma once

#include <string_view>

namespace orvane {

inline constexpr std::string_view kCheckingAssets = "正在检查资源文件··";
inline constexpr std::string_view kCheckingLibraries = "正在检查运行库文件··";
inline constexpr std::string_view kCheckingNatives = "正在检查natives文件··";
inline constexpr std::string_view kCheckDone = "检查完毕：";
inline constexpr std::string_view kDownloadFailedPrefix = "补全文件失败：";

// The check, on the UI thread: the account and the version chosen, the three counts shown, then
// the launch started at once or the question asked.
void CheckDependenciesBeforeLaunch();
// "下载启动": the missing files are fetched on a worker (the window stays usable), then the
// version is launched there. A failed download is shown and nothing is launched.
void DownloadAndLaunch();
// The launch and its result in the check view; any thread.
void LaunchSelectedVersion();
// Back from the check view to the welcome view; any thread. The title keeps the check's text.
void ResetLaunchCheckPage();

}  // namespace orvane
