/*
 * Starts child processes with posix_spawnp and waits for them. EnvironmentWith builds a full
 * "NAME=value" environment from the test's own plus changes. Spawn runs a long-lived child in its
 * own process group, appends its output to a log and can hand it a descriptor as 3. WaitForChild
 * and StopChild poll and reap that child. RunTool runs a short tool to its end and collects its
 * standard output through a pipe.
 */
#include "Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace orvane::e2e {
namespace {

// A line without '=' counts as a name in full.
std::string NameOf(const std::string& line) {
    return line.substr(0, line.find('='));
}

std::vector<char*> Pointers(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    // The pointers point into the strings themselves, so the string vector must stay alive and
    // unchanged until the spawn call has returned.
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    // The trailing null ends the list, as argv and envp require.
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

Environment EnvironmentWith(const Environment& changes) {
    auto changedLater = [&](std::size_t index) {
        for (std::size_t later = index + 1; later < changes.size(); ++later)
            if (NameOf(changes[later]) == NameOf(changes[index])) return true;
        return false;
    };
    Environment result;
    // Drops every inherited entry whose name any change sets, so a change replaces that entry
    // rather than duplicating it.
    for (char** line = environ; *line; ++line) {
        const std::string text = *line;
        bool replaced = false;
        for (const std::string& change : changes) replaced = replaced || NameOf(change) == NameOf(text);
        if (!replaced) result.push_back(text);
    }
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (!changedLater(i)) result.push_back(changes[i]);
    return result;
}

std::optional<pid_t> Spawn(const SpawnOptions& options) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = options.logPath.empty() ? "/dev/null" : options.logPath;
    // The descriptor actions run in order. Standard input comes from /dev/null, and standard
    // output is opened on the log in append mode so restarts add to it. Standard error is then
    // made a copy of standard output.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // dup2 onto 3 leaves the copy without close-on-exec, so the child inherits it even when the
    // source descriptor has that flag set.
    if (options.passFd >= 0) posix_spawn_file_actions_adddup2(&actions, options.passFd, 3);
    // A new process group, so a test's stop reaches nothing else.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 together with POSIX_SPAWN_SETPGROUP makes the child the leader of a new group named
    // by its own pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv = Pointers(options.argv);
    std::vector<char*> env = Pointers(options.environment);
    pid_t pid = 0;
    // posix_spawnp answers with an error number instead of setting errno; any nonzero value means
    // no child was started.
    const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed) return std::nullopt;
    return pid;
}

std::optional<int> WaitForChild(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs. A negative value, as for a pid that is not
        // this process's child, ends the wait at once.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (done < 0) return std::nullopt;
        // The deadline is checked only after the first look, so even a zero timeout checks the
        // child once.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void StopChild(pid_t pid, std::chrono::milliseconds grace) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // When the child is reaped within the grace time, no SIGKILL is sent.
    if (WaitForChild(pid, grace)) return;
    kill(pid, SIGKILL);
    // The status is not needed; this wait only reaps the killed child.
    WaitForChild(pid, std::chrono::seconds(5));
}

std::optional<std::string> RunTool(const std::vector<std::string>& argv, const Environment& environment) {
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the tool, except the copy made into its standard
    // output. The read below therefore sees end-of-file once the tool exits.
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> env = Pointers(environment);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end before reading; while it stayed open, read would never see
    // end-of-file.
    close(fds[1]);
    std::string output;
    if (!failed) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, std::size_t(got));
    }
    close(fds[0]);
    if (failed) return std::nullopt;
    int status = 0;
    // The tool is reaped only after the pipe is drained, so a tool that writes more than the pipe
    // holds is not left blocked. A nonzero exit or an end by signal gives nullopt even when output
    // was read.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

}  // namespace orvane::e2e
