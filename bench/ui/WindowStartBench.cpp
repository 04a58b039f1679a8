// Cold start to the first presented 800 x 430 frame: the toolkit (start-up, runtime, default
// theme, attached main-window configuration) against a bare Xlib + Cairo program, each run as
// its own process on the same X server. Run under xvfb-run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

extern char** environ;

namespace {

void RunProgram(benchmark::State& state, const char* path) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X server (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(path), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, path, nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}

void BM_ToolkitWindowStart(benchmark::State& state) {
    RunProgram(state, ORVANE_TOOLKIT_START);
}
void BM_BareXlibCairoStart(benchmark::State& state) {
    RunProgram(state, ORVANE_BARE_START);
}

BENCHMARK(BM_BareXlibCairoStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_ToolkitWindowStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
