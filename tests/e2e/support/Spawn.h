// Starting the programs an end-to-end test drives: with an environment of its own, the output
// in a log file, and small tools whose output is read back.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace orvane::e2e {

using Environment = std::vector<std::string>;  // "NAME=value" lines

// The test's own environment with `changes` applied ("NAME=value" replaces or adds NAME; of two
// changes of one name the later wins, so a test's own value replaces the harness's default).
Environment EnvironmentWith(const Environment& changes);

struct SpawnOptions {
    std::vector<std::string> argv;  // argv[0] is searched on PATH
    Environment environment;
    std::string logPath;  // standard output and error appended here; empty: /dev/null
    int passFd = -1;      // handed to the child as descriptor 3
};
// The child's process id; nullopt when it could not be started.
std::optional<pid_t> Spawn(const SpawnOptions& options);

// Waits up to `timeout` for the child to end; its wait status, nullopt when it still runs.
std::optional<int> WaitForChild(pid_t pid, std::chrono::milliseconds timeout);
// SIGTERM, then SIGKILL after `grace`; reaps the child.
void StopChild(pid_t pid, std::chrono::milliseconds grace = std::chrono::seconds(5));

// Runs a tool to its end and answers what it printed on standard output; nullopt when it could
// not be started or ended with an error.
std::optional<std::string> RunTool(const std::vector<std::string>& argv, const Environment& environment);

}  // namespace orvane::e2e
