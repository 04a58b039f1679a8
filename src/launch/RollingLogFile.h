// RollingLogFile: levelled, time-stamped records in a file whose name carries the time it was
// started ("<folder>/<name>.YYYYMMDDhhmmss.<ext>"); a new file starts when the roll period
// (aligned to multiples of the period since 1970) has passed or the file reached its size limit.
//
// Record: "YYYY/MM/DD-hh:mm:ss.NNNNNN <level name> <text>" in local time, NNNNNN counting tenths
// of a second since the object was made; no line end is added. Writes and rolls are serialised
// by a lock, so the two output readers of a game never interleave inside a record.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class RollingLogFile {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr int kDefaultRollPeriod = 86400;              // one day
    static constexpr std::int64_t kDefaultSizeLimit = 104857600;  // 100 MB

    // A closed log (the state InitRollingLogFile gives). Tests pass a clock of their own.
    explicit RollingLogFile(Clock clock = {});
    ~RollingLogFile();
    RollingLogFile(const RollingLogFile&) = delete;
    RollingLogFile& operator=(const RollingLogFile&) = delete;

    void DestroyInstance() { Close(); }
    // Once opened (even when the file failed to open) further calls answer true and change
    // nothing until Close. False when the file cannot be opened or the name is not a plain
    // file name.
    bool Open(const std::string& folder, const std::string& name, const std::string& extension,
              std::optional<int> rollPeriod = std::nullopt,
              std::optional<std::int64_t> sizeLimit = std::nullopt);
    void SetDeleteOldOnRoll(bool deleteOld);
    void Close();
    // Starts a new file when `now` lies in a later period or the size limit is reached.
    void Roll(std::time_t now);
    // Levels: 1 trace, 2-3 debug, 4-7 info, 8-15 warn, 16-31 error, 32-63 fatal; others refused.
    bool Write(int level, std::string_view text);

    std::string currentFileName() const;
    static const char* LevelName(int level);  // null when refused

  private:
    std::string FileNameAt(std::time_t when) const;
    void RollLocked(std::time_t now);

    Clock clock_;
    std::chrono::system_clock::time_point startTime_;
    mutable std::mutex lock_;
    int fd_ = -1;
    int rollPeriod_ = 0;
    std::int64_t sizeLimit_ = 0;
    std::time_t periodStart_ = 0;
    std::time_t lastRollTime_ = 0;
    std::string folder_, name_, extension_;  // the name pattern's parts; empty name: no pattern
    std::int64_t bytesWritten_ = 0;
    bool deleteOldOnRoll_ = false;
    std::string currentFileName_;
    bool opened_ = false;
};

// Local date and time as the launcher writes them: "%d年%d月%d日" followed by "%d时%d分%d秒",
// "%d时%d分" when the second is 0, "%d时" when minute and second are 0, nothing at midnight.
std::string ChineseDateTime(std::time_t when);

}  // namespace orvane
