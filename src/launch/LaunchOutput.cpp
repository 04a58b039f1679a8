/*
 * Keeps bounded tails of a game's output and hands each chunk read to them, the game log and the
 * stream callbacks. OutputTail splits appended text into line entries, the last of which may still
 * be open, and drops the oldest entries once its line or byte limit is passed, each tail under its
 * own mutex. The launchoutput functions share one function-local static state. HandleChunk fills
 * the tails, then copies the log name and callback under the shared lock and calls them after
 * releasing it, so a callback can call LogName or the setters without blocking on that
 * non-recursive mutex.
 */
#include "launch/LaunchOutput.h"

#include "launch/FolderRoutines.h"

namespace orvane {

void OutputTail::Append(std::string_view chunk) {
    std::lock_guard<std::mutex> guard(lock_);
    while (!chunk.empty()) {
        // A new entry opens only after a line end, so a line that arrives split across two chunks
        // joins into one entry.
        if (lines_.empty() || (!lines_.back().empty() && lines_.back().back() == '\n')) lines_.emplace_back();
        const std::size_t end = chunk.find('\n');
        const std::size_t take = end == std::string_view::npos ? chunk.size() : end + 1;
        lines_.back().append(chunk.substr(0, take));
        bytes_ += take;
        chunk.remove_prefix(take);
        // Trimming after each piece keeps the deque from growing past its limits while one large
        // chunk is split.
        TrimLocked();
    }
}

void OutputTail::TrimLocked() {
    // The loop never drops the last entry, so a single line can still be over kMaxBytes; the step
    // below shortens it.
    while (lines_.size() > 1 && (lines_.size() > kMaxLines || bytes_ > kMaxBytes)) {
        bytes_ -= lines_.front().size();
        lines_.pop_front();
    }
    // A 600 KiB line with no line end keeps only its last 524288 bytes, and bytes_ becomes that
    // size.
    if (bytes_ > kMaxBytes && lines_.size() == 1) {  // one endless line: keep its end
        std::string& only = lines_.front();
        only.erase(0, only.size() - kMaxBytes);
        bytes_ = only.size();
    }
}

void OutputTail::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    lines_.clear();
    bytes_ = 0;
}

std::string OutputTail::Text() const {
    std::lock_guard<std::mutex> guard(lock_);
    std::string text;
    for (const auto& line : lines_) text += line;
    return text;
}

std::string OutputTail::LastLines(std::size_t count) const {
    std::lock_guard<std::mutex> guard(lock_);
    std::string text;
    // A count above the number of entries gives every entry; a count of 0 gives an empty text. An
    // open last line counts as one.
    const std::size_t first = lines_.size() > count ? lines_.size() - count : 0;
    for (std::size_t i = first; i < lines_.size(); ++i) text += lines_[i];
    return text;
}

namespace launchoutput {
namespace {

struct Shared {
    std::mutex lock;
    std::string logName;
    OutputCallback stdoutCallback, stderrCallback;
    OutputTail output, errors;
    RollingLogFile log;
};

Shared& State() {
    static Shared shared;
    return shared;
}

}  // namespace

void Reset() {
    Shared& s = State();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.logName.clear();
    }
    s.output.Clear();
    s.errors.Clear();
}

void SetLogName(const std::string& name) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().logName = name;
}

std::string LogName() {
    std::lock_guard<std::mutex> guard(State().lock);
    return State().logName;
}

void SetStdoutCallback(OutputCallback callback) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().stdoutCallback = std::move(callback);
}

void SetStderrCallback(OutputCallback callback) {
    std::lock_guard<std::mutex> guard(State().lock);
    State().stderrCallback = std::move(callback);
}

OutputTail& ChildOutputText() {
    return State().output;
}
OutputTail& ErrorTail() {
    return State().errors;
}
RollingLogFile& GameLog() {
    return State().log;
}

void HandleChunk(bool isError, const std::string& chunk) {
    if (chunk.empty()) return;
    Shared& s = State();
    s.output.Append(chunk);
    if (isError) s.errors.Append(chunk);
    PumpIfInput();
    std::string logName;
    OutputCallback callback;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        logName = s.logName;
        callback = isError ? s.stderrCallback : s.stdoutCallback;
    }
    if (!logName.empty()) s.log.Write(isError ? 5 : 2, chunk);
    if (callback) callback(chunk);
}

}  // namespace launchoutput
}  // namespace orvane
