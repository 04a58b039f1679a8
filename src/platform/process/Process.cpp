/*
 * Starts children with posix_spawn and tracks each through a shared State that holds the pid, an
 * optional pidfd, the launcher's pipe ends and the exit code, guarded by one mutex. Start makes
 * close-on-exec pipes, maps them onto the child's standard streams through file actions and resets
 * the child's signal handling. Every later query goes through PollExitLocked, so whichever call
 * first sees the end reaps the child, once. PipeReader runs a thread that polls its pipe together
 * with an eventfd, so Stop can wake and join it while the pipe stays open; ReadAvailable is a
 * single poll and read bounded by a timeout.
 */
#include "platform/process/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

// Handed to posix_spawn so the child inherits the launcher's environment unchanged.
extern char** environ;

namespace orvane::process {

// ---- UniqueFd ----

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Takes the other's descriptor first; Reset then closes the one held so far.
    if (this != &other) Reset(other.Release());
    return *this;
}

// Hands the descriptor back unclosed and leaves this object holding -1.
int UniqueFd::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// Closes any held descriptor before taking `fd`; the default -1 just closes.
void UniqueFd::Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

// ---- Process ----

struct Process::State {
    pid_t pid = 0;
    UniqueFd pidfd;  // readable once the child has ended (absent on kernels without pidfd_open)
    std::mutex lock;
    bool reaped = false;
    int exitCode = 0;
    UniqueFd input, output, error;

    // Reaps the child when it has ended; answers whether it has. Caller holds `lock`.
    bool PollExitLocked() {
        if (reaped) return true;
        int status = 0;
        // With WNOHANG, 0 means still running; any other answer, including -1 from a failed wait,
        // counts as ended.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == 0) return false;
        reaped = true;
        if (done == pid) {
            // Without WUNTRACED only an exit or a signal ends the wait: exit(3) gives 3, a SIGKILL
            // (9) gives 137.
            exitCode =
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        } else {
            exitCode = -1;  // not our child any more (someone else reaped it)
        }
        return true;
    }

    ~State() {
        if (!reaped && pid > 0) {
            // The child outlives this object: a waiter reaps it when it ends, so no zombie stays.
            std::thread([child = pid] {
                int status = 0;
                while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        }
    }
};

namespace {

// Pairs init with destroy so every early return from Start releases the spawn actions and
// attributes.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnActions() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnActions() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

// Close-on-exec keeps both ends out of every child; the dup2 in the file actions clears it on the
// child's copy at 0, 1 or 2.
bool MakePipe(UniqueFd& readEnd, UniqueFd& writeEnd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    readEnd.Reset(fds[0]);
    writeEnd.Reset(fds[1]);
    return true;
}

// Answers -1 when the build has no pidfd_open or the kernel refuses it; WaitFor then falls back to
// short sleeps.
int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(fd);
    }
#endif
    return -1;
}

void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

}  // namespace

std::optional<Process> Process::Start(const StartOptions& options, std::string* error) {
    if (options.argv.empty() || options.argv[0].empty()) {
        SetError(error, "no program given");
        return std::nullopt;
    }
    // Pipe ends made before any failing return below are closed by their UniqueFd destructors; a
    // State whose pid stays 0 starts no waiter.
    auto state = std::make_shared<State>();
    SpawnActions spawn;
    // Pipe ends the child gets; they are closed here once it has them.
    UniqueFd childIn, childOut, childErr;
    // Short-circuits: the first pipe that fails stops the rest, and errno still holds pipe2's
    // reason.
    if ((options.input == Stream::kPipe && !MakePipe(childIn, state->input)) ||
        (options.output == Stream::kPipe && !MakePipe(state->output, childOut)) ||
        (options.error == Stream::kPipe && !MakePipe(state->error, childErr))) {
        SetError(error, std::string("cannot make a pipe: ") + std::strerror(errno));
        return std::nullopt;
    }

    auto* actions = &spawn.actions;
    if (childIn.valid()) {
        posix_spawn_file_actions_adddup2(actions, childIn.get(), STDIN_FILENO);
    } else {
        // Streams not piped are bound to /dev/null rather than inherited from the launcher.
        posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    if (childOut.valid()) {
        posix_spawn_file_actions_adddup2(actions, childOut.get(), STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (childErr.valid()) {
        posix_spawn_file_actions_adddup2(actions, childErr.get(), STDERR_FILENO);
    } else if (options.error == Stream::kStdoutPipe && childOut.valid()) {
        posix_spawn_file_actions_adddup2(actions, STDOUT_FILENO, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (!options.workingFolder.empty()) {
        posix_spawn_file_actions_addchdir_np(actions, options.workingFolder.c_str());
    }
    // The child starts with default signal handling and nothing blocked, whatever the launcher set.
    sigset_t empty, all;
    sigemptyset(&empty);
    sigfillset(&all);
    // These two cannot have their handling changed, so they are left out of the set reset to
    // default.
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&spawn.attributes, &empty);
    posix_spawnattr_setsigdefault(&spawn.attributes, &all);
    posix_spawnattr_setflags(&spawn.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    // The pointers stay valid for the call because `options` outlives it; posix_spawn takes char*
    // const[] but writes nothing through them.
    for (const auto& argument : options.argv) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn answers an error number instead of setting errno, hence strerror(result).
    const int result = ::posix_spawn(&pid, argv[0], actions, &spawn.attributes, argv.data(), environ);
    if (result != 0) {
        SetError(error, std::strerror(result));
        return std::nullopt;
    }
    state->pid = pid;
    // An unavailable pidfd is stored as -1, which valid() reports as absent.
    state->pidfd.Reset(OpenPidFd(pid));
    // Returning closes childIn, childOut and childErr here, so once the child closes its copies a
    // reader of the launcher's end sees end of stream.
    return Process(std::move(state));
}

Process::Process(std::shared_ptr<State> state) : state_(std::move(state)) {}
Process::Process(Process&&) noexcept = default;
Process& Process::operator=(Process&&) noexcept = default;
Process::~Process() = default;

pid_t Process::Pid() const {
    return state_->pid;
}

bool Process::IsRunning() {
    std::lock_guard<std::mutex> guard(state_->lock);
    return !state_->PollExitLocked();
}

// The lock is dropped while waiting so other threads can query; the poll result is ignored because
// the loop rechecks. Without a pidfd a 25 ms timeout checks at about 0, 10 and 20 ms, sleeps 5 ms,
// checks once more, then answers false.
bool Process::WaitFor(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(state_->lock);
            if (state_->PollExitLocked()) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (state_->pidfd.valid()) {
            pollfd watch{state_->pidfd.get(), POLLIN, 0};
            ::poll(&watch, 1, static_cast<int>(left.count()));
        } else {
            std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
        }
    }
}

std::optional<int> Process::ExitCode() {
    std::lock_guard<std::mutex> guard(state_->lock);
    if (!state_->PollExitLocked()) return std::nullopt;
    return state_->exitCode;
}

bool Process::Signal(int signalNumber) {
    std::lock_guard<std::mutex> guard(state_->lock);
    // Refusing once reaped keeps a reused pid from being signalled; the lock keeps another call
    // from reaping in between.
    return !state_->reaped && ::kill(state_->pid, signalNumber) == 0;
}

// Returns a reference so the caller can move the end out; the State then keeps an invalid
// descriptor.
UniqueFd& Process::Input() {
    return state_->input;
}
UniqueFd& Process::Output() {
    return state_->output;
}
UniqueFd& Process::Error() {
    return state_->error;
}

// ---- PipeReader ----

struct PipeReader::State {
    UniqueFd fd;
    UniqueFd wake;  // an eventfd: readable once Stop() asked the thread to end
    std::function<void(std::string_view)> onChunk;
    std::function<void()> onEnd;
    std::size_t chunkSize;
    std::atomic<bool> finished{false};
    std::thread thread;

    void Run() {
        std::string buffer(chunkSize, '\0');
        for (;;) {
            pollfd watch[2] = {{fd.get(), POLLIN, 0}, {wake.get(), POLLIN, 0}};
            // Waits without limit; any poll error other than EINTR ends the thread without calling
            // onEnd.
            if (::poll(watch, 2, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            // The wake is checked before reading, so Stop wins even while data is pending.
            if (watch[1].revents != 0) break;
            const ssize_t count = ::read(fd.get(), buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR) continue;
            // Zero is end of stream; a read error other than EINTR is treated the same and also
            // calls onEnd.
            if (count <= 0) {
                if (onEnd) onEnd();
                break;
            }
            onChunk(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        }
        // Set on every way out of the loop, Stop included.
        finished = true;
    }
};

// The thread gets a raw pointer, which stays valid because the destructor joins it through Stop
// before state_ is freed; it starts only after every field is set, and a chunkSize of 0 becomes 1.
PipeReader::PipeReader(UniqueFd fd, std::function<void(std::string_view)> onChunk,
                       std::function<void()> onEnd, std::size_t chunkSize)
    : state_(std::make_unique<State>()) {
    state_->fd = std::move(fd);
    state_->wake.Reset(::eventfd(0, EFD_CLOEXEC));
    state_->onChunk = std::move(onChunk);
    state_->onEnd = std::move(onEnd);
    state_->chunkSize = chunkSize == 0 ? 1 : chunkSize;
    state_->thread = std::thread([state = state_.get()] { state->Run(); });
}

PipeReader::~PipeReader() {
    Stop();
}

void PipeReader::Stop() {
    // After the first join the thread is no longer joinable, so a second Stop and the destructor
    // return at once.
    if (!state_->thread.joinable()) return;
    const std::uint64_t one = 1;
    // Adding 1 to the eventfd makes it readable, which ends the thread's poll.
    [[maybe_unused]] const ssize_t written = ::write(state_->wake.get(), &one, sizeof one);
    state_->thread.join();
}

bool PipeReader::Finished() const {
    return state_->finished;
}

std::string ReadAvailable(int fd, std::chrono::milliseconds timeout, bool& ended) {
    ended = false;
    pollfd watch{fd, POLLIN, 0};
    // A timeout of 0 only looks; a poll error or timeout answers "" with `ended` left false.
    const int ready = ::poll(&watch, 1, static_cast<int>(timeout.count()));
    if (ready <= 0) return {};
    char buffer[65536];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    // A hang-up makes poll ready and read answer 0, which sets `ended`; a read broken by EINTR
    // does not.
    if (count <= 0) {
        ended = count == 0 || errno != EINTR;
        return {};
    }
    return std::string(buffer, static_cast<std::size_t>(count));
}

}  // namespace orvane::process
