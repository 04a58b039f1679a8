/*
 * Runs the program under test as a child process on the test's X server and watches it. The child
 * gets folders of its own under one temporary root. Start spawns it with the harness's environment
 * plus the test's extra lines, then polls /proc until it catches SIGUSR1. TakeDump sends SIGUSR1
 * and polls for the dump file, and WaitForDump repeats that until a predicate holds. Running,
 * WaitForExit and Terminate share pid_ and status_: whichever first reaps the child calls Ended,
 * which records the wait status and fails the current test once per sanitizer report. Settings are
 * read back by pointing XDG_CONFIG_HOME at the program's config folder for one read.
 */
#include "ProgramUnderTest.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/fs/Files.h"
#include "platform/registry/Registry.h"

namespace orvane::e2e {
namespace {

// Nothing listens here: a request that is not pointed at a test server fails at once.
constexpr char kClosedProxy[] = "http://127.0.0.1:9";

// A missing or unreadable file reads as empty text.
std::string ReadAll(const std::string& path) {
    return files::ReadFile(path).value_or("");
}

// Polling steps: short enough that a test waits hardly longer than the program needs.
constexpr auto kPollStep = std::chrono::milliseconds(20);

// The sanitizers' options the test run gives, with the reports sent to files under `folder`
// ("<folder>/report.<pid>") instead of the program's output, where no one would look.
std::string SanitizerOptions(const char* name, const std::string& folder) {
    const char* given = std::getenv(name);
    std::string options = std::string(name) + "=";
    if (given && *given) options += std::string(given) + ":";
    // Example: with ASAN_OPTIONS=detect_leaks=1 in the test's environment, this gives
    // "ASAN_OPTIONS=detect_leaks=1:log_path=<folder>/report". When the variable is unset or empty,
    // it gives just "ASAN_OPTIONS=log_path=<folder>/report".
    return options + "log_path=" + folder + "/report";
}

// The leak checker's options the test run gives, without the table of suppressions it used: that
// table is written even when nothing leaked, and the log must hold findings only.
std::string LeakCheckOptions() {
    const char* given = std::getenv("LSAN_OPTIONS");
    std::string options = "LSAN_OPTIONS=";
    if (given && *given) options += std::string(given) + ":";
    // Builds the same form as SanitizerOptions: the given options, if any, then
    // ":print_suppressions=0".
    return options + "print_suppressions=0";
}

}  // namespace

// Every path derives from root_, so the one RemoveTree in the destructor takes everything away.
// The dump and log paths are only named here; Spawn creates the log file on the first start.
ProgramUnderTest::ProgramUnderTest(const XServer& server) : server_(server) {
    root_ = files::MakeUniqueTempFolder("orvane-e2e").value_or("");
    programFolder_ = root_ + "/program";
    home_ = root_ + "/home";
    configHome_ = home_ + "/.config";
    dataHome_ = home_ + "/.local/share";
    dumpPath_ = root_ + "/control-dump.json";
    urlLog_ = root_ + "/opened-urls.txt";
    logPath_ = root_ + "/program.log";
    sanitizerFolder_ = root_ + "/sanitizer";
    for (const std::string& folder : {programFolder_, configHome_, dataHome_, sanitizerFolder_})
        files::CreateFolders(folder);
}

ProgramUnderTest::~ProgramUnderTest() {
    if (Running()) Terminate();
    // Setting ORVANE_E2E_KEEP to any value, even an empty one, keeps the folder for inspection
    // after the test.
    if (!root_.empty() && !std::getenv("ORVANE_E2E_KEEP")) files::RemoveTree(root_);
}

void ProgramUnderTest::SetEnvironment(const std::string& line) {
    // These lines are kept for every later Start and appended after the harness's own lines, so
    // EnvironmentWith lets a test's value for a name replace the default.
    extra_.push_back(line);
}

bool ProgramUnderTest::Start() {
    // Both are reset so a restart neither reports the last run's failure nor takes the last run's
    // exit status as this run's.
    failure_.clear();
    status_.reset();
    if (!server_.Ok()) {
        failure_ = "no X server: " + server_.Failure();
        return false;
    }
    Environment changes = {
        "DISPLAY=" + server_.Display(),
        "HOME=" + home_,
        "XDG_CONFIG_HOME=" + configHome_,
        "XDG_DATA_HOME=" + dataHome_,
        "XDG_CACHE_HOME=" + home_ + "/.cache",
        "ORVANE_PROGRAM_DIR=" + programFolder_,
        "ORVANE_NO_ANIMATIONS=1",
        "ORVANE_CONTROL_DUMP=" + dumpPath_,
        "ORVANE_OPEN_URL_LOG=" + urlLog_,
        "ORVANE_FILE_DIALOG=cancel",
        std::string("http_proxy=") + kClosedProxy,
        std::string("https_proxy=") + kClosedProxy,
        std::string("HTTPS_PROXY=") + kClosedProxy,
        std::string("ALL_PROXY=") + kClosedProxy,
        "no_proxy=127.0.0.1,localhost",
        "NO_PROXY=127.0.0.1,localhost",
        SanitizerOptions("ASAN_OPTIONS", sanitizerFolder_),
        SanitizerOptions("UBSAN_OPTIONS", sanitizerFolder_),
        LeakCheckOptions(),
    };
    changes.insert(changes.end(), extra_.begin(), extra_.end());
    const auto pid =
        Spawn({.argv = {ORVANE_PROGRAM}, .environment = EnvironmentWith(changes), .logPath = logPath_});
    if (!pid) {
        failure_ = "the program could not be started: " ORVANE_PROGRAM;
        return false;
    }
    pid_ = *pid;
    // Because the loop also checks Running, a program that dies early fails at once instead of
    // after the full 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!ListensForDumps()) {
        if (!Running() || std::chrono::steady_clock::now() > deadline) {
            failure_ = "the program never listened for dump requests";
            return false;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    return true;
}

// The program catches SIGUSR1 once its dump service is installed (the signal's bit in SigCgt).
bool ProgramUnderTest::ListensForDumps() const {
    // An unreadable status file, as for a pid that no longer exists, yields false.
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        // SigCgt is a hex mask in which bit n-1 stands for signal n, and stoull skips the tab
        // after the seven-character prefix. For "SigCgt:\t0000000000000200" the mask is 0x200;
        // only bit 9 is set, so only signal 10 is caught.
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (SIGUSR1 - 1)) & 1;
    }
    return false;
}

bool ProgramUnderTest::Running() {
    // Once status_ holds an exit status, the run stays over until Start resets it. The zero-time
    // wait reaps a child that has just ended and runs Ended for it.
    if (pid_ <= 0 || status_) return false;
    if (const auto status = WaitForChild(pid_, 0ms)) Ended(*status);
    return !status_;
}

std::optional<int> ProgramUnderTest::WaitForExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    // A status already recorded is returned again without waiting, so calling this after the end
    // gives the same status at once.
    if (!status_)
        if (const auto status = WaitForChild(pid_, timeout)) Ended(*status);
    if (!status_) failure_ = "the program did not end in time";
    return status_;
}

void ProgramUnderTest::Ended(int status) {
    status_ = status;
    std::error_code error;
    std::vector<std::filesystem::path> reports;
    // The error_code overload makes a missing or unreadable folder yield no entries instead of
    // throwing. The paths are gathered first so that the renames below do not change the folder
    // while it is iterated.
    for (const auto& entry : std::filesystem::directory_iterator(sanitizerFolder_, error))
        reports.push_back(entry.path());
    for (const auto& report : reports) {
        ADD_FAILURE() << "the program's sanitizer reported (" << report.string() << "):\n"
                      << ReadAll(report.string());
        // Reported once: a later end of the program reports only its own findings.
        std::filesystem::rename(report, root_ + "/reported-" + report.filename().string(), error);
    }
}

std::optional<int> ProgramUnderTest::Terminate(std::chrono::milliseconds timeout) {
    // Signals only while the child runs, so no signal goes to a pid that was already reaped.
    if (Running()) kill(pid_, SIGTERM);
    return WaitForExit(timeout);
}

std::optional<Dump> ProgramUnderTest::TakeDump(std::chrono::milliseconds timeout) {
    if (!Running()) {
        failure_ = "the program is not running";
        return std::nullopt;
    }
    // Removes the old dump first, so a file that appears below can only answer this request.
    std::remove(dumpPath_.c_str());
    kill(pid_, SIGUSR1);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The program replaces the file whole: once it is there, it is complete.
        if (files::Exists(dumpPath_)) {
            auto dump = ParseDump(ReadAll(dumpPath_));
            if (!dump) failure_ = "the dump is no JSON: " + ReadAll(dumpPath_);
            return dump;
        }
        if (!Running() || std::chrono::steady_clock::now() > deadline) {
            // Asks Running again so the message tells whether the program ended or just did not
            // answer.
            failure_ = Running() ? "no dump came in time" : "the program ended";
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollStep);
    }
}

std::optional<Dump> ProgramUnderTest::WaitForDump(const std::function<bool(const Dump&)>& ready,
                                                  std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string last;
    for (;;) {
        // Each request gets the time left, but never less than 100 ms. With 30 ms left, the last
        // request still waits up to 100 ms, so the whole wait can end that much past the deadline.
        // No pause comes between requests; each dump's round trip paces the loop.
        auto dump = TakeDump(
            std::max(std::chrono::milliseconds(100), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                         deadline - std::chrono::steady_clock::now())));
        if (dump && ready(*dump)) return dump;
        // Keeps only dumps that arrived, so the failure text shows the last state actually seen.
        if (dump) last = dump->text;
        if (!Running() || std::chrono::steady_clock::now() > deadline) {
            // This message replaces whatever reason TakeDump gave for its own failure.
            failure_ = "the awaited state never came; last dump: " + last;
            return std::nullopt;
        }
    }
}

std::optional<Dump> ProgramUnderTest::WaitForSettledWelcome(std::chrono::milliseconds timeout) {
    bool readSettings = false;
    return WaitForDump(
        [&readSettings](const Dump& dump) {
            const WindowView* main = dump.Window("mainWindow");
            const ControlView* title = dump.Control("titleLabel");
            const std::string text = title ? title->text : "";
            // The flag lives across calls because the lambda holds it by reference: once seen, the
            // reading title or a disabled main window stays counted. Example: for dumps showing
            // the welcome with the window enabled, then the reading title, then the welcome again,
            // only the third is accepted.
            readSettings = readSettings || text == "读取配置中...." || (main && !main->enabled);
            return readSettings && main && main->enabled && text == "Orvane I - WELCOME";
        },
        timeout);
}

template <typename Read>
auto ProgramUnderTest::InSettingsStore(Read read) const {
    // The store's file, read the way the program reads it.
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The old value is copied before setenv, since setenv may invalidate the pointer getenv
    // returned. A variable that was unset becomes unset again afterwards, not empty.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
    auto value = read();
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    return value;
}

std::string ProgramUnderTest::StoredSetting(std::string_view key, std::string_view name) const {
    // Reads under the store's current-user root with XDG_CONFIG_HOME pointed at the program's
    // config folder, as the program itself reads it.
    return InSettingsStore([&] { return registry::ReadString(registry::Root::CurrentUser, key, name); });
}

std::uint32_t ProgramUnderTest::StoredNumber(std::string_view key, std::string_view name) const {
    return InSettingsStore([&] { return registry::ReadDword(registry::Root::CurrentUser, key, name); });
}

std::string ProgramUnderTest::Log() const {
    return ReadAll(logPath_);
}

std::string ProgramUnderTest::Failure() const {
    std::ostringstream out;
    // The log holds every run's output so far and follows the reason.
    out << failure_ << "\n--- program output (" << logPath_ << ") ---\n" << Log();
    return out.str();
}

}  // namespace orvane::e2e
