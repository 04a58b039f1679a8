// What the launch keeps of a game's output: the log name of the current launch, the bounded
// text of what the output readers read (childOutputText), the tail of the error output, the
// output callbacks and the one game-output log. Shared by the output readers (ChildProcess)
// and the launch (GameLaunch); every operation is thread-safe.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "launch/RollingLogFile.h"

namespace orvane {

// Receives one chunk of a game's output (UTF-8 as the game wrote it).
using OutputCallback = std::function<void(const std::string& chunk)>;

// The last lines of a stream: at most kMaxLines lines and kMaxBytes bytes are kept, so a game
// that runs for days does not grow the launcher's memory.
class OutputTail {
  public:
    static constexpr std::size_t kMaxLines = 2000;
    static constexpr std::size_t kMaxBytes = 512 * 1024;

    void Append(std::string_view chunk);
    void Clear();
    std::string Text() const;  // the kept lines, in order, as they were written
    std::string LastLines(std::size_t count) const;

  private:
    void TrimLocked();
    mutable std::mutex lock_;
    std::deque<std::string> lines_;  // the last one may still be open (no line end yet)
    std::size_t bytes_ = 0;
};

namespace launchoutput {

void Reset();  // empties the texts and the log name (callbacks stay)
void SetLogName(const std::string& name);
std::string LogName();
void SetStdoutCallback(OutputCallback callback);
void SetStderrCallback(OutputCallback callback);
OutputTail& ChildOutputText();
OutputTail& ErrorTail();
RollingLogFile& GameLog();
// One chunk read from the game: kept, logged (level 2 output, level 5 errors) when a log name
// is set, and handed to the stream's callback. Empty chunks do nothing.
void HandleChunk(bool isError, const std::string& chunk);

}  // namespace launchoutput
}  // namespace orvane
