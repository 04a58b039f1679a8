// The download is done by the downloads library, which sits above this one: it installs its
// routine at start-up and the launch calls through it.
#include <atomic>

#include "launch/LauncherUtils.h"

namespace orvane {
namespace {

// What the downloads library answers when no session can be opened; nothing installed reads
// the same way.
constexpr std::uint8_t kNoSession = 255;

std::atomic<LauncherUtils::DownloadRoutine>& Installed() {
    static std::atomic<LauncherUtils::DownloadRoutine> routine{nullptr};
    return routine;
}

}  // namespace

void LauncherUtils::SetDownloadRoutine(DownloadRoutine routine) {
    Installed().store(routine);
}

std::uint8_t LauncherUtils::DownloadFile(const std::string& url, const std::string& target,
                                         const DownloadProgressCallback& progress,
                                         std::optional<int> startOffset,
                                         std::optional<std::string> userAgentSelector,
                                         const DownloadExpectation& expected) {
    const DownloadRoutine routine = Installed().load();
    if (!routine) return kNoSession;
    return routine(url, target, progress, startOffset, std::move(userAgentSelector), expected);
}

}  // namespace orvane
