// Cold start of the launcher to its first presented frame, and its resident memory then and once
// its start-up tasks are over (the window usable, the built-in background shown), against the
// bare Xlib + Cairo program that maps and paints one 800 x 430 window, each started as its own
// process on the same X server. Run under xvfb-run.
//
// ORVANE_BENCH_PROGRAM names another build of the launcher to measure (an A/B comparison in one
// run); left out, the one built beside this benchmark.
//
// The first frame is read off the server: a block of the screen where the window's middle
// appears, watched from before the launcher starts until it changes. The programs run on the
// processors the benchmark was given (`taskset`); the benchmark watches from the others, so its
// polling takes no time from the start it measures. The first answer to a control-dump request
// (sent as soon as the launcher listens; a frame still due is presented before it) is reported
// beside it as dump_ms: it also waits for what the start-up threads queued for the window
// meanwhile.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/Files.h"

// Last: Xlib defines plain macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> ProgramEnvironment(const std::string& root) {
    std::vector<std::string> env;
    for (char** line = environ; *line; ++line) env.emplace_back(*line);
    for (const std::string& line : std::vector<std::string>{
             "HOME=" + root, "XDG_CONFIG_HOME=" + root + "/config", "XDG_DATA_HOME=" + root + "/data",
             "ORVANE_PROGRAM_DIR=" + root + "/program", std::string("ORVANE_NO_ANIMATIONS=1"),
             "ORVANE_CONTROL_DUMP=" + root + "/dump.json", std::string("http_proxy=http://127.0.0.1:9"),
             std::string("https_proxy=http://127.0.0.1:9"), std::string("ALL_PROXY=http://127.0.0.1:9")})
        env.push_back(line);
    return env;
}

// The processors the programs are measured on (those the benchmark was started with), and those
// the benchmark watches them from: every other one, or the same ones when there is no other.
struct Processors {
    cpu_set_t programs;
    cpu_set_t watcher;
};

const Processors& SplitProcessors() {
    static const Processors split = [] {
        Processors p{};
        sched_getaffinity(0, sizeof p.programs, &p.programs);
        CPU_ZERO(&p.watcher);
        for (int cpu = 0; cpu < get_nprocs_conf() && cpu < CPU_SETSIZE; ++cpu)
            if (!CPU_ISSET(cpu, &p.programs)) CPU_SET(cpu, &p.watcher);
        if (CPU_COUNT(&p.watcher) == 0) p.watcher = p.programs;
        return p;
    }();
    return split;
}

// A program inherits the processors of the thread that starts it. Where they cannot be changed,
// the benchmark stays where it is, as before the split.
void RunOn(const cpu_set_t& processors) {
    sched_setaffinity(0, sizeof processors, &processors);
}

pid_t Start(const char* path, const std::vector<std::string>& env) {
    const Processors& processors = SplitProcessors();
    std::vector<char*> argv = {const_cast<char*>(path), nullptr};
    std::vector<char*> envp;
    for (const std::string& line : env) envp.push_back(const_cast<char*>(line.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    RunOn(processors.programs);
    const int failed = posix_spawn(&pid, path, &actions, nullptr, argv.data(), envp.data());
    RunOn(processors.watcher);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// A line of /proc/<pid>/status ("SigCgt:", "VmRSS:") after its label.
std::string StatusField(pid_t pid, const std::string& label) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(label, 0) == 0) return line.substr(label.size());
    return {};
}

bool CatchesUsr1(pid_t pid) {
    const std::string mask = StatusField(pid, "SigCgt:");
    return !mask.empty() && ((std::stoull(mask, nullptr, 16) >> (SIGUSR1 - 1)) & 1);
}

double ResidentMegabytes(pid_t pid) {
    return std::strtod(StatusField(pid, "VmRSS:").c_str(), nullptr) / 1024.0;
}

// Polls `done` (a file appearing, a child listening) without giving up the core for long.
template <typename Done>
bool Poll(Done done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A 16 x 16 block of the root window around the launcher window's middle (800 x 430 at top 350,
// or lifted to fit a lower screen, centred across).
class ScreenWatch {
  public:
    ScreenWatch() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        const int screen = DefaultScreen(display_);
        x_ = DisplayWidth(display_, screen) / 2 - kSide / 2;
        y_ = std::min(350, DisplayHeight(display_, screen) - 430) + 215 - kSide / 2;
        empty_ = Grab();
    }
    ~ScreenWatch() {
        if (display_) XCloseDisplay(display_);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    bool Open() const { return display_ && !empty_.empty(); }
    bool Empty() { return Grab() == empty_; }
    bool Changed() { return Grab() != empty_; }

  private:
    static constexpr int kSide = 16;

    std::vector<unsigned long> Grab() {
        std::vector<unsigned long> pixels;
        XImage* image =
            XGetImage(display_, DefaultRootWindow(display_), x_, y_, kSide, kSide, AllPlanes, ZPixmap);
        if (!image) return pixels;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return pixels;
    }

    Display* display_;
    int x_ = 0;
    int y_ = 0;
    std::vector<unsigned long> empty_;
};

void BM_BareXlibCairoStart(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no X server (run under xvfb-run)");
    const std::vector<std::string> env = ProgramEnvironment("/tmp");
    double maxRss = 0;
    for (auto _ : state) {
        const auto started = Clock::now();
        const pid_t pid = Start(ORVANE_BARE_START, env);
        if (pid < 0) return state.SkipWithError("cannot start the bare program");
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        maxRss = std::max(maxRss, usage.ru_maxrss / 1024.0);
    }
    state.counters["rss_MB"] = maxRss;
}

void BM_LauncherStart(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no X server (run under xvfb-run)");
    RunOn(SplitProcessors().watcher);
    ScreenWatch screen;
    if (!screen.Open()) return state.SkipWithError("cannot read the screen");
    double rssAtFrame = 0;
    double rssSettled = 0;
    double dumpSeconds = 0;
    for (auto _ : state) {
        // The last launcher's window gone from the screen first.
        state.PauseTiming();
        Poll([&] { return screen.Empty(); }, std::chrono::seconds(5));
        state.ResumeTiming();
        orvane::files::ScopedTempFolder root("orvane-bench");
        orvane::files::CreateFolders(root.path() + "/program");
        const std::string dump = root.path() + "/dump.json";
        const std::vector<std::string> env = ProgramEnvironment(root.path());
        const auto started = Clock::now();
        const char* program = std::getenv("ORVANE_BENCH_PROGRAM");
        const pid_t pid = Start(program && *program ? program : ORVANE_PROGRAM, env);
        if (pid < 0) return state.SkipWithError("cannot start the launcher");
        std::optional<Clock::time_point> framedAt;
        bool asked = false;
        // The dump is asked for as soon as the launcher listens; the screen is watched meanwhile.
        const bool dumped = Poll([&] {
            if (!framedAt && screen.Changed()) framedAt = Clock::now();
            if (!asked && CatchesUsr1(pid)) asked = kill(pid, SIGUSR1) == 0;
            return asked && orvane::files::Exists(dump);
        });
        const auto dumpedAt = Clock::now();
        if (dumped && !framedAt) Poll([&] { return screen.Changed(); }, std::chrono::seconds(5));
        if (!framedAt && dumped && screen.Changed()) framedAt = Clock::now();
        if (!dumped || !framedAt) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return state.SkipWithError("the launcher showed no window");
        }
        state.SetIterationTime(std::chrono::duration<double>(*framedAt - started).count());
        dumpSeconds += std::chrono::duration<double>(dumpedAt - started).count();
        state.PauseTiming();
        rssAtFrame = std::max(rssAtFrame, ResidentMegabytes(pid));
        // The start-up tasks end with the welcome title back and the window enabled again after the
        // reading title (about 3.5 s): the memory of the running launcher with its pages,
        // background and pools. The first frame already shows that title and an enabled window.
        std::string text;
        bool reading = false;
        Poll([&] {
            std::remove(dump.c_str());
            kill(pid, SIGUSR1);
            Poll([&] { return orvane::files::Exists(dump); }, std::chrono::seconds(5));
            text = orvane::files::ReadFile(dump).value_or("");
            reading = reading || text.find("读取配置中") != std::string::npos;
            const bool settled =
                reading &&
                text.find("\"name\":\"mainWindow\",\"title\":\"\",\"visible\":true,\"enabled\":true") !=
                    std::string::npos &&
                text.find("Orvane I - WELCOME") != std::string::npos;
            // A dump is a walk over every control: asked for without a pause it would be most of
            // what the launcher does meanwhile.
            if (!settled) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return settled;
        });
        rssSettled = std::max(rssSettled, ResidentMegabytes(pid));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        state.ResumeTiming();
    }
    state.counters["dump_ms"] =
        1000 * dumpSeconds / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["rss_frame_MB"] = rssAtFrame;
    state.counters["rss_settled_MB"] = rssSettled;
}

BENCHMARK(BM_BareXlibCairoStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_LauncherStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
