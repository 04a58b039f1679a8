// Starting programs: an argument vector (never a shell), the working folder set in the child
// only (the launcher never changes its own), pipes that no other child inherits, and children
// that never stay zombies.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::process {

// An owned file descriptor.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd() { Reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Release();
    void Reset(int fd = -1);

  private:
    int fd_ = -1;
};

enum class Stream { kNull, kPipe, kStdoutPipe /* standard error only: share the output pipe */ };

struct StartOptions {
    std::vector<std::string> argv;  // argv[0] is the program's path (no search of PATH)
    std::string workingFolder;      // empty: the launcher's current folder
    Stream input = Stream::kNull;
    Stream output = Stream::kNull;
    Stream error = Stream::kNull;
};

// A started child. When the object goes while the child still runs, the child is left running
// and a background waiter reaps it when it ends.
class Process {
  public:
    // nullopt when the system refused the start; `error` then says why.
    static std::optional<Process> Start(const StartOptions& options, std::string* error = nullptr);

    Process(Process&&) noexcept;
    Process& operator=(Process&&) noexcept;
    ~Process();

    pid_t Pid() const;
    // Whether the child still runs (reaps it when it has ended). Thread-safe.
    bool IsRunning();
    // Waits up to `timeout` for the child to end; true when it has ended. Thread-safe.
    bool WaitFor(std::chrono::milliseconds timeout);
    // The exit code once the child has ended (128 + the signal number for a killed child).
    std::optional<int> ExitCode();
    // Sends a signal (the child must not have been reaped).
    bool Signal(int signalNumber);

    // The launcher's ends of the pipes asked for; each may be taken (moved out) once.
    UniqueFd& Input();
    UniqueFd& Output();
    UniqueFd& Error();

  private:
    struct State;
    explicit Process(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

// Reads one pipe on a thread of its own and hands every chunk (at most `chunkSize` bytes, in
// the order read) to `onChunk`, then calls `onEnd` once at the end of the stream. Stop() ends
// the thread promptly even while the writer keeps the pipe open; the destructor stops it.
class PipeReader {
  public:
    PipeReader(UniqueFd fd, std::function<void(std::string_view chunk)> onChunk,
               std::function<void()> onEnd = {}, std::size_t chunkSize = 4096);
    ~PipeReader();
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;

    void Stop();
    bool Finished() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Reads what the pipe holds, waiting up to `timeout` for something to arrive. Answers the bytes
// read ("" when none arrived in time) and sets `ended` at the end of the stream.
std::string ReadAvailable(int fd, std::chrono::milliseconds timeout, bool& ended);

}  // namespace orvane::process
