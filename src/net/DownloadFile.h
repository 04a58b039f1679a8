// Downloads one address into one file through a partial file (target + ".vlcc") that takes
// the target name only once the answer is complete and checked.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "launch/LauncherUtils.h"

namespace orvane {

enum DownloadResult : std::uint8_t {
    kDownloadDone = 0,
    kDownloadReadFailed = 252,  // the connection broke off, or the bytes do not match their metadata
    kDownloadFileFailed = 253,  // the partial file could not be opened, written or renamed
    kDownloadOpenFailed = 254,  // the address could not be opened, or answered with an error status
    kDownloadNoSession = 255,   // no session could be opened
};

// Downloads `url` into `target`: the work behind LauncherUtils::DownloadFile, with its arguments.
std::uint8_t DownloadFile(const std::string& url, const std::string& target,
                          const DownloadProgressCallback& progress = {},
                          std::optional<int> startOffset = std::nullopt,
                          std::optional<std::string> userAgentSelector = std::nullopt,
                          const DownloadExpectation& expected = {});

// Makes LauncherUtils::DownloadFile download through DownloadFile. The program calls it once at
// start-up, before any thread downloads; calling it again changes nothing.
void InstallDownloadService();

// What a download may take when the server misbehaves: one setting for the whole program.
struct DownloadLimits {
    // A download whose size the caller doesn't know stops here (the file length, counting a
    // resumed part) and its partial file goes: a server can stream without end.
    std::int64_t maxUnknownSize = std::int64_t{1} << 30;
    // A download of a known size must end within the time its remaining bytes take at this
    // rate, plus the slack; one of unknown size within the fixed deadline. Below this rate a
    // download is of no use to anybody, and a server that sends a byte now and then would
    // otherwise hold it for ever.
    std::int64_t slowestBytesPerSecond = 1024;
    std::chrono::milliseconds deadlineSlack = std::chrono::minutes(2);
    std::chrono::milliseconds unknownSizeDeadline = std::chrono::hours(1);
};

DownloadLimits GetDownloadLimits();
void SetDownloadLimits(const DownloadLimits& limits);

}  // namespace orvane
