/*
 * Formats a local time as Chinese date text and adds lines to the module log so that the newest
 * line comes first. AppendModuleLog reads the whole existing log, puts the new entry and a CRLF in
 * front of it, and rewrites the file.
 */
#include "launch/ModuleLog.h"

#include <ctime>
#include <optional>

#include "launch/LauncherUtils.h"
#include "launch/TextUtils.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

// The read limit for the existing log text: 64 MiB.
constexpr std::size_t kLogReadCap = 64u << 20;

}  // namespace

std::string ModuleLogTimeText(const sysinfo::CalendarTime& t) {
    std::string text =
        std::to_string(t.year) + "年" + std::to_string(t.month) + "月" + std::to_string(t.day) + "日";
    // The chain picks the longest form whose last field is nonzero, so 9:00:07 still prints the
    // zero minute as 9时0分7秒.
    if (t.second != 0) {
        text +=
            std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分" + std::to_string(t.second) + "秒";
    } else if (t.minute != 0) {
        text += std::to_string(t.hour) + "时" + std::to_string(t.minute) + "分";
    } else if (t.hour != 0) {
        text += std::to_string(t.hour) + "时";
    }
    return text;
}

void LauncherUtils::AppendModuleLog(const std::string& line, const std::string& logFile, bool withTime) {
    std::string path = logFile.empty() ? files::JoinPath(gameDirectory(), "Vantri.log") : logFile;
    std::string entry = line;
    if (withTime)
        entry = "[" + ModuleLogTimeText(sysinfo::LocalCalendarTime(std::time(nullptr))) + "] " + entry;
    entry = TrimBlanks(ReplaceFivePairs(entry, std::nullopt, std::nullopt, std::nullopt, "\r\n", ""));

    // A missing log counts as empty text, so the first entry creates the file; only a failed read
    // of an existing file gives nullopt.
    std::optional<std::string> old = files::Exists(path) ? files::ReadFile(path, kLogReadCap) : std::string();
    if (!old) return;  // an unreadable log is left as it is
    // The whole file is rewritten under a temporary name, so a crash never leaves half a log.
    files::WriteFileAtomic(path, entry + "\r\n" + *old);
}

}  // namespace orvane
