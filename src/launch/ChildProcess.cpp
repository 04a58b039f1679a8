/*
 * All copies share one State holding the process, its three pipe ends, an eventfd used as a stop
 * signal, and the reader threads. Start closes any earlier run, then stores the new pipes and a
 * fresh eventfd under the lock. Every read polls both the pipe and the eventfd, so Close's write
 * to the eventfd wakes any reader that is blocked. Close then joins the readers outside the lock
 * and closes the descriptors. Window lookups and typing go through process-wide hooks, which are
 * copied out under their own mutex and then called.
 */
#include "launch/ChildProcess.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/process/Process.h"

namespace orvane {

namespace {

// Function-local statics exist from first use, whatever order static objects are initialized in.
std::mutex& HooksLock() {
    static std::mutex lock;
    return lock;
}
ChildWindowHooks& Hooks() {
    static ChildWindowHooks hooks;
    return hooks;
}

}  // namespace

void InstallChildWindowHooks(ChildWindowHooks hooks) {
    std::lock_guard<std::mutex> guard(HooksLock());
    // All hooks are replaced at once; leaving a field empty removes that hook.
    Hooks() = std::move(hooks);
}

struct ChildProcess::State {
    std::mutex lock;  // guards `process`, `startError`, the threads and the pipe ends
    std::optional<process::Process> process;
    std::string startError;
    process::UniqueFd input, output, error;
    process::UniqueFd wake;  // readable once Close asked the readers to stop
    std::thread stdoutReader, stderrReader;
    std::mutex endLock;
    std::condition_variable endChanged;
    // Counted under endLock, with endChanged notified at each decrement, so WaitForReaders can
    // sleep until it reaches zero.
    int readersRunning = 0;

    // One blocking read that Close can interrupt. Answers the bytes, "" at the end/stop/error.
    std::string ReadChunk(int fd, int maxBytes, bool& ended) {
        ended = false;
        // An invalid descriptor or a size that is zero or less counts as the end of the stream.
        if (fd < 0 || maxBytes <= 0) {
            ended = true;
            return {};
        }
        for (;;) {
            // A timeout of -1 blocks until the pipe or the stop signal is ready.
            pollfd watch[2] = {{fd, POLLIN, 0}, {wake.get(), POLLIN, 0}};
            if (::poll(watch, 2, -1) < 0) {
                if (errno == EINTR) continue;
                ended = true;
                return {};
            }
            // The stop signal wins over waiting data: nothing is read, and `ended` stays false, so
            // a reader loop leaves through Stopping.
            if (watch[1].revents != 0) return {};
            std::string buffer(static_cast<std::size_t>(maxBytes), '\0');
            const ssize_t count = ::read(fd, buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR) continue;
            // A count of 0 is end of file; read errors other than EINTR also end the stream.
            if (count <= 0) {
                ended = true;
                return {};
            }
            buffer.resize(static_cast<std::size_t>(count));
            return buffer;
        }
    }

    bool Stopping() {
        pollfd watch{wake.get(), POLLIN, 0};
        // Zero timeout: a check that does not block. Nothing reads the eventfd, so once signalled
        // every later check sees the stop.
        return ::poll(&watch, 1, 0) > 0;
    }

    // The readers hold the state too, so the last holder may be a reader ending its own loop:
    // it lets its own thread go; any other reader has already left its loop.
    ~State() {
        for (std::thread* reader : {&stdoutReader, &stderrReader}) {
            if (!reader->joinable()) continue;
            if (reader->get_id() == std::this_thread::get_id()) {
                // A thread cannot join itself, so a reader holding the last share detaches its own
                // thread instead.
                reader->detach();
            } else {
                reader->join();
            }
        }
    }
};

ChildProcess::ChildProcess() : state_(std::make_shared<State>()) {}

int ChildProcess::Start(const ArgumentList& commandLine, const std::string& workingFolder,
                        int /*showValue*/) {
    // Close stops the readers and closes the pipes but leaves an earlier child running; resetting
    // `process` below only drops its object.
    Close();  // a new start replaces the pipes of the last one
    process::StartOptions options;
    options.argv = commandLine;
    options.workingFolder = workingFolder;
    options.input = options.output = options.error = process::Stream::kPipe;
    std::string error;
    auto started = process::Process::Start(options, &error);
    std::lock_guard<std::mutex> guard(state_->lock);
    // Cleared before checking success, so after a failed start ProcessId answers 0 and IsRunning
    // false.
    state_->process.reset();
    state_->startError = error;
    if (!started) return 0;
    state_->input = std::move(started->Input());
    state_->output = std::move(started->Output());
    state_->error = std::move(started->Error());
    // The new eventfd's counter starts at 0, so it is not readable until Close writes to it.
    state_->wake.Reset(::eventfd(0, EFD_CLOEXEC));
    state_->process = std::move(started);
    return state_->process->Pid();
}

std::string ChildProcess::StartError() const {
    std::lock_guard<std::mutex> guard(state_->lock);
    return state_->startError;
}

void ChildProcess::WriteLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    std::lock_guard<std::mutex> guard(state_->lock);
    if (state_->input.valid()) {
        // One write call; the written count is not checked.
        [[maybe_unused]] const ssize_t written = ::write(state_->input.get(), line.data(), line.size());
    }
}

bool ChildProcess::TypeText(long window, std::string_view text) {
    if (window == 0) return false;
    // The hook is copied under HooksLock and called after the lock is released, so it runs without
    // the lock held.
    std::function<bool(long, std::string_view)> type;
    {
        std::lock_guard<std::mutex> guard(HooksLock());
        type = Hooks().typeText;
    }
    return type && type(window, text);
}

int ChildProcess::ProcessId() const {
    std::lock_guard<std::mutex> guard(state_->lock);
    return state_->process ? state_->process->Pid() : 0;
}

bool ChildProcess::IsRunning() {
    std::lock_guard<std::mutex> guard(state_->lock);
    return state_->process && state_->process->IsRunning();
}

long ChildProcess::MainWindow() {
    const int pid = ProcessId();
    std::function<long(int)> find;
    {
        std::lock_guard<std::mutex> guard(HooksLock());
        find = Hooks().mainWindow;
    }
    // 0 when there is no process or no mainWindow hook.
    return pid != 0 && find ? find(pid) : 0;
}

bool ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    std::optional<process::Process>* child = nullptr;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        if (!state_->process) return true;
        // A missing process counts as already ended.
        child = &state_->process;
    }
    // Process::WaitFor is thread-safe; the process itself is replaced only by Start on this thread.
    return (*child)->WaitFor(timeout);
}

std::optional<int> ChildProcess::ExitCode() {
    std::lock_guard<std::mutex> guard(state_->lock);
    return state_->process ? state_->process->ExitCode() : std::nullopt;
}

std::string ChildProcess::ReadStdout(int maxBytes) {
    bool ended = false;
    // Runs on the calling thread without the state lock and blocks until data arrives, the stream
    // ends or Close signals.
    const std::string chunk = state_->ReadChunk(state_->output.get(), maxBytes, ended);
    launchoutput::HandleChunk(false, chunk);
    return chunk;
}

std::string ChildProcess::ReadStderr(int maxBytes, OutputCallback callback) {
    // An empty callback keeps whatever stderr callback was set before.
    if (callback) launchoutput::SetStderrCallback(std::move(callback));
    bool ended = false;
    const std::string chunk = state_->ReadChunk(state_->error.get(), maxBytes, ended);
    launchoutput::HandleChunk(true, chunk);
    return chunk;
}

void ChildProcess::StartReaders(bool readStdout, bool readStderr) {
    std::lock_guard<std::mutex> guard(state_->lock);
    if (!state_->process) return;
    // Each reader holds its own share of the State, so the State outlives every ChildProcess copy
    // while a reader runs.
    auto loop = [state = state_](bool isError) {
        const int fd = isError ? state->error.get() : state->output.get();
        // Every chunk, even an empty one, is handed on; the loop ends at the end of the stream or
        // once the stop signal is seen.
        for (bool ended = false; !ended && !state->Stopping();) {
            launchoutput::HandleChunk(isError, state->ReadChunk(fd, 256, ended));
        }
        std::lock_guard<std::mutex> endGuard(state->endLock);
        --state->readersRunning;
        state->endChanged.notify_all();
    };
    // Counts go up before each thread starts, so WaitForReaders cannot see zero before a reader
    // has begun.
    std::lock_guard<std::mutex> endGuard(state_->endLock);
    // A stream that already has a reader thread does not get a second one.
    if (readStdout && !state_->stdoutReader.joinable()) {
        ++state_->readersRunning;
        state_->stdoutReader = std::thread(loop, false);
    }
    if (readStderr && !state_->stderrReader.joinable()) {
        ++state_->readersRunning;
        state_->stderrReader = std::thread(loop, true);
    }
}

bool ChildProcess::WaitForReaders(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> guard(state_->endLock);
    // True when every started reader has ended, and at once when none was started; false when the
    // timeout passes first.
    return state_->endChanged.wait_for(guard, timeout, [this] { return state_->readersRunning == 0; });
}

void ChildProcess::Close() {
    std::thread stdoutReader, stderrReader;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        if (state_->wake.valid()) {
            const std::uint64_t one = 1;
            // Writing an 8-byte 1 makes the eventfd readable, which wakes any poll in ReadChunk.
            [[maybe_unused]] const ssize_t written = ::write(state_->wake.get(), &one, sizeof one);
        }
        // The threads are moved out so they can be joined after the lock is released.
        stdoutReader = std::move(state_->stdoutReader);
        stderrReader = std::move(state_->stderrReader);
    }
    // Joined without the lock: a reader's callback may ask this object about the child.
    if (stdoutReader.joinable()) stdoutReader.join();
    if (stderrReader.joinable()) stderrReader.join();
    std::lock_guard<std::mutex> guard(state_->lock);
    // The descriptors are closed only after the readers have been joined, so no reader is still
    // polling them.
    state_->input.Reset();
    state_->output.Reset();
    state_->error.Reset();
    state_->wake.Reset();
}

}  // namespace orvane
