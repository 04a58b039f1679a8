// Cold start to the first presented 800 x 430 frame: the toolkit (start-up, runtime, default
// theme, attached main-window configuration) against a bare Xlib + Cairo program, each run as
// its own process on the same X server. Run under xvfb-run.
//
// Each program writes a byte to the descriptor ORVANE_FRAME_FD names once the server has its
// frame; the clock stops there, so the teardown of a larger process is not counted as its start.
// The whole run to the program's exit is reported beside it as exit_ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrameFd = 3;

std::vector<char*> EnvironmentWithFrameFd(std::vector<std::string>& lines) {
    for (char** line = environ; *line; ++line) lines.emplace_back(*line);
    lines.push_back("ORVANE_FRAME_FD=" + std::to_string(kFrameFd));
    std::vector<char*> envp;
    for (std::string& line : lines) envp.push_back(line.data());
    envp.push_back(nullptr);
    return envp;
}

void RunProgram(benchmark::State& state, const char* path) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X server (run under xvfb-run)");
        return;
    }
    std::vector<std::string> lines;
    std::vector<char*> envp = EnvironmentWithFrameFd(lines);
    double exitSeconds = 0;
    for (auto _ : state) {
        int frame[2];
        if (pipe2(frame, O_CLOEXEC) != 0) return state.SkipWithError("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy made at the spawn is not closed on exec, unlike the pipe's own ends.
        posix_spawn_file_actions_adddup2(&actions, frame[1], kFrameFd);
        char* argv[] = {const_cast<char*>(path), nullptr};
        pid_t pid = 0;
        const auto started = Clock::now();
        const int failed = posix_spawn(&pid, path, &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(frame[1]);
        if (failed) {
            close(frame[0]);
            return state.SkipWithError("cannot start the program");
        }
        // A program that ends without the byte (end of file) counts to its exit.
        char byte = 0;
        const bool signalled = read(frame[0], &byte, 1) == 1;
        const auto framed = Clock::now();
        close(frame[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        const auto exited = Clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the program failed");
        state.SetIterationTime(
            std::chrono::duration<double>((signalled ? framed : exited) - started).count());
        exitSeconds += std::chrono::duration<double>(exited - started).count();
    }
    state.counters["exit_ms"] =
        1000 * exitSeconds / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_ToolkitWindowStart(benchmark::State& state) {
    RunProgram(state, ORVANE_TOOLKIT_START);
}
void BM_BareXlibCairoStart(benchmark::State& state) {
    RunProgram(state, ORVANE_BARE_START);
}

BENCHMARK(BM_BareXlibCairoStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_ToolkitWindowStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
