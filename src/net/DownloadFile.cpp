#include "net/DownloadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>

#include "launch/LauncherUtils.h"
#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"
#include "platform/http/Transport.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

namespace orvane {
namespace {

constexpr const char* kPartialSuffix = ".vlcc";
constexpr int kRenameAttempts = 3;

// The partial file, opened when the answer's status says its body is the file.
class PartialFile {
  public:
    explicit PartialFile(std::string path) : path_(std::move(path)) {}
    ~PartialFile() { Close(); }
    bool Open(bool append) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
        return fd_ >= 0;
    }
    bool Write(const std::uint8_t* data, std::size_t size) {
        while (size > 0) {
            ssize_t written = ::write(fd_, data, size);
            if (written <= 0) return false;
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }
    // No fsync per file: downloads come by the thousand (assets) and a sync costs more than
    // the transfer; the partial name keeps an unfinished file from ever passing as the target.
    bool Finish() { return fd_ >= 0 && Close(); }
    bool Close() {
        if (fd_ < 0) return true;
        bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return closed;
    }
    bool opened() const { return fd_ >= 0; }

  private:
    std::string path_;
    int fd_ = -1;
};

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// "bytes <start>-<end>/<total>": the start, or -1.
std::int64_t ContentRangeStart(const std::string& value) {
    std::string_view text = value;
    if (!text.starts_with("bytes ")) return -1;
    text.remove_prefix(6);
    auto start = text::ParseInt64(text.substr(0, text.find('-')));
    return start ? *start : -1;
}

std::vector<std::string> RequestHeaderLines(std::int64_t offset, bool resume, bool mozillaAgent) {
    std::vector<std::string> lines = {
        "Accept: */*",
        "Accept-Language: zh-cn",
        // The body is stored as it comes: ask for it unencoded.
        "Accept-Encoding: identity",
        mozillaAgent
            ? "User-Agent: Mozilla/5.0(compatible; MSIE 6.0; Windows NT 5.0; MyIE2; .NET CLR 1.1.4322)"
            : "User-Agent: VL/2.6.328Zy/5.9",
    };
    if (resume) lines.push_back("Range:bytes=" + std::to_string(offset) + "-");
    return lines;
}

std::mutex& LimitsMutex() {
    static std::mutex mutex;
    return mutex;
}

DownloadLimits& Limits() {
    static DownloadLimits limits;
    return limits;
}

// The whole transfer's deadline for `remaining` bytes (negative: not known).
long DeadlineMs(const DownloadLimits& limits, std::int64_t remaining) {
    using namespace std::chrono;
    if (remaining < 0) return static_cast<long>(limits.unknownSizeDeadline.count());
    const std::int64_t rate = std::max<std::int64_t>(limits.slowestBytesPerSecond, 1);
    const std::int64_t ms =
        limits.deadlineSlack.count() + remaining / rate * 1000 + remaining % rate * 1000 / rate;
    return static_cast<long>(std::min<std::int64_t>(ms, std::numeric_limits<long>::max()));
}

bool Matches(const std::string& path, const DownloadExpectation& expected) {
    if (expected.size >= 0) {
        auto size = files::FileSize(path);
        if (!size || static_cast<std::int64_t>(*size) != expected.size) return false;
    }
    if (crypto::IsSha1Hex(expected.sha1)) {
        auto sha1 = crypto::Sha1OfFile(path);
        if (!sha1 || *sha1 != text::AsciiLowerCopy(expected.sha1)) return false;
    }
    return true;
}

}  // namespace

DownloadLimits GetDownloadLimits() {
    std::lock_guard lock(LimitsMutex());
    return Limits();
}

void SetDownloadLimits(const DownloadLimits& limits) {
    std::lock_guard lock(LimitsMutex());
    Limits() = limits;
}

std::uint8_t DownloadFile(const std::string& url, const std::string& target,
                          const DownloadProgressCallback& progress, std::optional<int> startOffset,
                          std::optional<std::string> userAgentSelector, const DownloadExpectation& expected) {
    const std::string partialPath = target + kPartialSuffix;
    // Resuming needs the partial file to hold exactly the bytes before the offset; otherwise
    // the download starts over (appending to a missing or different file would corrupt it).
    std::int64_t offset = startOffset.value_or(0);
    const bool resume =
        startOffset && offset > 0 && files::FileSize(partialPath) == static_cast<std::uintmax_t>(offset);
    if (!resume) offset = 0;
    const bool mozillaAgent = userAgentSelector && !userAgentSelector->empty();

    PartialFile partial(partialPath);
    std::uint8_t failure = kDownloadDone;
    std::int64_t total = 0, done = offset, elapsed = 10, started = 0;

    http::Request request;
    request.url = url;
    request.headerLines = RequestHeaderLines(offset, resume, mozillaAgent);
    request.connectTimeoutMs = 30000;
    request.lowSpeedBytes = 1;
    request.lowSpeedSeconds = 30;
    const DownloadLimits limits = GetDownloadLimits();
    const bool sizeKnown = expected.size >= 0;
    request.totalTimeoutMs =
        DeadlineMs(limits, sizeKnown ? std::max<std::int64_t>(expected.size - offset, 0) : -1);
    request.onHeaders = [&](long status, const std::string& block) {
        bool appending = resume && status == 206 &&
                         ContentRangeStart(http::HeaderFromBlock(block, "Content-Range")) == offset;
        if (status != 200 && !appending) {  // an error page is never stored as the file
            failure = kDownloadOpenFailed;
            return false;
        }
        if (!appending) offset = done = 0;  // a server that ignores Range sends the whole file
        if (!partial.Open(appending)) {
            failure = kDownloadFileFailed;
            return false;
        }
        auto length = text::ParseInt64(http::HeaderFromBlock(block, "Content-Length"));
        total = (length ? *length : 0) + offset;
        if (!sizeKnown && total > limits.maxUnknownSize) {
            failure = kDownloadReadFailed;
            return false;
        }
        started = NowMs();
        return true;
    };
    request.onBody = [&](const std::uint8_t* data, std::size_t size) {
        // A body that outgrows the size the metadata gives is not the file, and one without
        // metadata may not pass the cap: stop it at once instead of filling the disk with it.
        const std::int64_t allowed = sizeKnown ? expected.size : limits.maxUnknownSize;
        if (done + static_cast<std::int64_t>(size) > allowed) {
            failure = kDownloadReadFailed;
            return false;
        }
        if (!partial.Write(data, size)) {
            failure = kDownloadFileFailed;
            return false;
        }
        done += static_cast<std::int64_t>(size);
        elapsed = NowMs() - started;
        if (elapsed == 0) elapsed = 10;
        if (progress) progress(total, done, elapsed, done - offset, 0);
        return true;
    };

    http::Response response = http::Perform(request);
    if (failure == kDownloadReadFailed) {
        partial.Close();
        ::unlink(partialPath.c_str());
    }
    if (failure != kDownloadDone) return failure;
    if (!response.ok()) {
        if (response.failure == http::Failure::ReadFailed)
            return kDownloadReadFailed;  // the partial file stays
        return kDownloadOpenFailed;
    }
    if (!partial.opened() && !partial.Open(false)) return kDownloadFileFailed;
    if (progress) progress(total, done, elapsed, done - offset, 1);
    if (!partial.Finish()) return kDownloadFileFailed;
    if (!Matches(partialPath, expected)) {
        ::unlink(partialPath.c_str());
        return kDownloadReadFailed;
    }
    for (int attempt = 0; attempt < kRenameAttempts; ++attempt)
        if (::rename(partialPath.c_str(), target.c_str()) == 0) return kDownloadDone;
    return kDownloadFileFailed;
}

void InstallDownloadService() {
    LauncherUtils::SetDownloadRoutine(&DownloadFile);
}

}  // namespace orvane
