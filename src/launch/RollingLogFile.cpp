/*
 * Writes levelled, time-stamped records to a file named by its start time and moves to a new file
 * per period or size limit. Open fixes the folder, the name pattern, the period and the limit, and
 * opens the first file. Write builds the record head outside the lock, then under lock_ calls
 * RollLocked before writing, so a roll always comes before the record that crosses the boundary.
 * Close frees the descriptor; all file state is changed only under lock_.
 */
#include "launch/RollingLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "launch/ModuleLog.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

constexpr const char* kLevelNames[] = {"所有(ALL)",  "跟踪(TRACE)", "调试(DEBUG)", "信息(INFO)",
                                       "警告(WARN)", "错误(ERROR)", "严重(FATAL)"};

std::tm LocalTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

// O_APPEND puts every write at the end, so reopening a name that already exists, as within the
// same second, continues that file.
int OpenForAppend(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

// A failed fstat counts as 0 bytes, so the size count then starts again from zero.
std::int64_t SizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

}  // namespace

RollingLogFile::RollingLogFile(Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {
    startTime_ = clock_();
    periodStart_ = lastRollTime_ = std::chrono::system_clock::to_time_t(startTime_);
}

RollingLogFile::~RollingLogFile() {
    Close();
}

const char* RollingLogFile::LevelName(int level) {
    if (level < 1) return nullptr;
    // Level 5: log2 gives about 2.32, floor 2, index 3, "信息(INFO)". Index 0 is never reached
    // because level is at least 1; 64 and above give index 7 and are refused.
    const int index = static_cast<int>(std::floor(std::log2(static_cast<double>(level)))) + 1;
    return index < static_cast<int>(std::size(kLevelNames)) ? kLevelNames[index] : nullptr;
}

std::string RollingLogFile::FileNameAt(std::time_t when) const {
    const std::tm t = LocalTime(when);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return files::JoinPath(folder_, name_ + "." + stamp + "." + extension_);
}

bool RollingLogFile::Open(const std::string& folder, const std::string& name, const std::string& extension,
                          std::optional<int> rollPeriod, std::optional<std::int64_t> sizeLimit) {
    std::lock_guard<std::mutex> guard(lock_);
    if (opened_) return true;
    opened_ = true;
    if (fd_ != -1) {
        ::close(fd_);
        fd_ = -1;
    }
    // An absent or nonpositive argument keeps the earlier setting and falls back to the default
    // only when none was set.
    if (rollPeriod && *rollPeriod > 0) {
        rollPeriod_ = *rollPeriod;
    } else if (rollPeriod_ == 0) {
        rollPeriod_ = kDefaultRollPeriod;
    }
    if (sizeLimit && *sizeLimit > 0) {
        sizeLimit_ = *sizeLimit;
    } else if (sizeLimit_ == 0) {
        sizeLimit_ = kDefaultSizeLimit;
    }
    if (!files::IsSafeFileName(name + "." + extension)) return false;
    periodStart_ = std::chrono::system_clock::to_time_t(clock_());
    folder_ = folder;
    name_ = name;
    extension_ = extension;
    currentFileName_ = FileNameAt(periodStart_);
    fd_ = OpenForAppend(currentFileName_);
    if (fd_ == -1) return false;
    // The count starts at the size the file already has, so an existing file's bytes count toward
    // the limit.
    bytesWritten_ = SizeOf(fd_);
    return true;
}

void RollingLogFile::SetDeleteOldOnRoll(bool deleteOld) {
    std::lock_guard<std::mutex> guard(lock_);
    deleteOldOnRoll_ = deleteOld;
}

void RollingLogFile::Close() {
    std::lock_guard<std::mutex> guard(lock_);
    if (fd_ == -1) return;
    ::close(fd_);
    fd_ = -1;
    opened_ = false;
}

void RollingLogFile::Roll(std::time_t now) {
    std::lock_guard<std::mutex> guard(lock_);
    RollLocked(now);
}

void RollingLogFile::RollLocked(std::time_t now) {
    if (name_.empty() || rollPeriod_ <= 0) return;
    // Integer division aligns periods to the epoch: with 86400, periodStart 100000 and now 170000
    // both give 1, so there is no roll; now 172800 gives 2, so a roll happens. Reaching the size
    // limit rolls within a period too.
    if (now / rollPeriod_ == periodStart_ / rollPeriod_ && bytesWritten_ < sizeLimit_) return;
    periodStart_ = lastRollTime_ = now;
    const std::string next = FileNameAt(now);
    const int fresh = OpenForAppend(next);
    if (fresh == -1) return;
    bytesWritten_ = SizeOf(fresh);
    if (fd_ == -1) {
        fd_ = fresh;
    } else {
        ::dup2(fresh, fd_);  // the new file takes the old descriptor's number
        ::close(fresh);
    }
    // The file just left is removed, unless the new name equals it, as with two rolls in one
    // second.
    if (deleteOldOnRoll_ && next != currentFileName_) ::unlink(currentFileName_.c_str());
    currentFileName_ = next;
}

bool RollingLogFile::Write(int level, std::string_view text) {
    const char* levelName = LevelName(level);
    if (!levelName) return false;
    const auto nowPoint = clock_();
    const std::time_t now = std::chrono::system_clock::to_time_t(nowPoint);
    const std::tm t = LocalTime(now);
    // 12.3 seconds after construction this gives 123, printed as 000123.
    const long long tenths =
        std::chrono::duration_cast<std::chrono::milliseconds>(nowPoint - startTime_).count() / 100;
    char head[96];
    std::snprintf(head, sizeof head, "%04d/%02d/%02d-%02d:%02d:%02d.%06lld %s ", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, tenths, levelName);
    std::string record = head;
    record += text;

    std::lock_guard<std::mutex> guard(lock_);
    if (fd_ == -1) return false;
    RollLocked(now);
    std::size_t done = 0;
    while (done < record.size()) {
        const ssize_t count = ::write(fd_, record.data() + done, record.size() - done);
        // An interrupted write is retried, and a partial write goes on from `done`.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
    }
    bytesWritten_ += static_cast<std::int64_t>(done);
    return true;
}

std::string RollingLogFile::currentFileName() const {
    std::lock_guard<std::mutex> guard(lock_);
    return currentFileName_;
}

std::string ChineseDateTime(std::time_t when) {
    return ModuleLogTimeText(sysinfo::LocalCalendarTime(when));
}

}  // namespace orvane
